#pragma once
// The infinite level in the running program: the controller's slot factory (over the activity framework's
// server and screens, the rank-score upload over the request layer), the level screens' answers (the won
// level's score, the start panel's board, its last rank) and the panel types.
//
//   InfiniteLevelComposition infinite({.player = ..., .configs = &configs, .activities = &activities,
//                                      .network = ...});
//   infinite.AddFactories(factories);                  // the player state's factories
//
// What it installs it removes again when it goes. Main thread only.

#include <functional>
#include <memory>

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
namespace orvel::liveops::activity {
class ActivityComposition;
}

namespace orvel::liveops::infinite_level {

class IInfiniteLevelServer;
class InfiniteLevelController;

// The prefab components of the event's panels, its rank rows and the rank list widgets.
void RegisterInfiniteLevelTypes();

struct InfiniteLevelCompositionOptions {
    std::function<player::PlayerData*()> player = {};
    shell::ConfigManager* configs = nullptr;
    activity::ActivityComposition* activities = nullptr;
    std::function<net::Network*()> network = {};
};

class InfiniteLevelComposition {
public:
    explicit InfiniteLevelComposition(InfiniteLevelCompositionOptions options);
    ~InfiniteLevelComposition();
    InfiniteLevelComposition(const InfiniteLevelComposition&) = delete;
    InfiniteLevelComposition& operator=(const InfiniteLevelComposition&) = delete;

    void AddFactories(player::FeatureFactories& factories);
    // Null before the player state exists.
    InfiniteLevelController* Controller() const;

private:
    class LiveOps;
    class LevelEvents;

    InfiniteLevelCompositionOptions m_options;
    std::unique_ptr<IInfiniteLevelServer> m_scores;
    std::unique_ptr<LiveOps> m_liveOps;
    std::unique_ptr<LevelEvents> m_levelEvents;
};

} // namespace orvel::liveops::infinite_level
