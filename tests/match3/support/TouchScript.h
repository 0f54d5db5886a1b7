#pragma once
// Scripted touches, written into the Context's touch entries the way the board view hands them over: a
// finger going down, then either a swipe onto a neighbour or a release on the same cell. The next tick's
// swap step reads them.
//
//   test::Swipe(run, {1, 0}, {1, 1});
//   run.Tick();

#include "match3/engine/core/runtime/Context.h"
#include "match3/support/BoardFixture.h"

namespace orvel::match3::test {

inline void Swipe(BoardRun& run, int2 from, int2 to) {
    Context& context = run.Ctx();
    context.TouchCells.push_back({from.x, from.y, -10000, -10000});
    context.TouchCells.push_back({from.x, from.y, to.x, to.y});
    context.IsTouchThisFrame = true;
}

inline void Tap(BoardRun& run, int2 pos) {
    Context& context = run.Ctx();
    context.TouchCells.push_back({pos.x, pos.y, -10000, -10000});
    context.TouchCells.push_back({pos.x, pos.y, -1, -1});
    context.IsTouchThisFrame = true;
}

// Ticks until the board is in one of the states, at most `limit` ticks; false when it never got there.
inline bool TickUntilState(BoardRun& run, Chessboard::EState states, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
        if (run.Board().IsState(states)) {
            return true;
        }
        run.Tick();
    }
    return run.Board().IsState(states);
}

} // namespace orvel::match3::test
