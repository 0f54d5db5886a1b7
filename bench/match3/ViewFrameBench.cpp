// The board view's frame on a busy board: a sample level played by swipes of the engine's first hint, each
// frame the runner's update (the tick's messages handed to the view, the view's update, the animation pass)
// and the UI system's animator step, as the game runs them (no drawing). The hint requests and the
// swipe entries are made between the timed frames. Every figure is reported, none asserted.
//
// Counters: "us_per_frame" and "max_frame_us" are wall time per timed frame, "busy_frames" the timed frames
// in which the board was moving, "allocs_per_frame" the global operator new calls inside the timed frames
// once warm (the level's preload reserves the view's pool and builds the tuning's instances ahead; its first
// moves are played untimed; a level started during the run is not counted).
//
// BM_BoardViewLevelStart: one level's start as the runner does it, from the runner's creation to its first
// frame (engine set-up, the view's loads, its pool reservation and the instances built ahead).

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/core/interface/Match3.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/engine/core/runtime/GameRunner.h"
#include "match3/view/core/Match3ViewModule.h"
#include "match3/view/core/ViewController.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/UISystem.h"
#include "support/AllocationCounter.h"
#include "tools/m3sim/Environment.h"
#include "tools/m3sim/HintPlayer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#ifndef ORVEL_BENCH_ASSETS
#define ORVEL_BENCH_ASSETS "assets"
#endif

namespace orvel::bench {
namespace {

using namespace orvel::match3;
using Clock = std::chrono::steady_clock;

// A level of many moves and few blockers: a board that keeps cascading.
constexpr const char* kLevel = "PBLevelDef_main_5";
constexpr int kWarmFrames = 6000;

class FadeInScreen final : public IViewAction {
public:
    void Execute(IActionParam& param) override {
        if (param.ActionType() != EActionType::MatchAction) {
            return;
        }
        const auto type = static_cast<MatchActionParam&>(param).MatchActionType;
        if (type == EMatchActionType::Init && View != nullptr) {
            View->SetAlpha(0.0f);
            View->FadeIn(0.2f);
        }
        if (type == EMatchActionType::GameSuccess || type == EMatchActionType::GameFail) {
            Ended = true;
        }
    }
    view::ViewController* View = nullptr;
    bool Ended = false;
};

class Driver final : public platform::Component {
public:
    std::function<void()> OnFrame;

protected:
    void Update() override { OnFrame(); }
};

// One level on the view, driven frame by frame.
class BoardRun {
public:
    explicit BoardRun(platform::Engine& engine, const std::string& levelName) : m_Engine(engine) {
        std::string error;
        m_Level = *m_Env.Assets().LoadLevel(levelName, error);
        // Moves and goals enough that the board keeps cascading through the whole run.
        m_Level.mutable_level_goal()->set_limit_steps(1000);
        for (auto& goal : *m_Level.mutable_level_goal()->mutable_collections()) {
            goal.set_number(goal.number() * 100);
        }
        Match3::ViewModule = &m_Module;
        m_Root = engine.GetScene().CreateObject("Board");
        m_Root->AddComponent<platform::ui::Transform>();
        m_Camera = engine.GetScene().CreateObject("BoardCamera");
        m_Camera->AddComponent<platform::ui::Transform>();
        m_Camera->AddComponent<platform::ui::Camera>()->SetOrthographicSize(9.6f);
        GameParams params;
        params.configProvider = &m_Env.Assets();
        params.matchAction = &m_Screen;
        params.levelName = levelName;
        params.level = &m_Level;
        params.abTest = "main";
        params.challengeTimes = 1;
        params.root = m_Root;
        params.camera = m_Camera;
        StepTask init = m_Runner.InitAsync(std::move(params));
        while (!init.Step()) {
        }
        m_View = dynamic_cast<view::ViewController*>(m_Runner.ViewController());
        m_Screen.View = m_View;
        engine.GetScene().CreateObject("Driver")->AddComponent<Driver>()->OnFrame = [this] {
            m_Runner.OnUpdate(false);
        };
    }

    bool IsValid() const { return m_View != nullptr && m_Runner.IsInit; }
    bool Ended() const { return m_Screen.Ended; }
    Chessboard& Board() { return m_Runner.GetContext()->GetChessboard(); }
    bool IsReady() {
        return m_View->IsStart() && Board().IsState(Chessboard::EState::Stable) && Board().IsStable() &&
               !Board().IsSwaping() && !Board().IsNeedIgnoreInput();
    }

