#pragma once
// The share codes in the running program: the five requests over the request layer, the share state over
// the player state and the activity framework's screens, the player state's change hook that refreshes the
// entry's red dot, and the poller's component type.
//
//   ShareCodeComposition share({.player = ..., .configs = &configs, .activities = &activities, .network = ...});
//   services = share.WithHooks(services);          // in front of the player state's game hooks
//
// What it installs it removes again when it goes. Main thread only.

#include "player/PlayerDataServices.h"

#include <functional>
#include <memory>

namespace orvel::net {
class Network;
}
namespace orvel::player {
class PlayerData;
}
namespace orvel::shell {
class ConfigManager;
}
namespace orvel::liveops::activity {
class ActivityComposition;
}

namespace orvel::liveops::share_code {

class IShareCodeServer;
class ShareCodeState;

void RegisterShareCodeTypes();

struct ShareCodeCompositionOptions {
    std::function<player::PlayerData*()> player = {};
    shell::ConfigManager* configs = nullptr;
    activity::ActivityComposition* activities = nullptr;
    std::function<net::Network*()> network = {};
};

class ShareCodeComposition {
public:
    explicit ShareCodeComposition(ShareCodeCompositionOptions options);
    ~ShareCodeComposition();
    ShareCodeComposition(const ShareCodeComposition&) = delete;
    ShareCodeComposition& operator=(const ShareCodeComposition&) = delete;

    player::PlayerDataServices WithHooks(player::PlayerDataServices services);
    // Made on first use once the player state exists; null before.
    ShareCodeState* State();

private:
    class Hooks;

    ShareCodeCompositionOptions m_options;
    std::unique_ptr<IShareCodeServer> m_server;
    std::unique_ptr<Hooks> m_hooks;
    player::PlayerData* m_madeFor = nullptr;
    std::unique_ptr<ShareCodeState> m_state;
};

} // namespace orvel::liveops::share_code
