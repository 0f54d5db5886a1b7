/*
 * Evaluates smooth curves through a list of points at a pace that follows their length.
 * GetPathPercents samples each segment and stores its share of the total; the path overload of
 * GetPoint walks those shares to find the segment and the local parameter, then evaluates the
 * four-point polynomial. Both take their neighbours from GetControlPoints, so the measured curve
 * is the one flown.
 */
#include "match3/view/animation/CatmullRom.h"

#include <algorithm>
#include <cmath>

namespace orvel::match3::view {
namespace {

float Distance(CatmullRom::Vector3 a, CatmullRom::Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace

CatmullRom::Vector3 CatmullRom::GetPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

// Needs i + 1 to be a valid index, which callers ensure by staying below the segment count. With 4
// points, i = 0 repeats point 0 as p0, and i = 2 repeats point 3 as p3.
void CatmullRom::GetControlPoints(int i, std::span<const Vector3> path, Vector3& p0, Vector3& p1, Vector3& p2,
                                  Vector3& p3) {
    const auto at = [&](int index) { return path[static_cast<size_t>(index)]; };
    const int count = static_cast<int>(path.size());
    p0 = at(i > 0 ? i - 1 : 0);
    p1 = at(i);
    p2 = at(i + 1);
    p3 = at(i + 2 < count ? i + 2 : i + 1);
}

void CatmullRom::GetPathPercents(std::span<const Vector3> path, int subdivisions, std::vector<float>& pathPercents) {
    const int segments = static_cast<int>(path.size()) - 1;
    if (segments <= 0) {
        return;
    }
    // Entries already in the vector stay as they are; only those appended from here on are
    // normalised.
    const size_t first = pathPercents.size();
    float total = 0.0f;
    for (int i = 0; i < segments; ++i) {
        Vector3 p0, p1, p2, p3;
        GetControlPoints(i, path, p0, p1, p2, p3);
        float length = 0.0f;
        // At t = 0 the polynomial gives p1, so measuring starts there without an evaluation.
        Vector3 previous = p1;
        for (int k = 1; k <= subdivisions; ++k) {
            const Vector3 point = GetPoint(static_cast<float>(k) / static_cast<float>(subdivisions), p0, p1, p2, p3);
            length += Distance(previous, point);
            previous = point;
        }
        pathPercents.push_back(length);
        total += length;
    }
    for (size_t i = first; i < pathPercents.size(); ++i) {
        // A path whose points all coincide: equal shares.
        pathPercents[i] = total > 0.0f ? pathPercents[i] / total : 1.0f / static_cast<float>(segments);
    }
}

CatmullRom::Vector3 CatmullRom::GetPoint(float t, std::span<const Vector3> path, std::span<const float> pathPercents) {
    if (path.empty()) {
        return {};
    }
    const int segments = static_cast<int>(path.size()) - 1;
    if (segments <= 0 || pathPercents.empty()) {
        return path.front();
    }
    const int shares = std::min(segments, static_cast<int>(pathPercents.size()));
    // Used when t is larger than the sum of the shares, through rounding or a percent above 1: the
    // end of the last segment.
    int segment = shares - 1;
    float local = 1.0f;
    for (int i = 0; i < shares; ++i) {
        const float share = pathPercents[static_cast<size_t>(i)];
        if (t <= share) {
            segment = i;
            local = share > 0.0f ? t / share : 1.0f;
            break;
        }
        // What is left of t is measured from the start of the next segment. With shares 0.25 and
        // 0.75, t = 0.4 leaves 0.15, and 0.15 / 0.75 gives local 0.2 in segment 1.
        t -= share;
    }
    Vector3 p0, p1, p2, p3;
    GetControlPoints(segment, path, p0, p1, p2, p3);
    return GetPoint(local, p0, p1, p2, p3);
}

} // namespace orvel::match3::view
