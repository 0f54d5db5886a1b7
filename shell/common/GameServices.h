#pragma once
// The running program's shared services, handed to each subsystem's composition in one struct: the engine,
// the device, the asset catalog, the config tables, the preferences and the HTTP client from the start, and
// the game server connection, the analytics services, the panel manager and the player state once the
// program has made them (null before; each is made once and kept for the run).
//
//   ShopComposition shop(services);                       // keeps the reference, reads the pointers later
//   if (player::PlayerData* player = services.player()) ...
//
// Plain references and pointers over forward declarations: including it costs nothing, and any subsystem's
// composition can take it (it sits in the shell, under every subsystem). The program owns every service
// and the struct; a composition never outlives it. Main thread only.

#include <functional>

namespace orvel::platform {
class Engine;
}
namespace orvel::platform::assets {
class AssetCatalog;
}
namespace orvel::platform::device {
class Device;
}
namespace orvel::platform::http {
class HttpClient;
}
namespace orvel::platform::prefs {
class Preferences;
}
namespace orvel::net {
class GameConnection;
class Network;
} // namespace orvel::net
namespace orvel::player {
class LocalPlayer;
class PlayerData;
} // namespace orvel::player
namespace orvel::sdk_startup {
class AnalyticsServices;
}
namespace orvel::ui {
class UIManager;
}

namespace orvel::shell {

class ConfigManager;

struct GameServices {
    platform::Engine& engine;
    platform::device::Device& device;
    platform::http::HttpClient& http;
    platform::assets::AssetCatalog& catalog;
    ConfigManager& configs;
    platform::prefs::Preferences& preferences;

    // Made later by the program, in this order; null until then.
    net::GameConnection* network = nullptr;
    sdk_startup::AnalyticsServices* analytics = nullptr;
    ui::UIManager* panels = nullptr;
    // The registry's player state: set by its slot, cleared before it goes.
    player::LocalPlayer* localPlayer = nullptr;

    // The live player state (null before its slot has run), asked at each use.
    std::function<player::PlayerData*()> player = {};
    // The connection's request layer once it has one; null before.
    std::function<net::Network*()> requests = {};
};

} // namespace orvel::shell
