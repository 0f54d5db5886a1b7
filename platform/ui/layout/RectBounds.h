#pragma once
// The smallest upright rectangle that holds a rectangle once a transform has placed it (rotated, scaled or
// skewed): how draws, masks, hit areas and fit checks measure what an object covers.

#include "platform/ui/layout/UIMath.h"

#include <algorithm>
#include <span>

namespace orvel::platform::ui {

// The smallest upright rectangle that holds the points; empty for none.
inline Rect BoundsOf(std::span<const Vector2> points) {
    if (points.empty()) {
        return {};
    }
    float x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
    for (const Vector2& q : points) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

inline Rect BoundsOf(const Matrix2D& m, const Rect& local) {
    const Vector2 p[4] = {m.MultiplyPoint(local.Min()), m.MultiplyPoint({local.XMax(), local.y}),
                          m.MultiplyPoint(local.Max()), m.MultiplyPoint({local.x, local.YMax()})};
    return BoundsOf(p);
}

} // namespace orvel::platform::ui
