#pragma once
// The reward roads `rewardkill` stops dead: each is one table entry, in a source of its own beside this file,
// registered at start-up:
//
//   const RoadRegistration kTakeAll({
//       .name = "mail-take-all",
//       .prepare = {{"upload"}, {"mail"}},             // a fresh data folder each run (a new account)
//       .take = {"take-all-mail"},                       // the command killed
//       .marker = "[Mail] taking all",                   // random kills are timed from this stderr line
//       .killPoints = {"take.journalled", "claim.granted", "claim.granted>file.written localdata"},
//       .settle = {"mail"},                              // the restart; its JSON is the ledger's
//       .check = [](const Json& prepared, const Json& settled) { ... },
//   });
//
// Every command is a playerctl command line (without the data folder, settings and assets options, which
// the tool adds); each prints the player state as JSON (playerctl's StateJson and what the command adds).

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::tools::rewardkill {

using Json = nlohmann::json;

// What the ledger found after a settled run.
struct Ledger {
    std::string fault{}; // empty: the reward was granted exactly once or not spent on the server
    bool spent = false; // the server spent the take (so the client must have granted it once)
    std::string note = {}; // a case the run met (e.g. "id repeated"), counted in a sweep's figures
};

struct Road {
    std::string name;
    std::string about;
    // Unkilled set-up commands, in order; the last one's output is `prepared`.
    std::vector<std::vector<std::string>> prepare;
    std::vector<std::string> take;
    std::string marker;
    // The suite's points (ORVEL_KILL_AT forms), in road order: a run killed at each must settle.
    std::vector<std::string> killPoints;
    // Run after the kill (and again, which must change nothing); the first one's output is `settled`.
    std::vector<std::string> settle;
    std::function<Ledger(const Json& prepared, const Json& settled)> check;
    // Variables every command of the road runs with (asked once per program run; e.g. a time zone), if any.
    std::function<std::vector<std::pair<std::string, std::string>>()> env{};
    // Seconds the road's commands and the development server run ahead of the run's clock (a reward day
    // after the world's runs end: kRewardDay), through ORVEL_CLOCK and the server's clock shift.
    int64_t clockShift = 0;
};

// A shift into the world's reward day: its battles' runs end ten days after the server's start, then give
// their results for a day.
inline constexpr int64_t kRewardDay = 10 * 86400 + 3600;

void AddRoad(Road road);
const std::vector<Road>& Roads();

struct RoadRegistration {
    explicit RoadRegistration(Road road) { AddRoad(std::move(road)); }
};

// The count of `id` in a state (its item table, diamonds as item 11, stars as item 12).
int64_t Held(const Json& state, int32_t id);

// Every item (diamonds as 11, stars as 12) whose count differs between the two states, with the change; and
// such changes as text ("11 +50, 56 +100"; "nothing").
std::map<int32_t, int64_t> Changes(const Json& before, const Json& after);
std::string ChangesText(const std::map<int32_t, int64_t>& changes);

// A claim of the device alone: with its mark (`claimed`) the save gained `owed` (an item table of JSON,
// {"id": count}) exactly, without it nothing; `what` names the mark in the fault.
Ledger LocalClaim(const Json& prepared, const Json& settled, bool claimed, const Json& owed, std::string_view what);

// The ledger of a take of a reward the prepared state names: its block `key` holds the take's mark `flag` (the
// server's spent flag, or the device's own claimed mark) and the owed `reward`; marked, the reward granted
// exactly once, else nothing.
std::function<Ledger(const Json&, const Json&)> MarkedTakeLedger(std::string key, std::string flag, std::string what);

// The suite's points of a claim of the device alone, and of a take the server spends, journalled first.
inline const std::vector<std::string> kClaimPoints = {"claim.granted", "claim.granted>file.written localdata"};
inline const std::vector<std::string> kJournalledPoints = {"take.journalling>file.written localdata", "take.journalled",
                                                           "claim.granted", "claim.granted>file.written localdata"};

} // namespace orvel::tools::rewardkill
