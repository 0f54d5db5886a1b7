/*
 * Polls the current level screen at the end of each frame and logs swaps in window pixels. On a
 * settled board it sets the engine's request flag for a hint, then looks for the answer among the
 * runner's actions in a later frame. Two flags, kept between frames, limit this to one request and
 * one logged hint until the board moves again; a tutorial step brings its own swap and needs no
 * request.
 */
#include "app/level/LevelSwapReport.h"

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/engine/core/runtime/GameRunner.h"
#include "match3/view/core/ViewController.h"
#include "platform/core/Context.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Subscription.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/UISystem.h"
#include "ui/level/screen/UIMatch3.h"

#include <cmath>
#include <memory>

namespace orvel::app {

namespace {

// Progress for one runner. The pointer serves only to notice a change of runner and is not
// dereferenced; `asked` and `logged` apply to the board as it last settled.
struct ReportState {
    const match3::GameRunner* runner = nullptr;
    bool asked = false;
    bool logged = false;
};

void LogSwap(const char* what, match3::int2 from, match3::int2 to, const match3::view::ViewController& view,
             const platform::ui::Camera& camera) {
    const platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    // Screen y is counted from the bottom, so it is subtracted from the height: with a height of
    // 1280, a y of 670 becomes 610. Without a UI system the camera's own height is used.
    const float height = ui != nullptr ? ui->GetScreenSize().y : static_cast<float>(camera.GetPixelHeight());
    const auto window = [&](match3::int2 cell) {
        const platform::ui::Vector3 screen = camera.WorldToScreenPoint(view.GetPos(cell));
        return std::pair{std::lround(screen.x), std::lround(height - screen.y)};
    };
    const auto [x1, y1] = window(from);
    const auto [x2, y2] = window(to);
    platform::log::Info("[Match3] {} ({}, {})-({}, {}) at window {} {} {} {}", what, from.x, from.y, to.x, to.y, x1, y1,
                        x2, y2);
}

void Report(ReportState& state) {
    ui::level::UIMatch3* screen = ui::level::UIMatch3::Current();
    match3::GameRunner* runner = screen != nullptr ? screen->GameRunner() : nullptr;
    // A new level or a closed screen changes the pointer, and the assignment also clears both
    // flags.
    if (runner != state.runner) {
        state = {.runner = runner};
    }
    if (runner == nullptr || !runner->IsInit || !runner->GetContext()->HasChessboard()) {
        return;
    }
    const auto* view = dynamic_cast<const match3::view::ViewController*>(runner->ViewController());
    platform::GameObject* cameraObject = screen->GetUIRef<platform::GameObject>("GameCamera");
    const platform::ui::Camera* camera =
        cameraObject != nullptr ? cameraObject->GetComponent<platform::ui::Camera>() : nullptr;
    if (view == nullptr || camera == nullptr || !view->IsStart()) {
        return;
    }
    for (const match3::IActionParam* param : runner->Actions()) {
        if (param->ActionType() == match3::EActionType::TutorialAction) {
            const auto& step = static_cast<const match3::TutorialActionParam&>(*param);
            // A swap needs two cells; a step with fewer is passed over and leaves the flags as
            // they are.
            if (step.SwapTipPoses.size() >= 2) {
                LogSwap("tutorial swap", step.SwapTipPoses[0], step.SwapTipPoses[1], *view, *camera);
                // The tutorial's swap is the one to play on this board.
                state.asked = true;
                state.logged = true;
            }
        } else if (param->ActionType() == match3::EActionType::SwapTips && !state.logged) {
            const auto& tips = static_cast<const match3::SwapTipsParam&>(*param);
            // Of several possible swaps only the first in the list is reported.
            if (tips.State == match3::ESwapTipsState::Update && !tips.SwapTipPosesList.empty()) {
                LogSwap("swap", tips.SwapTipPosesList.front().Pos1, tips.SwapTipPosesList.front().Pos2, *view, *camera);
                state.logged = true;
            }
        }
    }
    match3::Context& context = *runner->GetContext();
    const match3::Chessboard& board = context.GetChessboard();
    // Both checks must hold; otherwise the board counts as moving and the flags are cleared below.
    const bool settled = board.IsState(match3::Chessboard::EState::Stable) && board.IsStable();
    if (!settled) {
        // A move is under way: the next settled board gets a hint of its own.
        state.asked = false;
        state.logged = false;
    } else if (!state.asked && !board.HasTutorial()) {
        // (Asking while a tutorial runs would disturb its steps; it has no hint for them anyway.)
        state.asked = true;
        // Set after the actions were read, so the answer is found in a later frame at the
        // earliest. `asked` keeps the request from being repeated every frame while the board
        // rests.
        context.NeedSwapTipsData = true;
    }
}

// The report's frame hook, ended with the context (an engine that went first has taken its hook with it).
struct LevelSwapReportSeam {
    // Declared before `hook`, so it is destroyed after it: the callback holds a pointer to this
    // state.
    ReportState state;
    platform::Subscription hook;
};

} // namespace

void LevelSwapReport::Install(platform::Engine& engine) {
    LevelSwapReportSeam& installed = platform::ContextSlot<LevelSwapReportSeam>();
    installed.state = {};
    installed.hook = engine.SubscribeFrameHook(platform::FramePhase::EndOfFrame,
                                               [state = &installed.state] { Report(*state); });
}

} // namespace orvel::app
