#pragma once
// The program's entry into the level screens: their set-up (the level screen, its panels, the bet in the
// player state's second stage) and the debug level jump of `orvel --level N`.
//
//   LevelDebugEntry::AddFactories(factories, configs);     // before the player state is made
//   LevelDebugEntry::Install({.engine = engine, .panels = uiManager, ..., .level = commandLine.level});
//
// With a level, once the player state has loaded the player jumps to main level N (PlayerData.SetLevel,
// logged as the debug console's level row does) and the start panel opens through UIMatch3StartPanel::Enter:
// Play, play, win or lose, next level. Rewarded videos play on the SDK's stand-in: the ad manager binds to
// the save at each entry into the game (PlayerManagers) and ticks with the player state (TickAdRewards).
// Main thread only.

#include <functional>
#include <optional>
#include <string>

namespace orvel::platform {
class Clock;
class Engine;
} // namespace orvel::platform
namespace orvel::platform::assets {
class AssetCatalog;
}
namespace orvel::platform::prefs {
class Preferences;
}
namespace orvel::platform::services {
class RewardedAdStandIn;
}
namespace orvel::player {
class FeatureFactories;
class IPlayerManagers;
class PlayerData;
} // namespace orvel::player
namespace orvel::ui {
class UIManager;
}
namespace orvel::net {
class Network;
}

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::app {

struct LevelEntryOptions {
    platform::Engine& engine;
    ui::UIManager& panels;
    platform::assets::AssetCatalog& catalog;
    platform::prefs::Preferences& prefs;
    // The player state once it has loaded; null before.
    std::function<player::PlayerData*()> player;
    // The request layer once the connection has one; null before (the level screens then read offline).
    std::function<net::Network*()> network = {};
    std::optional<int> level = std::nullopt;
    // The rewarded-video stand-in the ads play on (null: no video), and its ad unit.
    platform::services::RewardedAdStandIn* rewardedAds = nullptr;
    std::string adUnitId = "orvel-rewarded";
};

class LevelDebugEntry {
public:
    // The player state's second stage gets the bet (LevelBettingData) and the level gift packs
    // (Match3GiftPackCtr).
    static void AddFactories(player::FeatureFactories& factories, shell::ConfigManager& configs);
    static void Install(const LevelEntryOptions& options);
    // The player state's managers: the rewarded-ad manager binds to each loaded save.
    static player::IPlayerManagers& PlayerManagers();
    // The rewarded-ad manager's frame (the player state's game tick).
    static void TickAdRewards();
};

} // namespace orvel::app
