#pragma once
// The benchmarks' player: when the board rests, asks the engine for a hint and queues its swipe in the
// board view's inputs, running the frames in between. Between timed frames only.
//
//   if (board is at rest) { PlayHintSwipe(runner, *view, [&] { engine.RunFrame(); }); }

#include "match3/engine/core/runtime/GameRunner.h"
#include "match3/view/core/ViewController.h"
#include "tools/m3sim/HintPlayer.h"

#include <functional>

namespace orvel::bench {

// True when a swipe was queued.
inline bool PlayHintSwipe(match3::GameRunner& runner, match3::view::ViewController& view,
                          const std::function<void()>& runFrame) {
    runner.GetContext()->NeedSwapTipsData = true;
    runFrame();
    const auto hint = tools::m3sim::FirstHintSwap(runner.Actions());
    if (!hint) {
        return false;
    }
    const auto [from, to] = *hint;
    match3::BoardViewInputs& inputs = view.Inputs();
    inputs.IsTouchThisFrame = true;
    inputs.TouchCells.push_back({from.x, from.y, -10000, -10000});
    runFrame();
    inputs.TouchCells.push_back({from.x, from.y, to.x, to.y});
    return true;
}

} // namespace orvel::bench
