/*
 * Decides which gift packs a player is offered, for how long and with which product. For the
 * triggered packs, PickTriggerPack walks the candidates of one place by priority and returns the
 * first that passes its purchase limits and conditions; TriggerPackProduct then finds what it
 * sells. The novice pack, new-level gift, make-up gifts, return packs and theme packs each have
 * their own gates and share only the product lookup and the time helpers. Time, level and
 * ownership come in as arguments, and changes to the save are made in the state structs passed by
 * reference.
 */
#include "schema/config/GiftPackTables.h"

#include "schema/OrderedMap.h"
#include "schema/config/ShopTables.h"
#include "schema/config/TableDates.h"

#include <algorithm>

namespace orvel::schema::config {

namespace {

constexpr int64_t kSevenDays = 7 * kSecondsPerDay;

// The limit ends on the exact second: a pack bought at time t with a limit of 100 is blocked up to
// t + 99 and free at t + 100.
bool BoughtWithin(const TriggerPackState& state, int32_t packId, int64_t seconds) {
    const auto it = state.buyGiftPacks.find(packId);
    return it != state.buyGiftPacks.end() && state.now < it->second + seconds;
}

bool Bought(const TriggerPackState& state, int32_t packId) {
    return state.buyGiftPacks.count(packId) != 0;
}

const cfg::PBTriggerPackItem* PackById(const cfg::PBTriggerPack& table, int32_t id) {
    for (const auto& entry : table.items()) {
        if (entry.value().id() == id) {
            return &entry.value();
        }
    }
    return nullptr;
}

// Some bought pack that matches `same` (its row found by id) was bought within `seconds` (any time when
// seconds is negative).
bool AnyBought(const cfg::PBTriggerPack& table, const TriggerPackState& state, int64_t seconds,
               const std::function<bool(const cfg::PBTriggerPackItem&)>& same) {
    // A purchase whose row has left the table has nothing to compare and blocks no other pack.
    for (const auto& [id, time] : state.buyGiftPacks) {
        const cfg::PBTriggerPackItem* row = PackById(table, id);
        if (row != nullptr && same(*row) && (seconds < 0 || state.now < time + seconds)) {
            return true;
        }
    }
    return false;
}

// The level gate must hold in any case. After it, each condition that is set replaces the result
// of the ones before it, so the last one set decides and the order of these blocks matters: with
// both a heart and a booster condition, the booster condition gives the answer. A pack with no
// condition set needs the level only.
bool ConditionsMet(const cfg::PBTriggerPackItem& pack, const TriggerPackState& state) {
    if (state.level < pack.lv_condition()) {
        return false;
    }
    bool met = true;
    if (pack.sort_cd() == 1) {
        met = InWeekendWindow(pack, state.now);
    }
    if (pack.interval_condition() != 0) {
        // Without a level rate there is no failure count to compare with, so this condition is not
        // met.
        met = state.levelRate.has_value() && state.failedNum >= RoundHalfEven(*state.levelRate);
    }
    if (pack.heart_condition() != 0) {
        met = state.lives < pack.heart_condition();
    }
    if (pack.dimond_condition() != 0) {
        // Needs both: few diamonds and unlimited lives running.
        met = state.diamonds < pack.dimond_condition() && state.unlimitedLives;
    }
    if (pack.buff_condition() != 0) {
        met = state.winningStreak >= state.winningStreakRewardCount;
    }
    if (pack.boosters_condition() != 0) {
        // The value -1 asks for at least two of the boosters 5 to 8 to be used up; any other
        // non-zero value is the id of the one item that must be used up.
        if (pack.boosters_condition() == -1) {
            int empty = 0;
            for (int32_t booster = 5; booster <= 8; ++booster) {
                empty += state.itemCount(booster) == 0 ? 1 : 0;
            }
            met = empty >= 2;
        } else {
            met = state.itemCount(pack.boosters_condition()) == 0;
        }
    }
    return met;
}

} // namespace

// The kind is chosen by the exact `instance` text. Any other text gives None, which
// IsTriggerPackValid refuses, so a new kind needs a branch here and a case there.
GiftPackBuyType TriggerPackKind(const cfg::PBTriggerPackItem& pack) {
    const std::string& kind = pack.instance();
    if (kind == "Match3TryPayGiftPack") {
        return GiftPackBuyType::TryPayGiftPack;
    }
    if (kind == "Match3TypeTryPayGiftPack") {
        return GiftPackBuyType::TypeTryPayGiftPack;
    }
    if (kind == "Match3NormalPayGiftPack") {
        return GiftPackBuyType::NormalGiftPack;
    }
    if (kind == "Match3TypeNormalPayGiftPack") {
        return GiftPackBuyType::TypeNormalGiftPack;
    }
    return GiftPackBuyType::None;
}

// The window opens on Friday at `open_hour` UTC and closes `duration` seconds later, on Monday.
// Saturday and Sunday lie wholly inside it.
bool InWeekendWindow(const cfg::PBTriggerPackItem& pack, int64_t now) {
    switch (UtcIsoWeekday(now)) {
    case 5:
        return UtcHour(now) >= pack.open_hour();
    case 6:
    case 7:
        return true;
    case 1:
        // Shifts now back by the duration and compares with the opening hour. With opening hour 18
        // and a duration of 60 hours, Monday 05:00 maps to Friday 17:00 and is still open; Monday
        // 06:00 maps to 18:00 and is closed.
        return UtcHour(now - pack.duration()) < pack.open_hour();
    default:
        return false;
    }
}

// Midnight UTC of the Friday the weekend belongs to. Saturday, Sunday and Monday go back to the
// Friday just past, because its window may still run on Monday; Tuesday to Thursday go forward to
// the next one. Entry 0 is a filler, as ISO weekdays start at 1.
int64_t WeekendAnchor(int64_t now) {
    static constexpr int kShiftByWeekday[8] = {0, -3, 3, 2, 1, 0, -1, -2}; // index: ISO weekday
    return (UtcDay(now) + kShiftByWeekday[UtcIsoWeekday(now)]) * kSecondsPerDay;
}

int64_t TriggerPackEnd(const cfg::PBTriggerPackItem& pack, int64_t now) {
    if (pack.sort_cd() != 1) {
        return now;
    }
    // Friday 00:00 plus 18 hours plus a duration of 60 hours gives Monday 06:00, the same moment
    // at which InWeekendWindow turns false.
    return WeekendAnchor(now) + int64_t{pack.open_hour()} * 3600 + pack.duration();
}

// Dating a weekend purchase to Friday midnight makes the seven-day limit end at the next Friday
// 00:00. With the real time, a pack bought on Sunday would stay blocked through most of the next
// weekend.
int64_t TriggerPackPurchaseTime(const cfg::PBTriggerPackItem& pack, int64_t now) {
    return pack.sort_cd() == 1 ? WeekendAnchor(now) : now;
}

// Checks the purchase limit of the pack's kind first, then whether it was already shown, then its
// conditions. The two try-pay kinds can be bought once ever, counted per pack or over all packs
// with the same `pru_cd`. The two normal kinds come back after seven days, and a purchase of any
// pack with the same `sort_cd` blocks them too.
bool IsTriggerPackValid(const cfg::PBTriggerPack& table, const cfg::PBTriggerPackItem& pack,
                        const TriggerPackState& state) {
    const auto samePru = [&pack](const cfg::PBTriggerPackItem& other) { return other.pru_cd() == pack.pru_cd(); };
    const auto sameGroup = [&pack](const cfg::PBTriggerPackItem& other) { return other.sort_cd() == pack.sort_cd(); };
    bool kindOk = false;
    switch (TriggerPackKind(pack)) {
    case GiftPackBuyType::TryPayGiftPack:
        kindOk = !Bought(state, pack.id());
        break;
    case GiftPackBuyType::TypeTryPayGiftPack:
        kindOk = !AnyBought(table, state, -1, samePru);
        break;
    case GiftPackBuyType::NormalGiftPack:
        kindOk = !BoughtWithin(state, pack.id(), kSevenDays) && !AnyBought(table, state, kSevenDays, sameGroup);
        break;
    case GiftPackBuyType::TypeNormalGiftPack:
        kindOk = !AnyBought(table, state, kSevenDays, samePru) && !AnyBought(table, state, kSevenDays, sameGroup);
        break;
    case GiftPackBuyType::None:
        kindOk = false;
        break;
    }
    if (!kindOk) {
        return false;
    }
    // With `not_pur` set to 1, one showing is enough to retire the pack, bought or not.
    if (pack.not_pur() == 1 && state.popGiftPacks.count(pack.id()) != 0) {
        return false;
    }
    return ConditionsMet(pack, state);
}

bool TriggerPackConditionsMet(const cfg::PBTriggerPackItem& pack, const TriggerPackState& state) {
    return ConditionsMet(pack, state);
}

std::vector<const cfg::PBTriggerPackItem*> TriggerPackCandidates(const cfg::PBTriggerPack& table,
                                                                 Match3GiftPackPopType place) {
    std::vector<const cfg::PBTriggerPackItem*> candidates;
    for (const auto& entry : table.items()) {
        const auto& location = entry.value().location();
        if (std::find(location.begin(), location.end(), static_cast<int32_t>(place)) != location.end()) {
            candidates.push_back(&entry.value());
        }
    }
    // Stable, so packs of equal `sequence` keep their table order and the pick is the same each
    // time.
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const cfg::PBTriggerPackItem* a, const cfg::PBTriggerPackItem* b) { return a->sequence() < b->sequence(); });
    return candidates;
}

