/*
 * Turns item changes into records and sends them at once, or holds gains back while a LevelScope
 * is open. The collecting flag and the held records sit in one shared State, which Gain, the
 * scopes and the two query methods all use. Cost never looks at the flag, so a spend made inside a
 * scope goes out before the gains collected around it. When the outermost scope ends, its
 * destructor sends the batch and then does the follow-up work that Gain had skipped.
 */
#include "analytics/items/ItemEvent.h"

#include "analytics/attribution/AdjustEventToken.h"
#include "analytics/core/EventDataHelper.h"
#include "analytics/items/ItemEventData.h"
#include "sdk/core/SDK.h"

#include <fmt/format.h>

namespace orvel::analytics {
namespace {

struct State {
    std::vector<Record> collected;
    bool collecting = false;
};

State& GetState() {
    static State state;
    return state;
}

void MarkUserInfo(int32_t itemId) {
    if (itemId == ItemEvent::kDiamond || itemId == ItemEvent::kMakeUpMoney) {
        sdk::SDK::UserInfoDirty = true;
    }
}

} // namespace

void ItemEvent::Gain(int32_t itemId, int32_t count, int32_t countAfter, player::EItemReason reason) {
    if (count < 1) {
        return;
    }
    Record record = ItemEventData::Make(itemId, ItemEventData::Action_Gain, count, countAfter, reason);
    State& state = GetState();
    // Returning here also skips the user-info mark and the diamond event; the scope's destructor
    // makes up for both.
    if (state.collecting) {
        state.collected.push_back(std::move(record));
        return;
    }
    sdk::SDK::SendEvent(record);
    MarkUserInfo(itemId);
    if (itemId == kDiamond) {
        sdk::SDK::SendAdjustEvent(AdjustEventToken::GetToken("Gain_Gold"), false);
    }
}

void ItemEvent::Cost(int32_t itemId, int32_t count, int32_t countAfter, player::EItemReason reason,
                     const player::ItemChargeData* chargeData) {
    if (count < 1) {
        return;
    }
    sdk::SDK::SendEvent(ItemEventData::Make(itemId, ItemEventData::Action_Cost, count, countAfter, reason, chargeData));
    MarkUserInfo(itemId);
    if (itemId == kDiamond) {
        sdk::SDK::SendAdjustEvent(AdjustEventToken::GetToken("Use_Gold"), false);
    }
}

ItemEvent::LevelScope::LevelScope() {
    State& state = GetState();
    // Only the scope that finds collecting off becomes the outer one. With two nested scopes the
    // inner gets false, so its destructor returns early and collecting stays on until the outer
    // one ends.
    m_outer = !state.collecting;
    state.collecting = true;
}

ItemEvent::LevelScope::~LevelScope() {
    if (!m_outer) {
        return;
    }
    State& state = GetState();
    // The flag is cleared and the records are moved to a local before anything is sent. A Gain
    // made during the send is then reported directly and cannot grow the vector that
    // ItemEventBatch refers to.
    state.collecting = false;
    std::vector<Record> collected = std::move(state.collected);
    state.collected.clear();
    if (collected.empty()) {
        return;
    }
    sdk::SDK::SendEvent(ItemEventBatch(collected));
    bool diamond = false;
    for (const Record& record : collected) {
        // Relies on the item id being the first field of the item spec and an Int; std::get throws
        // for any other kind.
        const int32_t itemId = std::get<int32_t>(record.Values()[0]);
        MarkUserInfo(itemId);
        diamond = diamond || itemId == kDiamond;
    }
    // One event per scope, however many diamond gains it held: gains of 20 and 30 send a single
    // "Gain_Gold" here, but two when made outside a scope.
    if (diamond) {
        sdk::SDK::SendAdjustEvent(AdjustEventToken::GetToken("Gain_Gold"), false);
    }
}

bool ItemEvent::IsCollectLevels() {
    return GetState().collecting;
}
// Refers to the live list, which the end of the outermost scope empties; copy it to keep the
// records.
const std::vector<Record>& ItemEvent::LevelItemEventDatas() {
    return GetState().collected;
}
void ItemEvent::ResetForTests() {
    GetState() = {};
}

void ItemEventBatch::FillBatch(sdk::ObjectMap& dict, sdk::ESDKType sdkType) const {
    EventDataHelper::FillCommonEventDataDictionary({}, dict, sdkType);
    // The first five fields of the item record, numbered per record.
    const auto& fields = ItemEventData::Spec().fields;
    for (size_t i = 0; i < m_records.size(); ++i) {
        const auto& values = m_records[i].Values();
        // The bound depends on the field order in the item spec and leaves out the three charge
        // fields. Numbering starts at 1, so i = 1 and f = 2 give "count2".
        for (size_t f = 0; f < 5; ++f) {
            const std::string key = fmt::format("{}{}", fields[f].key, i + 1);
            if (const auto* number = std::get_if<int32_t>(&values[f])) {
                dict.Set(key, EventDataHelper::GetIntObject(*number));
            } else if (const auto* text = std::get_if<std::string>(&values[f])) {
                dict.Set(key, *text);
            } else {
                dict.Set(key, std::string());
            }
        }
    }
}

void PlayerAnalyticsSeam::Gain(int32_t itemId, int32_t count, int32_t countAfter, player::EItemReason reason) {
    ItemEvent::Gain(itemId, count, countAfter, reason);
}

void PlayerAnalyticsSeam::Cost(int32_t itemId, int32_t count, int32_t countAfter, player::EItemReason reason,
                               const player::ItemChargeData* chargeData) {
    ItemEvent::Cost(itemId, count, countAfter, reason, chargeData);
}

std::string PlayerAnalyticsSeam::GetPayLeftToken(int32_t diamondsLeft) {
    return AdjustEventToken::GetPayLeftToken(diamondsLeft);
}

std::string PlayerAnalyticsSeam::GetPayToken(int32_t diamondsSpent) {
    return AdjustEventToken::GetPayToken(diamondsSpent);
}

std::string PlayerAnalyticsSeam::GetToken(std::string_view eventName) {
    return AdjustEventToken::GetToken(eventName);
}

void PlayerAnalyticsSeam::SendLogin(std::string_view userId) {
    sdk::SDK::SendLogin(userId);
}
void PlayerAnalyticsSeam::UserInfoDirty() {
    sdk::SDK::UserInfoDirty = true;
}
void PlayerAnalyticsSeam::SendAdjustEvent(std::string_view token, bool once) {
    sdk::SDK::SendAdjustEvent(token, once);
}

} // namespace orvel::analytics