    // Between timed frames: when the board rests, asks for a hint and queues its swipe in the view's inputs.
    void PrepareMove() {
        if (!IsReady()) {
            return;
        }
        m_Runner.GetContext()->NeedSwapTipsData = true;
        m_Engine.RunFrame();
        if (const auto hint = tools::m3sim::FirstHintSwap(m_Runner.Actions())) {
            const auto [from, to] = *hint;
            BoardViewInputs& inputs = m_View->Inputs();
            inputs.IsTouchThisFrame = true;
            inputs.TouchCells.push_back({from.x, from.y, -10000, -10000});
            m_Engine.RunFrame();
            inputs.TouchCells.push_back({from.x, from.y, to.x, to.y});
        }
    }

private:
    platform::Engine& m_Engine;
    tools::m3sim::Environment m_Env{ORVEL_BENCH_ASSETS, 1};
    view::Match3ViewModule m_Module;
    PBLevelDef m_Level;
    FadeInScreen m_Screen;
    platform::GameObject* m_Root = nullptr;
    platform::GameObject* m_Camera = nullptr;
    GameRunner m_Runner;
    view::ViewController* m_View = nullptr;
};

void BM_BusyBoardViewFrame(benchmark::State& state) {
    platform::log::SetLevel(platform::log::Level::Error);
    platform::Engine engine;
    platform::ui::UISystem ui(engine, {.screenSize = {540.0f, 960.0f}});
    GameRunner::ResetSharedConfigs();
    // Warm: the measured level's own pools (every level has its own) fill during its first moves.
    auto run = std::make_unique<BoardRun>(engine, kLevel);
    if (!run->IsValid()) {
        state.SkipWithError("the level did not start");
        return;
    }
    for (int frame = 0; frame < kWarmFrames && !run->Ended(); ++frame) {
        run->PrepareMove();
        engine.RunFrame();
    }
    int64_t nanos = 0;
    int64_t maxNanos = 0;
    int64_t frames = 0;
    int64_t busy = 0;
    size_t allocations = 0;
    int64_t countedFrames = 0;
    int64_t restarts = 0;
    bool counting = true;
    for (auto _ : state) {
        state.PauseTiming();
        if (run->Ended()) {
            // A new level's pools start cold: its frames are timed but their allocations not counted.
            run.reset();
            engine.GetScene().Clear();
            run = std::make_unique<BoardRun>(engine, kLevel);
            ++restarts;
            counting = false;
        }
        run->PrepareMove();
        const bool moving = !run->IsReady();
        state.ResumeTiming();
        const auto start = Clock::now();
        {
            match3::test::AllocationCounter counter;
            engine.RunFrame();
            if (counting) {
                allocations += counter.Count();
                ++countedFrames;
            }
        }
        const int64_t elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
        nanos += elapsed;
        maxNanos = std::max(maxNanos, elapsed);
        ++frames;
        busy += moving ? 1 : 0;
    }
    state.counters["us_per_frame"] = frames > 0 ? static_cast<double>(nanos) / 1000.0 / static_cast<double>(frames) : 0;
    state.counters["max_frame_us"] = static_cast<double>(maxNanos) / 1000.0;
    state.counters["busy_frames"] = static_cast<double>(busy);
    state.counters["allocs_per_frame"] =
        countedFrames > 0 ? static_cast<double>(allocations) / static_cast<double>(countedFrames) : 0;
    state.counters["allocs"] = static_cast<double>(allocations);
    state.counters["counted_frames"] = static_cast<double>(countedFrames);
    state.counters["restarts"] = static_cast<double>(restarts);
    run.reset();
    engine.GetScene().Clear();
    GameRunner::ResetSharedConfigs();
}
BENCHMARK(BM_BusyBoardViewFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_BoardViewLevelStart(benchmark::State& state) {
    platform::log::SetLevel(platform::log::Level::Error);
    platform::Engine engine;
    platform::ui::UISystem ui(engine, {.screenSize = {540.0f, 960.0f}});
    GameRunner::ResetSharedConfigs();
    // The shared tuning is read by the first level only: that one is not timed.
    auto run = std::make_unique<BoardRun>(engine, kLevel);
    for (auto _ : state) {
        state.PauseTiming();
        run.reset();
        engine.GetScene().Clear();
        state.ResumeTiming();
        run = std::make_unique<BoardRun>(engine, kLevel);
        engine.RunFrame();
    }
    run.reset();
    engine.GetScene().Clear();
    GameRunner::ResetSharedConfigs();
}
BENCHMARK(BM_BoardViewLevelStart)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
} // namespace orvel::bench
