#pragma once
// The tutorial data's interface targets, arrow sides and highlight kinds, with the numbers of the tutorial
// definitions (PBTutorialUI).

#include <cstdint>

namespace orvel::match3::view {

enum class ETutorialUIType : int32_t {
    Step = 0,
    Goal1 = 1,
    Goal2 = 2,
    Goal3 = 3,
    HRocket = 4,
    VRocket = 5,
    Bomb = 6,
    Rainbow = 7,
    Hammer = 8,
    Refresh = 9,
    Dart = 10,
    Bowling = 11,
    Button = 12,
    Drag = 13,
};

enum class EArrowDirection : int32_t { None = 0, Up = 1, Right = 2, Down = 3, Left = 4, Off = 5 };

enum class EHighlightMask : int32_t { Circle = 0, Rect = 1, FrontProp = 2, Circle20 = 3 };

} // namespace orvel::match3::view
