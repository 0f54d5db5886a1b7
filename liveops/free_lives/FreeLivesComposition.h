#pragma once
// The lunch and dinner free-lives gift in the running program: the gift's slot factory (made at every entry
// into the game) and the player state's PushPowerGiftUI hook (the activity board's entry), in front of the
// game hooks the player state had.
//
//   FreeLivesComposition lives({.player = ..., .configs = &configs, .prefs = &prefs, .screens = &screens});
//   lives.AddFactories(factories);
//   services = lives.WithHooks(services);
//
// Main thread only.

#include "liveops/activity/ActivitySeams.h"
#include "player/PlayerDataServices.h"

#include <functional>
#include <memory>

namespace orvel::platform::prefs {
class Preferences;
}
namespace orvel::shell {
class ConfigManager;
}
namespace orvel::player {
class FeatureFactories;
class PlayerData;
} // namespace orvel::player

namespace orvel::liveops::free_lives {

// The prefab components of the gift panel and the notification invitation.
void RegisterFreeLivesTypes();

struct FreeLivesCompositionOptions {
    std::function<player::PlayerData*()> player = {};
    shell::ConfigManager* configs = nullptr;
    platform::prefs::Preferences* prefs = nullptr;
    activity::IActivityScreens* screens = nullptr;
};

class FreeLivesComposition {
public:
    explicit FreeLivesComposition(FreeLivesCompositionOptions options);
    ~FreeLivesComposition();
    FreeLivesComposition(const FreeLivesComposition&) = delete;
    FreeLivesComposition& operator=(const FreeLivesComposition&) = delete;

    void AddFactories(player::FeatureFactories& factories);
    player::PlayerDataServices WithHooks(player::PlayerDataServices services);

private:
    class Hooks;

    FreeLivesCompositionOptions m_options;
    std::unique_ptr<Hooks> m_hooks;
};

} // namespace orvel::liveops::free_lives
