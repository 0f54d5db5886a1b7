#pragma once
// Match shapes as the matchers read them: which arrangements of same-coloured pieces are a match, which
// cells the match takes, and where its special piece may go. Loaded from the shape assets; lists keep the
// asset's order, and the matchers take the first shape that fits.

#include "match3/engine/core/util/Math.h"

#include <vector>

namespace orvel::match3 {

struct FallMatchPoint {
    int2 Pos;        // offset from the anchor cell
    int2 MatchCount; // least horizontal (x) and vertical (y) run count the cell must have
};

// A pattern the cascade matcher looks for around an anchor cell.
struct FallMatchShape {
    std::vector<FallMatchPoint> Points;
    std::vector<int2> Poses;      // cells the match takes
    std::vector<int2> BonusPoses; // candidate cells of the special piece; may be empty
};

// A pattern the swap matcher tests at a swap's destination cell.
struct SwapMatchShape {
    // Least runs toward lower x, higher y, higher x, lower y.
    int4 MatchCount;
    // Diagonal neighbours that must match: (-1, +1), (+1, +1), (+1, -1), (-1, -1).
    int4 NeedDiagonal;
    int2 Pos; // carried by the asset, not read
    std::vector<int2> Poses;
};

} // namespace orvel::match3