const cfg::PBTriggerPackItem* PickTriggerPack(const cfg::PBTriggerPack& table, Match3GiftPackPopType place,
                                              const TriggerPackState& state) {
    for (const cfg::PBTriggerPackItem* pack : TriggerPackCandidates(table, place)) {
        if (IsTriggerPackValid(table, *pack, state)) {
            return pack;
        }
    }
    return nullptr;
}

float RecentSpending(const std::vector<PayRecord>& records, int64_t now) {
    float sum = 0;
    for (const PayRecord& record : records) {
        // A payment exactly 11 days old no longer counts.
        if (now - record.time < 11 * kSecondsPerDay) {
            sum += record.price;
        }
    }
    return sum;
}

const cfg::PBKxPay* TriggerPackProduct(const cfg::PBTriggerPackItem& pack, const cfg::PBWeekendGift& brackets,
                                       const cfg::PBKxPays& pays, float recentSpending) {
    // A fixed product comes first, then the first bracket that holds the recent spending, then the
    // first product of the table. Once a step applies its lookup is final: an id missing from the
    // product table does not fall through to the next step.
    if (pack.gift_id1() != 0) {
        return FindPay(pays, pack.gift_id1());
    }
    for (const auto& bracket : brackets.items()) {
        if (InPayRange(bracket.pay_range(), recentSpending)) {
            return FindPay(pays, bracket.gift_id());
        }
    }
    return pays.pays().empty() ? nullptr : &pays.pays(0);
}

