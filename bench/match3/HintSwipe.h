#pragma once
// The benchmarks' player: when the board rests, asks the engine for a hint and queues its swipe in the
// board view's inputs, running the frames in between. Between timed frames only.
//
//   if (board is at rest) { PlayHintSwipe(runner, *view, [&] { engine.RunFrame(); }); }

#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/runtime/GameRunner.h"
#include "match3/view/core/ViewController.h"

#include <functional>

namespace orvel::bench {

// True when a swipe was queued.
inline bool PlayHintSwipe(match3::GameRunner& runner, match3::view::ViewController& view,
                          const std::function<void()>& runFrame) {
    runner.GetContext()->NeedSwapTipsData = true;
    runFrame();
    for (match3::IActionParam* param : runner.Actions()) {
        if (param->ActionType() != match3::EActionType::SwapTips) {
            continue;
        }
        const auto* tips = static_cast<const match3::SwapTipsParam*>(param);
        if (tips->State == match3::ESwapTipsState::Update && !tips->SwapTipPosesList.empty()) {
            const match3::int2 from = tips->SwapTipPosesList.front().Pos1;
            const match3::int2 to = tips->SwapTipPosesList.front().Pos2;
            match3::BoardViewInputs& inputs = view.Inputs();
            inputs.IsTouchThisFrame = true;
            inputs.TouchCells.push_back({from.x, from.y, -10000, -10000});
            runFrame();
            inputs.TouchCells.push_back({from.x, from.y, to.x, to.y});
            return true;
        }
    }
    return false;
}

} // namespace orvel::bench
