/*
 * Implements the shared arithmetic of activity tables: rank bands, per-mode amounts, weighted
 * picks and item pairing. For a draw, the caller takes `TotalWeight`, draws a number below it and
 * passes that to `PickCumulative` with the same weights.
 */
#include "schema/config/ActivityCommon.h"

#include "platform/core/Log.h"
#include "platform/core/Saturated.h"

namespace orvel::schema::config {

bool RankRangeCovers(const google::protobuf::RepeatedField<int32_t>& range, int32_t rank) {
    if (range.empty()) {
        return false;
    }
    if (range.size() == 1) {
        return rank == range[0];
    }
    // Both ends count: {4, 10} covers ranks 4 and 10, while a reversed band such as {10, 4} covers
    // nothing.
    return range[0] <= rank && rank <= range[1];
}

int32_t LevelModeAmount(const google::protobuf::RepeatedField<int32_t>& perMode, int32_t levelMode, bool doubled) {
    // The range tests must precede the indexing. For {10, 20}, mode 1 gives 20, or 40 doubled, and
    // mode 2 gives 0.
    if (levelMode < 0 || levelMode >= perMode.size() || perMode[levelMode] <= 0) {
        return 0;
    }
    return doubled ? platform::MultiplySaturated(perMode[levelMode], 2) : perMode[levelMode];
}

int64_t TotalWeight(std::span<const int64_t> weights) {
    int64_t total = 0;
    for (int64_t w : weights) {
        // Skips the same entries as `PickCumulative`; otherwise a draw below the total could fall
        // outside every range.
        if (w > 0) {
            total += w;
        }
    }
    return total;
}

std::optional<size_t> PickCumulative(std::span<const int64_t> weights, int64_t r) {
    if (r < 0) {
        return std::nullopt;
    }
    int64_t before = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0) {
            continue;
        }
        // Weights {3, 0, 2}: r of 0 to 2 picks index 0, 3 or 4 picks index 2, and 5 finds nothing.
        if (r < before + weights[i]) {
            return i;
        }
        before += weights[i];
    }
    return std::nullopt;
}

std::vector<ItemCount> PairItems(const google::protobuf::RepeatedField<int32_t>& ids,
                                 const google::protobuf::RepeatedField<int32_t>& counts, int32_t missingCount,
                                 const char* table) {
    if (ids.size() != counts.size()) {
        platform::log::Warning("[Config] {}: {} item ids but {} counts", table, ids.size(), counts.size());
    }
    std::vector<ItemCount> items;
    items.reserve(ids.size());
    for (int i = 0; i < ids.size(); ++i) {
        // The ids set the length of the result, so surplus counts are dropped.
        items.push_back({ids[i], i < counts.size() ? counts[i] : missingCount});
    }
    return items;
}

} // namespace orvel::schema::config
