#pragma once
// The limited make-up event in the running program: the controller's slot factory (over the activity
// framework's screens, the story's tasks and plots, the make-up screen and the notifications), the level
// screens' answers (tokens of a won level, the level-won card), the main screen's entry
// (MainScreenFeatures::limitMakeUp), the make-up screen's view of the event (LimitMakeUpPlayEvent), the
// access jump's LimitMakeUp kind and the panel types. The activity list's entries of id 18 reach the
// controller through the dispatcher's routing of its slot.
//
//   LimitMakeUpComposition limitMakeUp({.player = ..., .configs = &configs, .activities = &activities,
//                                       .prefs = &prefs, .tasks = ..., .plots = ..., .panels = ...});
//   limitMakeUp.AddFactories(factories);             // the player state's factories
//
// What it installs it removes again when it goes. Main thread only.

#include "platform/core/DateTime.h"
#include "platform/core/LifetimeToken.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvel::player {
class FeatureFactories;
class PlayerData;
} // namespace orvel::player
namespace orvel::platform::prefs {
class Preferences;
}
namespace orvel::shell {
class ConfigManager;
}
namespace orvel::ui {
class UIManager;
}
namespace orvel::meta::story::tasks {
class PlotManager;
class TaskManager;
} // namespace orvel::meta::story::tasks
namespace orvel::liveops::activity {
class ActivityComposition;
}

namespace orvel::liveops::limit_makeup {

class LimitMakeUpController;

// The prefab components of the event's panels.
void RegisterLimitMakeUpTypes();

struct LimitMakeUpCompositionOptions {
    std::function<player::PlayerData*()> player = {};
    shell::ConfigManager* configs = nullptr;
    activity::ActivityComposition* activities = nullptr;
    platform::prefs::Preferences* prefs = nullptr;
    std::function<meta::story::tasks::TaskManager*()> tasks = {};
    std::function<meta::story::tasks::PlotManager*()> plots = {};
    std::function<ui::UIManager*()> panels = {};
    std::function<void(int32_t id, std::string title, std::string body, platform::DateTime at)> addNotification = {};
};

class LimitMakeUpComposition {
public:
    explicit LimitMakeUpComposition(LimitMakeUpCompositionOptions options);
    ~LimitMakeUpComposition();
    LimitMakeUpComposition(const LimitMakeUpComposition&) = delete;
    LimitMakeUpComposition& operator=(const LimitMakeUpComposition&) = delete;

    void AddFactories(player::FeatureFactories& factories);
    // Null before the player state exists.
    LimitMakeUpController* Controller() const;

private:
    class Story;
    class LiveOps;
    class LevelEvents;
    class Feature;
    class PlayEvent;
    class Access;

    LimitMakeUpCompositionOptions m_options;
    std::unique_ptr<Story> m_story;
    std::unique_ptr<LiveOps> m_liveOps;
    std::unique_ptr<LevelEvents> m_levelEvents;
    std::unique_ptr<Feature> m_feature;
    std::unique_ptr<PlayEvent> m_playEvent;
    std::unique_ptr<Access> m_access;
    platform::LifetimeToken m_lifetime;
};

} // namespace orvel::liveops::limit_makeup
