// The reward day's takes and the battles' own grants. Guild versus guild's settlement, the weekly make-up
// battle's rank reward and the ranked battle's rank reward are taken on their run's reward day only: their
// roads run the game, playerctl and the development server a reward day ahead (kRewardDay), and each is
// journalled, spent when the server's state shows the run settled for the player, then granted exactly once.
// A ranked battle's win (its record and its make-up money) and the guild's welcome pack are claims of the
// device alone: a mark and its items together or neither.

#include "Roads.h"

#include <string>

namespace orvel::tools::rewardkill {

namespace {

// The rival kept before the take; forgotten by the win's record, which pays the win's make-up money with it.
Ledger RankPvpWinLedger(const Json& prepared, const Json& settled) {
    const Json before = prepared.value("rank_pvp", Json::object());
    if (!before.value("opponent", false) || before.value("win_reward", Json::object()).empty()) {
        return {.fault = "no rival kept with a win's money before the take"};
    }
    return LocalClaim(prepared, settled, !settled.value("rank_pvp", Json::object()).value("opponent", true),
                      before.value("win_reward", Json::object()), "the battle's record");
}

// A club founded for the run, the player's points ahead of every club of the world: both places pay.
const RoadRegistration kGvgSettlement({
    .name = "gvg-settlement",
    .about = "guild versus guild's settlement of the club's and the member's places",
    .prepare = {{"upload"}, {"guild-found"}, {"gvg-ready"}},
    .take = {"gvg-claim"},
    .marker = "[GVG] claiming the settlement",
    .killPoints = kJournalledPoints,
    .settle = {"gvg"},
    .check = MarkedTakeLedger("gvg", "taken", "the settlement"),
    .clockShift = kRewardDay,
});

// The run's entry as a start hands it over claims a due reward: the settle is that start too.
const RoadRegistration kPveRankReward({
    .name = "pve-rank-reward",
    .about = "the weekly make-up battle's rank reward of the run's end",
    .prepare = {{"upload"}, {"pve-rank"}},
    .take = {"pve-rank-claim"},
    .marker = "[PveBattle] the run's entry at a start",
    .killPoints = kJournalledPoints,
    .settle = {"pve-rank-claim"},
    .check = MarkedTakeLedger("pve_rank", "taken", "the run's rank reward"),
    .clockShift = kRewardDay,
});

const RoadRegistration kRankPvpRankReward({
    .name = "rank-pvp-rank-reward",
    .about = "the ranked battle's rank reward of the season's end",
    .prepare = {{"upload"}, {"rank-pvp-rank"}},
    .take = {"rank-pvp-rank-claim"},
    .marker = "[RankPvp] claiming the rank reward",
    .killPoints = kJournalledPoints,
    .settle = {"rank-pvp-rank"},
    .check = MarkedTakeLedger("rank_pvp_rank", "taken", "the season's rank reward"),
    .clockShift = kRewardDay,
});

const RoadRegistration kRankPvpResult({
    .name = "rank-pvp-result",
    .about = "a won ranked battle's record and its make-up money",
    .prepare = {{"upload"}, {"rank-pvp-opponent"}},
    .take = {"rank-pvp-win"},
    .marker = "[RankPvp] settling a won battle",
    .killPoints = kClaimPoints,
    .settle = {"rank-pvp"},
    .check = RankPvpWinLedger,
});

const RoadRegistration kGuildWelcomePack({
    .name = "guild-welcome-pack",
    .about = "the guild's first-time welcome pack",
    .prepare = {{"upload"}, {"guild-welcome"}},
    .take = {"guild-welcome-claim"},
    .marker = "[Guild] claiming the welcome pack",
    .killPoints = kClaimPoints,
    .settle = {"guild-welcome"},
    .check = MarkedTakeLedger("guild_welcome", "claimed", "the welcome pack"),
});

} // namespace

} // namespace orvel::tools::rewardkill
