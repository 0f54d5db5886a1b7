#pragma once
// Steps along and against a gravity direction. Left and right are taken facing the gravity, so facing down
// (the board's only gravity) left is +x.

#include "match3/engine/core/util/Enums.h"
#include "match3/engine/core/util/Math.h"

namespace orvel::match3 {

class GravityUtils {
public:
    // Each refuses a direction outside Up..Left with std::invalid_argument.
    static int2 GetNextPos(int2 pos, EDirection gravity);
    static int2 GetPrevPos(int2 pos, EDirection gravity);
    static int2 GetNextLeftPos(int2 pos, EDirection gravity);
    static int2 GetNextRightPos(int2 pos, EDirection gravity);
};

} // namespace orvel::match3
