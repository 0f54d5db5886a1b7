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

// Reads "--name value" options (and the value-less `flags`, given an empty value) into `take`, which returns
// false for an unknown name and may throw std::exception for a bad number. False, with a line on stderr
// naming `tool`, for a bad command line.
bool ParseOptions(int argc, char** argv, const char* tool, const std::vector<std::string>& flags,
                  const std::function<bool(const std::string& name, const std::string& value)>& take);

// The options both kill tools read: the playerctl program, its assets, the runs, the seed, the kept folder.
struct KillToolOptions {
    std::string playerctl;
    std::string assets;
    int runs = 100;
    std::optional<unsigned> seed;
    std::optional<std::filesystem::path> keep;
    // Takes one of these options; false for another name (std::exception for a bad number).
    bool Take(const std::string& name, const std::string& value);
};

// A JSON file, or nothing when it is missing or does not parse.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file);

} // namespace orvel::tools::killrun