std::optional<std::string> TriggerPackPicture(const google::protobuf::RepeatedPtrField<std::string>& pictures,
                                              int32_t weekendPackNum) {
    // C++ keeps the sign of the dividend, so the second step brings negative numbers into 0 to 3:
    // -1 becomes 3, and 5 becomes 1.
    const int index = ((weekendPackNum % 4) + 4) % 4;
    if (index >= pictures.size()) {
        return std::nullopt;
    }
    return pictures.Get(index);
}

const cfg::PBNovicePropsPackItem* OpenNovicePack(const cfg::PBNovicePropsPack& table, int32_t level, int32_t bought) {
    if (table.items().empty()) {
        return nullptr;
    }
    // The first row alone holds the settings; further rows are not read.
    const auto& row = table.items(0);
    if (row.levelgift_close() >= 1 || level < row.novice_condition() || bought >= row.pur_limit()) {
        return nullptr;
    }
    return &row;
}

// Arms the gift again when the number of main levels has grown past the highest count seen. The
// count is stored, so later calls with the same number change nothing and do not wipe the
// purchases. The clock stays at 0 until AskNewLevelGift starts it.
bool ArmNewLevelGift(NewLevelGiftState& state, int32_t mainLevelCount) {
    if (state.versionMaxLevel >= mainLevelCount) {
        return false;
    }
    state.buyedNewLevelTimes = 0;
    state.versionMaxLevel = mainLevelCount;
    state.canTriggerGift = true;
    state.newLableShow = true;
    state.triggerTime = 0;
    return true;
}

