#pragma once
// Lightning rush: race settings, robot scoring and the rival line-ups by player progress.

#include "PBLightningRush.pb.h"
#include "schema/config/ActivityCommon.h"
#include "schema/config/TableRandom.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

inline constexpr int64_t kLightningRushSeconds = 3600;
inline constexpr size_t kLightningRushRivals = 4;

// The settings row (the first); null without rows: the race is not available.
const cfg::PBEVlightningRush* LightningRushSettings(const cfg::PBEVlightningRushConfig& table);

// The race-point multiplier of a level mode (1 at or past the end of the list), doubled under item 80.
int32_t LightningRushPointRate(const cfg::PBEVlightningRush& settings, int32_t levelMode, bool doubled);

// The player's progress: min(L / N, 1.0), L the next main level to play and N the number of main levels.
// Nothing when there are no main levels (logged): no line-up fits and the race has no rivals.
std::optional<double> LightningRushProgress(int32_t nextMainLevel, int32_t mainLevelCount);
// The first line-up row whose two-value `levelRange` (lo, hi] holds the progress; null when none fits.
const cfg::PBEVlightningRushMatchItem* LightningRushLineUp(const cfg::PBEVlightningRushMatch& table,
                                                           std::optional<double> progress);
// The rival types: the guaranteed ones (index i gives type i + 1), then types drawn from `robotGroup` while
// fewer than four.
std::vector<int32_t> LightningRushRivalTypes(const cfg::PBEVlightningRushMatchItem& lineUp, ITableRandom& random);

// A rival's score and the time of its last scoring chance (Unix seconds), both set at the race start.
struct RivalScore {
    int32_t score = 0;
    int64_t lastChanceUnix = 0;
};
// Brings a rival up to date: while the race clock (now, at most one hour after the start) is more than
// `frequency` seconds past the last chance, the chance moves on by `frequency`, and the rival scores with
// chance `addPointRate` a whole number in `addPointRange` (both ends included). A type without a row, or a
// range that is not two values, never scores; a `frequency` below 1 scores nothing (logged).
void AdvanceRival(const cfg::PBEVlightningRushRobot& robots, int32_t robotType, RivalScore& rival,
                  int64_t raceStartUnix, int64_t serverNowUnix, ITableRandom& random);

// A reward list; a count of 0 is granted as 1.
std::vector<ItemCount> LightningRushRewards(const google::protobuf::RepeatedField<int32_t>& ids,
                                            const google::protobuf::RepeatedField<int32_t>& counts);

} // namespace orvel::schema::config
