// rewardkill: the reward roads (Roads.h: one entry each) stopped dead, with the ledger checked after every
// restart. Each run prepares a fresh data folder (a new account on the development server), runs the road's
// take and kills it (SIGKILL), restarts with the road's settle command (twice: the second must change
// nothing, unless the first kept a take in doubt that landed meanwhile), and asks the road's ledger whether the reward
// was granted exactly once or not spent on the server.
//
//   rewardkill --playerctl build/release/tools/playerctl/playerctl --runs 100          (random kills)
//   rewardkill --playerctl ... --kills 100 --road lucky-draw                           (until 100 real kills)
//   rewardkill --playerctl ... --points --road mail-take-all                            (each named point)
//
// Random kills land uniformly in 0..1.2 times the road's clean time from its marker line to the exit. The
// development server runs inside this program on a loopback port. Exit codes: 0 every run held, 1 a run
// lost or doubled a reward (or a tool failed), 2 bad command line.

#include "DevServer.h"
#include "KillRun.h"
#include "Roads.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/device/Settings.h"
#include "platform/program/ProgramOptions.h"
#include "platform/program/ProgressLines.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace orvel::tools::rewardkill {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::vector<Road>& Table() {
    static std::vector<Road> roads;
    return roads;
}

constexpr const char* UsageText = R"(usage: rewardkill --playerctl PATH [options]
  --playerctl PATH   the playerctl program
  --assets DIR       its built asset folder (default: playerctl's own default)
  --road NAME        a road to run (repeatable; default every road)
  --part K/N         of the chosen roads only the K-th, the (K+N)-th and on: N such runs side by side
                     share the roads out
  --runs N           random kill runs per road (default 100; a run may end before its kill)
  --kills N          runs per road until N of them were killed (at most 20 N runs); in place of --runs
  --points           kill once at each of the road's named points instead
  --fault PATH=KIND  the development server spoils every request on PATH during each random run's take
                     (KIND: 500, slow:MS, late:MS, garbage, drop, half, doubled, repeat;
                     repeatable), e.g. a late request or reply, a cut one, the same reply twice
                     or a reply whose lists repeat an entry
  --no-kill          the random runs' takes are not killed (with --fault: what the fault alone does)
  --seed N           the random seed (default: from the clock; printed)
  --keep DIR         work in DIR and keep it (default: a temporary folder, removed)
  --list             print the roads and exit
  --help             show this text
  --version          show the program's version
On a terminal each run's outcome is a line on stderr as it ends.
)";

struct CommandLine : killrun::KillToolOptions {
    std::vector<std::string> roads;
    // --part K/N as {K - 1, N}.
    size_t partIndex = 0;
    size_t partCount = 1;
    int kills = 0;
    std::vector<std::pair<std::string, test::GameServerFake::Fault>> faults;
    bool noKill = false;
    bool points = false;
    bool list = false;
};

// nullopt when the program ends here, with `exitCode` (--help, --version, a bad command line).
std::optional<CommandLine> Parse(int argc, char** argv, int& exitCode) {
    CommandLine line;
    platform::program::ProgramOptions options("rewardkill", UsageText);
    line.AddTo(options);
    options.List("--road", line.roads);
    options.Value("--part", [&line](const std::string& value) {
        unsigned part = 0;
        unsigned count = 0;
        char rest = 0;
        if (std::sscanf(value.c_str(), "%u/%u%c", &part, &count, &rest) != 2 || part < 1 || part > count) {
            return "--part needs K/N with 1 <= K <= N, not '" + value + "'";
        }
        line.partIndex = part - 1;
        line.partCount = count;
        return std::string();
    });
    options.Number("--kills", line.kills, 1, INT32_MAX, "a count of kills (1 or more)");
    options.Value("--fault", [&line](const std::string& value) {
        auto fault = test::GameServerFake::ParsePathFault(value);
        if (!fault) {
            return "--fault needs PATH=500|slow:MS|late:MS|garbage|drop|half|doubled|repeat, not '" + value + "'";
        }
        line.faults.push_back(std::move(*fault));
        return std::string();
    });
    options.Flag("--points", line.points);
    options.Flag("--no-kill", line.noKill);
    options.Flag("--list", line.list);
    if (const std::optional<int> exit = options.Parse(argc, argv)) {
        exitCode = *exit;
        return std::nullopt;
    }
    if (line.noKill && line.kills > 0) {
        exitCode = options.Refuse("--kills counts kills: it does not go with --no-kill");
        return std::nullopt;
    }
    if (!line.list && line.playerctl.empty()) {
        exitCode = options.Refuse("--playerctl PATH is required (see --help)");
        return std::nullopt;
    }
    return line;
}

