#pragma once
// The accumulated-purchase event in the running program: the controller's slot factory, the pulled activity
// list's entries of id 31 handed to it, the main screen's entry (IAccumulateChargeFeature) and the point
// lines of the shared purchase flow.
//
//   AccumulateChargeComposition charge([&] { return player; });
//   charge.AddFactories(factories, configs);                // the player state's factories
//   options.services = charge.WithActivities(services);     // before the player state is made
//   shop::InstallPurchaseProcess({..., .isAccumulateOpen = [&] { return charge.IsOpenInMatch(); }});
//
// What it installs it removes again when it goes. Main thread only.

#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "player/Event.h"
#include "player/PlayerDataServices.h"

#include <functional>
#include <memory>

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::player {
class PlayerData;
class FeatureFactories;
} // namespace orvel::player

namespace orvel::shop::accumulate {

class AccumulateChargeControler;

// The prefab components of the event's panels.
void RegisterAccumulateChargeTypes();

class AccumulateChargeComposition {
public:
    explicit AccumulateChargeComposition(std::function<player::PlayerData*()> player);
    ~AccumulateChargeComposition();
    AccumulateChargeComposition(const AccumulateChargeComposition&) = delete;
    AccumulateChargeComposition& operator=(const AccumulateChargeComposition&) = delete;

    void AddFactories(player::FeatureFactories& factories, shell::ConfigManager& configs);
    // `services` with game hooks that hand each pulled entry of id 31 to the controller, then pass the
    // list on to the hooks it had.
    player::PlayerDataServices WithActivities(player::PlayerDataServices services);
    // The controller; null before the player state exists.
    AccumulateChargeControler* Controller() const;
    bool IsOpenInMatch() const;

private:
    class Feature;
    class ActivityHooks;

    std::function<player::PlayerData*()> m_player;
    std::unique_ptr<Feature> m_feature;
    std::unique_ptr<ActivityHooks> m_hooks;
};

} // namespace orvel::shop::accumulate
