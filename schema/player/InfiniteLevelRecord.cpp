/*
 * Keeps the ranking event's state in one record that these functions change in place. The play
 * side draws a pool level and repeats it until the progress moves, while the ranking side counts
 * points and remembers the last rank. A period change resets the ranking side but leaves the drawn
 * levels alone, so a level in play survives it.
 */
#include "schema/player/InfiniteLevelRecord.h"

#include "schema/config/InfiniteLevelTables.h"
#include "schema/player/RecordValues.h"

#include <vector>

namespace orvel::schema::player {

bool InitDefaultInfiniteLevelRank(cfg::PBKxPlayer& player, int32_t version, int32_t infinityProgress) {
    if (player.has_infinite_level_rank()) {
        return false;
    }
    auto& rank = *player.mutable_infinite_level_rank();
    rank.set_version(version);
    rank.set_score(0);
    // Progress 5 stores 5 as both the last progress and the sole drawn level, so GetInfinityLevel
    // at 5 returns 5 without a draw and first draws at 6.
    if (infinityProgress > 1) {
        rank.set_last_infinity_level(infinityProgress);
        rank.add_has_play_levels(infinityProgress);
    }
    return true;
}

int32_t GetInfinityLevel(cfg::PBKxPlayer& player, const cfg::PBInfiniteLevelConfig& pool, int32_t infinityProgress,
                         config::ITableRandom& random, bool* drew) {
    auto& rank = *player.mutable_infinite_level_rank();
    if (drew != nullptr) {
        *drew = false;
    }
    // The newest draw sits at the end of the list. An empty list forces a draw even when the
    // progress matches.
    if (infinityProgress == rank.last_infinity_level() && !rank.has_play_levels().empty()) {
        return rank.has_play_levels(rank.has_play_levels_size() - 1);
    }
    if (pool.levels().empty()) {
        return infinityProgress; // nothing to draw from: the progress itself is played
    }
    // The draw works on a copy, which then replaces the stored list as a whole, so a restarted
    // list is stored as well as a grown one.
    std::vector<int32_t> played(rank.has_play_levels().begin(), rank.has_play_levels().end());
    const int32_t level = config::DrawInfiniteLevel(pool, played, infinityProgress, random);
    rank.set_last_infinity_level(infinityProgress);
    rank.clear_has_play_levels();
    for (int32_t drawn : played) {
        rank.add_has_play_levels(drawn);
    }
    if (drew != nullptr) {
        *drew = true;
    }
    return level;
}

int32_t AddInfiniteLevelScore(cfg::PBKxPlayer& player) {
    auto& rank = *player.mutable_infinite_level_rank();
    rank.set_score(AddSaturated(rank.score(), 1));
    return rank.score();
}

bool BeginInfiniteLevelPeriod(cfg::PBKxPlayer& player, int32_t version) {
    if (!player.has_infinite_level_rank()) {
        player.mutable_infinite_level_rank()->set_version(version);
        return false;
    }
    auto& rank = *player.mutable_infinite_level_rank();
    if (rank.version() == version) {
        return false;
    }
    // Must run before `has_get_reward` is cleared below, otherwise every period change would leave
    // a reward owed.
    rank.set_need_get_prev_reward(!rank.has_get_reward());
    rank.set_version(version);
    rank.set_score(0);
    rank.set_has_get_reward(false);
    rank.set_has_opening(false);
    rank.set_last_rank(0);
    return true;
}

void MarkInfiniteLevelRewardHandled(cfg::PBKxPlayer& player, bool previousPeriod) {
    auto& rank = *player.mutable_infinite_level_rank();
    if (previousPeriod) {
        rank.set_need_get_prev_reward(false);
    } else {
        rank.set_has_get_reward(true);
    }
}

std::optional<int32_t> UpdateInfiniteLastRank(cfg::PBKxPlayer& player, int32_t rank, bool* stored) {
    if (stored != nullptr) {
        *stored = false;
    }
    auto& record = *player.mutable_infinite_level_rank();
    if (rank <= 0 || rank == record.last_rank()) {
        return std::nullopt;
    }
    const int32_t previous = record.last_rank();
    record.set_last_rank(rank);
    if (stored != nullptr) {
        *stored = true;
    }
    // The first rank of a period has nothing to compare with: 0 to 12 stores 12 and returns
    // nothing, then 12 to 8 stores 8 and returns 12.
    if (previous == 0) {
        return std::nullopt;
    }
    return previous;
}

} // namespace orvel::schema::player
