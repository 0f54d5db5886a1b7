#pragma once
// playerctl's live-event commands: each runs a take through its feature's controller, as the game does, over
// the session of the settings' game host, and adds what the kill tool's ledger reads to the printed state.
//
//   playerctl lucky-draw            (the rare machine's free single draw, as the panel's free button)
//   playerctl lucky-draw-normal     (the classic machine's free single; -paid, -ten: the rare machine's paid
//                                    single and ten-draw; -video: the rewarded video's draw)
//   playerctl lucky-draw-state      (the lottery record as the server holds it; a draw left without its reply
//                                    by an earlier run sent again first)
//   playerctl pinata-win            (normal levels won until the pinata's first stage is reached; -all: the last)
//   playerctl pinata-break          (the first reached stage broken, as the pinata panel's button)
//   playerctl pinata                (the pinata's run: its score and stages)
//   playerctl rush-start            (the lightning rush's race started, as its start panel's button)
//   playerctl rush-win              (the race won and its hour over)
//   playerctl rush-result           (the race's result taken, as its result panel's button)
//   playerctl rush                  (the race as saved)
//   playerctl flip-ready            (the flip card's board started, turned until a treasure is due)
//   playerctl flip                  (one card turned, as a tap on the board)
//   playerctl flip-state            (the board's floor)
//   playerctl ladder-enter          (a total above the ladder group's best uploaded: the first place)
//   playerctl ladder                (the ladder's period: the place, its bracket's reward, taken or not)
//   playerctl ladder-claim          (the period's reward taken, as the settlement's claim button)
//   playerctl ladder-newcomer       (the period's newcomer reward: claimed or not, and what it grants)
//   playerctl ladder-newcomer-claim (the newcomer reward claimed, as the rank panel's pop-up)
//   playerctl pve-phase-ready       (the weekly battle's wins up to its first phase reward)
//   playerctl pve-phase-claim       (that phase reward claimed, as the battle panel's chest)
//   playerctl pve-phase             (the phase reward: claimed or not, and what it grants)
//   playerctl limit-makeup          (the limited make-up event's first stage: done, claimed, what it grants)
//   playerctl limit-makeup-claim    (that stage claimed, as the event's reward panel)
//   playerctl infinite-enter        (a total above the infinite level board's best uploaded: the first place)
//   playerctl infinite-claim        (the edition's entry given, as at a start: the previous edition claimed)
//   playerctl infinite              (the same, then the previous edition's place, reward and handled flag)
//   playerctl live-rob              (a rob of another room finished with its loot, as the level's end)
//   playerctl live-rob-state        (the own room as the main screen fetches it: today's robs)
//
// The pinata's, the lightning rush's and the flip card's entries are the ones a running edition gets from the activity
// list, made here.

#include <nlohmann/json.hpp>

#include <functional>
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

// The controllers the event commands drive, over the connection's request layer.
void AddEventFactories(player::FeatureFactories& factories, shell::ConfigManager& configs,
                       net::GameConnection& connection);

bool IsEventCommand(std::string_view command);

struct EventCommandContext {
    player::PlayerData& player;
    shell::ConfigManager& configs;
    // A session with the game host (entered when there is none); false when the server did not answer.
    std::function<bool()> ensureSession;
    // Runs frames until the flag is set; false when it was not set in time.
    std::function<bool(const bool& flag)> awaitFlag;
    // Runs frames until `done` holds; false when it did not in time.
    std::function<bool(const std::function<bool()>& done)> awaitUntil;
    // The request layer of the game host.
    std::function<net::Network*()> network;
    // Writes the line on stderr and returns false.
    std::function<bool(std::string_view what)> report;
};

// Runs an event command (a session first when there is none); false after a line through `report`.
bool RunEventCommand(std::string_view command, const EventCommandContext& context, nlohmann::ordered_json& extra);

} // namespace orvel::tools::playerctl
