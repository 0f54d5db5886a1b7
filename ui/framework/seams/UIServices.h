#pragma once
// The seams of the shared UI components to what is built above them: the main screen's counters and icons,
// the reward pop-up's item snapshot, the live player state, the config tables and the asset catalog. The
// composition root installs them.
//
//   ui::UIServices::SetPlayer(&playerData);
//   ui::UIServices::SetMainScreen(&mainScreen);     // implements IMainScreen
//   ui::UIServices::MainScreen().EnableIcon(...);   // never fails: the default does nothing
//   ui::UIServices::SetGameRestart(&startup);       // implements IGameRestart
//
// Until installed, the main screen reads as absent and the pop-up snapshot does nothing (each logged once);
// the player state, configs and catalog are null and their readers show nothing. Main thread only. The
// installed objects outlive their use; install null to remove one.

#include "ui/framework/counters/EUIMainIcon.h"
#include "ui/framework/seams/IAvatarCache.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace orvel::platform {
class GameObject;
class Component;
} // namespace orvel::platform
namespace orvel::player {
class PlayerData;
}
namespace orvel::shell {
class ConfigManager;
}
namespace orvel::platform::assets {
class AssetCatalog;
}
namespace Orvel::Match3::Config {
class SuitThemeItem;
}

namespace orvel::ui {

// The main screen (`UIKxMain`) as the counters and flyers use it. The default answers "absent".
class IMainScreen {
public:
    virtual ~IMainScreen() = default;
    // The main screen exists (`UIKxMain.Instance`).
    virtual bool IsPresent() const { return false; }
    // It shows only its main view, no panel over it.
    virtual bool IsOnlyMain() const { return false; }
    virtual void EnableIcon(EUIMainIcon icon, bool enable) {}
    // The object of the counter that flyers aim at; null for none.
    virtual platform::GameObject* GetIconTransfrom(EUIMainIcon icon) { return nullptr; }
    // The list of icons on their way (a second add is ignored).
    virtual void AddFlyIcon(platform::Component* flyer) {}
    virtual void RemoveFlyIcon(platform::Component* flyer) {}
    // Plays the number animation of the counters named by the flags.
    virtual void PlayAnimateText(EUIMainIcon icons) {}
    // Plays the unlock effects of its lock overlays that wait for one (`UnlockViewWidget.PlayUnlock`).
    virtual void PlayUnlockEffect() {}
};

// The live room's theme map (`PlayerLiveCtrl.suitThemeItems`) by theme id. Without one installed the themes
// are looked up in the content's SuitTheme table (none without configs).
class ILiveRoomThemes {
public:
    // No theme of the day.
    static constexpr int32_t kNoTheme = -1;

    virtual ~ILiveRoomThemes() = default;
    // `PlayerLiveCtrl.themeId`: the live room's suit theme of the day; kNoTheme while the live room has none.
    virtual int32_t TodayThemeId() const { return kNoTheme; }
    virtual const ::Orvel::Match3::Config::SuitThemeItem* FindTheme(int32_t themeId) const {
        (void)themeId;
        return nullptr;
    }
};

// The task manager (`TaskManager`) as the lock overlays and the task red dot use it. The default knows no task
// as complete, never reports one ending and has no task to run.
class ITaskProgress {
public:
    virtual ~ITaskProgress() = default;
    virtual bool IsTaskComplete(int32_t taskId) const {
        (void)taskId;
        return false;
    }
    // `OnEndTask`: the listener gets each task id that ends; the returned id ends the subscription.
    virtual uint64_t SubscribeEndTask(std::function<void(int32_t taskId)> listener) {
        (void)listener;
        return 0;
    }
    virtual void UnsubscribeEndTask(uint64_t subscription) { (void)subscription; }
    // The number of story tasks that could run now; none before the task manager has that list.
    virtual std::optional<int32_t> CouldRunTaskCount() const { return std::nullopt; }
    // The next story task can be executed (the player holds the stars it costs).
    virtual bool CanExecuteNextTask() const { return false; }
};

// The reward pop-up's snapshot of the player's counts, taken when the counters are frozen.
class IRewardPopupCache {
public:
    virtual ~IRewardPopupCache() = default;
    virtual void CreatePlayerDataCache() {}
};

// The start-up road's game restart (back to the start-up screen, the player state loaded anew), asked for by
// the button of a level-3 server error. The default logs that none is installed and does nothing else.
class IGameRestart {
public:
    virtual ~IGameRestart() = default;
    virtual void RestartGame();
};

class UIServices {
public:
    static IMainScreen& MainScreen();
    static void SetMainScreen(IMainScreen* mainScreen);
    static IRewardPopupCache& RewardPopupCache();
    static void SetRewardPopupCache(IRewardPopupCache* cache);
    static ILiveRoomThemes& LiveRoomThemes();
    static void SetLiveRoomThemes(ILiveRoomThemes* themes);
    static ITaskProgress& Tasks();
    static void SetTasks(ITaskProgress* tasks);
    // The players' pictures; the default keeps none.
    static IAvatarCache& AvatarCache();
    // Whether a cache is installed (without one no picture ever comes).
    static bool HasAvatarCache();
    static void SetAvatarCache(IAvatarCache* cache);
    static IGameRestart& GameRestart();
    static void SetGameRestart(IGameRestart* restart);
    // The live player state; null until installed (readers then show nothing).
    static player::PlayerData* Player();
    static void SetPlayer(player::PlayerData* player);
    // The config tables; null until installed (lookups then find nothing).
    static shell::ConfigManager* Configs();
    static void SetConfigs(shell::ConfigManager* configs);
    // Changes with every SetConfigs: what is built from one manager's tables (pointers into them) is built
    // again when it changed, even for a new manager at the address of an old one.
    static uint64_t ConfigsGeneration();
    // The asset catalog of instantiated widgets (tooltips); null until installed.
    static platform::assets::AssetCatalog* Catalog();
    static void SetCatalog(platform::assets::AssetCatalog* catalog);
};

} // namespace orvel::ui
