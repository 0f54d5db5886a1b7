#pragma once
// The orvel program's command line: the options of `orvel --help` (UsageText), read once by main.
//
//   const std::optional<CommandLine> commandLine = ParseCommandLine(argc, argv);   // nullopt: exit 2
//   if (commandLine->WithLogin()) ...                                           // the login screen opens
//
// "--name value" and "--name=value" both work; a repeated option keeps its last value; a bad option prints
// its reason on stderr.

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
    bool help = false;

    // Whether the login screen opens: none of the development entries (--level, --board, --demo, --room,
    // --makeup) replaces it. The road needs to know whether a login screen is there to return to.
    bool WithLogin() const { return !level && !board && !demo && !room && !makeup; }
};

// Prints the reason and returns nullopt on a bad command line.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv);

// --assets, else the "assets" folder beside the program (where the build puts it).
std::filesystem::path AssetFolder(const CommandLine& commandLine);

// Whether an X11 or Wayland display is named in the environment.
bool HasDisplay();

} // namespace orvel::app