using killrun::ReadJsonFile;

// The development world of every run: two players whose cards the lightning rush's rivals wear (the first's
// share code activated by a new account, the first activating every code confirmed); a contest record
// starts with a vote reward's worth of votes. The weekly and the ranked battle run (their reward day comes
// ten days after the start); three battle players rank above a new account in the weekly battle, none in
// the ranked one.
constexpr const char* kWorldSeed = R"({"world": {"contest_start_votes": 20, "share_friends": 1,
    "activities": [{"AID": 13, "Version": 3, "ActivityData": "{\"GroupID\": 1}"},
                   {"AID": 27, "Version": 5, "ActivityData": "{\"Scores\": 3}"}],
    "robots": [
    {"user_id": "RB000001", "name": "Lina", "look": [3001, 3011, 3021]},
    {"user_id": "RB000002", "name": "Noor", "look": [3002, 3012, 3031]}],
    "pve_robots": [
    {"user_id": "RB000101", "name": "Mira", "look": [3021, 3022, 3023], "scores": {"13": 46}},
    {"user_id": "RB000102", "name": "Sofia", "look": [3031, 3032], "scores": {"13": 41}},
    {"user_id": "RB000103", "name": "Hana", "look": [3001, 3002, 3003], "scores": {"13": 37}}]}})";

class Runner {
public:
    // `serverView`: what the development server holds of a player, added to each state as "server".
    Runner(const CommandLine& line, fs::path work, std::string host, std::function<Json(const std::string&)> serverView)
        : m_line(line), m_serverView(std::move(serverView)), m_work(std::move(work)) {
        m_settings = m_work / "settings.json";
        std::ofstream out(m_settings);
        out << Json{{"game_host", host}}.dump() << "\n";
    }

    killrun::KillRun Run(const fs::path& data, const std::vector<std::string>& command, const fs::path& out,
                         const std::string& marker = {}, std::optional<double> killAfterMs = std::nullopt,
                         const std::string& killAt = {}) const {
        std::vector<std::string> argv = {m_line.playerctl, "--data-dir", data.string(), "--settings",
                                         m_settings.string()};
        if (!m_line.assets.empty()) {
            argv.insert(argv.end(), {"--assets", m_line.assets});
        }
        argv.insert(argv.end(), command.begin(), command.end());
        killrun::KillRunArgs args{.argv = std::move(argv), .out = out, .marker = marker,
                                  .killAfterMarkMs = killAfterMs};
        args.env = m_env;
        if (!killAt.empty()) {
            args.env.emplace_back("ORVEL_KILL_AT", killAt);
        }
        return killrun::RunKillable(args);
    }

    // A fresh folder prepared; the prepared state, or nothing when a set-up command failed.
    std::optional<Json> Prepare(const Road& road, const fs::path& data) const {
        fs::remove_all(data);
        const fs::path out = m_work / "prepared.json";
        for (const std::vector<std::string>& command : road.prepare) {
            if (Run(data, command, out).status != 0) {
                return std::nullopt;
            }
        }
        return WithServer(ReadJsonFile(out));
    }

    // The settle, twice; the ledger of the first, or a fault. A take the first kept journalled in doubt may
    // land between the two (a request held up on its way): the second then grants it, is the ledger's, and
    // a third must change nothing.
    Ledger Settle(const Road& road, const fs::path& data, const Json& prepared) const {
        const auto settle = [&](const char* name) -> std::optional<Json> {
            const fs::path out = m_work / name;
            if (Run(data, road.settle, out).status != 0) {
                return std::nullopt;
            }
            return WithServer(ReadJsonFile(out));
        };
        const auto same = [](const Json& a, const Json& b) {
            return a.value("diamonds", 0) == b.value("diamonds", 0) &&
                   a.value("items", Json::object()) == b.value("items", Json::object());
        };
        std::optional<Json> settled = settle("settled.json");
        std::optional<Json> again = settled ? settle("settled-again.json") : std::nullopt;
        if (!settled || !again) {
            return {.fault = "the settle after the restart failed, or printed no state"};
        }
        bool landed = false;
        if (!same(*settled, *again)) {
            if (settled->value("pending_takes", 0) == 0) {
                return {.fault = "a second settle granted again"};
            }
            settled = std::move(again);
            again = settle("settled-third.json");
            if (!again || !same(*settled, *again)) {
                return {.fault = "a third settle granted again (after a take in doubt landed)"};
            }
            landed = true;
        }
        Ledger ledger = road.check(prepared, *settled);
        if (landed && ledger.fault.empty() && ledger.note.empty()) {
            ledger.note = "in doubt, landed before the second settle";
        }
        // A take a stop left out may still reach the server: kept until a list shows it spent or gone, so
        // only one the server spent must be settled.
        if (again->value("pending_takes", 0) != 0 && ledger.fault.empty()) {
            if (ledger.spent) {
                return {.fault = "a journalled take the server spent is left after the settle", .spent = true};
            }
            ledger.note = ledger.note.empty() ? "kept in doubt, not spent" : ledger.note;
        }
        return ledger;
    }

