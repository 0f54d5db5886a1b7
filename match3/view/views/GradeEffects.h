#pragma once
// The effects an element's grade entry spawns: where it loses the grade (with an offset and a delay) and
// where it is tapped. Effect assets are addresses; empty spawns nothing.

#include "match3/engine/core/util/Math.h"

#include <string>

namespace orvel::match3::view {

struct GradeEffects {
    std::string DestroyEffect;
    float2 DestroyEffectOffset;
    float DestroyEffectDelay = 0.0f;
    std::string ClickEffect;
};

} // namespace orvel::match3::view
