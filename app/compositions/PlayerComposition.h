#pragma once
// The player state in the running program: the registry's GameDataManager, PlayerData, HapticManager,
// AppVersion and GameLogic slots, the player state's services and feature controllers gathered from the
// subsystems (connection, analytics, story, level screens, make-up looks, limited room, shop), the grants'
// records, the save-choice panel's two saves, and the game tick.
//
//   PlayerComposition player(services, game, {.network = network, .meta = meta, .shop = shop});
//   ... OrvelGame::Init runs the slots: services.localPlayer from then on ...
//   player.Uninstall();                           // after the frame loop
//   player.Release();                             // the player state goes (after the shop's battle pass)
//
// Main thread only.

#include "player/ui/SaveChoiceSource.h"

#include <memory>

namespace orvel::shell {
struct GameServices;
}
namespace orvel::shop {
class ShopComposition;
}

namespace orvel::app {

class MetaComposition;
class NetworkComposition;
class OrvelGame;

struct PlayerParts {
    NetworkComposition& network;
    MetaComposition& meta;
    shop::ShopComposition& shop;
};

class PlayerComposition {
public:
    PlayerComposition(shell::GameServices& services, OrvelGame& game, PlayerParts parts);
    ~PlayerComposition();
    PlayerComposition(const PlayerComposition&) = delete;
    PlayerComposition& operator=(const PlayerComposition&) = delete;

    // The save-choice panel's source goes.
    void Uninstall();
    // The registry lets go of the player state.
    void Release();

private:
    void MakePlayer(OrvelGame& game);

    shell::GameServices& m_services;
    OrvelGame& m_game;
    PlayerParts m_parts;
    // Where the save-choice panel reads the two saves from, once the player state and its connection exist.
    std::unique_ptr<player::ui::SaveChoiceSource> m_saveSource;
    uint64_t m_tickHook = 0;
};

} // namespace orvel::app
