#pragma once
// The ranked make-up battle's rules apart from its panels: what the home panel shows of the stars after a
// battle, the battles bought in packs, the own row of the rank list, and the result's one payment.
//
//   RankPvpHomeShow show = RankPvpHomeShowOf(ranks, winNums, /*won=*/true);
//   if (show.rankRise) open("UIRankPvpRankRise"); else stars(show.shownStars), awaitStar(show.awaitStar);
//   RankPvpOwnRow own = RankPvpOwnRowOf(&rewards, reply.rank(), winNums);   // "--", "--", "0" unlisted
//
// Main thread only.

#include "liveops/activity/RankPVPCtrl.h"

#include "PBKxActivityRankPVP.pb.h"
#include "PBKxPlayer.pb.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orvel::player {
class PlayerData;
}

namespace orvel::liveops::ranked_battle {

namespace cfg = ::Orvel::Match3::Config;

inline constexpr int32_t kActivityId = 27;
inline constexpr int32_t kBattlesPerPack = 25;
// The fly target of the won star (the home panel's next slot) and of the make-up money icon.
inline constexpr int kStarFlyId = 999999;
inline constexpr int kMakeUpMoneyFlyId = 999998;
inline constexpr int32_t kMakeUpMoneyItem = 56;
// The rank list shows the stars above this many.
inline constexpr int32_t kRankScoreOffset = 25;

// The star display of a count: the tier's row, its slots and the lit ones; above every tier one lit slot and
// the number beside it. `nextSlot` is the first unlit slot (the top display's single slot), or -1.
struct RankPvpStars {
    int row = -1;
    int32_t slots = 0;
    int32_t lit = 0;
    bool showNumber = false;
    int32_t number = 0;
    int32_t nextSlot = -1;
};
RankPvpStars RankPvpStarsOf(const cfg::PBRankPVPRank& ranks, int32_t stars);

// What the home panel shows on opening. After a won battle (first time on this opening) a count that reaches
// a tier's `MinStar` (not the first tier's) opens the rank-rise page over the new count; any other win shows
// the count before it and waits for the flying star (when there is a slot for it). Otherwise the count.
struct RankPvpHomeShow {
    int32_t shownStars = 0;
    bool rankRise = false;
    bool awaitStar = false;
};
RankPvpHomeShow RankPvpHomeShowOf(const cfg::PBRankPVPRank& ranks, int32_t winNums, bool wonBattle);
// The rank-rise page of a count that reached the `MinStar` of a tier after the first: it starts on the tier
// before (name and the frame of the count - 1) and ends on the reached one; reaching the top tier ends with
// the master star. None for any other count.
struct RankPvpRise {
    std::string fromName;
    std::string toName;
    bool master = false;
};
std::optional<RankPvpRise> RankPvpRiseOf(const cfg::PBRankPVPRank& ranks, int32_t stars);

// The result panel launches the star after a win unless the count reached a tier's `MinStar`.
bool RankPvpResultLaunchesStar(const cfg::PBRankPVPRank& ranks, int32_t winNums, bool won);

// The own row of the rank list: place, reward caption, score (stars - 25, never below 0) and the reward
// item of the place (0: none covers it). An unlisted player (place 0) shows "--", "--", "0", no icon.
struct RankPvpOwnRow {
    std::string place;
    bool listed = false;
    std::string score;
    int32_t rewardItem = 0;
};
RankPvpOwnRow RankPvpOwnRowOf(const cfg::PBRankPVPRewards* rewards, int32_t rank, int32_t winNums);

// A pack: `cost` diamonds for 25 battles, one save. False (nothing changes) with fewer diamonds.
bool BuyRankPvpPack(player::PlayerData& player, int32_t cost);

using activity::RankPvpBattleMoney;

} // namespace orvel::liveops::ranked_battle
