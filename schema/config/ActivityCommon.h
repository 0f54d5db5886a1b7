#pragma once
// Rules shared by many activity tables: rank bands, per-level-mode amounts, weighted draws and reward lists.

#include "schema/config/TableText.h"

#include <google/protobuf/repeated_field.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace orvel::schema::config {

// Whether a story task is complete, as the feature asks it (task manager or the save's completed list).
using TaskCompleted = std::function<bool(int32_t taskId)>;

// The save's level counter read as at least 1 (the player state's `Level`).
constexpr int32_t LevelAtLeastOne(int32_t saveLevel) {
    return saveLevel < 1 ? 1 : saveLevel;
}

// A rank band: one value is that rank alone, two values an inclusive band; values after the second are not
// read and an empty band covers nothing.
bool RankRangeCovers(const google::protobuf::RepeatedField<int32_t>& range, int32_t rank);

// The first row, in table order, whose band covers `rank`; `band` gives a row's band.
template <class Rows, class BandOf>
auto FirstRowCovering(const Rows& rows, int32_t rank, BandOf band) -> decltype(&*rows.begin()) {
    for (const auto& row : rows) {
        if (RankRangeCovers(band(row), rank)) {
            return &row;
        }
    }
    return nullptr;
}

// What a won level of `levelMode` (ELevelMode: Normal 0, Hard 1, SuperHard 2, Endless 3, Infinity 4) earns
// from a per-mode list: a mode past the end of the list, or an entry of 0 or less, earns nothing; the
// amount is doubled while the double buff is active.
int32_t LevelModeAmount(const google::protobuf::RepeatedField<int32_t>& perMode, int32_t levelMode, bool doubled);

// The index whose cumulative weight range [sum of the weights before it, that sum + its weight) holds `r`,
// r being drawn from 0 to the total weight minus 1. Entries of weight 0 or less are never picked; nothing
// when `r` lies outside every range.
std::optional<size_t> PickCumulative(std::span<const int64_t> weights, int64_t r);
int64_t TotalWeight(std::span<const int64_t> weights);

// Parallel lists of item ids and counts paired by index. A count missing from a shorter count list is
// `missingCount`; `table` names the table in the log line written when the lists differ in length.
std::vector<ItemCount> PairItems(const google::protobuf::RepeatedField<int32_t>& ids,
                                 const google::protobuf::RepeatedField<int32_t>& counts, int32_t missingCount,
                                 const char* table);

} // namespace orvel::schema::config
