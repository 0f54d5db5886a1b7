/*
 * Draws infinity levels without repeats until the pool runs out, maps a drawn number onto a level
 * file, and finds the rewards of a leaderboard place. The draw's only memory is the caller's
 * played list, which must be passed back unchanged to each later draw.
 */
#include "schema/config/InfiniteLevelTables.h"

#include <algorithm>

namespace orvel::schema::config {

int32_t DrawInfiniteLevel(const cfg::PBInfiniteLevelConfig& pool, std::vector<int32_t>& played,
                          int32_t infinityProgress, ITableRandom& random) {
    if (pool.levels().empty()) {
        return infinityProgress;
    }
    std::vector<int32_t> candidates;
    const auto collect = [&] {
        candidates.clear();
        for (const cfg::PBInfiniteLevel& row : pool.levels()) {
            if (std::find(played.begin(), played.end(), row.level()) == played.end()) {
                candidates.push_back(row.level());
            }
        }
    };
    collect();
    // With levels 5, 6 and 7 all played, clearing the list makes the second pass collect all
    // three, so the draw below never indexes an empty list.
    if (candidates.empty()) {
        played.clear();
        collect();
    }
    const int32_t drawn = candidates[static_cast<size_t>(random.Range(0, static_cast<int32_t>(candidates.size())))];
    played.push_back(drawn);
    return drawn;
}

int32_t InfiniteLevelFileNumber(int32_t levelNumber, int32_t levelFileCount) {
    const int32_t files = std::max(levelFileCount, 1);
    // The second modulo lifts a negative remainder: level -1 with 10 files gives -1, then 9, then
    // file 10.
    return ((levelNumber % files) + files) % files + 1;
}

const cfg::PBInfiniteLevelReward* InfiniteRewardBand(const cfg::PBInfiniteLevelRewardConfig& table, int32_t place) {
    return FirstRowCovering(
        table.rewards(), place, [](const cfg::PBInfiniteLevelReward& row) -> const auto& { return row.range(); });
}

std::vector<ItemCount> InfiniteBandRewards(const cfg::PBInfiniteLevelReward& band) {
    return PairItems(band.itemtype(), band.itemnum(), 0, "PBInfiniteLevelRewardConfig");
}

} // namespace orvel::schema::config
