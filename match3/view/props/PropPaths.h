#pragma once
// Where the dart and the bowling ball of the booster views are at a given time after their Play, in the
// views' local units (a cell is 1.16). Both views step with these, and tests read them as tables.
//
//   DartPath dart = DartPath::For({0, 4}, {6, 4}, /*delayFrame=*/12, /*intervalFrame=*/3);
//   float x = dart.PositionAt(0.5f).x;           // the dart board view stands right of the row's end
//   BowlingPath ball = BowlingPath::For({2, 0}, {2, 8}, 10, 4);
//   bool gone = ball.ProgressAt(t) >= BowlingPath::kEndProgress;

#include "match3/engine/core/util/Math.h"

namespace orvel::match3::view {

// A dart along a row into the board one cell right of the row's end (the view's origin): it waits
// Delay seconds, then flies from From to To in FlyTime seconds and stays there.
struct DartPath {
    float2 From;
    float2 To;
    float Delay = 0.0f;
    float FlyTime = 0.0f;

    static DartPath For(int2 pos1, int2 pos2, int32_t delayFrame, int32_t intervalFrame);
    // Flight progress at `runTime` seconds after Play: 0 while waiting, above 1 once it has arrived (a
    // flight time of 0 arrives at once).
    float ProgressAt(float runTime) const;
    float2 PositionAt(float runTime) const;
};

// A bowling ball up a column from the view's origin (the column's first cell): it waits Delay seconds,
// then rolls one cell per interval, on past the last one; the view goes at kEndProgress.
struct BowlingPath {
    static constexpr float kEndProgress = 1.5f;

    float2 From;
    float2 To;
    float Delay = 0.0f;
    float Duration = 0.0f;

    static BowlingPath For(int2 pos1, int2 pos2, int32_t delayFrame, int32_t intervalFrame);
    // Unclamped progress at `time` seconds after Play: 0 while waiting; a duration of 0 jumps to the end.
    float ProgressAt(float time) const;
    float2 PositionAt(float time) const;
};

} // namespace orvel::match3::view