    // The take of a random run, under the command line's faults.
    killrun::KillRun Take(const Road& road, const fs::path& data, std::optional<double> killAfterMs) const {
        if (m_faults) {
            m_faults(true);
        }
        const killrun::KillRun run = Run(data, road.take, m_work / "take.json", road.marker, killAfterMs);
        if (m_faults) {
            m_faults(false);
        }
        return run;
    }
    void SetFaults(std::function<void(bool on)> faults) { m_faults = std::move(faults); }

    const fs::path& Work() const { return m_work; }
    // The road whose commands run next (its variables and its clock, the server's with it).
    void For(const Road& road) {
        m_env = road.env ? road.env() : decltype(m_env){};
        if (road.clockShift != 0) {
            const int64_t ahead = platform::RunClockOffsetSeconds() + road.clockShift;
            m_env.emplace_back("ORVEL_CLOCK", (ahead < 0 ? "" : "+") + std::to_string(ahead));
        }
        if (m_shiftServer) {
            m_shiftServer(road.clockShift);
        }
    }
    void SetServerShift(std::function<void(int64_t shift)> shift) { m_shiftServer = std::move(shift); }

private:
    std::optional<Json> WithServer(std::optional<Json> state) const {
        if (state && m_serverView) {
            (*state)["server"] = m_serverView(state->value("user_id", std::string()));
        }
        return state;
    }

    const CommandLine& m_line;
    std::function<Json(const std::string&)> m_serverView;
    std::function<void(bool on)> m_faults;
    std::function<void(int64_t shift)> m_shiftServer;
    std::vector<std::pair<std::string, std::string>> m_env;
    fs::path m_work;
    fs::path m_settings;
};

// Kills at each named point in turn; false when one did not stop there or did not settle.
bool RunPoints(const Runner& runner, const Road& road) {
    bool held = true;
    const fs::path data = runner.Work() / "data";
    for (const std::string& point : road.killPoints) {
        const auto prepared = runner.Prepare(road, data);
        if (!prepared) {
            std::fprintf(stderr, "%s at %s: the set-up failed\n", road.name.c_str(), point.c_str());
            held = false;
            continue;
        }
        const killrun::KillRun run = runner.Run(data, road.take, runner.Work() / "take.json", {}, {}, point);
        if (run.status != 128 + SIGKILL) {
            std::fprintf(stderr, "%s at %s: not killed there (exit %d)\n", road.name.c_str(), point.c_str(),
                         run.status);
            held = false;
            continue;
        }
        const Ledger ledger = runner.Settle(road, data, *prepared);
        std::printf("  %-16s killed at %-40s %s\n", road.name.c_str(), point.c_str(),
                    !ledger.fault.empty() ? ledger.fault.c_str() : ledger.spent ? "spent, granted once" : "not spent");
        held = held && ledger.fault.empty();
    }
    return held;
}

