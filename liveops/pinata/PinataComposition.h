#pragma once
// The pinata in the running program: the controller's slot factory (over the activity framework's screens
// and the dispatcher's badge removal), the level screens' answers (points of a won level, the level-won
// column), the main screen's entry (its provider under main_entries::kPinata) and the panel types. The
// activity list's entries of id 22 reach the controller through the dispatcher's routing of its slot.
//
//   PinataComposition pinata({.player = ..., .configs = &configs, .activities = &activities});
//   pinata.AddFactories(factories);                  // the player state's factories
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
namespace orvel::liveops::activity {
class ActivityComposition;
}

namespace orvel::liveops::pinata {

class PinataControler;

// The prefab components of the pinata's panel.
void RegisterPinataTypes();

struct PinataCompositionOptions {
    std::function<player::PlayerData*()> player = {};
    shell::ConfigManager* configs = nullptr;
    activity::ActivityComposition* activities = nullptr;
};

class PinataComposition {
public:
    explicit PinataComposition(PinataCompositionOptions options);
    ~PinataComposition();
    PinataComposition(const PinataComposition&) = delete;
    PinataComposition& operator=(const PinataComposition&) = delete;

    void AddFactories(player::FeatureFactories& factories);
    // Null before the player state exists.
    PinataControler* Controller() const;

private:
    class LiveOps;
    class LevelEvents;
    class Feature;

    PinataCompositionOptions m_options;
    std::unique_ptr<LiveOps> m_liveOps;
    std::unique_ptr<LevelEvents> m_levelEvents;
    std::unique_ptr<Feature> m_feature;
};

} // namespace orvel::liveops::pinata
