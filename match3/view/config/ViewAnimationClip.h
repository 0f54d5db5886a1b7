#pragma once
// The clip of a view animation: curves of position, scale, sorting order and alpha over the clip's seconds.
// The view tuning holds the shared clips ("Match3Datas/Preload", m_Clips), each as its own copy.
//
// JSON form (an entry of m_Clips; every curve optional, keys as [time, value] or
// {"time", "value", "in", "out"}, "interpolation" "linear" (default), "constant" or "smooth"):
//   { "name": "FallStable", "length": 0.25, "direction": "Right", "originPosition": [0, 0, 0],
//     "positionX": [[0, 0], [0.25, 0]], "positionY": { "interpolation": "smooth", "keys": [[0, 0.1], [0.25, 0]] },
//     "scaleX": [...], "scaleY": [...], "order": [...], "alpha": [...] }

#include "match3/engine/core/util/Enums.h"
#include "platform/ui/animation/AnimationClip.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace orvel::match3::view {

struct ViewAnimationClip {
    std::string Name;
    // The point the position curves pass through at rest, and the direction the clip was authored for
    // ("Up", "Right", "Down", "Left" or 0..3; Right when absent): the clip state turns it to the played one.
    platform::ui::Vector3 OriginPosition;
    EDirection Direction = EDirection::Right;
    float Length = 0.0f;
    platform::ui::AnimationCurve PositionX, PositionY, ScaleX, ScaleY, Order, Alpha;

    bool HasPosition() const { return !PositionX.Keys().empty() || !PositionY.Keys().empty(); }
    bool HasScale() const { return !ScaleX.Keys().empty() || !ScaleY.Keys().empty(); }
    bool HasOrder() const { return !Order.Keys().empty(); }
    bool HasAlpha() const { return !Alpha.Keys().empty(); }

    // False with `error` for a value that is not a clip; a clip without "length" lasts until its last key.
    static bool FromJson(const nlohmann::json& json, ViewAnimationClip& clip, std::string& error);
};

// A curve in the form above; false with `error` when it is not one.
bool CurveFromJson(const nlohmann::json& json, platform::ui::AnimationCurve& curve, std::string& error);

} // namespace orvel::match3::view
