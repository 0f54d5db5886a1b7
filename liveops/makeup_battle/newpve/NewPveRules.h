#pragma once
// The rules of the new make-up battle's panels, apart from the widgets: its refresh rules for the shared match
// session, the refresh controls at a given second (the 300 s cool-down after a free refresh), and the score
// a win uploads to rank list 32.
//
//   PveMatchSession session({.player = player, .rules = NewPveBattleRules(row), ...});
//   const NewPveRefreshView view = NewPveRefreshViewOf(save, nowUnix, row.FreeRefreshTimesPerDay());
//   op.PvpScore = NewPveWinScore(bonuses, mine.suit, rivalSuit, themeId);   // 1 to 4
//
// Pure functions over the save and the tables.

#include "liveops/makeup_battle/match/PveMatchSession.h"

#include "PBKxMakeupRank.pb.h"
#include "PBKxPlayer.pb.h"
#include "PBKxPve.pb.h"
#include "PBKxTask.pb.h"

#include <cstdint>
#include <string>

namespace orvel::player {
class PlayerData;
}

namespace orvel::liveops::makeup_battle {

// The seconds a free refresh waits for the next one.
inline constexpr int64_t kNewPveRefreshCooldown = 300;
// The battle's rank id: its scores, its rank list and its draws.
inline constexpr int32_t kNewPveRankId = 32;

// The battle's clock: the device's UTC time (it runs offline too, where the server clock is not known).
int64_t NewPveNowUnix(player::PlayerData& player);

// Free refreshes per day and the paid price from the battle's row; the used count is the weekly battle's
// (`pveUseRefreshNum`) and returns to 0 with its daily reset only (ResetSharedRefreshesIfDue: opening this
// panel again the same day hands back nothing); a free refresh counts and starts the cool-down, a paid one
// neither; a drawn rival clears the cached one; the level gets no rival's moves (`baseSteps` 0).
PveBattleRules NewPveBattleRules(const cfg::MakeupRankConfigsItem& row);

// What the match panel's refresh controls show at `nowUnix`.
struct NewPveRefreshView {
    bool free = false;      // "refreshRoot"
    bool paid = false;      // "costRefreshRoot"
    bool countdown = false; // "cdTimesRoot": while free refreshes are left and the cool-down runs
    // Seconds until the cool-down ends ("cdTimes"); 0 once it has.
    int64_t cooldownLeft = 0;
    // "{left}/{all}" of today's free refreshes, never below 0 on the left.
    std::string freeTimes;
    bool operator==(const NewPveRefreshView&) const = default;
};
NewPveRefreshView NewPveRefreshViewOf(const cfg::PBKxPlayer& save, int64_t nowUnix, int32_t freePerDay);

// The score of a win: the weekly battle's crowns for the two looks' suits (the weaker look, the more).
int32_t NewPveWinScore(const cfg::PveSuit* bonuses, const cfg::PBKxMakeUpSuit* player,
                       const cfg::PBKxMakeUpSuit* opponent, int32_t themeId);

} // namespace orvel::liveops::makeup_battle
