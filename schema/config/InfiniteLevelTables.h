#pragma once
// Infinite level event: the pool of infinity levels and the leaderboard's reward bands.

#include "PBInfiniteLevel.pb.h"
#include "schema/config/ActivityCommon.h"
#include "schema/config/TableRandom.h"

#include <cstdint>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

// A player missing from the leaderboard has the largest place.
inline constexpr int32_t kInfiniteUnrankedPlace = INT32_MAX;

// The next infinity level number: drawn evenly among the pool's rows (in table order) whose number is not in
// the played list; once every number is played the list is emptied and the whole pool is drawn from again.
// The drawn number is appended to `played`. An empty pool plays `infinityProgress` itself.
int32_t DrawInfiniteLevel(const cfg::PBInfiniteLevelConfig& pool, std::vector<int32_t>& played,
                          int32_t infinityProgress, ITableRandom& random);

// The level file of a drawn number: (number mod N) + 1, N being the files of the infinity level set (taken
// as 1 when smaller).
int32_t InfiniteLevelFileNumber(int32_t levelNumber, int32_t levelFileCount);

// The band of a place: the first row whose `range` covers it; null when none does (no reward box).
const cfg::PBInfiniteLevelReward* InfiniteRewardBand(const cfg::PBInfiniteLevelRewardConfig& table, int32_t place);
std::vector<ItemCount> InfiniteBandRewards(const cfg::PBInfiniteLevelReward& band);

} // namespace orvel::schema::config
