#pragma once
// The level screen "UI_Match3" from the game's built content, with the real engine and board view, over a
// player state made from the content's tables (a fresh player), on the 540 x 960 screen of the content
// panel tests. Levels open through UIMatch3::Enter as the start panel opens them.

#include "match3/engine/core/interface/Match3.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/engine/core/runtime/GameRunner.h"
#include "match3/view/core/ViewController.h"
#include "platform/core/Clock.h"
#include "platform/l10n/Localization.h"
#include "platform/prefs/Preferences.h"
#include "player/IPlayerStore.h"
#include "player/PlayerData.h"
#include "schema/player/RecordSetup.h"
#include "shell/config/ConfigManager.h"
#include "support/TempDir.h"
#include "ui/framework/ContentPanelTest.h"
#include "ui/framework/loaders/LoaderServices.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/background/UIMatch3BG.h"
#include "ui/level/giftpack/Match3GiftPackCtr.h"
#include "ui/level/modes/UILevelModeController.h"
#include "ui/level/providers/Match3EngineServices.h"
#include "ui/level/screen/LevelScreens.h"
#include "ui/level/screen/UIMatch3.h"
#include "ui/level/seams/LevelServices.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvel::ui::level::test {

// A new player's record from the content's item catalogue, kept in memory.
class ContentStore final : public player::IPlayerStore {
public:
    explicit ContentStore(shell::ConfigManager& configs) : m_configs(configs) {}
    ::Orvel::Match3::Config::PBKxPlayer* GetPlayerData() override { return stored ? &*stored : nullptr; }
    ::Orvel::Match3::Config::PBKxPlayer CreateDefaultPlayerData() override {
        const auto* items = m_configs.Get<::Orvel::Match3::Config::PBItems>();
        return schema::player::CreateDefaultPlayerData(items != nullptr ? *items : ::Orvel::Match3::Config::PBItems(),
                                                       platform::DateTime::FromUnixSeconds(1'780'000'000));
    }
    bool SavePlayerData(const ::Orvel::Match3::Config::PBKxPlayer& player) override {
        if (!stored || &player != &*stored) {
            stored = player;
        }
        ++saves;
        return true;
    }
    std::optional<::Orvel::Match3::Config::PBKxPlayer> stored;
    int saves = 0;

private:
    shell::ConfigManager& m_configs;
};

class LevelScreenTest : public orvel::test::ContentPanelTest {
protected:
    // The player state's controllers the level screens add (the level gift packs).
    static player::FeatureFactories LevelFactories(shell::ConfigManager& configs,
                                                   const std::function<void(player::FeatureFactories&)>& more) {
        player::FeatureFactories factories;
        Match3GiftPackCtr::Install(factories, configs);
        if (more) {
            more(factories);
        }
        return factories;
    }

    // `more` adds a test's own controllers to the player state's slots.
    explicit LevelScreenTest(const std::function<void(player::FeatureFactories&)>& more = {})
        : m_clock(platform::DateTime::FromUnixSeconds(1'780'000'000)) {
        platform::assets::AssetHandle locales = m_catalog.LoadAssetAsync("Localization/Locales");
        const std::string table = "Localization/Match3_" + orvel::test::ScreenLocale();
        platform::assets::AssetHandle strings = m_catalog.LoadAssetAsync(table);
        m_localization.LoadLocales(locales.WaitForCompletion()->bytes);
        m_localization.LoadStringTable(strings.WaitForCompletion()->bytes, table);
        m_localization.SelectLocale(orvel::test::ScreenLocale());
        m_catalog.Release(locales);
        m_catalog.Release(strings);
        m_ui.SetLocalization(&m_localization);
        m_configs = std::make_unique<shell::ConfigManager>(m_catalog);
        m_prefs = std::make_unique<platform::prefs::Preferences>(m_folder / "prefs.json");
        m_store = std::make_unique<ContentStore>(*m_configs);
        m_player = std::make_unique<player::PlayerData>(
            player::PlayerDataContext{.store = *m_store,
                                      .configs = *m_configs,
                                      .clock = m_clock,
                                      .prefs = *m_prefs,
                                      .factories = LevelFactories(*m_configs, more)});
        m_player->Load();
        m_player->InitAfterLoadPlayerData();
        UIServices::SetPlayer(m_player.get());
        UIServices::SetConfigs(m_configs.get());
        UIServices::SetCatalog(&m_catalog);
        LoaderServices::Install({.catalog = &m_catalog, .loader = m_loader.get(), .configs = m_configs.get()});
        match3::Match3::Reset();
        match3::Match3::Clock = &m_clock;
        UIMatch3BG::Reset();
        InstallScreens();
    }
    ~LevelScreenTest() override {
        m_manager.reset();
        Scene().Clear();
        m_engine.RunFrame();
        LevelServices::Reset();
        UILevelModeController::Instance().Reset();
        UIMatch3BG::Reset();
        match3::Match3::Reset();
        LoaderServices::Install({});
        UIServices::SetPlayer(nullptr);
        UIServices::SetConfigs(nullptr);
        UIServices::SetCatalog(nullptr);
        m_ui.SetLocalization(nullptr);
        UIMatch3::m_UseProps.clear();
        UIMatch3::m_WinningStreakProps.clear();
    }

    // The level screens over the test's panel manager, drawing from the test's own host random source.
    void InstallScreens() {
        LevelScreens::Install(
            {.panels = m_manager.get(), .catalog = &m_catalog, .prefs = m_prefs.get(), .clock = &m_clock});
        match3::Match3::HostRandom = m_random.get();
    }

    UIMatch3* Screen() const { return UIMatch3::Current(); }
    match3::view::ViewController* View() const {
        UIMatch3* screen = Screen();
        match3::GameRunner* runner = screen != nullptr ? screen->GameRunner() : nullptr;
        return runner != nullptr ? dynamic_cast<match3::view::ViewController*>(runner->ViewController()) : nullptr;
    }
    // Enters the player's next level (or the battle of `battle`) and runs frames until the board takes
    // touches (false after 600 frames).
    bool EnterAndStart(std::vector<match3::EPropId> props = {}, std::optional<UIMatch3::OpenParam> battle = {}) {
        UIMatch3::Enter(props, 0, {}, std::move(battle));
        for (int frame = 0; frame < 600; ++frame) {
            m_engine.RunFrame();
            if (Screen() != nullptr && Screen()->IsLoaded() && View() != nullptr && View()->IsStart()) {
                return true;
            }
        }
        return false;
    }
    // An end message of the engine, as the screen gets it.
    void Send(match3::EMatchActionType kind, match3::IActionParam* payload) {
        match3::MatchActionParam action;
        action.MatchActionType = kind;
        action.Param = payload;
        Screen()->Execute(action);
        action.Param = nullptr;
    }
    // Waits on another thread (the ad stand-in, the HTTP client): frames until it answers, bounded by the
    // clock rather than by a frame count (a loaded machine runs many frames before a thread gets its turn).
    bool RunUntilAnswered(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(30)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            m_engine.RunFrame();
        }
        return true;
    }
    platform::GameObject* Child(std::string_view path) const {
        return Screen() != nullptr ? Screen()->GetGameObject()->Find(path) : nullptr;
    }
    std::string TextOf(std::string_view path) const;

    orvel::test::TempDir m_folder;
    platform::ManualClock m_clock;
    // The program's installed source lives as long as the process: drawing from it, a test would choose other
    // level seeds and hints after other tests than alone.
    std::unique_ptr<match3::IHostRandom> m_random = Match3EngineServices::MakeHostRandom();
    platform::l10n::Localization m_localization;
    std::unique_ptr<shell::ConfigManager> m_configs;
    std::unique_ptr<platform::prefs::Preferences> m_prefs;
    std::unique_ptr<ContentStore> m_store;
    std::unique_ptr<player::PlayerData> m_player;
};

} // namespace orvel::ui::level::test
