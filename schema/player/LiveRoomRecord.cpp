/*
 * Keeps the live room's daily counters, coin offset and robbery triggers in the player's livedata
 * record. InitLiveData has to run first: the calls that change the record reach it through
 * mutable_livedata, which creates an empty one when absent, and InitLiveData then refuses to fill
 * it. The daily reset belongs before the trigger check, since CheckLiveRobTriggers reads the
 * counts and fired types that ResetLiveDayIfNew clears.
 */
#include "schema/player/LiveRoomRecord.h"

#include "schema/player/RecordValues.h"

#include <algorithm>

namespace orvel::schema::player {

namespace {

constexpr int kAwayHours = 6;
constexpr int32_t kViewTrigger = 9; // more than this many views today
constexpr int32_t kRobTrigger = 3;  // more than this many robberies today

} // namespace

bool InitLiveData(cfg::PBKxPlayer& player, int32_t initialCoins, DateTime now) {
    if (player.has_livedata()) {
        return false;
    }
    // The last pop-up time is set a full day back so that IsLiveThemeDue is already true on the
    // day of creation.
    auto& live = *player.mutable_livedata();
    live.set_livecoins(initialCoins);
    *live.mutable_lastpoptime() = ToTimestamp(AsUtc(now) - TimeSpan(1, 0, 0, 0));
    *live.mutable_loginday() = ToTimestamp(now);
    *live.mutable_lastlogintime() = ToTimestamp(now);
    return true;
}

// Any other date resets, an earlier one included, so a clock set back also starts a new day. The
// coin offset, the shown robbers and the away time survive. A missing record or login day gives
// false and writes nothing.
bool ResetLiveDayIfNew(cfg::PBKxPlayer& player, DateTime now) {
    if (!player.has_livedata() || !player.livedata().has_loginday() ||
        IsSameUtcDate(FromTimestamp(player.livedata().loginday()), now)) {
        return false;
    }
    auto& live = *player.mutable_livedata();
    live.mutable_robtyperecord()->clear();
    live.set_robtimes(0);
    live.set_viewtimes(0);
    live.set_robedtimes(0);
    *live.mutable_loginday() = ToTimestamp(now);
    return true;
}

bool CheckLiveAway(cfg::PBKxPlayer& player, DateTime now) {
    auto& live = *player.mutable_livedata();
    if (!live.has_lastlogintime()) {
        *live.mutable_lastlogintime() = ToTimestamp(now);
        return false;
    }
    // The stamp moves only when it is missing or this test passes, so time adds up over several
    // calls. Exactly 6 hours is not yet away: stamped at 08:00:00, the player is away from just
    // after 14:00:00.
    if (!(AsUtc(now) - FromTimestamp(live.lastlogintime()) > TimeSpan(kAwayHours, 0, 0))) {
        return false;
    }
    *live.mutable_lastlogintime() = ToTimestamp(now);
    return true;
}

void AddLiveRob(cfg::PBKxPlayer& player) {
    auto& live = *player.mutable_livedata();
    live.set_robtimes(AddSaturated(live.robtimes(), 1));
}

void AddLiveView(cfg::PBKxPlayer& player) {
    auto& live = *player.mutable_livedata();
    live.set_viewtimes(AddSaturated(live.viewtimes(), 1));
}

void RecordLiveRobbed(cfg::PBKxPlayer& player, int32_t amount) {
    auto& live = *player.mutable_livedata();
    live.set_robedtimes(AddSaturated(live.robedtimes(), 1));
    live.set_livecoins(SubtractFloorZero(live.livecoins(), amount));
}

bool ClaimLiveCoins(cfg::PBKxPlayer& player) {
    auto& live = *player.mutable_livedata();
    const bool had = live.livecoins() != 0;
    live.set_livecoins(0);
    return had;
}

int32_t LiveCollectableCoins(const cfg::PBKxPlayer& player, int32_t roomScore) {
    return SubtractFloorZero(roomScore, player.livedata().livecoins());
}

std::optional<int32_t> CheckLiveRobTriggers(cfg::PBKxPlayer& player, const LiveTriggerFacts& facts) {
    // These tests come before mutable_livedata, so a refused check creates no record.
    if (!player.has_livedata() || player.livedata().robedtimes() >= kMaxTriggerRobberiesPerDay ||
        facts.roomMaxScore < kMinRobbableRoomScore || !facts.roamUnlocked) {
        return std::nullopt;
    }
    auto& live = *player.mutable_livedata();
    // clang-format off
    const struct {
        int32_t type;
        bool fires;
    } triggers[] = {
        {0, facts.stayedOver30Seconds},
        {3, facts.playedOver600Seconds},
        {1, live.viewtimes() > kViewTrigger},
        {2, live.robtimes() > kRobTrigger},
        {4, facts.awayAndRoomNotFull},
    };
    // clang-format on
    std::optional<int32_t> pending;
    auto& fired = *live.mutable_robtyperecord();
    for (const auto& trigger : triggers) {
        // Each type that fires is marked, but only the last one is returned. If types 0 and 3
        // first fire together, both are recorded and 3 is returned; type 0 then stays silent until
        // ResetLiveDayIfNew clears the marks.
        if (trigger.fires && !fired.contains(trigger.type)) {
            fired[trigger.type] = 1;
            pending = trigger.type;
        }
    }
    return pending;
}

bool IsLiveThemeDue(const cfg::PBKxPlayer& player, DateTime now) {
    return !IsSameUtcDate(FromTimestamp(player.livedata().lastpoptime()), now);
}

void MarkLiveThemeShown(cfg::PBKxPlayer& player, DateTime now) {
    *player.mutable_livedata()->mutable_lastpoptime() = ToTimestamp(now);
}

std::vector<std::string> TakeUnshownRobbers(cfg::PBKxPlayer& player, std::span<const std::string> robbers) {
    std::vector<std::string> unshown;
    auto& shown = *player.mutable_livedata()->mutable_recordrobed();
    for (const std::string& robber : robbers) {
        // The shown list grows inside the loop, so a name given twice in robbers is returned once.
        // The daily reset leaves this list alone.
        if (std::find(shown.begin(), shown.end(), robber) == shown.end()) {
            shown.Add(std::string(robber));
            unshown.push_back(robber);
        }
    }
    return unshown;
}

} // namespace orvel::schema::player
