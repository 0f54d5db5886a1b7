#pragma once
// One run of a command-line program that may be stopped dead: its stdout goes to a file, its stderr is read
// line by line, and it is killed (SIGKILL) a given time after the first line that holds a marker, or at
// once when it exits first. The kill tools drive `playerctl` through it.
//
//   const KillRun run = RunKillable({.argv = {"playerctl", "take-all-mail"}, .out = "out.json",
//                                    .marker = "[Mail] taking all", .killAfterMarkMs = 12.5});
//   run.status == 128 + SIGKILL;   // killed
//
// Blocking; one run at a time.

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvel::platform::program {
class ProgramOptions;
}

namespace orvel::tools::killrun {

struct KillRunArgs {
    std::vector<std::string> argv;
    std::filesystem::path out;
    // Extra environment entries ("ORVEL_KILL_AT", "...").
    std::vector<std::pair<std::string, std::string>> env = {};
    std::string marker = {};
    std::optional<double> killAfterMarkMs = std::nullopt;
    // Each line of stderr, as it comes.
    std::function<void(const std::string& line)> onLine = {};
};

struct KillRun {
    int status = -1; // exit status, or 128 + signal; -1: it did not start
    bool marked = false;
    double markToExitMs = 0.0;
};

KillRun RunKillable(const KillRunArgs& args);

// The options both kill tools read: the playerctl program, its assets, the runs, the seed, the kept folder.
struct KillToolOptions {
    std::string playerctl;
    std::string assets;
    int runs = 100;
    std::optional<unsigned> seed;
    std::optional<std::filesystem::path> keep;
    // Adds these options to a program's command line.
    void AddTo(platform::program::ProgramOptions& options);
};

// A JSON file, or nothing when it is missing or does not parse.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file);

} // namespace orvel::tools::killrun
