#pragma once
// The orvel program's command line: the options of `orvel --help` (UsageText), read once by main.
//
//   int exitCode = 0;
//   const std::optional<CommandLine> commandLine = ParseCommandLine(argc, argv, exitCode);  // nullopt: exit
//   if (commandLine->WithLogin()) ...                                                      // the login screen opens
//
// Read as every program reads its options (platform/program/ProgramOptions.h): "--name value" and
// "--name=value" alike, a repeated option keeps its last value, --help and --version end the program with 0,
// a bad option prints its reason on stderr and ends it with 2.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace orvel::app {

extern const char* const UsageText;

struct CommandLine {
    bool headless = false;
    std::optional<int64_t> frames;
    std::string assetsDir;
    std::string dataDir;
    std::string settingsFile;
    std::string screenshotDir;
    std::string scriptFile;
    std::string openPanel;
    std::string frameTimesFile;
    std::optional<int> level;
    std::optional<int> board;
    std::optional<int> room;
    std::optional<std::string> makeup;
    bool swapHints = false;
    bool demo = false;

    // Whether the login screen opens: none of the development entries (--level, --board, --demo, --room,
    // --makeup) replaces it. The road needs to know whether a login screen is there to return to.
    bool WithLogin() const { return !level && !board && !demo && !room && !makeup; }
};

// nullopt when the program ends here, with `exitCode`: after --help or --version (0), or a bad command line
// (2, its reason printed).
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, int& exitCode);

// --assets, else the "assets" folder beside the program (where the build puts it).
std::filesystem::path AssetFolder(const CommandLine& commandLine);

// Whether an X11 or Wayland display is named in the environment.
bool HasDisplay();

} // namespace orvel::app
