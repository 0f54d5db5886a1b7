#pragma once
// The formulas of the motion states (ViewMove.h, BezierMove.h, ViewClip.h, ViewScale.h, ViewRotation.h,
// ViewFlyKite.h), as free functions so that they can be checked on their own.
//
// Unset points of descriptors (ViewMove.From, BezierMove.Ctrl, BezierMove.Ctrl2) are quiet NaN; only x is
// tested. Curves are borrowed from the view tuning, which outlives every level; a null curve is "no curve".

#include "match3/engine/core/util/Enums.h"
#include "match3/engine/core/util/Math.h"
#include "platform/ui/layout/UIMath.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace orvel::platform::ui {
class AnimationCurve;
}

namespace orvel::match3::view {

class IView;

constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();
inline bool IsUnset(float2 point) {
    return std::isnan(point.x);
}

using AnimationCurve = platform::ui::AnimationCurve;

// A rotation as a unit quaternion (the board turns about z only, but blends like the engine does).
struct Quaternion {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
    static Quaternion FromEulerZ(float degrees);
    float EulerZ() const;
    // The normalised linear blend at t (clamped to 0..1).
    static Quaternion Nlerp(Quaternion a, Quaternion b, float t);
};

// --- formulas ---

// The eased progress: the curve's value at percent, or percent itself (not clamped: curves may overshoot).
float Ease(const AnimationCurve* curve, float percent);

// The control point of a one-control-point Bezier flight whose Ctrl is unset: downward flights bulge a fifth
// of the way across and as far up again as they fall; others bulge late and high.
float2 BezierAutoControl(float2 from, float2 to);

// How a clip authored for one direction plays in another: which authored curve drives each axis, the signs
// of the two axes and the authored origin as seen in the played direction.
struct ClipMapping {
    bool SwapAxes = false;        // x follows PositionY and y follows PositionX
    float2 Side{1.0f, 1.0f};      // signs applied to the x and y curve values
    platform::ui::Vector3 Origin; // the authored origin, axes exchanged with the curves
};
ClipMapping MapClipDirection(EDirection authored, EDirection played, platform::ui::Vector3 authoredOrigin);

// The clip state's axis modes (None 0, X 1, Y 2, XY 3) from which curves of a pair are present.
enum class EXYMode : int32_t { None = 0, X = 1, Y = 2, XY = 3 };
constexpr EXYMode XYMode(bool hasX, bool hasY) {
    return static_cast<EXYMode>((hasX ? 1 : 0) | (hasY ? 2 : 0));
}

// A sorting order from an order curve's value: truncated toward zero; out of range or NaN gives the smallest
// integer.
int32_t OrderFromCurve(float value);

// The release of a state flagged CompleteRecycleView: one reference of the view on the last frame.
void ReleaseAtEnd(IView& view, float progress, bool completeRecycleView);

// Bends a re-flight path so that it starts at `current` and still ends at its last point: point i of n moves
// by -(first - current) (n - 1 - i) / (n - 1). A path of one point becomes the straight flight from
// `current` to that point (the list grows to two points).
template <class A> void BendReflyPath(std::vector<platform::ui::Vector3, A>& path, platform::ui::Vector3 current) {
    const size_t n = path.size();
    if (n == 0) {
        return;
    }
    if (n == 1) {
        // (n - 1) would be 0: fly straight from where the kite is.
        path.insert(path.begin(), current);
        return;
    }
    const platform::ui::Vector3 offset = path.front() - current;
    for (size_t i = 0; i < n; ++i) {
        const float weight = static_cast<float>(n - 1 - i) / static_cast<float>(n - 1);
        path[i] = path[i] - offset * weight;
    }
}

} // namespace orvel::match3::view
