#pragma once
// Ranked make-up battle: season starts, attempts, place prizes, rank tiers and the level pools.

#include "PBKxActivityRankPVP.pb.h"
#include "schema/config/TableRandom.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

inline constexpr int32_t kRankPvpDefaultFreeTimes = 5;
inline constexpr int32_t kRankPvpAttemptsPerPurchase = 25;

// The first season start, in stored order, later than now; nothing when none lies ahead.
std::optional<int64_t> NextRankPvpSeasonStart(const cfg::PBRankPVPOpenTime& table, int64_t serverNowUnix);

// The attempt and reward numbers: the entry with key 1, or null.
const cfg::RankPVPBasicInfo* RankPvpBasicInfo(const cfg::PBRankPVPBasicInfo& table);
// Free attempts: `FreeTimes` of entry 1, 5 when the entry is missing.
int32_t RankPvpFreeTimes(const cfg::PBRankPVPBasicInfo& table);

// The tier of a star count s: taking each row's `MaxStar` off s from the first row, the first row at which
// the rest falls below 1 is the tier, with rest + `MaxStar` stars lit. A rest still 1 or more after the last
// row puts the player in the top tier: one lit star and the number s - `MinStar` + 1 of that row.
struct RankPvpTier {
    int index = -1;       // row of the tier; -1 for an empty table
    int32_t litStars = 0; // stars lit among the tier's `MaxStar` slots
    bool beyondTop = false;
    int32_t topNumber = 0; // with beyondTop: the number shown beside the star
};
RankPvpTier RankPvpTierOf(const cfg::PBRankPVPRank& ranks, int32_t stars);

// A won battle that brings the stars to the `MinStar` of any row from the second on opens the rank-rise
// panel; the index of that row, or -1.
int RankPvpRankRiseRow(const cfg::PBRankPVPRank& ranks, int32_t stars);
// At or above the `MinStar` of the last row.
bool IsRankPvpTopTier(const cfg::PBRankPVPRank& ranks, int32_t stars);
// The avatar frame: the last row whose `MinStar` is not above the count; null below every row.
const std::string* RankPvpAvatarFrame(const cfg::PBRankPVPRank& ranks, int32_t stars);

// The prize of a final place: the first row whose band covers it.
const cfg::RankPVPRewards* RankPvpPrize(const cfg::PBRankPVPRewards& table, int32_t place);

// The level and move limit of a battle. Players below the top tier play the easy pool and players in it the
// hard pool; the level and its move limit come from the same pool. Keys not above the player's level are
// eligible, one is drawn in stored order (the player's own level when none is); the move limit is drawn from
// the level's `Steps`, both ends included (the level number when the pool has no such entry or its range is
// not two values).
struct RankPvpBattle {
    int32_t level = 0;
    int32_t moves = 0;
};
RankPvpBattle DrawRankPvpBattle(const cfg::PBRankPVPEasyLevel& easy, const cfg::PBRankPVPHardLevel& hard,
                                const cfg::PBRankPVPRank& ranks, int32_t stars, int32_t saveLevel,
                                ITableRandom& random);

} // namespace orvel::schema::config
