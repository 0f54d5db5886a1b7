// A level-screen frame on a busy board, as the game runs it: the engine frame (the level screen's update with
// the engine tick and the board view, the UI's animators and layout) and the software drawing of the whole
// 540 x 960 screen (background, board, top bar and booster bar). The level is a sample main level played by
// the engine's first hint whenever the board rests; the hint requests and the swipes are made between the
// timed frames, and a level that ends is entered again untimed. Every figure is reported, none asserted.
//
// Counters: "us_per_frame" is the mean wall time per timed frame (engine and drawing), with its spread
// ("p99_frame_us", "max_frame_us", "frames_over_15ms", "frames_over_16_7ms"); its parts are "update_us_per_frame" (the engine frame: level screen, engine tick, board view, UI
// animators and layout), "list_us_per_frame" (the UI's draw list) and "render_us_per_frame" (the software
// drawing of that list); "draw_us_per_frame" is list and render together. "busy_frames" counts the timed
// frames in which the board was moving.

#include "bench/match3/HintSwipe.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/interface/Match3.h"
#include "match3/engine/core/runtime/GameRunner.h"
#include "match3/view/core/ViewController.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/l10n/Localization.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/ui/input/GraphicRaycaster.h"
#include "platform/ui/layout/CanvasScaler.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/AssetLoader.h"
#include "platform/ui/prefab/UIPrefabInstantiator.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/scene/UISystem.h"
#include "player/IPlayerStore.h"
#include "player/PlayerData.h"
#include "schema/player/RecordSetup.h"
#include "shell/ShellComponents.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/FrameworkTypes.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/LoaderServices.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelPanelTypes.h"
#include "ui/level/screen/LevelScreens.h"
#include "ui/level/screen/UIMatch3.h"

#include "bench/ui/FrameTimes.h"
#include "bench/ui/HeadlessGame.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

namespace orvel::bench {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using Clock = std::chrono::steady_clock;

// A main level of many moves with few blockers: the board keeps cascading.
constexpr int32_t kLevel = 5;

// The program's set-up of the level screen, headless.
class LevelScreenRun {
public:
    LevelScreenRun() {
        match3::Match3::Clock = &m_Game.Clock();
        ui::level::LevelScreens::Install({.panels = &m_Game.Manager(),
                                          .catalog = &m_Game.Catalog(),
                                          .prefs = &m_Game.Prefs(),
                                          .clock = &m_Game.Clock()});
    }
    ~LevelScreenRun() { m_Game.ReleaseManager(); }

    // Enters the level and runs untimed frames until the board takes touches.
    bool Enter() {
        m_Game.Player().Data()->set_level(kLevel);
        ui::level::UIMatch3::Enter({}, 0, {});
        for (int frame = 0; frame < 900; ++frame) {
            m_Game.RunFrame();
            if (Screen() != nullptr && Screen()->IsLoaded() && View() != nullptr && View()->IsStart()) {
                return true;
            }
        }
        return false;
    }
    ui::level::UIMatch3* Screen() const { return ui::level::UIMatch3::Current(); }
    match3::view::ViewController* View() const {
        ui::level::UIMatch3* screen = Screen();
        match3::GameRunner* runner = screen != nullptr ? screen->GameRunner() : nullptr;
        return runner != nullptr ? dynamic_cast<match3::view::ViewController*>(runner->ViewController()) : nullptr;
    }
    bool Ended() const {
        return Screen() == nullptr || Screen()->WellDoneParams().Star > 0 || Screen()->leftStep() == 0;
    }
    match3::Chessboard* Board() const {
        ui::level::UIMatch3* screen = Screen();
        match3::GameRunner* runner = screen != nullptr ? screen->GameRunner() : nullptr;
        return runner != nullptr && runner->GetContext() != nullptr ? &runner->GetContext()->GetChessboard() : nullptr;
    }
    bool IsReady() const {
        match3::Chessboard* board = Board();
        return board != nullptr && View() != nullptr && View()->IsStart() &&
               board->IsState(match3::Chessboard::EState::Stable) && board->IsStable() && !board->IsSwaping() &&
               !board->IsNeedIgnoreInput();
    }

    // Between timed frames: when the board rests, asks for a hint and queues its swipe in the view's inputs.
    void PrepareMove() {
        if (IsReady()) {
            PlayHintSwipe(*Screen()->GameRunner(), *View(), [this] { m_Game.RunFrame(); });
        }
    }
    void RunFrame() { m_Game.RunFrame(); }
    void BuildList() { m_Game.BuildList(); }
    void Render() { m_Game.Render(); }
    void Draw() { m_Game.Draw(); }

private:
    // The level screen's own widgets (the settings menu, the background selector's icon) as the game registers them.
    HeadlessGame m_Game{"orvel_level_screen_bench_prefs.json", &ui::level::RegisterLevelPanelTypes};
};

void BM_LevelScreenFrame(benchmark::State& state) {
    platform::log::SetLevel(platform::log::Level::Error);
    LevelScreenRun run;
    if (!run.Enter()) {
        state.SkipWithError("the level did not start");
        return;
    }
    // Warm: the level's pools fill during its first moves.
    for (int frame = 0; frame < 600 && !run.Ended(); ++frame) {
        run.PrepareMove();
        run.RunFrame();
        run.Draw();
    }
    const auto since = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(to - from).count();
    };
    FrameHistogram frames(static_cast<int64_t>(state.max_iterations));
    int64_t updateNanos = 0;
    int64_t listNanos = 0;
    int64_t renderNanos = 0;
    int64_t busy = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (run.Ended() && !run.Enter()) {
            state.SkipWithError("the level did not start again");
            return;
        }
        run.PrepareMove();
        const bool moving = !run.IsReady();
        state.ResumeTiming();
        const auto start = Clock::now();
        run.RunFrame();
        const auto listStart = Clock::now();
        run.BuildList();
        const auto renderStart = Clock::now();
        run.Render();
        const auto end = Clock::now();
        frames.Add(since(start, end));
        updateNanos += since(start, listStart);
        listNanos += since(listStart, renderStart);
        renderNanos += since(renderStart, end);
        busy += moving ? 1 : 0;
    }
    if (frames.Frames() > 0) {
        const auto us = [count = static_cast<double>(frames.Frames())](int64_t total) {
            return static_cast<double>(total) / 1000.0 / count;
        };
        frames.Report(state);
        state.counters["us_per_frame"] = state.counters["mean_frame_us"];
        state.counters["update_us_per_frame"] = us(updateNanos);
        state.counters["list_us_per_frame"] = us(listNanos);
        state.counters["render_us_per_frame"] = us(renderNanos);
        state.counters["draw_us_per_frame"] = us(listNanos + renderNanos);
        state.counters["busy_frames"] = static_cast<double>(busy);
    }
}
BENCHMARK(BM_LevelScreenFrame)->Iterations(1200)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace orvel::bench
