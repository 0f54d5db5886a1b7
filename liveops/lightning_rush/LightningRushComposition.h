#pragma once
// The lightning rush in the running program: the controller's slot factory (over the activity framework's
// server and screens, the rival cards over the request layer), the level screens' answers (state, points,
// ranking, the start), the main screen's entry (its provider under main_entries::kLightningRush) and the panel types.
//
//   LightningRushComposition rush({.player = ..., .configs = &configs, .activities = &activities,
//                                  .network = ..., .panels = ...});
//   rush.AddFactories(factories);                  // the player state's factories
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
namespace orvel::ui {
class UIManager;
}
namespace orvel::liveops::activity {
class ActivityComposition;
}

namespace orvel::liveops::lightning_rush {

class ILightningRushServer;
class LightningRushController;

// The prefab components of the rush's panels and rows.
void RegisterLightningRushTypes();

struct LightningRushCompositionOptions {
    std::function<player::PlayerData*()> player = {};
    shell::ConfigManager* configs = nullptr;
    activity::ActivityComposition* activities = nullptr;
    std::function<net::Network*()> network = {};
    std::function<ui::UIManager*()> panels = {};
};

class LightningRushComposition {
public:
    explicit LightningRushComposition(LightningRushCompositionOptions options);
    ~LightningRushComposition();
    LightningRushComposition(const LightningRushComposition&) = delete;
    LightningRushComposition& operator=(const LightningRushComposition&) = delete;

    void AddFactories(player::FeatureFactories& factories);
    // Null before the player state exists.
    LightningRushController* Controller() const;

private:
    class LiveOps;
    class LevelEvents;
    class Feature;

    LightningRushCompositionOptions m_options;
    std::unique_ptr<ILightningRushServer> m_cards;
    std::unique_ptr<LiveOps> m_liveOps;
    std::unique_ptr<LevelEvents> m_levelEvents;
    std::unique_ptr<Feature> m_feature;
};

} // namespace orvel::liveops::lightning_rush
