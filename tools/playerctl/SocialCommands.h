#pragma once
// playerctl's social and profile takes, each run headless through its feature's controller against the
// game server of the settings, as the game's screens start them:
//
//   playerctl live-room                 (the own live room as the server shows it)
//   playerctl live-collect              (the room's coins collected, as the room's collect button)
//   playerctl collections-claim         (a complete suit group's reward, as the collections panel's button)
//   playerctl guild-take-pack           (a guild mate's gift pack, as its chat row's button)
//   playerctl take-life-gifts           (the lives mates sent, as the lives panel's accept-all)
//   playerctl guild-welcome-claim       (the guild's first-time pack, as the first-time page's join button)
//   playerctl gvg-claim                 (guild versus guild's settlement on the reward day, as the event page)
//
// Each prints what the ledger of a take needs (the server's view after it) beside the player state.

#include <nlohmann/json.hpp>

#include <functional>
#include <string_view>

namespace orvel::net {
class GameConnection;
class Network;
} // namespace orvel::net
namespace orvel::platform::prefs {
class Preferences;
}
namespace orvel::player {
class FeatureFactories;
class LocalPlayer;
} // namespace orvel::player
namespace orvel::shell {
class ConfigManager;
}
namespace orvel::social::live_room {
class PlayerLiveCtrl;
}

namespace orvel::tools::playerctl {

struct SocialContext {
    net::GameConnection& connection;
    player::LocalPlayer& local;
    shell::ConfigManager& configs;
    // Runs frames until the flag is set; false when it was not in time.
    std::function<bool(const bool& flag)> await;
    // Runs frames until `done` holds; false when it did not in time.
    std::function<bool(const std::function<bool()>& done)> awaitUntil;
};

// The commands below, and their usage lines.
bool IsSocialCommand(std::string_view command);
extern const char* const SocialUsageText;

// The controllers the commands drive, in the player state's slots.
void AddSocialFactories(player::FeatureFactories& factories, shell::ConfigManager& configs,
                        net::GameConnection& connection, platform::prefs::Preferences& prefs);

// The own live room as the main screen fetches it (a collect or a rob loot a stop left journalled is settled
// by it), waited for until its request has ended; false after a line on stderr when no room came.
bool FetchLiveRoom(social::live_room::PlayerLiveCtrl& live, const std::function<net::Network*()>& network,
                   const std::function<bool(const bool& flag)>& await);

// Runs one command; false after a line on stderr when the server could not be reached or refused.
bool RunSocialCommand(std::string_view command, const SocialContext& context, nlohmann::ordered_json& extra);

} // namespace orvel::tools::playerctl
