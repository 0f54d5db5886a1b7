// Diamonds, stars, make-up money and their dirty counters; the item reports every gain and cost sends.

#include "player/ItemIds.h"
#include "player/PlayerData.h"

#include "schema/player/RecordValues.h"

#include <algorithm>
#include <limits>

namespace orvel::player {

namespace {

using schema::player::AddSaturated;
using schema::player::SubtractFloorZero;


// a - b held within the int32 range.
int32_t SubtractSaturated(int32_t a, int32_t b) {
    // Widened to 64 bits first, since a plain int32 subtraction could overflow: -2147483648 minus
    // 1 stays at -2147483648 here.
    const int64_t rest = int64_t{a} - int64_t{b};
    return static_cast<int32_t>(
        std::clamp<int64_t>(rest, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Reports of these items change the user properties the analytics back ends hold.
bool IsUserInfoItem(int32_t itemId) {
    return itemId == kDiamondId || itemId == kMakeUpMoneyId;
}

} // namespace

// Callers change the balance first and pass the result as countAfter. A count of 0 gets past the
// callers' negative check but is dropped here, so adding 0 diamonds still saves and notifies
// without reporting a gain.
void PlayerData::ReportGain(int32_t itemId, int32_t count, int32_t countAfter, EItemReason reason) {
    if (count < 1) {
        return;
    }
    m_services.analytics->Gain(itemId, count, countAfter, reason);
    if (IsUserInfoItem(itemId)) {
        m_services.sdk->UserInfoDirty();
    }
}

void PlayerData::ReportCost(int32_t itemId, int32_t count, int32_t countAfter, EItemReason reason,
                            const ItemChargeData* chargeData) {
    if (count < 1) {
        return;
    }
    m_services.analytics->Cost(itemId, count, countAfter, reason, chargeData);
    if (IsUserInfoItem(itemId)) {
        m_services.sdk->UserInfoDirty();
    }
}

// ===== diamonds =====

void PlayerData::AddDiamond(int32_t num, EItemReason reason, int32_t dirtyNum) {
    if (num < 0) {
        return;
    }
    m_diamond = AddSaturated(m_diamond, num);
    // The dirty counter drops by its own amount, not by num, and may go below zero: from 100
    // diamonds and 30 dirty, adding 30 with dirtyNum 30 gives 130 and 0, with dirtyNum 50 it gives
    // 130 and -20.
    m_dirtyDiamond = SubtractSaturated(m_dirtyDiamond, dirtyNum);
    Save(true);
    ReportGain(kDiamondId, num, m_diamond, reason);
    Notify(OnDiamondChanged, m_diamond, m_dirtyDiamond);
}

void PlayerData::MinusDiamond(int32_t num, EItemReason reason, ItemChargeData* chargeData) {
    if (num < 0) {
        return;
    }
    m_diamond = SubtractFloorZero(m_diamond, num);
    // The first token is looked up by the balance left and the second by the amount spent, so the
    // subtraction has to come before this loop. An empty token sends no event.
    for (const std::string& token :
         {m_services.analytics->GetPayLeftToken(m_diamond), m_services.analytics->GetPayToken(num)}) {
        if (!token.empty()) {
            m_services.sdk->SendAdjustEvent(token, false);
        }
    }
    Save(true);
    ReportCost(kDiamondId, num, m_diamond, reason, chargeData);
    Notify(OnDiamondChanged, m_diamond, m_dirtyDiamond);
}

// Replaces the counter instead of adjusting it; nothing is saved, and the event carries the
// unchanged balance.
void PlayerData::SetDirtyDiamond(int32_t dirtyNum) {
    m_dirtyDiamond = dirtyNum;
    Notify(OnDiamondChanged, m_diamond, m_dirtyDiamond);
}

void PlayerData::SetDiamond(int32_t diamond) {
    if (diamond < 0) {
        return;
    }
    // The new balance is taken over as it is, with no gain or cost report.
    m_diamond = diamond;
    Save(false);
    Notify(OnDiamondChanged, m_diamond, m_dirtyDiamond);
}

// ===== stars =====

void PlayerData::AddStar(int32_t star, EItemReason reason, int32_t dirtyStar) {
    if (star < 0) {
        return;
    }
    m_star = AddSaturated(m_star, star);
    Save(true);
    // Values below 1 leave the dirty counter alone, whereas AddDiamond passes its dirtyNum on
    // unchecked and a negative one raises the counter.
    if (dirtyStar >= 1) {
        m_dirtyStar = SubtractSaturated(m_dirtyStar, dirtyStar);
    }
    ReportGain(kStarId, star, m_star, reason);
    Notify(OnStarChanged, m_star, m_dirtyStar);
}

void PlayerData::MinusStar(int32_t star, EItemReason reason) {
    if (star < 0) {
        return;
    }
    m_star = SubtractFloorZero(m_star, star);
    Save(true);
    ReportCost(kStarId, star, m_star, reason, nullptr);
    Notify(OnStarChanged, m_star, m_dirtyStar);
}

void PlayerData::SetDirtyStar(int32_t dirtyNum) {
    m_dirtyStar = dirtyNum;
    Notify(OnStarChanged, m_star, m_dirtyStar);
}

void PlayerData::SetStar(int32_t star) {
    if (star < 0) {
        return;
    }
    m_star = star;
    Save(false);
    Notify(OnStarChanged, m_star, m_dirtyStar);
}

// ===== make-up money (entry 56 of the item counts) =====

void PlayerData::MinusMakeUpMoney(int32_t makeUpMoney, EItemReason reason) {
    if (makeUpMoney < 0) {
        return;
    }
    int32_t& money = TableEntry(kMakeUpMoneyId);
    money = SubtractFloorZero(money, makeUpMoney);
    // Copied before Save so that the report and the event carry the same number, whatever the
    // table entry holds by then.
    const int32_t after = money;
    Save(true);
    ReportCost(kMakeUpMoneyId, makeUpMoney, after, reason, nullptr);
    Notify(OnMakeUpMoneyChanged, after, m_dirtyMakeUpMoney);
}

void PlayerData::SetDirtyMakeUpMoney(int32_t dirtyNum) {
    m_dirtyMakeUpMoney = dirtyNum;
    Notify(OnMakeUpMoneyChanged, MakeUpMoney(), m_dirtyMakeUpMoney);
}

void PlayerData::SetMakeUpMoney(int32_t makeUpMoney) {
    if (makeUpMoney < 0) {
        return;
    }
    // SetProp raises OnPropChanged itself, so this path notifies twice, while MinusMakeUpMoney
    // notifies OnMakeUpMoneyChanged alone.
    SetProp(kMakeUpMoneyId, makeUpMoney);
    Save(false);
    Notify(OnMakeUpMoneyChanged, MakeUpMoney(), m_dirtyMakeUpMoney);
}

} // namespace orvel::player
