#pragma once
// The registry of the program's managers: one per platform::Context, owned by the composition root and
// reached through OrvelGame::Get(). Init creates the managers in one fixed order during start-up; they live,
// unreplaced, until the context goes. RestartGame returns the player to the login screen without
// rebuilding any of them.
//
//   OrvelGame game(configs);                                   // the root owns it
//   game.SetFactory(OrvelGame::Slot::PlayerData, [&](OrvelGame& g) { g.SetLocalPlayer(MakePlayer()); });
//   launch->StartRoutine(game.Init());                         // step 6 of the start-up routine
//   OrvelGame::Get()->GetPlayerData()->Level();
//
// Each creation step is a slot the root fills with a factory; a slot left empty logs once ("[OrvelGame]
// <slot>: not built") and creates nothing. The meta managers are the meta composition's (the registry holds
// them unowned), except the make-up tool pool, which the registry owns. Main thread only.

#include "meta/registry/GameDataManager.h"
#include "platform/core/Routine.h"
#include "shell/config/ABFeatureManager.h"
#include "shell/text/DirtyWord.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace orvel::meta::makeup::looks {
class MakeUpToolManager;
}
namespace orvel::meta::rooms {
class RoomManager;
}
namespace orvel::meta::story::tasks {
class ChapterManager;
class PlotManager;
class TaskManager;
} // namespace orvel::meta::story::tasks
namespace orvel::player {
class LocalPlayer;
class PlayerData;
} // namespace orvel::player
namespace orvel::ui {
class BackMetaPushUI;
class UIManager;
} // namespace orvel::ui

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::meta::registry {

class OrvelGame {
public:
    static constexpr std::string_view LocalizationMetaTableName = "Meta";

    // The creation order of Init's second step.
    enum class Slot : uint8_t {
        GameDataManager,
        PlayerData,
        UIManager,
        RoomManager,
        TaskManager,
        PlotManager,
        PveManager,
        ChapterManager,
        Review,
        UIManagerInit,
        ActivityManager,
        ViewManager,
        HapticManager,
        MakeUpToolManager,
        AppVersion,
        GameLogic,
    };
    static constexpr size_t kSlotCount = static_cast<size_t>(Slot::GameLogic) + 1;
    static std::string_view SlotName(Slot slot);

    using Factory = std::function<void(OrvelGame&)>;

    // What RestartGame does beyond the registry: each empty one is skipped.
    struct RestartSteps {
        // Hides the blurred panel background.
        std::function<void()> hideBlur = {};
        // Deactivates the main screen.
        std::function<void()> hideMainScreen = {};
        // A fresh login screen (the start-up object's restart).
        std::function<void()> showLogin = {};
    };

    // Becomes the registry Get() returns (in the current platform::Context). The config service must outlive it.
    explicit OrvelGame(shell::ConfigManager& configs);
    ~OrvelGame();
    OrvelGame(const OrvelGame&) = delete;
    OrvelGame& operator=(const OrvelGame&) = delete;

    // The live registry of the current platform::Context, or null when there is none.
    static OrvelGame* Get();

    void SetFactory(Slot slot, Factory factory);
    void SetRestartSteps(RestartSteps steps) { m_restart = std::move(steps); }
    const RestartSteps& GetRestartSteps() const { return m_restart; }
    // Step 1: the screen stays on, the config preload is awaited. Step 2: the slots in creation order, with
    // no waits. Runs once; a second call ends at once.
    platform::Routine Init();
    bool IsInitialized() const { return m_initialized; }
    // Closes every panel, the blur and the main screen, opens a fresh login screen, and takes the player out
    // of the game (the session token is cleared). No member is recreated, no table reloaded.
    void RestartGame();

    // --- members ---
    shell::ConfigManager& GetConfigManager() { return m_configs; }
    shell::ABFeatureManager& GetABFeatureManager() { return m_abFeatureManager; }
    GameDataManager* GetGameDataManager() { return m_gameDataManager.get(); }
    void SetGameDataManager(std::unique_ptr<GameDataManager> manager) { m_gameDataManager = std::move(manager); }
    player::LocalPlayer* GetLocalPlayer() { return m_localPlayer.get(); }
    // The live player state; null until its slot has run.
    player::PlayerData* GetPlayerData();
    void SetLocalPlayer(std::unique_ptr<player::LocalPlayer> local);
    // Not owned: the root keeps the panel manager, which outlives the registry's use of it.
    ui::UIManager* GetUIManager() { return m_uiManager; }
    void SetUIManager(ui::UIManager* manager);
    // Panels to reopen when coming back from a level; null without a panel manager.
    ui::BackMetaPushUI* GetBackMetaPushUIMgr() { return m_backMetaPushUI.get(); }
    shell::DirtyWord& GetDirtyWord() { return m_dirtyWord; }
    const std::string& AppVersion() const { return m_appVersion; }
    void SetAppVersion(std::string version) { m_appVersion = std::move(version); }
    // Not owned: the meta composition keeps them; each is null until its slot has run (and while the story
    // tables are missing, for the story's managers).
    meta::rooms::RoomManager* GetRoomManager() const { return m_roomManager; }
    void SetRoomManager(meta::rooms::RoomManager* manager) { m_roomManager = manager; }
    meta::story::tasks::TaskManager* GetTaskManager() const { return m_taskManager; }
    void SetTaskManager(meta::story::tasks::TaskManager* manager) { m_taskManager = manager; }
    meta::story::tasks::PlotManager* GetPlotManager() const { return m_plotManager; }
    void SetPlotManager(meta::story::tasks::PlotManager* manager) { m_plotManager = manager; }
    meta::story::tasks::ChapterManager* GetChapterManager() const { return m_chapterManager; }
    void SetChapterManager(meta::story::tasks::ChapterManager* manager) { m_chapterManager = manager; }
    // The make-up tool pool; null before its slot has run and after it is released (null: it goes now).
    meta::makeup::looks::MakeUpToolManager* GetMakeUpToolManager() const { return m_makeUpToolManager.get(); }
    void SetMakeUpToolManager(std::unique_ptr<meta::makeup::looks::MakeUpToolManager> manager);

private:
    static size_t Index(Slot slot) { return static_cast<size_t>(slot); }

    shell::ConfigManager& m_configs;
    shell::ABFeatureManager m_abFeatureManager;
    shell::DirtyWord m_dirtyWord;
    std::unique_ptr<GameDataManager> m_gameDataManager;
    std::unique_ptr<player::LocalPlayer> m_localPlayer;
    ui::UIManager* m_uiManager = nullptr;
    std::unique_ptr<ui::BackMetaPushUI> m_backMetaPushUI;
    std::string m_appVersion;
    std::array<Factory, kSlotCount> m_factories;
    meta::rooms::RoomManager* m_roomManager = nullptr;
    meta::story::tasks::TaskManager* m_taskManager = nullptr;
    meta::story::tasks::PlotManager* m_plotManager = nullptr;
    meta::story::tasks::ChapterManager* m_chapterManager = nullptr;
    std::unique_ptr<meta::makeup::looks::MakeUpToolManager> m_makeUpToolManager;
    RestartSteps m_restart;
    bool m_started = false;
    bool m_initialized = false;
};

} // namespace orvel::meta::registry
