#pragma once
// The level screens in the running program: their set-up over the panel manager, the catalog, the
// preferences and the engine's clock; the level panels' running events (the local save's count of bought
// continues, with the battle pass's in front); the program's entry into them (LevelDebugEntry: the bet, the
// rewarded videos, the --level jump) and the swap hints of --swap-hints.
//
//   options.services = LevelComposition::WithLevelManagers(services);   // the player state's managers
//   LevelComposition::AddFactories(factories, configs);                  // the player state's factories
//   const LevelComposition level(services, shop, commandLine);          // once the panel manager exists
//   ...                                                                  // the level panels' events go with it
//
// Main thread only.

#include "liveops/collect/CollectLevelEvents.h"
#include "player/PlayerDataServices.h"
#include "ui/level/LevelPanelServices.h"

#include <cstdint>

namespace orvel::player {
class FeatureFactories;
}
namespace orvel::shell {
class ConfigManager;
struct GameServices;
} // namespace orvel::shell
namespace orvel::shop {
class ShopComposition;
}

namespace orvel::app {

struct CommandLine;

class LevelComposition {
public:
    LevelComposition(shell::GameServices& services, shop::ShopComposition& shop, const CommandLine& commandLine);
    ~LevelComposition();
    LevelComposition(const LevelComposition&) = delete;
    LevelComposition& operator=(const LevelComposition&) = delete;

    // The player state's services with the level screens' managers (the rewarded-ad manager) and the level
    // backgrounds a reached level unlocks.
    static player::PlayerDataServices WithLevelManagers(player::PlayerDataServices services);
    // The bet and the level gift packs of the player state's second stage.
    static void AddFactories(player::FeatureFactories& factories, shell::ConfigManager& configs);

private:
    // The level panels' running events; of them the game has so far only the local save's count of bought
    // continues (the other events are the defaults: none runs).
    // The collect event's calls are the collect controller's.
    class LocalSaveLevelEvents final : public liveops::collect::CollectLevelEvents {
    public:
        explicit LocalSaveLevelEvents(shell::GameServices& services);
        void AddExtraStep5(int32_t& count, int64_t& firstUnixSeconds) override;

    private:
        shell::GameServices& m_services;
    };

    LocalSaveLevelEvents m_levelEvents;
};

} // namespace orvel::app
