/*
 * Turns the battle's config row into rules for the shared match session, and turns the save and a
 * time into what the refresh controls show. The rule callbacks and the match panel both take the
 * time from NewPveNowUnix, so the cool-down that is checked and the one displayed run on the same
 * clock. The functions keep no state of their own: the used count and the last refresh time live
 * in the save.
 */
#include "liveops/makeup_battle/newpve/NewPveRules.h"

#include "liveops/makeup_battle/match/PveBattleOdds.h"
#include "player/PlayerData.h"
#include "schema/config/MakeupRankTables.h"
#include "schema/player/NewPveRecord.h"
#include "schema/player/SaveTime.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvel::liveops::makeup_battle {

int64_t NewPveNowUnix(player::PlayerData& player) {
    return schema::player::ToUnixSeconds(player.LocalTimeNow().UtcDateTimeNow());
}

PveBattleRules NewPveBattleRules(const cfg::MakeupRankConfigsItem& row) {
    // The price callback captures the row by value, so the rules can outlive the config object
    // they were built from.
    return {.rankId = kNewPveRankId,
            .freeRefreshesPerDay = row.freerefreshtimesperday(),
            .price = [row](int32_t) { return schema::config::PaidRefreshPrice(row); },
            .resetIfDue = ResetSharedRefreshesIfDue,
            .freeRefreshHeld =
                [](const cfg::PBKxPlayer& save, player::PlayerData& player) {
                    return schema::player::NewPveCooldownLeft(
                               save, schema::player::FromUnixSeconds(NewPveNowUnix(player)), kNewPveRefreshCooldown) > 0;
                },
            .onFreeRefresh =
                [](cfg::PBKxPlayer& save, player::PlayerData& player) {
                    schema::player::RecordNewPveFreeRefresh(save, schema::player::FromUnixSeconds(NewPveNowUnix(player)));
                },
            .paidCounts = false,
            .cacheOpponent = false,
            .rivalMoves = false,
            .playerLook = [](const player::PlayerData& player) { return player.PlaceLook({}); }};
}

NewPveRefreshView NewPveRefreshViewOf(const cfg::PBKxPlayer& save, int64_t nowUnix, int32_t freePerDay) {
    NewPveRefreshView view;
    const int32_t used = save.pveuserefreshnum();
    const bool left = used < freePerDay;
    const int64_t since = nowUnix - save.newpvedata().pvelastrefrshtime();
    // Inside the cool-down the paid button shows even with free refreshes left. With 3 of 15 used
    // and 120 s gone: paid, 180 s left, countdown on, "12/15". At exactly 300 s the free button is
    // back.
    if (since < kNewPveRefreshCooldown) {
        view.paid = true;
        view.cooldownLeft = kNewPveRefreshCooldown - since;
    } else {
        view.free = left;
        view.paid = !left;
    }
    // "Free rival in {n}" only while a free refresh waits out the cool-down: once it has, the free button
    // says it (a countdown at 0 beside it would contradict it).
    view.countdown = left && view.cooldownLeft > 0;
    // A used count above the allowance, say 17 of 15, reads "0/15".
    view.freeTimes = fmt::format("{}/{}", std::max(0, freePerDay - used), freePerDay);
    return view;
}

int32_t NewPveWinScore(const cfg::PveSuit* bonuses, const cfg::PBKxMakeUpSuit* player,
                       const cfg::PBKxMakeUpSuit* opponent, int32_t themeId) {
    return CrownsForMoveDifference(ComputeBattleOdds(bonuses, player, opponent, themeId).addStep);
}

} // namespace orvel::liveops::makeup_battle
