#pragma once
// playerctl's make-up battle commands: the weekly battle's and the ranked battle's rank rewards of the reward
// day, and a ranked battle's result. Each runs through the battles' controllers and the activity dispatcher
// as the game's start and screens do, over the session of the settings' game host, and adds what the kill
// tool's ledger reads to the printed state.
//
//   playerctl pve-rank              (the weekly battle's run: the player's place, its reward, taken or not)
//   playerctl pve-rank-claim        (the run's entry as a start hands it over: a due reward claimed, a take a
//                                    stop left journalled settled; then as pve-rank)
//   playerctl rank-pvp-rank         (the ranked battle's entry as a start hands it over, then its place,
//                                    reward and taken mark)
//   playerctl rank-pvp-rank-claim   (then the season's rank reward claimed)
//   playerctl rank-pvp-opponent     (a ranked rival drawn and kept, as the match panel keeps it)
//   playerctl rank-pvp-win          (a won ranked battle's end: its record and its make-up money)
//   playerctl rank-pvp              (the kept rival and what a won battle pays)
//
// The rank rewards are taken on the reward day only: the commands want the run in its reward state.

#include "PBActivity.pb.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace orvel::net {
class GameConnection;
class Network;
} // namespace orvel::net
namespace orvel::player {
class FeatureFactories;
class PlayerData;
} // namespace orvel::player
namespace orvel::shell {
class ConfigManager;
}

namespace orvel::tools::playerctl {

// The ranked battle's controller, over the connection's request layer.
void AddBattleFactories(player::FeatureFactories& factories, shell::ConfigManager& configs,
                        net::GameConnection& connection);

bool IsBattleCommand(std::string_view command);
extern const char* const BattleUsageText;

struct BattleCommandContext {
    player::PlayerData& player;
    shell::ConfigManager& configs;
    net::GameConnection& connection;
    // A session with the game host (entered when there is none); false when the server did not answer.
    std::function<bool()> ensureSession;
    // Runs frames until `done` holds; false when it did not in time.
    std::function<bool(const std::function<bool()>& done)> awaitUntil;
    // Writes the line on stderr and returns false.
    std::function<bool(std::string_view what)> report;
};

// The activity's entry as the server's list gives it (the run's version), or nothing when the list did not
// come in time (`awaitUntil` runs frames) or lacks it.
std::optional<::pb::ActivityEntry> ListedEntry(net::Network& network, int32_t activityId,
                                               const std::function<bool(const std::function<bool()>&)>& awaitUntil);

// Runs a battle command (a session first when there is none); false after a line through `report`.
bool RunBattleCommand(std::string_view command, const BattleCommandContext& context, nlohmann::ordered_json& extra);

} // namespace orvel::tools::playerctl