NewLevelOffer AskNewLevelGift(const cfg::PBNewLevelPackConditions& table, const cfg::PBKxPays& pays,
                              NewLevelGiftState& state, int32_t level, int64_t now) {
    NewLevelOffer offer;
    if (table.configs().empty()) {
        return offer;
    }
    const auto& row = table.configs(0);
    if (row.levelgift_close() >= 1 || level < row.level_condition() || state.buyedNewLevelTimes >= row.pur_limit()) {
        return offer;
    }
    // The offer's time starts at the first call that passes the gates, not when the gift is armed.
    // Clearing the flag keeps later calls from restarting it, and `stateChanged` tells the caller
    // that the state was modified.
    if (state.canTriggerGift) {
        state.triggerTime = now;
        state.canTriggerGift = false;
        offer.stateChanged = true;
    }
    const int64_t end = state.triggerTime + int64_t{row.levelgift_time()} * kSecondsPerDay;
    // The end is exclusive, so `remainingSeconds` is at least 1 while a product is offered. Once
    // the time has run out, nothing is offered until the gift is armed again.
    if (state.triggerTime <= now && now < end) {
        offer.product = FindPay(pays, row.levelgift_id());
        offer.remainingSeconds = end - now;
    }
    return offer;
}

const cfg::PBMetaPackConditions* MetaPackConditions(const cfg::PBMetaPackConditionsCollection& table) {
    // The settings sit under key 1; other keys are not read.
    const auto it = table.configmap().find(1);
    return it == table.configmap().end() ? nullptr : &it->second;
}

bool MetaPackLevelUnlocked(const cfg::PBMetaPackConditionsCollection& table, int32_t level) {
    const cfg::PBMetaPackConditions* row = MetaPackConditions(table);
    return row != nullptr && row->metagift_close() == 0 && level >= row->lv_condition();
}

bool MetaPackTaskUnlocked(const cfg::PBMetaPackConditionsCollection& table,
                          const std::function<bool(int32_t)>& taskComplete) {
    const cfg::PBMetaPackConditions* row = MetaPackConditions(table);
    if (row == nullptr || row->metagift_close() != 0) {
        return false;
    }
    // A condition of 0 or less asks for no task, and the callback is then not called.
    return row->chapter_condition() <= 0 || taskComplete(row->chapter_condition());
}

// Gifts the player could move on to: not bought, not the current one, and with a suit that is
// NotOwned. Gifts whose suit is Missing drop out here as well.
std::vector<int32_t> MakeUpGiftCandidates(const cfg::PBMetaPackGiftIDCollection& gifts, const MakeUpGiftState& state,
                                          const std::function<SuitOwnership(int32_t)>& suit) {
    std::vector<int32_t> candidates;
    for (const auto& entry : gifts.configmap()) {
        if (state.hasBuy.count(entry.key()) != 0 || entry.key() == state.currentGiftId) {
            continue;
        }
        if (suit(entry.value().metagift_suit()) == SuitOwnership::NotOwned) {
            candidates.push_back(entry.key());
        }
    }
    return candidates;
}

bool RefreshMakeUpGift(const cfg::PBMetaPackGiftIDCollection& gifts, MakeUpGiftState& state, int64_t now,
                       const std::function<SuitOwnership(int32_t)>& suit) {
    const bool currentBought = state.hasBuy.count(state.currentGiftId) != 0;
    // A bought gift is replaced at once; otherwise the current one stays until its refresh time is
    // over.
    if (now < state.lastRefreshTime + kMakeUpGiftRefreshSeconds && !currentBought) {
        return false;
    }
    const auto candidates = MakeUpGiftCandidates(gifts, state, suit);
    // Leaves before `lastRefreshTime` is touched, so the next call tries again instead of waiting
    // out a full period.
    if (candidates.empty()) {
        return false;
    }
    // Takes the following id when it is a candidate, else starts over at the front. From gift 3,
    // candidates 1, 4 and 6 give 4, while 1 and 6 give 1.
    const int32_t next = state.currentGiftId + 1;
    const bool nextIsCandidate = std::find(candidates.begin(), candidates.end(), next) != candidates.end();
    const int32_t chosen = nextIsCandidate ? next : candidates.front();
    state.lastRefreshTime = now;
    if (chosen == state.currentGiftId) {
        return false;
    }
    state.currentGiftId = chosen;
    return true;
}

const cfg::PBMetaPackGiftID* CurrentMakeUpGift(const cfg::PBMetaPackGiftIDCollection& gifts,
                                               const MakeUpGiftState& state,
                                               const std::function<SuitOwnership(int32_t)>& suit) {
    const cfg::PBMetaPackGiftID* row = OrderedMapView(gifts.configmap()).Find(state.currentGiftId);
    // A suit the player already owns does not hide the gift; one that is Missing does.
    if (row == nullptr || suit(row->metagift_suit()) == SuitOwnership::Missing) {
        return nullptr;
    }
    return row;
}

