// A main-screen frame, as the game runs it over the dressing room: the engine frame (the HUD's state update
// after a panel opened or closed over it, the animators and layout) and the software drawing of the whole
// 540 x 960 screen, with every entry of its prefab shown; and the game logic alone (the icon-state update).
// Every figure is reported, none asserted.
//
// Counters: "us_per_frame" is wall time per timed frame (engine and drawing), "draw_us_per_frame" the
// drawing's part.

#include "app/common/ShellComponents.h"
#include "app/config/ConfigManager.h"
#include "meta/story/StoryTypes.h"
#include "meta/story/main/UIKxMain.h"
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
#include "ui/framework/FrameworkTypes.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/LoaderServices.h"
#include "ui/framework/seams/UIServices.h"

#include "bench/ui/MemoryPlayerStore.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#ifndef ORVEL_BENCH_ASSETS
#define ORVEL_BENCH_ASSETS "assets"
#endif

namespace orvel::bench {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The program's set-up of the main screen, headless, with every feature entry of the prefab shown.
class MainScreenRun {
public:
    MainScreenRun()
        : m_Ui(m_Engine, {.screenSize = {static_cast<float>(kWidth), static_cast<float>(kHeight)}}),
          m_Renderer(platform::render::Renderer::CreateHeadless(kWidth, kHeight)),
          m_Catalog({.assetFolder = ORVEL_BENCH_ASSETS, .cacheFolder = {}}),
          m_Prefs(std::filesystem::temp_directory_path() / "orvel_main_screen_bench_prefs.json") {
        m_Catalog.Initialize();
        app::RegisterShellComponents();
        ui::RegisterFrameworkTypes();
        meta::story::RegisterStoryTypes();
        m_Catalog.SetInstantiator(std::make_unique<platform::ui::UIPrefabInstantiator>(m_Catalog));
        m_Engine.AddFrameHook(platform::FramePhase::AfterUpdate, [this] { m_Catalog.Pump(); });
        m_Loader = std::make_unique<platform::ui::AssetLoader>(m_Catalog);
        m_Ui.SetSpriteResolver([this](std::string_view key) { return m_Loader->ResolveSprite(key); });
        m_Ui.SetImageSizeProvider([this](std::string_view image) {
            const auto size = m_Renderer->ImageSize(image);
            return platform::ui::Vector2{size.w, size.h};
        });
        platform::GameObject* canvas = m_Engine.GetScene().CreateObject("Canvas");
        canvas->AddComponent<platform::ui::RectTransform>();
        canvas->AddComponent<platform::ui::Canvas>();
        canvas->AddComponent<platform::ui::GraphicRaycaster>();
        canvas->AddComponent<platform::ui::CanvasScaler>()->SetScreenMatchMode(
            platform::ui::CanvasScaler::ScreenMatchMode::Expand);
        m_Configs = std::make_unique<app::ConfigManager>(m_Catalog);
        m_Store = std::make_unique<MemoryPlayerStore>(*m_Configs);
        m_Player = std::make_unique<player::PlayerData>(
            player::PlayerDataContext{.store = *m_Store, .configs = *m_Configs, .clock = m_Clock, .prefs = m_Prefs});
        m_Player->Load();
        m_Player->InitAfterLoadPlayerData();
        ui::UIServices::SetPlayer(m_Player.get());
        ui::UIServices::SetConfigs(m_Configs.get());
        ui::UIServices::SetCatalog(&m_Catalog);
        ui::LoaderServices::Install({.catalog = &m_Catalog, .loader = m_Loader.get(), .configs = m_Configs.get()});
        m_Manager = std::make_unique<ui::UIManager>(
            ui::UIManagerServices{.catalog = &m_Catalog, .root = canvas, .canvas = canvas});
        meta::story::MainScreenServices::Install({.panels = m_Manager.get(), .prefs = &m_Prefs});
    }
    ~MainScreenRun() {
        m_Engine.GetScene().Clear();
        m_Manager.reset();
        meta::story::MainScreenServices::Install({});
        ui::LoaderServices::Install({});
        ui::UIServices::SetPlayer(nullptr);
        ui::UIServices::SetConfigs(nullptr);
        ui::UIServices::SetCatalog(nullptr);
    }

    // Opens the main screen and shows every entry the prefab has; false when it does not come up.
    bool Open() {
        m_Manager->Open("UI_KxMain");
        for (int frame = 0; frame < 60; ++frame) {
            m_Engine.RunFrame();
        }
        m_Main = m_Manager->Get<meta::story::UIKxMain>("UI_KxMain");
        if (m_Main == nullptr || !m_Main->HasShown()) {
            return false;
        }
        if (platform::GameObject* features = m_Main->GetGameObject()->Find("Features")) {
            features->SetActive(true);
        }
        return true;
    }
    meta::story::UIKxMain& Main() { return *m_Main; }
    void RunFrame() { m_Engine.RunFrame(); }
    void Draw() {
        m_List.Clear();
        m_Ui.BuildDrawList(m_List);
        m_Renderer->BeginFrame(platform::render::Color::Rgba(24, 24, 32));
        m_Renderer->Draw(m_List);
    }

private:
    platform::Engine m_Engine;
    platform::ui::UISystem m_Ui;
    std::unique_ptr<platform::render::Renderer> m_Renderer;
    platform::assets::AssetCatalog m_Catalog;
    std::unique_ptr<platform::ui::AssetLoader> m_Loader;
    platform::ManualClock m_Clock{platform::DateTime::FromUnixSeconds(1'780'000'000)};
    platform::prefs::Preferences m_Prefs;
    std::unique_ptr<app::ConfigManager> m_Configs;
    std::unique_ptr<MemoryPlayerStore> m_Store;
    std::unique_ptr<player::PlayerData> m_Player;
    std::unique_ptr<ui::UIManager> m_Manager;
    meta::story::UIKxMain* m_Main = nullptr;
    platform::render::DrawList m_List;
};

// A whole frame after a panel opened or closed over the screen: update, layout, drawing.
void BM_MainScreenFrame(benchmark::State& state) {
    platform::log::SetLevel(platform::log::Level::Error);
    MainScreenRun run;
    if (!run.Open()) {
        state.SkipWithError("the main screen did not come up");
        return;
    }
    int64_t nanos = 0;
    int64_t drawNanos = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        run.Main().SetDirty();
        const auto start = Clock::now();
        run.RunFrame();
        const auto drawn = Clock::now();
        run.Draw();
        const auto end = Clock::now();
        nanos += std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count();
        drawNanos += std::chrono::duration_cast<std::chrono::nanoseconds>(end - drawn).count();
        ++frames;
    }
    if (frames > 0) {
        state.counters["us_per_frame"] = static_cast<double>(nanos) / 1000.0 / static_cast<double>(frames);
        state.counters["draw_us_per_frame"] = static_cast<double>(drawNanos) / 1000.0 / static_cast<double>(frames);
    }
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
