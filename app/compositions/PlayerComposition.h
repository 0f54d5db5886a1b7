#pragma once
// The player state in the running program: the registry's GameDataManager, PlayerData, HapticManager,
// AppVersion and GameLogic slots, the player state's services and feature controllers gathered from the
// subsystems (connection, analytics, story, level screens, make-up looks, limited room, shop), the grants'
// records, the save-choice panel's two saves, and the game tick.
//
//   PlayerComposition player(services, game, {.network = network, .meta = meta, .shop = shop});
//   player.AddFeatures({.addFactories = ..., .wrapServices = ..., .onMade = ...});   // a later subsystem
//   ... OrvelGame::Init runs the slots: services.localPlayer from then on ...
//   player.Uninstall();                           // after the frame loop, before the scene's objects go
//   player.Release();                             // the player state goes (after the shop's battle pass)
//
// Main thread only.

#include "player/PlayerDataServices.h"
#include "ui/save_choice/SaveChoiceSource.h"

#include <functional>
#include <memory>
#include <vector>

namespace orvel::player {
class FeatureFactories;
class LocalPlayer;
} // namespace orvel::player
namespace orvel::shell {
struct GameServices;
}
namespace orvel::shop {
class ShopComposition;
}
namespace orvel::ui {
class PlayerPresentation;
}

namespace orvel::meta::registry {
class OrvelGame;
}

namespace orvel::meta::composition {
class MetaComposition;
}
namespace orvel::app {

class NetworkComposition;

// What a subsystem composed after this one adds to the player state: its feature controllers (after the
// shop's), its services (wrapped around all the others) and what it installs once the state is made. Each
// empty one adds nothing.
struct PlayerFeatures {
    std::function<void(player::FeatureFactories&)> addFactories = {};
    std::function<player::PlayerDataServices(player::PlayerDataServices)> wrapServices = {};
    std::function<void(player::LocalPlayer&)> onMade = {};
};

struct PlayerParts {
    NetworkComposition& network;
    meta::composition::MetaComposition& meta;
    shop::ShopComposition& shop;
};

class PlayerComposition {
public:
    PlayerComposition(shell::GameServices& services, meta::registry::OrvelGame& game, PlayerParts parts);
    ~PlayerComposition();
    PlayerComposition(const PlayerComposition&) = delete;
    PlayerComposition& operator=(const PlayerComposition&) = delete;

    // Before the first frame (the registry's slot runs during start-up), in the order they are added.
    void AddFeatures(PlayerFeatures features) { m_features.push_back(std::move(features)); }

    // The save-choice panel's source goes.
    void Uninstall();
    // The registry lets go of the player state.
    void Release();

private:
    void MakePlayer(meta::registry::OrvelGame& game);

    shell::GameServices& m_services;
    meta::registry::OrvelGame& m_game;
    PlayerParts m_parts;
    // Where the save-choice panel reads the two saves from, once the player state and its connection exist.
    std::unique_ptr<ui::save_choice::SaveChoiceSource> m_saveSource;
    // Made with the player state, over the panel manager; it outlives the player state (Release).
    std::unique_ptr<ui::PlayerPresentation> m_presentation;
    std::vector<PlayerFeatures> m_features;
    uint64_t m_tickHook = 0;
};

} // namespace orvel::app
