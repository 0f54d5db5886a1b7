/*
 * Sets up enough of the game in one object for a benchmark to open real panels and run and draw
 * frames. The constructor wires engine, catalog, loader, player and panel manager together and
 * publishes raw pointers to its own members through process-wide services. RunFrame then advances
 * the engine, and Draw turns the resulting UI state into a draw list and renders it. The
 * destructor takes the shared pointers back, so keep one game alive at a time: destroying a second
 * would clear the services the first still uses.
 */
#pragma once
// The program's headless set-up for the screen benchmarks: engine, UI system, software renderer at 540 x 960,
// the built asset catalog, a new player's save kept in memory, and the panel manager on one canvas.
//   bench::HeadlessGame game("orvel_level_screen_bench_prefs.json");
//   ui::level::LevelScreens::Install({.panels = &game.Manager(), ...});
//   game.RunFrame(); game.Draw();

#include "platform/assets/AssetCatalog.h"
#include "platform/assets/DecodedCache.h"
#include "platform/core/Clock.h"
#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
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
#include "shell/common/TextureScaler.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/FrameworkTypes.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/LoaderServices.h"
#include "ui/framework/seams/UIServices.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#ifndef ORVEL_BENCH_ASSETS
#define ORVEL_BENCH_ASSETS "assets"
#endif