// Random kills, `runs` of them or (with `kills`) until that many runs were killed; false when one lost or
// doubled a reward.
bool RunRandom(const Runner& runner, const Road& road, int runs, int kills, bool faulted, bool noKill,
               std::mt19937& random) {
    const fs::path data = runner.Work() / "data";
    // A clean run: the ledger must hold and show the take spent, and it times the road.
    const auto prepared = runner.Prepare(road, data);
    // Under faults the take may fail: its ledger must still hold.
    const killrun::KillRun clean = prepared ? runner.Take(road, data, std::nullopt) : killrun::KillRun{};
    const Ledger cleanLedger = prepared && (clean.status == 0 || faulted) ? runner.Settle(road, data, *prepared)
                                                                          : Ledger{.fault = "the clean run failed"};
    if (!cleanLedger.fault.empty() || (!cleanLedger.spent && !faulted) || !clean.marked) {
        std::fprintf(stderr, "%s: the clean run did not take anything (%s)\n", road.name.c_str(),
                     cleanLedger.fault.empty() ? (clean.marked ? "nothing spent" : "no marker line")
                                               : cleanLedger.fault.c_str());
        return false;
    }
    const double window = clean.markToExitMs * 1.2;
    std::uniform_real_distribution<double> delay(0.0, window);
    int killed = 0, spent = 0, faults = 0, setups = 0;
    std::map<std::string, int> notes;
    const platform::program::ProgressLines progress(stderr);
    // A run can end before its kill lands (its delay past the road's end): --kills counts the real ones.
    const int limit = kills > 0 ? 20 * kills : runs;
    const std::string of = kills > 0 ? std::to_string(kills) + " kills" : std::to_string(runs);
    int i = 0;
    for (; i < limit && (kills == 0 || killed < kills); ++i) {
        const auto before = runner.Prepare(road, data);
        if (!before) {
            ++setups;
            progress.Line(road.name + " run " + std::to_string(i + 1) + "/" + of + ": the set-up failed");
            continue;
        }
        const double after = delay(random);
        const killrun::KillRun run = runner.Take(road, data, noKill ? std::nullopt : std::optional(after));
        killed += run.status == 128 + SIGKILL ? 1 : 0;
        const Ledger ledger = runner.Settle(road, data, *before);
        spent += ledger.spent ? 1 : 0;
        if (!ledger.note.empty()) {
            ++notes[ledger.note];
        }
        if (!ledger.fault.empty()) {
            ++faults;
            std::fprintf(stderr, "%s run %d (exit %d): %s\n", road.name.c_str(), i + 1, run.status,
                         ledger.fault.c_str());
        }
        progress.Line(road.name + " run " + std::to_string(i + 1) + "/" + of + ": " +
                      (run.status == 128 + SIGKILL ? "killed, " : "exited, ") +
                      (!ledger.fault.empty() ? "FAULT"
                       : ledger.spent        ? "spent, granted once"
                                             : "not spent"));
    }
    std::printf("  %-16s runs %d, killed %d in 0..%.1f ms after the marker; spent on the server %d; "
                "lost or doubled %d; set-ups failed %d\n",
                road.name.c_str(), i, killed, window, spent, faults, setups);
    for (const auto& [note, count] : notes) {
        std::printf("  %-16s %s: %d runs\n", road.name.c_str(), note.c_str(), count);
    }
    if (kills > 0 && killed < kills) {
        std::fprintf(stderr, "%s: %d kills in %d runs, not %d\n", road.name.c_str(), killed, i, kills);
        return false;
    }
    return faults == 0 && setups == 0;
}

int Main(const CommandLine& line) {
    if (line.list) {
        for (const Road& road : Table()) {
            std::printf("%-16s %s (%zu named points)\n", road.name.c_str(), road.about.c_str(), road.killPoints.size());
        }
        return 0;
    }
    std::vector<const Road*> chosen;
    for (const Road& road : Table()) {
        if (line.roads.empty() || std::find(line.roads.begin(), line.roads.end(), road.name) != line.roads.end()) {
            chosen.push_back(&road);
        }
    }
    if (chosen.size() < std::max<size_t>(line.roads.size(), 1)) {
        std::fprintf(stderr, "rewardkill: an unknown road (see --list)\n");
        return 2;
    }
    std::vector<const Road*> part;
    for (size_t i = line.partIndex; i < chosen.size(); i += line.partCount) {
        part.push_back(chosen[i]);
    }
    chosen = std::move(part);
    const unsigned seed = line.seed.value_or(static_cast<unsigned>(Clock::now().time_since_epoch().count()));
    std::mt19937 random(seed);
    // The process id too: two runs of one seed (sweeps side by side) must not share a folder.
    const fs::path work = line.keep ? *line.keep
                                    : fs::temp_directory_path() /
                                          ("rewardkill-" + std::to_string(seed) + "-" + std::to_string(getpid()));
    fs::create_directories(work);

    std::string error;
    std::optional<devserver::DevSeed> devSeed = devserver::DevSeed::Parse(kWorldSeed, error);
    test::GameServerFake server({.accountKey = platform::device::Settings().aesKey, .record = false});
    devserver::DevServer dev(server, std::move(*devSeed));
    if (!server.Start()) {
        std::fprintf(stderr, "rewardkill: the development server did not start\n");
        return 1;
    }
    Runner runner(line, work, server.Host(), [&dev](const std::string& userId) {
        const devserver::LotteryTally tally = dev.Lottery(userId);
        Json prizes = Json::object();
        for (const auto& [id, num] : tally.prizes) {
            prizes[std::to_string(id)] = num;
        }
        return Json{{"lottery", {{"draws", tally.draws}, {"repeats", tally.repeats}, {"prizes", std::move(prizes)}}}};
    });
    runner.SetServerShift([&dev](int64_t shift) { dev.SetClockShift(shift); });
    if (!line.faults.empty()) {
        runner.SetFaults([&server, &line](bool on) {
            for (const auto& [path, fault] : line.faults) {
                server.SetFault(path, on ? std::optional(fault) : std::nullopt);
            }
        });
    }
    std::printf("rewardkill: seed %u\n", seed);
    bool held = true;
    for (const Road* road : chosen) {
        runner.For(*road);
        held = (line.points
                    ? RunPoints(runner, *road)
                    : RunRandom(runner, *road, line.runs, line.kills, !line.faults.empty(), line.noKill, random)) &&
               held;
    }
    // A request a late fault holds may still be answered: it ends before the world it reads goes.
    server.Stop();
    if (!line.keep) {
        std::error_code ec;
        fs::remove_all(work, ec);
    }
    return held ? 0 : 1;
}

} // namespace

