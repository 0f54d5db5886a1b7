#pragma once
// Levels made for the benchmark, as level files would describe them. Cells are in board coordinates (x from
// the left, y from the bottom row); the top row holds the birth points.

#include "match3/engine/core/config/ConfigTypes.h"

#include <cstdint>
#include <vector>

namespace orvel::bench {

struct PlacedChip {
    int32_t x = 0;
    int32_t y = 0;
    uint32_t chipId = 0;
};

// A 9 x 9 board whose empty cells the first fill draws from `colours` colours (chip ids 1..colours), with the
// given chips placed. Its one goal (colour 1, out of reach) and its moves keep it running for good.
match3::PBLevelDef RandomLevel(int32_t colours, const std::vector<PlacedChip>& placed = {});

// A 9 x 9 board of boxes and random cells in a checkerboard: no two random cells are side neighbours, so no
// fill ever has a move and the first fill runs every one of its attempts.
match3::PBLevelDef CheckerLevel(int32_t colours);

// A 9 x 9 board of two colours laid out in 2 x 2 blocks (no match on it). Any reshuffle of 81 chips in two
// colours leaves a ready-made match, so the automatic reshuffle refuses every try.
match3::PBLevelDef TwoColourLevel();

} // namespace orvel::bench
