#pragma once
// Uniform Catmull-Rom paths through world points: the curve of kite flights. A path of n points has n - 1
// segments; each segment's share of the path's length is measured once (GetPathPercents) and the flight
// then evaluates one segment per frame.
//
//   std::vector<float> shares;
//   CatmullRom::GetPathPercents(path, 10, shares);
//   Vector3 p = CatmullRom::GetPoint(percent, path, shares);

#include "platform/ui/layout/UIMath.h"

#include <span>
#include <vector>

namespace orvel::match3::view {

class CatmullRom {
public:
    using Vector3 = platform::ui::Vector3;

    // 0.5 (2 p1 + (p2 - p0) t + (2 p0 - 5 p1 + 4 p2 - p3) t^2 + (3 p1 - p0 - 3 p2 + p3) t^3).
    static Vector3 GetPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3);
    // Segment i runs from point i to point i + 1; the neighbours repeat the end points at the ends.
    static void GetControlPoints(int i, std::span<const Vector3> path, Vector3& p0, Vector3& p1, Vector3& p2,
                                 Vector3& p3);
    // Appends one share per segment (they add up to 1): the segment's length along `subdivisions` straight
    // pieces of its curve over the whole. A path of one point appends nothing.
    static void GetPathPercents(std::span<const Vector3> path, int subdivisions, std::vector<float>& pathPercents);
    // The point at share t of the whole path. A path of one point gives that point, an empty one the origin.
    static Vector3 GetPoint(float t, std::span<const Vector3> path, std::span<const float> pathPercents);
};

} // namespace orvel::match3::view