void AddRoad(Road road) {
    Table().push_back(std::move(road));
}

const std::vector<Road>& Roads() {
    return Table();
}

int64_t Held(const Json& state, int32_t id) {
    if (id == 11) {
        return state.value("diamonds", int64_t{0});
    }
    if (id == 12) {
        return state.value("stars", int64_t{0});
    }
    const Json items = state.value("items", Json::object());
    return items.value(std::to_string(id), int64_t{0});
}

std::map<int32_t, int64_t> Changes(const Json& before, const Json& after) {
    std::set<int32_t> ids = {11, 12};
    for (const Json* state : {&before, &after}) {
        const Json items = state->value("items", Json::object());
        for (const auto& [id, num] : items.items()) {
            ids.insert(std::stoi(id));
        }
    }
    std::map<int32_t, int64_t> changes;
    for (const int32_t id : ids) {
        if (const int64_t change = Held(after, id) - Held(before, id); change != 0) {
            changes[id] = change;
        }
    }
    return changes;
}

std::string ChangesText(const std::map<int32_t, int64_t>& changes) {
    std::string text;
    for (const auto& [id, change] : changes) {
        text += (text.empty() ? "" : ", ") + std::to_string(id) + (change > 0 ? " +" : " ") + std::to_string(change);
    }
    return text.empty() ? "nothing" : text;
}

namespace {

// The counts of an item table of JSON ({"id": count}).
std::map<int32_t, int64_t> CountsOf(const Json& table) {
    std::map<int32_t, int64_t> counts;
    for (const auto& [id, num] : table.items()) {
        counts[std::stoi(id)] += num.get<int64_t>();
    }
    return counts;
}

} // namespace

Ledger LocalClaim(const Json& prepared, const Json& settled, bool claimed, const Json& owed, std::string_view what) {
    const std::map<int32_t, int64_t> changes = Changes(prepared, settled);
    const std::map<int32_t, int64_t> contents = claimed ? CountsOf(owed) : std::map<int32_t, int64_t>{};
    if (changes != contents) {
        return {.fault = std::string(what) + (claimed ? " is marked" : " is not marked") + "; the save gained " +
                         ChangesText(changes) + " for " + ChangesText(contents),
                .spent = claimed};
    }
    return {.fault = "", .spent = claimed};
}

std::function<Ledger(const Json&, const Json&)> MarkedTakeLedger(std::string key, std::string flag, std::string what) {
    return [key, flag, what](const Json& prepared, const Json& settled) -> Ledger {
        const Json before = prepared.value(key, Json::object());
        if (before.value(flag, true) || before.value("reward", Json::object()).empty()) {
            return {.fault = "nothing untaken with a reward before the take"};
        }
        return LocalClaim(prepared, settled, settled.value(key, Json::object()).value(flag, false),
                          before.value("reward", Json::object()), what);
    };
}

} // namespace orvel::tools::rewardkill

int main(int argc, char** argv) {
    int exitCode = 0;
    const auto line = orvel::tools::rewardkill::Parse(argc, argv, exitCode);
    if (!line) {
        return exitCode;
    }
    orvel::platform::log::SetLevel(orvel::platform::log::Level::Warning);
    return orvel::tools::rewardkill::Main(*line);
}
