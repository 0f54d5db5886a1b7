/*
 * Reads and changes the save's records of timed and one-off features directly in the player
 * message, comparing times as UTC and storing them as protobuf timestamps. Each feature keeps its
 * state in its own field, shared by its functions, and several of them return whether something
 * changed so that the caller can act on it. The mutable_ accessors create an absent record, which
 * matters wherever a has_ test decides the path. InitAdRewardRecord comes before
 * ResetAdRewardsOnNewDay, which does nothing without a record, and SetLimitedRoomOffer sets the
 * time IsLimitedRoomRefreshDue waits for.
 */
#include "schema/player/ActivityRecords.h"

#include "schema/OrderedMap.h"
#include "schema/player/RecordValues.h"

#include <algorithm>

namespace orvel::schema::player {

namespace {

constexpr int kReminderGraceDays = 3;

// Looks up with find so that reading adds no entry. Null means nothing was recorded for the
// placement, which both availability tests take as free.
const cfg::PBKxPlayer::AdRewardRecordData* FindPlacement(const cfg::PBKxPlayer& player, int32_t placement) {
    const auto& entries = player.adrewardrecord().recorddata();
    const auto it = entries.find(placement);
    return it == entries.end() ? nullptr : &it->second;
}

} // namespace

bool UpdateReminder(cfg::PBKxPlayer& player, int32_t activityId, int64_t startUnix, int64_t endUnix,
                    DateTime serverNow) {
    OrderedMapRef reminders(player.mutable_activity_reminder());
    // The end is exclusive here: a serverNow equal to the end already removes the reminder.
    if (!(AsUtc(serverNow) < FromUnixSeconds(endUnix))) {
        reminders.Erase(activityId);
        return false;
    }
    cfg::PBKxPlayer::ActivityReminder reminder;
    reminder.set_id(activityId);
    *reminder.mutable_start_time() = ToTimestamp(FromUnixSeconds(startUnix));
    *reminder.mutable_end_time() = ToTimestamp(FromUnixSeconds(endUnix));
    reminders.Set(activityId, std::move(reminder));
    return true;
}

std::optional<cfg::PBKxPlayer::ActivityReminder> FetchReminder(cfg::PBKxPlayer& player, DateTime serverNow) {
    auto& entries = *player.mutable_activity_reminder();
    const DateTime now = AsUtc(serverNow);
    int i = 0;
    while (i < entries.size()) {
        const DateTime end = FromTimestamp(entries.Get(i).value().end_time());
        if (!(end < now)) { // still running
            ++i;
            continue;
        }
        // The copy must be taken before DeleteSubrange destroys the entry. The index then stays
        // put, because the next entry has moved into this place.
        cfg::PBKxPlayer::ActivityReminder reminder = entries.Get(i).value();
        entries.DeleteSubrange(i, 1);
        // An end on 1 May 10:00 is returned until just before 4 May 10:00. A call hands out at
        // most one reminder; further ended ones wait for later calls.
        if (end + TimeSpan(kReminderGraceDays, 0, 0, 0) > now) {
            return reminder;
        }
    }
    return std::nullopt;
}

PuzzleRunChange RefreshPuzzleRun(cfg::PBKxPlayer& player, std::span<const int32_t> groupIds, DateTime now,
                                 int64_t durationSeconds) {
    const DateTime utcNow = AsUtc(now);
    int32_t nextGroup = 0;
    if (!player.has_puzzle_history()) {
        if (groupIds.empty()) {
            return PuzzleRunChange::None;
        }
        nextGroup = groupIds.front();
    } else {
        const auto& run = player.puzzle_history();
        // A run whose end equals now still counts as running; only a strictly earlier end moves
        // on.
        if (!(FromTimestamp(run.end_time()) < utcNow)) {
            return PuzzleRunChange::None;
        }
        // The ids must be distinct, because find stops at the first match: 1, 2, 1, 3 would go
        // from 1 to 2 and back without reaching 3.
        const auto it = std::find(groupIds.begin(), groupIds.end(), run.id());
        if (it == groupIds.end()) { // the group left the table: the run waits until it is back
            return PuzzleRunChange::None;
        }
        if (it + 1 == groupIds.end()) {
            player.clear_puzzle_history();
            return PuzzleRunChange::Cleared;
        }
        nextGroup = *(it + 1);
    }
    // Serves both the first run and the next one, which overwrites the ended record. The new run
    // starts at now, not at the old end, so a late refresh costs the player no time.
    auto& run = *player.mutable_puzzle_history();
    run.set_id(nextGroup);
    *run.mutable_start_time() = ToTimestamp(utcNow);
    *run.mutable_end_time() = ToTimestamp(AddSecondsClamped(utcNow, durationSeconds));
    return PuzzleRunChange::Started;
}

TimeSpan PuzzleTimeLeft(const cfg::PBKxPlayer& player, DateTime now) {
    if (!player.has_puzzle_history()) {
        return TimeSpan::Zero();
    }
    // The difference turns negative once the end has passed, hence the floor at zero.
    const TimeSpan left = FromTimestamp(player.puzzle_history().end_time()) - AsUtc(now);
    return left > TimeSpan::Zero() ? left : TimeSpan::Zero();
}

void InitAdRewardRecord(cfg::PBKxPlayer& player, DateTime serverNow, std::span<const int32_t> placements) {
    // The refresh time is set only on creation. Renewing it at each load would hide the change of
    // day from ResetAdRewardsOnNewDay.
    if (!player.has_adrewardrecord()) {
        *player.mutable_adrewardrecord()->mutable_last_refresh() = ToTimestamp(serverNow);
    }
    auto& entries = *player.mutable_adrewardrecord()->mutable_recorddata();
    for (int32_t placement : placements) {
        // Entries already there keep their count and cooldown, and entries of placements outside
        // the list are not removed.
        if (!entries.contains(placement)) {
            entries[placement].set_id(placement);
        }
    }
}

bool ResetAdRewardsOnNewDay(cfg::PBKxPlayer& player, DateTime serverNow) {
    if (!player.has_adrewardrecord()) {
        return false;
    }
    auto& record = *player.mutable_adrewardrecord();
    // Dates are compared, not elapsed time: a refresh at 23:59 UTC is followed by a reset at
    // 00:01. An earlier date than the stored one resets as well.
    if (IsSameUtcDate(FromTimestamp(record.last_refresh()), serverNow)) {
        return false;
    }
    for (auto& [placement, entry] : *record.mutable_recorddata()) {
        // Only the count is reset; next_available_time stays, so a cooldown begun before midnight
        // runs on.
        entry.set_watched_num(0);
    }
    *record.mutable_last_refresh() = ToTimestamp(serverNow);
    return true;
}

bool IsAdPlacementAvailable(const cfg::PBKxPlayer& player, int32_t placement, int32_t limit, int32_t cooldownSeconds,
                            DateTime deviceNow) {
    const cfg::PBKxPlayer::AdRewardRecordData* entry = FindPlacement(player, placement);
    if (entry == nullptr) {
        return true;
    }
    if (limit > 0 && entry->watched_num() >= limit) {
        return false;
    }
    return !(cooldownSeconds > 0 && AsUtc(deviceNow) < FromTimestamp(entry->next_available_time()));
}

bool IsRewardVideoAvailable(const cfg::PBKxPlayer& player, int32_t placement, int32_t limit, bool switchedOn) {
    if (!switchedOn) {
        return false;
    }
    const cfg::PBKxPlayer::AdRewardRecordData* entry = FindPlacement(player, placement);
    // The limit is compared only with a stored count, so a placement without an entry is available
    // whatever the limit.
    return entry == nullptr || entry->watched_num() < limit;
}

void CountAdRewardWatched(cfg::PBKxPlayer& player, int32_t placement, int32_t limit, int32_t cooldownSeconds,
                          DateTime deviceNow) {
    auto& entry = (*player.mutable_adrewardrecord()->mutable_recorddata())[placement];
    entry.set_id(placement);
    // Four watched with limit 5 gives 5, and another video leaves it at 5. A limit of 0 or below
    // stores 0, so a placement without a cap gathers no count.
    entry.set_watched_num(std::max(0, std::min(AddSaturated(entry.watched_num(), 1), limit)));
    // The time must come from the same device clock that IsAdPlacementAvailable compares with.
    // Without a cooldown the stored time is left as it was.
    if (cooldownSeconds > 0) {
        *entry.mutable_next_available_time() = ToTimestamp(AddSecondsClamped(AsUtc(deviceNow), cooldownSeconds));
    }
}

bool InitDefaultLimitedRoomData(cfg::PBKxPlayer& player) {
    if (player.has_limitedroom_data()) {
        return false;
    }
    // Called for its side effect: it marks the empty record as present, so the next call returns
    // false.
    player.mutable_limitedroom_data();
    return true;
}

DateTime NextLimitedRoomRefresh(DateTime now) {
    return Next0500Utc(now);
}

bool IsLimitedRoomRefreshDue(const cfg::PBKxPlayer& player, DateTime now) {
    // A record fresh from InitDefaultLimitedRoomData has no refresh time and is not due, so the
    // first offer cannot wait for this test.
    return player.limitedroom_data().has_refresh_time() &&
           FromTimestamp(player.limitedroom_data().refresh_time()) < AsUtc(now);
}

// Dropping an order puts its good back on sale, since IsLimitedRoomGoodOnSale goes by the order
// ids. Bought special goods thus stay sold across refreshes, and an empty id list drops every
// order.
void KeepSpecialOrders(cfg::PBKxPlayer& player, std::span<const int32_t> specialGoodIds) {
    auto& orders = *player.mutable_limitedroom_data()->mutable_order_history();
    const auto notSpecial = [&](const cfg::PBKxPlayer::OrderHistory& order) {
        return std::find(specialGoodIds.begin(), specialGoodIds.end(), order.id()) == specialGoodIds.end();
    };
    orders.erase(std::remove_if(orders.begin(), orders.end(), notSpecial), orders.end());
}

void SetLimitedRoomOffer(cfg::PBKxPlayer& player, std::span<const cfg::PBShopItem> goods, DateTime now) {
    auto& room = *player.mutable_limitedroom_data();
    // The old offer is cleared before the copy, so `goods` must not be a view of this same
    // shop_item field. The order history is not touched.
    room.clear_shop_item();
    for (const cfg::PBShopItem& good : goods) {
        *room.add_shop_item() = good;
    }
    *room.mutable_refresh_time() = ToTimestamp(NextLimitedRoomRefresh(now));
}

bool IsLimitedRoomGoodOnSale(const cfg::PBKxPlayer& player, int32_t goodId) {
    const auto& orders = player.limitedroom_data().order_history();
    return std::none_of(orders.begin(), orders.end(),
                        [&](const cfg::PBKxPlayer::OrderHistory& order) { return order.id() == goodId; });
}

void RecordLimitedRoomOrder(cfg::PBKxPlayer& player, int32_t goodId, DateTime now) {
    auto* order = player.mutable_limitedroom_data()->add_order_history();
    order->set_id(goodId);
    *order->mutable_timestamp() = ToTimestamp(now);
}

void CompleteTutorial(cfg::PBKxPlayer& player, int32_t tutorialId) {
    if (tutorialId > 0) {
        player.mutable_tutorialdata()->add_all_completed_tutorial(tutorialId);
    }
}

bool IsTutorialComplete(cfg::PBKxPlayer& player, int32_t tutorialId, bool* created) {
    // Presence has to be read before mutable_tutorialdata below creates the record; afterwards
    // *created would be false every time.
    if (created != nullptr) {
        *created = !player.has_tutorialdata();
    }
    const auto& done = player.mutable_tutorialdata()->all_completed_tutorial();
    return std::find(done.begin(), done.end(), tutorialId) != done.end();
}

bool GetToggleTutorial(cfg::PBKxPlayer& player) {
    return player.mutable_cheatdata()->skiptutorial();
}

void SetToggleTutorial(cfg::PBKxPlayer& player, bool skip) {
    player.mutable_cheatdata()->set_skiptutorial(skip);
}

bool RefreshBigExchangeRun(cfg::PBKxPlayer& player, int64_t runStartUnix) {
    auto& exchange = *player.mutable_bigexchange();
    // An equal or earlier start is taken as the known run and keeps the pick. A new record holds
    // stime 0, so any positive start opens its first run.
    if (exchange.stime() >= runStartUnix) {
        return false;
    }
    exchange.set_stime(runStartUnix);
    exchange.set_haschoose(false);
    return true;
}

// Sets the flag that RefreshBigExchangeRun clears for a new run; ChooseBigExchangeSuit alone
// changes the suit and leaves that flag as it is.
void PickBigExchangeSuit(cfg::PBKxPlayer& player, bool suit1) {
    player.mutable_bigexchange()->set_haschoose(true);
    ChooseBigExchangeSuit(player, suit1);
}

void ChooseBigExchangeSuit(cfg::PBKxPlayer& player, bool suit1) {
    player.mutable_bigexchange()->set_haschoosesuit1(suit1);
}

} // namespace orvel::schema::player
