/*
 * Turns board cells and frame counts into timed straight paths in local units, which callers then
 * sample by time. Each For fixes the ends and times, ProgressAt gives the share flown, and
 * PositionAt interpolates with it.
 */
#include "match3/view/props/PropPaths.h"

#include "match3/view/core/ViewController.h"

#include <algorithm>

namespace orvel::match3::view {

namespace {

float2 Lerp(float2 from, float2 to, float t) {
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

} // namespace

DartPath DartPath::For(int2 pos1, int2 pos2, int32_t delayFrame, int32_t intervalFrame) {
    const int32_t n = pos2.x - pos1.x;
    DartPath path;
    // For columns 0 to 6, n is 6, so the dart starts at -(7 * 1.16) - 1 = -9.12 and flies for 7
    // intervals.
    path.From = {-static_cast<float>(n + 1) * ViewController::CellSize - 1.0f, 0.0f};
    path.To = {-1.0f, 0.0f};
    path.Delay = ViewController::GetTime(static_cast<float>(delayFrame));
    path.FlyTime = ViewController::GetTime(static_cast<float>(intervalFrame * (n + 1)));
    return path;
}

float DartPath::ProgressAt(float runTime) const {
    if (runTime <= Delay) {
        return 0.0f;
    }
    // With no flight time the dart is there at once (and the step after the delay ends it).
    return FlyTime > 0.0f ? (runTime - Delay) / FlyTime : 2.0f;
}

float2 DartPath::PositionAt(float runTime) const {
    // Progress can exceed 1, so the clamp holds the dart at To.
    return Lerp(From, To, std::clamp(ProgressAt(runTime), 0.0f, 1.0f));
}

BowlingPath BowlingPath::For(int2 pos1, int2 pos2, int32_t delayFrame, int32_t intervalFrame) {
    const int32_t n = pos2.y - pos1.y + 1;
    BowlingPath path;
    path.From = {0.0f, 0.0f};
    path.To = {0.0f, static_cast<float>(n) * ViewController::CellSize};
    path.Delay = ViewController::GetTime(static_cast<float>(delayFrame));
    path.Duration = ViewController::GetTime(static_cast<float>(intervalFrame * n));
    return path;
}

float BowlingPath::ProgressAt(float time) const {
    if (time < Delay) {
        return 0.0f;
    }
    return Duration > 0.0f ? (time - Delay) / Duration : kEndProgress;
}

float2 BowlingPath::PositionAt(float time) const {
    // Left unclamped so that the ball rolls on past To: over 9 cells To is 10.44, and at progress
    // 1.5 the ball is at 15.66.
    return Lerp(From, To, ProgressAt(time));
}

} // namespace orvel::match3::view
