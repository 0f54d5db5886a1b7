/*
 * Evaluates flight curves as weighted sums of their points and converts control points between
 * offset and absolute form.
 */
#include "match3/engine/core/util/BezierUtils.h"

namespace orvel::match3 {

float2 BezierUtils::CalculateCubicBezierPoint(float t, float2 p0, float2 p1, float2 p2) {
    // The weights sum to 1: t = 0.5 gives 0.25, 0.5 and 0.25.
    const float u = 1.0f - t;
    return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

float2 BezierUtils::CalculateCubicBezierPoint(float t, float2 p0, float2 p1, float2 p2, float2 p3) {
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

float2 BezierUtils::GetControlPosition(float2 startPosition, float2 endPosition, float2 controlPoint, int index) {
    // With start (1, 2) and offset (0, 3), index 1 gives (1, 5).
    return (index == 1 ? startPosition : endPosition) + controlPoint;
}

float2 BezierUtils::UpdateControlPoint(float2 startPosition, float2 endPosition, float2 controlPosition, int index) {
    return controlPosition - (index == 1 ? startPosition : endPosition);
}

} // namespace orvel::match3
