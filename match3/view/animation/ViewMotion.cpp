/*
 * Turns progress, directions and angles into the values that the motion states write to a
 * transform. The functions keep no state between calls, so one can be changed or tested without
 * the others, except that MapClipDirection relies on the pairs in OtherAxis. ReleaseAtEnd is the
 * one with a side effect: it drops a reference of the view it is given.
 */
#include "match3/view/animation/ViewMotion.h"

#include "match3/view/views/IView.h"
#include "platform/ui/animation/AnimationClip.h"

#include <algorithm>

namespace orvel::match3::view {
namespace {

// Up and Right exchange, Down and Left exchange.
EDirection OtherAxis(EDirection d) {
    switch (d) {
    case EDirection::Up:
        return EDirection::Right;
    case EDirection::Right:
        return EDirection::Up;
    case EDirection::Down:
        return EDirection::Left;
    case EDirection::Left:
        return EDirection::Down;
    }
    return d;
}

} // namespace

float Ease(const AnimationCurve* curve, float percent) {
    return curve != nullptr ? curve->Evaluate(percent) : percent;
}

float2 BezierAutoControl(float2 from, float2 to) {
    // Falling from (0, 5) to (2, 1) gives the control point (0.4, 9); rising from (0, 1) to (2, 5)
    // gives (1.6, 9). A level flight takes the second branch with no height added, so it stays a
    // straight line.
    if (from.y > to.y) {
        return {from.x + (to.x - from.x) * 0.2f, from.y + (from.y - to.y)};
    }
    return {from.x + (to.x - from.x) * 0.8f, from.y + 2.0f * (to.y - from.y)};
}

ClipMapping MapClipDirection(EDirection authored, EDirection played, platform::ui::Vector3 origin) {
    ClipMapping mapping;
    const bool horizontal = IsHorizontal(authored);
    if (horizontal == IsHorizontal(played)) {
        mapping.Origin = origin;
        // Same axis, opposite way: Right played as Left negates x only. The origin keeps its
        // authored signs, as the caller applies Side to it.
        if (played != authored) {
            mapping.Side = horizontal ? float2{-1, 1} : float2{1, -1};
        }
        return mapping;
    }
    mapping.SwapAxes = true;
    mapping.Origin = {origin.y, origin.x, origin.z};
    // Up with Right and Down with Left need no sign after the exchange. Right played as Down does:
    // y now follows the authored x curve, and Side {1, -1} turns a value of 1 into -1.
    if (played != OtherAxis(authored)) {
        mapping.Side = horizontal ? float2{1, -1} : float2{-1, 1};
    }
    return mapping;
}

int32_t OrderFromCurve(float value) {
    constexpr float lo = static_cast<float>(std::numeric_limits<int32_t>::min());
    // The largest float below 2^31.
    constexpr float hi = 2147483520.0f;
    // Written as a negated range test so that NaN, which fails every comparison, lands here too;
    // casting it or an out-of-range float to an integer is undefined.
    if (!(value >= lo && value <= hi)) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

Quaternion Quaternion::FromEulerZ(float degrees) {
    // A quaternion holds half the angle, hence 360 and not 180: 90 degrees gives z and w of about
    // 0.707.
    const float half = degrees * 3.14159265f / 360.0f;
    return {0.0f, 0.0f, std::sin(half), std::cos(half)};
}

float Quaternion::EulerZ() const {
    return 2.0f * std::atan2(z, w) * 180.0f / 3.14159265f;
}

Quaternion Quaternion::Nlerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The shorter way round, as the engine's blend does.
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation, so b is negated when the dot is negative. From 0 to 270
    // degrees the dot is about -0.707, and the blend runs to -90 instead.
    const float sign = dot < 0.0f ? -1.0f : 1.0f;
    Quaternion q{a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t, a.z + (sign * b.z - a.z) * t,
                 a.w + (sign * b.w - a.w) * t};
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // Two all-zero inputs have no direction to normalise; the identity is returned instead of
    // dividing by zero.
    if (length <= 0.0f) {
        return {};
    }
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

void ReleaseAtEnd(IView& view, float progress, bool completeRecycleView) {
    if (progress >= 1.0f && completeRecycleView) {
        view.RemoveReference();
    }
}

} // namespace orvel::match3::view
