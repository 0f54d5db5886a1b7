/*
 * Turns win counts, places and config tables into values that the panels can show as they are, and
 * books the purchase of battle packs. The home display, the rank-rise page and the star launch all
 * ask RankPvpRankRiseRow whether a count reaches a tier, so a change there moves all three. Only
 * the purchase changes the player.
 */
#include "liveops/ranked_battle/RankPvpRules.h"

#include "player/Grants.h"
#include "player/ItemEnums.h"
#include "player/PlayerData.h"
#include "schema/config/RankPvpTables.h"
#include "schema/player/VersionedActivityRecords.h"

#include <algorithm>

namespace orvel::liveops::ranked_battle {

RankPvpStars RankPvpStarsOf(const cfg::PBRankPVPRank& ranks, int32_t stars) {
    const schema::config::RankPvpTier tier = schema::config::RankPvpTierOf(ranks, stars);
    RankPvpStars shown;
    shown.row = tier.index;
    if (tier.index < 0) {
        // No tier fits: the defaults stay, with row -1, no slots and no next slot.
        return shown;
    }
    if (tier.beyondTop) {
        shown.slots = 1;
        shown.lit = 1;
        shown.showNumber = true;
        shown.number = tier.topNumber;
        shown.nextSlot = 0;
        return shown;
    }
    shown.slots = ranks.configs(tier.index).maxstar();
    shown.lit = std::clamp(tier.litStars, 0, shown.slots);
    // Slots count from 0: with 3 of 5 lit the next slot is 3, the fourth star; with 5 of 5 it is
    // -1.
    shown.nextSlot = shown.lit < shown.slots ? shown.lit : -1;
    return shown;
}

RankPvpHomeShow RankPvpHomeShowOf(const cfg::PBRankPVPRank& ranks, int32_t winNums, bool wonBattle) {
    if (!wonBattle) {
        return {.shownStars = winNums};
    }
    if (schema::config::RankPvpRankRiseRow(ranks, winNums) >= 0) {
        return {.shownStars = winNums, .rankRise = true};
    }
    // A win to 13 that reaches no tier shows 12 and leaves the 13th star to fly in.
    const int32_t before = winNums - 1;
    return {.shownStars = before, .awaitStar = RankPvpStarsOf(ranks, before).nextSlot >= 0};
}

std::optional<RankPvpRise> RankPvpRiseOf(const cfg::PBRankPVPRank& ranks, int32_t stars) {
    const int row = schema::config::RankPvpRankRiseRow(ranks, stars);
    // Row 0 has no tier before it, and configs(row - 1) below would leave the table.
    if (row < 1) {
        return std::nullopt;
    }
    return RankPvpRise{.fromName = ranks.configs(row - 1).levelname(),
                       .toName = ranks.configs(row).levelname(),
                       .master = schema::config::IsRankPvpTopTier(ranks, stars)};
}

bool RankPvpResultLaunchesStar(const cfg::PBRankPVPRank& ranks, int32_t winNums, bool won) {
    return won && schema::config::RankPvpRankRiseRow(ranks, winNums) < 0;
}

RankPvpOwnRow RankPvpOwnRowOf(const cfg::PBRankPVPRewards* rewards, int32_t rank, int32_t winNums) {
    if (rank == 0) {
        return {.place = "--", .listed = false, .score = "0"};
    }
    // With the offset of 25, 40 wins give the score "15" and 10 wins give "0".
    RankPvpOwnRow row{.place = std::to_string(rank),
                      .listed = true,
                      .score = std::to_string(std::max(0, winNums - kRankScoreOffset))};
    // Without a reward table, or with no prize for the place, rewardItem stays 0 while place and
    // score are still filled.
    if (const cfg::RankPVPRewards* prize =
            rewards != nullptr ? schema::config::RankPvpPrize(*rewards, rank) : nullptr) {
        row.rewardItem = prize->reward();
    }
    return row;
}

bool BuyRankPvpPack(player::PlayerData& player, int32_t cost) {
    cfg::PBKxPlayer* save = player.Data();
    // A negative cost is refused here because the diamond comparison alone would let it pass.
    if (save == nullptr || cost < 0 || player.Diamond() < cost) {
        return false;
    }
    // The battles go in first: the diamond payment's save carries both.
    schema::player::AddRankPvpAttempts(*save, kBattlesPerPack);
    player::Grants(player).MinusDiamond(cost, player::EItemReason::RankPvp);
    return true;
}

} // namespace orvel::liveops::ranked_battle
