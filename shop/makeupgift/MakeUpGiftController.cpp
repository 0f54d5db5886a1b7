/*
 * Chooses which make-up gift pack is on offer and remembers which ones were bought, all in the
 * player's save record. Methods that need the record get it through Record(), which prepares a
 * newly seen save once before handing it out. Reading the current pack first runs
 * RefreshMakeUpGiftData, so a plain query may change the record and fire onCurrentChanged. A
 * purchase only marks its pack; the offer moves at the next refresh. The gate checks read the
 * condition table and leave the record alone.
 */
#include "shop/makeupgift/MakeUpGiftController.h"

#include "platform/core/Log.h"
#include "player/PlayerData.h"

#include <algorithm>

namespace orvel::shop::makeupgift {

namespace log = platform::log;

MakeUpGiftController::MakeUpGiftController(player::PlayerData& owner, Tables tables)
    : m_owner(owner), m_tables(std::move(tables)) {
    // The pack table is fetched once and kept as a raw pointer, so the collection must outlive
    // this controller. The conditions and suits are asked for again at each use.
    m_MakeUpConfigDatas = m_tables.packs ? m_tables.packs() : nullptr;
    if (m_MakeUpConfigDatas == nullptr) {
        log::Warning("[MakeUpGiftController] no make-up gift packs: nothing is offered");
    }
}

MakeUpGiftController::~MakeUpGiftController() = default;

cfg::PBKxPlayer::MakeUpGift* MakeUpGiftController::Record() {
    cfg::PBKxPlayer* data = m_owner.Data();
    if (data == nullptr) {
        return nullptr;
    }
    if (data != m_loadedSave) {
        // This must be set before the call below: NewMakeUpGiftData refreshes the offer, which
        // calls Record() again, and with the old pointer still in place the two would call each
        // other without end.
        m_loadedSave = data;
        NewMakeUpGiftData();
    }
    return data->mutable_makeupgift();
}

void MakeUpGiftController::NewMakeUpGiftData() {
    cfg::PBKxPlayer* data = m_owner.Data();
    if (data == nullptr) {
        return;
    }
    // Set here as well, because this method is public and may be called directly; the Record()
    // inside the refresh then sees a known save and does not start the preparation again.
    m_loadedSave = data;
    cfg::PBKxPlayer::MakeUpGift* record = data->mutable_makeupgift();
    if (data->makeupgiftpack()) {
        (*record->mutable_has_buy())[1] = 1;
        // Clearing the old flag makes the migration happen once per save.
        data->set_makeupgiftpack(false);
    }
    RefreshMakeUpGiftData();
}

int64_t MakeUpGiftController::Now() const {
    return m_owner.UtcNow().ToUnixSeconds();
}

const cfg::PBMetaPackGiftID* MakeUpGiftController::FindPack(int32_t key) const {
    if (m_MakeUpConfigDatas == nullptr) {
        return nullptr;
    }
    for (const auto& entry : m_MakeUpConfigDatas->configmap()) {
        if (entry.key() == key) {
            return &entry.value();
        }
    }
    return nullptr;
}

const cfg::PBMetaPackConditions* MakeUpGiftController::Gate() const {
    const cfg::PBMetaPackConditionsCollection* conditions = m_tables.conditions ? m_tables.conditions() : nullptr;
    if (conditions == nullptr) {
        return nullptr;
    }
    const auto it = conditions->configmap().find(1);
    return it == conditions->configmap().end() ? nullptr : &it->second;
}

// The current pack is left out along with bought packs and packs whose suit is owned, so the
// result holds what the offer could move to. Keys keep the table's order, which
// RefreshMakeUpGiftData relies on when it takes the first one.
std::vector<int32_t> MakeUpGiftController::GetMakeUpGiftUnTaken() {
    std::vector<int32_t> keys;
    cfg::PBKxPlayer::MakeUpGift* record = Record();
    if (record == nullptr || m_MakeUpConfigDatas == nullptr) {
        return keys;
    }
    for (const auto& entry : m_MakeUpConfigDatas->configmap()) {
        if (record->has_buy().contains(entry.key()) || entry.key() == record->currentgiftid()) {
            continue;
        }
        if (m_owner.IsSuitHave(entry.value().metagift_suit())) {
            continue;
        }
        keys.push_back(entry.key());
    }
    return keys;
}

void MakeUpGiftController::RefreshMakeUpGiftData() {
    cfg::PBKxPlayer::MakeUpGift* record = Record();
    if (record == nullptr) {
        return;
    }
    const int64_t now = Now();
    const bool currentBought = record->has_buy().contains(record->currentgiftid());
    // With a last refresh at 1000000, a call at 1086399 changes nothing and one at 1086400 moves
    // the offer. A new record has time 0 and so passes at once. A bought current pack skips the
    // wait.
    if (now < record->lastrefreshtime() + kSecondsPerDay && !currentBought) {
        return;
    }
    const std::vector<int32_t> candidates = GetMakeUpGiftUnTaken();
    // The time is not stored here, so later calls keep looking and take a candidate as soon as
    // there is one.
    if (candidates.empty()) {
        return;
    }
    const int32_t next = record->currentgiftid() + 1;
    const bool nextIsCandidate = std::find(candidates.begin(), candidates.end(), next) != candidates.end();
    // From pack 3 with candidates 1, 4 and 6 the offer goes to 4; with 1 and 6 it goes back to 1.
    record->set_currentgiftid(nextIsCandidate ? next : candidates.front());
    record->set_lastrefreshtime(now);
    if (m_tables.onCurrentChanged) {
        // Called after both fields are stored: a callback that asks for the current pack finds a
        // fresh, unbought one and does not refresh again.
        m_tables.onCurrentChanged();
    }
}

// Without a pack table the count is 0, so a loaded save answers true; without a save the answer is
// false.
bool MakeUpGiftController::IsMakeUpGiftAllTaken() {
    cfg::PBKxPlayer::MakeUpGift* record = Record();
    const int count = m_MakeUpConfigDatas != nullptr ? m_MakeUpConfigDatas->configmap_size() : 0;
    return record != nullptr && static_cast<int>(record->has_buy().size()) >= count;
}

bool MakeUpGiftController::HaveTakeMakeUpGiftPack(int32_t key) {
    cfg::PBKxPlayer::MakeUpGift* record = Record();
    return record != nullptr && record->has_buy().contains(key);
}

bool MakeUpGiftController::IsTaskUnlock() const {
    const cfg::PBMetaPackConditions* gate = Gate();
    if (gate == nullptr || gate->metagift_close() != 0) {
        return false;
    }
    // A chapter condition below 1 means no task is required.
    if (gate->chapter_condition() < 1) {
        return true;
    }
    return m_tables.isTaskComplete && m_tables.isTaskComplete(gate->chapter_condition());
}

bool MakeUpGiftController::IsLevelUnlock() const {
    const cfg::PBMetaPackConditions* gate = Gate();
    const cfg::PBKxPlayer* data = m_owner.Data();
    return gate != nullptr && gate->metagift_close() == 0 && data != nullptr && data->level() >= gate->lv_condition();
}

int32_t MakeUpGiftController::GetCurrentGiftID() {
    RefreshMakeUpGiftData();
    cfg::PBKxPlayer::MakeUpGift* record = Record();
    return record != nullptr ? record->currentgiftid() : 0;
}

const cfg::PBMetaPackGiftID* MakeUpGiftController::GetCurrentGiftConfig() {
    return FindPack(GetCurrentGiftID());
}

bool MakeUpGiftController::IsInCurrentSuit(const cfg::PBItem& item) {
    const cfg::PBMetaPackGiftID* pack = GetCurrentGiftConfig();
    if (pack == nullptr) {
        return false;
    }
    // An item of this kind stands for a whole suit, so its own id is compared with the pack's suit
    // id; other items are searched for in that suit's piece list.
    if (item.type() == cfg::EItemType_MakeUp && item.subtype() == 17) {
        return item.id() == pack->metagift_suit();
    }
    const cfg::PBKxMakeUpSuits* suits = m_tables.suits ? m_tables.suits() : nullptr;
    if (suits == nullptr) {
        return false;
    }
    for (const cfg::PBKxMakeUpSuit& suit : suits->suits()) {
        if (suit.id() == pack->metagift_suit()) {
            return std::find(suit.items().begin(), suit.items().end(), item.id()) != suit.items().end();
        }
    }
    return false;
}

void MakeUpGiftController::TakeMakeUpGiftPack(int32_t payId) {
    cfg::PBKxPlayer::MakeUpGift* record = Record();
    if (record == nullptr || m_MakeUpConfigDatas == nullptr) {
        return;
    }
    for (const auto& entry : m_MakeUpConfigDatas->configmap()) {
        if (entry.value().metagift_id() == payId) {
            // Key 0 is not recorded: a new record's current id is 0, and a mark there would make
            // it count as bought.
            if (entry.key() != 0) {
                (*record->mutable_has_buy())[entry.key()] = 1;
            }
            return;
        }
    }
}

} // namespace orvel::shop::makeupgift
