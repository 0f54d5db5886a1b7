// A main-screen frame, as the game runs it over the dressing room: the engine frame (the HUD's state update
// after a panel opened or closed over it, the animators and layout) and the software drawing of the whole
// 540 x 960 screen, with every entry of its prefab shown; and the game logic alone (the icon-state update).
// Every figure is reported, none asserted.
//
// Counters: "us_per_frame" is wall time per timed frame (engine and drawing), "draw_us_per_frame" the
// drawing's part.

#include "meta/main_screen/MainScreenTypes.h"
#include "meta/main_screen/main/UIKxMain.h"
#include "meta/story/seams/MainScreenServices.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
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

#include "bench/ui/FrameTimes.h"
#include "bench/ui/HeadlessGame.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>

namespace orvel::bench {
namespace {

namespace cfg = ::Orvel::Match3::Config;

// The program's set-up of the main screen, headless, with every feature entry of the prefab shown.
class MainScreenRun {
public:
    MainScreenRun() {
        meta::story::MainScreenServices::Install({.panels = &m_Game.Manager(), .prefs = &m_Game.Prefs()});
    }
    ~MainScreenRun() { meta::story::MainScreenServices::Install({}); }

    // Opens the main screen and shows every entry the prefab has; false when it does not come up.
    bool Open() {
        m_Game.Manager().Open("UI_KxMain");
        for (int frame = 0; frame < 60; ++frame) {
            m_Game.RunFrame();
        }
        m_Main = m_Game.Manager().Get<meta::main_screen::UIKxMain>("UI_KxMain");
        if (m_Main == nullptr || !m_Main->HasShown()) {
            return false;
        }
        if (platform::GameObject* features = m_Main->GetGameObject()->Find("Features")) {
            features->SetActive(true);
        }
        return true;
    }
    meta::main_screen::UIKxMain& Main() { return *m_Main; }
    void RunFrame() { m_Game.RunFrame(); }
    void Draw() { m_Game.Draw(); }

private:
    HeadlessGame m_Game{"orvel_main_screen_bench_prefs.json", &meta::main_screen::RegisterMainScreenTypes};
    meta::main_screen::UIKxMain* m_Main = nullptr;
};

// A whole frame after a panel opened or closed over the screen: update, layout, drawing.
void BM_MainScreenFrame(benchmark::State& state) {
    platform::log::SetLevel(platform::log::Level::Error);
    MainScreenRun run;
    if (!run.Open()) {
        state.SkipWithError("the main screen did not come up");
        return;
    }
    FrameTimes times;
    for (auto _ : state) {
        run.Main().SetDirty();
        times.Time([&run] { run.RunFrame(); }, [&run] { run.Draw(); });
    }
    times.Report(state);
}
BENCHMARK(BM_MainScreenFrame)->Unit(benchmark::kMicrosecond);

// The game logic alone: the icon state from the top panel, the fly targets and the icon booleans.
void BM_MainScreenState(benchmark::State& state) {
    platform::log::SetLevel(platform::log::Level::Error);
    MainScreenRun run;
    if (!run.Open()) {
        state.SkipWithError("the main screen did not come up");
        return;
    }
    bool task = false;
    for (auto _ : state) {
        run.Main().UpdateState(task);
        task = !task;
    }
}
BENCHMARK(BM_MainScreenState)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace orvel::bench