namespace orvel::bench {

// Keeps the save in memory: the benchmarks start from a new player's default save and never touch the disk.
class MemoryPlayerStore final : public player::IPlayerStore {
public:
    explicit MemoryPlayerStore(shell::ConfigManager& configs) : m_Configs(configs) {}
    ::Orvel::Match3::Config::PBKxPlayer* GetPlayerData() override { return m_Stored ? &*m_Stored : nullptr; }
    ::Orvel::Match3::Config::PBKxPlayer CreateDefaultPlayerData() override {
        // With no item table the default save is built from an empty one, so a null table is not
        // dereferenced. The time is the one m_Clock starts at, so the new save and the player's
        // clock agree.
        const auto* items = m_Configs.Get<::Orvel::Match3::Config::PBItems>();
        return schema::player::CreateDefaultPlayerData(items != nullptr ? *items : ::Orvel::Match3::Config::PBItems(),
                                                       platform::DateTime::FromUnixSeconds(1'780'000'000));
    }
    bool SavePlayerData(const ::Orvel::Match3::Config::PBKxPlayer& player) override {
        // GetPlayerData hands out the stored record itself, so a caller may edit it in place and
        // pass it back; that record is already up to date and needs no copy. Any other record is
        // copied over the stored one, and once a save exists its address stays the same.
        if (!m_Stored || &player != &*m_Stored) {
            m_Stored = player;
        }
        return true;
    }

private:
    shell::ConfigManager& m_Configs;
    std::optional<::Orvel::Match3::Config::PBKxPlayer> m_Stored;
};

class HeadlessGame {
public:
    // The UI's screen size and the renderer's target both come from these two values, which keeps
    // layout and drawn pixels in step.
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    // registerTypes adds the component types of the screen under test before any prefab loads.
    explicit HeadlessGame(std::string_view prefsFile, void (*registerTypes)() = nullptr)
        : m_Ui(m_Engine, {.screenSize = {static_cast<float>(kWidth), static_cast<float>(kHeight)}}),
          m_Renderer(platform::render::Renderer::CreateHeadless(kWidth, kHeight)),
          m_Catalog({.assetFolder = ORVEL_BENCH_ASSETS, .cacheFolder = {}}),
          m_Prefs(std::filesystem::temp_directory_path() / prefsFile) {
        m_Catalog.Initialize();
        shell::RegisterShellComponents();
        ui::RegisterFrameworkTypes();
        if (registerTypes != nullptr) {
            registerTypes();
        }
        m_Catalog.SetInstantiator(std::make_unique<platform::ui::UIPrefabInstantiator>(m_Catalog));
        // The catalog is pumped from within the engine's frame, so code waiting for a panel has to
        // keep calling RunFrame; the glam room benchmark does so for up to 60 frames.
        m_Engine.AddFrameHook(platform::FramePhase::AfterUpdate, [this] { m_Catalog.Pump(); });
        // As the game: decoded images are kept between panels.
        m_Loader =
            std::make_unique<platform::ui::AssetLoader>(m_Catalog, platform::assets::DecodedCache::kDefaultBudget);
        // The callback reads m_Loader when it is called, so the loader must exist before the first
        // sprite is resolved.
        m_Ui.SetSpriteResolver([this](std::string_view key) { return m_Loader->ResolveSprite(key); });
        // As the game: the texture scaler draws through the renderer.
        shell::GPUTextureScaler::SetRenderer(m_Renderer.get());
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
        m_Configs = std::make_unique<shell::ConfigManager>(m_Catalog);
        m_Store = std::make_unique<MemoryPlayerStore>(*m_Configs);
        // The player takes the store, configs, clock and prefs by reference, so all four must
        // exist before it and outlive it.
        m_Player = std::make_unique<player::PlayerData>(
            player::PlayerDataContext{.store = *m_Store, .configs = *m_Configs, .clock = m_Clock, .prefs = m_Prefs});
        m_Player->Load();
        m_Player->InitAfterLoadPlayerData();
        // These services are filled before the panel manager is made, so panels find player,
        // configs and catalog from the first one opened.
        ui::UIServices::SetPlayer(m_Player.get());
        ui::UIServices::SetConfigs(m_Configs.get());
        ui::UIServices::SetCatalog(&m_Catalog);
        ui::LoaderServices::Install({.catalog = &m_Catalog, .loader = m_Loader.get(), .configs = m_Configs.get()});
        m_Manager = std::make_unique<ui::UIManager>(
            ui::UIManagerServices{.catalog = &m_Catalog, .root = canvas, .canvas = canvas});
    }
    ~HeadlessGame() {
        // The scene goes first, while the manager, loader and services its objects may use still
        // exist. The shared pointers are cleared last, before the members they point to are
        // destroyed. After ReleaseManager the reset here does nothing.
        m_Engine.GetScene().Clear();
        m_Manager.reset();
        shell::GPUTextureScaler::SetRenderer(nullptr);
        ui::LoaderServices::Install({});
        ui::UIServices::SetPlayer(nullptr);
        ui::UIServices::SetConfigs(nullptr);
        ui::UIServices::SetCatalog(nullptr);
    }
    // Callbacks hold this object's address and the services hold its members' addresses, so a copy
    // would leave them pointing at the first game.
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    platform::Engine& Engine() { return m_Engine; }
    platform::ManualClock& Clock() { return m_Clock; }
    platform::prefs::Preferences& Prefs() { return m_Prefs; }
    platform::assets::AssetCatalog& Catalog() { return m_Catalog; }
    player::PlayerData& Player() { return *m_Player; }
    // Not to be called after ReleaseManager, which leaves the pointer null.
    ui::UIManager& Manager() { return *m_Manager; }
    // Lets the panels go before the scene is cleared (the level screen's order).
    void ReleaseManager() { m_Manager.reset(); }

    void RunFrame() { m_Engine.RunFrame(); }
    void BuildList() {
        // The list is a member reused from frame to frame, so it is emptied before each build.
        // Render draws whatever was built last, so the two halves can be timed apart.
        m_List.Clear();
        m_Ui.BuildDrawList(m_List);
    }
    void Render() {
        m_Renderer->BeginFrame(platform::render::Color::Rgba(24, 24, 32));
        m_Renderer->Draw(m_List);
    }
    void Draw() {
        BuildList();
        Render();
    }

private:
    // Members are destroyed in reverse order, so this order matters: the UI system goes before its
    // engine, and the player before the prefs, configs and store it refers to.
    platform::Engine m_Engine;
    platform::ui::UISystem m_Ui;
    std::unique_ptr<platform::render::Renderer> m_Renderer;
    platform::assets::AssetCatalog m_Catalog;
    std::unique_ptr<platform::ui::AssetLoader> m_Loader;
    // Nothing in this class moves the clock; a benchmark that needs time to pass for the player
    // sets it through Clock().
    platform::ManualClock m_Clock{platform::DateTime::FromUnixSeconds(1'780'000'000)};
    platform::prefs::Preferences m_Prefs;
    std::unique_ptr<shell::ConfigManager> m_Configs;
    std::unique_ptr<MemoryPlayerStore> m_Store;
    std::unique_ptr<player::PlayerData> m_Player;
    std::unique_ptr<ui::UIManager> m_Manager;
    platform::render::DrawList m_List;
};

} // namespace orvel::bench