bool MakeUpGiftButtonShown(const cfg::PBMetaPackConditionsCollection& conditions,
                           const cfg::PBMetaPackGiftIDCollection& gifts, const MakeUpGiftState& state, int32_t level,
                           const std::function<SuitOwnership(int32_t)>& suit) {
    // Needs a candidate besides the current gift, since MakeUpGiftCandidates leaves the current
    // one out.
    return MetaPackLevelUnlocked(conditions, level) && static_cast<int>(state.hasBuy.size()) < gifts.configmap_size() &&
           !MakeUpGiftCandidates(gifts, state, suit).empty() && CurrentMakeUpGift(gifts, state, suit) != nullptr;
}

// Returns the key of the first gift sold under `payId`, or 0 with the state untouched when there
// is none.
int32_t RecordMakeUpGiftPurchase(const cfg::PBMetaPackGiftIDCollection& gifts, MakeUpGiftState& state, int32_t payId) {
    for (const auto& entry : gifts.configmap()) {
        if (entry.value().metagift_id() == payId) {
            state.hasBuy.insert(entry.key());
            return entry.key();
        }
    }
    return 0;
}

// Keeps pointers into all three tables, so they must outlive the rotation and stay unchanged.
// Packs of equal order keep their table order.
ReturnPackRotation::ReturnPackRotation(const cfg::PBNewReturnPackConditions& conditions,
                                       const cfg::PBNewReturnPacks& packs, const cfg::PBKxPays& pays)
    : m_pays(&pays) {
    if (!conditions.conditions().empty()) {
        m_condition = &conditions.conditions(0);
    }
    for (const auto& pack : packs.packs()) {
        m_sorted.push_back(&pack);
    }
    std::stable_sort(m_sorted.begin(), m_sorted.end(),
                     [](const cfg::PBNewReturnPack* a, const cfg::PBNewReturnPack* b) {
                         return a->returngift_order() < b->returngift_order();
                     });
}

int64_t ReturnPackRotation::PeriodSeconds() const {
    return m_condition == nullptr ? 0 : int64_t{m_condition->levelgift_time()} * kSecondsPerDay;
}

bool ReturnPackRotation::IsOpen(int64_t now, int32_t level, const std::function<bool(int32_t)>& taskComplete) const {
    // Tests for a missing condition row first, as the later parts read from it. The opening second
    // itself counts as open.
    if (m_condition == nullptr || m_condition->levelgift_close() || PeriodSeconds() <= 0 ||
        !m_condition->has_levelgift_opentime() || m_condition->levelgift_opentime().seconds() > now) {
        return false;
    }
    // Levels below 1 are treated as 1, so a level condition of 1 lets a fresh save pass.
    const int32_t effectiveLevel = level < 2 ? 1 : level;
    if (m_condition->level_condition() > 0 && effectiveLevel < m_condition->level_condition()) {
        return false;
    }
    return m_condition->task_condition() <= 0 || taskComplete(m_condition->task_condition());
}

int64_t ReturnPackRotation::PeriodsPassed(int64_t now) const {
    const int64_t period = PeriodSeconds();
    if (m_condition == nullptr || period <= 0) {
        return 0;
    }
    const int64_t elapsed = now - m_condition->levelgift_opentime().seconds();
    // Subtracting 1 makes the last second of a period belong to that period, in step with
    // TimeLeft. With a period of 604800 seconds, an elapsed time of 604800 still gives 0 and
    // 604801 gives 1.
    return elapsed <= 0 ? 0 : (elapsed - 1) / period;
}

float ReturnPackRotation::PriceOf(const cfg::PBNewReturnPack& pack) const {
    const cfg::PBKxPay* pay = FindPay(*m_pays, pack.giftpay_id());
    // A product that is not in the table counts as free, which ranks its pack as the cheaper one
    // in SuitOfSlot.
    return pay == nullptr ? 0.0f : pay->price();
}

