#pragma once
// The collect event in the running program: the controller's slot factory (over the activity framework's
// pop-up queue and the panel manager's level-won panel), the level screens' answers (the collectible's id
// and the level gate), the main screen's entry (MainScreenFeatures::collect) and the panel types. The level
// panels' collect calls are CollectLevelEvents, which the level composition's events derive from.
//
//   CollectComposition collect({.player = ..., .configs = &configs, .activities = &activities, .panels = ...});
//   collect.AddFactories(factories);                  // the player state's factories
//
// What it installs it removes again when it goes. Main thread only.

#include <functional>
#include <memory>

namespace orvel::player {
class FeatureFactories;
class PlayerData;
} // namespace orvel::player
namespace orvel::shell {
class ConfigManager;
}
namespace orvel::ui {
class UIManager;
}
namespace orvel::liveops::activity {
class ActivityComposition;
}

namespace orvel::liveops::collect {

class CollectController;

// The prefab components of the collect panels.
void RegisterCollectTypes();

struct CollectCompositionOptions {
    std::function<player::PlayerData*()> player = {};
    shell::ConfigManager* configs = nullptr;
    activity::ActivityComposition* activities = nullptr;
    std::function<ui::UIManager*()> panels = {};
};

class CollectComposition {
public:
    explicit CollectComposition(CollectCompositionOptions options);
    ~CollectComposition();
    CollectComposition(const CollectComposition&) = delete;
    CollectComposition& operator=(const CollectComposition&) = delete;

    void AddFactories(player::FeatureFactories& factories);
    // Null before the player state exists.
    CollectController* Controller() const;

private:
    class LiveOps;
    class Feature;

    bool WonPanelShowing() const;

    CollectCompositionOptions m_options;
    std::unique_ptr<LiveOps> m_liveOps;
    std::unique_ptr<Feature> m_feature;
};

} // namespace orvel::liveops::collect
