#pragma once
// Points of the curved flights of pieces, goals and icons. Control points are stored as offsets from the
// start (index 1) or the end (any other index) of a flight and made absolute here.

#include "match3/engine/core/util/Math.h"

namespace orvel::match3 {

class BezierUtils {
public:
    // Despite the name this three-point form is the quadratic curve through control point p1:
    // (1 - t)^2 p0 + 2 (1 - t) t p1 + t^2 p2. t is not clamped.
    static float2 CalculateCubicBezierPoint(float t, float2 p0, float2 p1, float2 p2);
    // The cubic curve: (1 - t)^3 p0 + 3 (1 - t)^2 t p1 + 3 (1 - t) t^2 p2 + t^3 p3.
    static float2 CalculateCubicBezierPoint(float t, float2 p0, float2 p1, float2 p2, float2 p3);

    // (start when index is 1, else end) + controlPoint.
    static float2 GetControlPosition(float2 startPosition, float2 endPosition, float2 controlPoint, int index);
    // The inverse of GetControlPosition for the same start, end and index.
    static float2 UpdateControlPoint(float2 startPosition, float2 endPosition, float2 controlPosition, int index);
};

} // namespace orvel::match3