int32_t ReturnPackRotation::SuitOfSlot(int slot, int64_t now, int32_t level,
                                       const std::function<bool(int32_t)>& taskComplete) const {
    const int64_t n = static_cast<int64_t>(m_sorted.size());
    if ((slot != 0 && slot != 1) || n == 0 || !IsOpen(now, level, taskComplete)) {
        return 0;
    }
    // A single pack fills slot 0 only; the pairing below would put it in both slots.
    if (n == 1) {
        return slot == 0 ? m_sorted[0]->returngift_id() : 0;
    }
    const int64_t k = PeriodsPassed(now);
    // Each period moves on by two packs and wraps around. With 5 packs the pairs are 0 and 1, then
    // 2 and 3, then 4 and 0, then 1 and 2.
    const cfg::PBNewReturnPack* a = m_sorted[static_cast<size_t>((2 * k) % n)];
    const cfg::PBNewReturnPack* b = m_sorted[static_cast<size_t>((2 * k + 1) % n)];
    const bool bFirst = PriceOf(*a) < PriceOf(*b);
    // Slot 0 gets the dearer pack of the pair and slot 1 the cheaper one; at equal prices the
    // sorted order stands. For prices 5 and 10, `bFirst` is true, so slot 0 takes the second pack.
    const cfg::PBNewReturnPack* chosen = (slot == 0) != bFirst ? a : b;
    return chosen->returngift_id();
}

int32_t ReturnPackRotation::ProductOfSlot(int slot, int64_t now, int32_t level,
                                          const std::function<bool(int32_t)>& taskComplete) const {
    // Goes through SuitOfSlot, so the product and the suit shown for a slot follow the same gates
    // and rotation.
    const int32_t suit = SuitOfSlot(slot, now, level, taskComplete);
    if (suit == 0) {
        return 0;
    }
    for (const cfg::PBNewReturnPack* pack : m_sorted) {
        if (pack->returngift_id() == suit) {
            return pack->giftpay_id();
        }
    }
    return 0;
}

int64_t ReturnPackRotation::TimeLeft(int64_t now) const {
    const int64_t period = PeriodSeconds();
    if (m_condition == nullptr || period <= 0) {
        return 0;
    }
    const int64_t open = m_condition->levelgift_opentime().seconds();
    if (now <= open) {
        return open - now;
    }
    // Rounds up to the end of the running period. With a period of 604800 seconds, an elapsed time
    // of 604800 leaves 0 and 604801 leaves 604799.
    const int64_t periods = (now - open + period - 1) / period;
    return open + periods * period - now;
}

bool ItemInSuit(const cfg::PBKxMakeUpSuits& suits, int32_t suitId, int32_t itemId) {
    if (suitId == 0) {
        return false;
    }
    // The suit's own id counts as part of it, even when the suit has no row in the table.
    if (itemId == suitId) {
        return true;
    }
    for (const auto& suit : suits.suits()) {
        if (suit.id() == suitId) {
            return std::find(suit.items().begin(), suit.items().end(), itemId) != suit.items().end();
        }
    }
    return false;
}

std::vector<int32_t> ThemePackGoodsIds(const cfg::PBThemePackData& pack) {
    std::vector<int32_t> ids;
    for (std::string_view part : SplitKeepEmpty(pack.goods_id(), ';')) {
        // Parts that do not parse as a number are skipped: "101;x;102" gives 101 and 102.
        if (const auto id = ParseInt32(part)) {
            ids.push_back(*id);
        }
    }
    return ids;
}

bool ThemePackRunning(int64_t start, int64_t end, int64_t serverNow) {
    // Both ends are exclusive, so the pack is not yet running in its start second.
    return start < serverNow && serverNow < end;
}

bool ThemePackUnlocked(const cfg::PBThemePackData& pack, int32_t level,
                       const std::function<bool(int32_t)>& taskComplete) {
    // Either the level or the task is enough; the task is asked for only when the level falls
    // short.
    return level >= pack.unlock_level() || taskComplete(pack.unlock_task());
}

bool ThemePackSoldOut(const cfg::PBThemePackData& pack,
                      const std::function<bool(int32_t version, int32_t goodsId)>& bought) {
    for (int32_t goodsId : ThemePackGoodsIds(pack)) {
        if (!bought(pack.version(), goodsId)) {
            return false;
        }
    }
    // Reached when no goods id is left unbought, which includes a pack that lists no ids.
    return true;
}

bool ItemInThemePack(const cfg::PBThemePackData& pack, const cfg::PBThemePackGoods& goods,
                     const cfg::PBKxMakeUpSuits& suits, int32_t itemId) {
    for (int32_t goodsId : ThemePackGoodsIds(pack)) {
        const auto it = goods.config().find(goodsId);
        // Goods ids without a row are passed over, and the search goes on with the next id.
        if (it != goods.config().end() && ItemInSuit(suits, it->second.pack_id(), itemId)) {
            return true;
        }
    }
    return false;
}

} // namespace orvel::schema::config
