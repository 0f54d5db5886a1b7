#pragma once
// The activity framework in the running program: the battle controllers' slot factories, the dispatcher
// and the registry over the player state, the player state's activity hooks, the main screen's reminders,
// the countdown widget's sources, the access jump and the panel types.
//
//   ActivityComposition activity({.player = ..., .configs = configs, .network = ..., .panels = ...});
//   activity.AddFactories(factories);                   // the player state's factories
//   services = activity.WithActivities(services);       // in front of the player state's game hooks
//   login.activityInit = [&] { activity.Init(); };      // the enter-game road, after the save loaded
//
// What it installs it removes again when it goes. The dispatcher, registry and reminders are made on first
// use, once the player state exists, and go with Release. RegisterActivityTypes runs once the framework's
// types are registered. Main thread only.

#include "liveops/activity/ActivitySeams.h"
#include "player/PlayerDataServices.h"
#include "shell/config/AccessFeatureRegistry.h"

#include <functional>
#include <memory>
#include <string_view>

namespace orvel::net {
class Network;
}
namespace orvel::player {
class FeatureFactories;
class PlayerData;
} // namespace orvel::player
namespace orvel::shell {
class ConfigManager;
}
namespace orvel::ui {
class ITaskProgress;
class UIManager;
} // namespace orvel::ui

namespace orvel::liveops::activity {

class ActivityManager;
class ActivityNetwork;
class ActivityReminderManager;
class PVEManager;

// The prefab components of the activity board, its posters and tabs, the description pop-up and the
// countdown widget.
void RegisterActivityTypes();

struct ActivityCompositionOptions {
    std::function<player::PlayerData*()> player = {};
    shell::ConfigManager* configs = nullptr;
    std::function<net::Network*()> network = {};
    std::function<ui::UIManager*()> panels = {};
    // The story's task gates; empty: no task complete, no task known.
    std::function<bool(int32_t taskId)> taskComplete = {};
    std::function<bool(int32_t taskId)> taskExists = {};
    // Whether a level screen is loaded, and the way back to the meta screen; empty: the level screen of the
    // level panels' services (its IsLoaded and BackMeta).
    std::function<bool()> inMatch3 = {};
    std::function<void()> backMeta = {};
};

class ActivityComposition {
public:
    explicit ActivityComposition(ActivityCompositionOptions options);
    ~ActivityComposition();
    ActivityComposition(const ActivityComposition&) = delete;
    ActivityComposition& operator=(const ActivityComposition&) = delete;

    static ActivityComposition* Installed();

    void AddFactories(player::FeatureFactories& factories);
    player::PlayerDataServices WithActivities(player::PlayerDataServices services);
    // `ActivityManager.Init` of the enter-game road; from here on each ended story task retries the new
    // battle's opening pop-up.
    void Init();
    // Drops the dispatcher, registry and reminders (their timers and listeners) and the task-end listener:
    // before the player state goes.
    void Release();
    // The access jump (`GameUtility.DirectToAccess`) to the place of an item, over the features registered
    // in AccessFeatures; the screen that offers the jump (the glam room) is handed it by the composition above.
    void DirectToAccess(const ::Orvel::Match3::Config::PBItem& item);
    // The features the access jump reaches, by access kind; each feature's composition registers its own.
    shell::AccessFeatureRegistry& AccessFeatures() { return m_accessFeatures; }

    // Null before the player state exists.
    PVEManager* Pve();
    ActivityManager* Activities();
    ActivityReminderManager* Reminders();
    IActivityScreens& Screens();
    IActivityServer& Server();

private:
    class ScreensImpl;
    class Hooks;
    class Managers;
    class Reminder;

    void StartTaskEndListener();
    void StopTaskEndListener();

    ActivityCompositionOptions m_options;
    shell::AccessFeatureRegistry m_accessFeatures;
    std::unique_ptr<ActivityNetwork> m_network;
    std::unique_ptr<ScreensImpl> m_screens;
    std::unique_ptr<Hooks> m_hooks;
    std::unique_ptr<Managers> m_managers;
    std::unique_ptr<Reminder> m_reminder;
    player::PlayerData* m_madeFor = nullptr;
    std::unique_ptr<PVEManager> m_pve;
    std::unique_ptr<ActivityManager> m_activities;
    std::unique_ptr<ActivityReminderManager> m_reminders;
    ui::ITaskProgress* m_taskSource = nullptr;
    uint64_t m_taskEndListener = 0;
};

} // namespace orvel::liveops::activity
