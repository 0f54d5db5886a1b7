#pragma once
// What a level reserves in its pools when it is built, so that its ticks take and return pooled objects
// without a heap allocation from the first tick on:
//
//   ReserveLevelPools(context, level);   // Context::Init, before the board is built
//
// Counts are the high-water marks of live objects per kind measured over the sample levels played to their
// end (a 9 x 9 board), with room to spare, scaled by the board's cells; pooled lists and lists inside
// messages get room for a whole board. Chips are reserved by class: the level's own chips plus what play
// spawns. A level that outgrows the reservation still works: the pool grows and reports it
// (`Pool::GrownCount`). Re-measure with the benchmark's "pool_grown" counter when the content changes.

#include "match3/engine/core/config/ConfigTypes.h"

#include <cstdint>

namespace orvel::match3 {

class Context;

struct PoolTuning {
    // The board the high-water marks were measured on.
    static constexpr int32_t kMeasuredCells = 81;
    // Reserved per measured object.
    static constexpr int32_t kHeadroom = 4;
    // Every kind gets at least this many.
    static constexpr int32_t kLeast = 4;
};

void ReserveLevelPools(Context& context, const PBLevelDef& level);

} // namespace orvel::match3
