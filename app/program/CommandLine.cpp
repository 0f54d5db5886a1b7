/*
 * Turns argv into a CommandLine by binding option names to its fields and letting ProgramOptions
 * do the reading. Options left out keep the fields' defaults, so an absent number is an empty
 * optional and not 0. AssetFolder and HasDisplay answer two more start-up questions, from the
 * program's own path and from the environment.
 */
#include "app/program/CommandLine.h"

#include "platform/program/ProgramOptions.h"

#include <climits>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace orvel::app {

// Separate from the bindings in ParseCommandLine, so a new option has to be added in both places.
// Line breaks and column spacing are part of the text.
const char* const UsageText = R"(usage: orvel [options]
  --headless          no window (the default when no display is available)
  --frames N          run N fixed-step frames (1/60 s each) as fast as possible, then exit
  --assets DIR        the built asset folder
  --data-dir DIR      the persistent data folder (saves, preferences, logs)
  --settings FILE     the settings file (server hosts, SDK ids, keys)
  --screenshot DIR    write a screenshot to DIR every 60 frames, and last.png of the last frame
  --script FILE       play taps from FILE: lines "frame x y" (frames from 1; window pixels from the top left),
                      taps on a shown object "frame tap NAME" (its centre; the first shown object with
                      that name or path end) and drags "frame drag x1 y1 x2 y2 [frames]" (10 frames unless
                      given); "+N" counts from the frame a line is read in; a named pipe is read as it is
                      written
  --open NAME         open the panel NAME (its asset UI/NAME) through the panel manager after start-up
  --frame-times FILE  write the main thread's CPU time of each frame (microseconds, a line each) to FILE
  --level N           jump to main level N and open its start panel (a debug entry)
  --board N           open main level N on a bare board host
  --room ID           show room ID full-screen with its visitors (drag to pan, pinch to zoom; a debug entry)
  --makeup LOOK       show a character in the look LOOK (item ids joined by ",", or "default"; a debug entry)
  --swap-hints        log where the next swap can go on the level screen after each move (for tests)
  --demo              show the start-up test panel and its panel demo instead of the login screen
  --help              show this text
  --version           show the program's version
)";

// Writes exitCode only when it returns nullopt; otherwise the caller's value stays.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, int& exitCode) {
    CommandLine result;
    platform::program::ProgramOptions options("orvel", UsageText);
    options.Flag("--headless", result.headless);
    options.Flag("--demo", result.demo);
    options.Flag("--swap-hints", result.swapHints);
    // 0 is accepted and differs from leaving the option out: ProgramPlatform picks fixed steps by
    // whether a count is present, not by its size.
    options.Number("--frames", result.frames, 0, std::numeric_limits<int64_t>::max(),
                   "a whole number of frames (0 or more)");
    options.Text("--assets", result.assetsDir);
    options.Text("--data-dir", result.dataDir);
    options.Text("--settings", result.settingsFile);
    options.Text("--screenshot", result.screenshotDir);
    options.Text("--script", result.scriptFile);
    options.Text("--open", result.openPanel);
    options.Text("--frame-times", result.frameTimesFile);
    options.Text("--makeup", result.makeup);
    // Makes the reader for one numeric option. The target is held by reference, a field of result
    // that outlives Parse; the message is moved into the reader, since the parameter ends with
    // this call.
    const auto positive = [](std::optional<int>& target, std::string what) {
        return [&target, what = std::move(what)](const std::string& value) {
            // The upper bound keeps the cast to int exact.
            const std::optional<int64_t> number = platform::program::WholeNumber(value, 1, INT32_MAX);
            target = number ? std::optional<int>(static_cast<int>(*number)) : std::nullopt;
            // An empty string means accepted, other text is the reason for refusal: "--level 0"
            // gives "--level needs a level number (1 or more), not '0'".
            return number ? std::string() : what + ", not '" + value + "'";
        };
    };
    options.Value("--level", positive(result.level, "--level needs a level number (1 or more)"));
    options.Value("--board", positive(result.board, "--board needs a level number (1 or more)"));
    options.Value("--room", positive(result.room, "--room needs a room id (1 or more)"));
    if (const std::optional<int> exit = options.Parse(argc, argv)) {
        exitCode = *exit;
        return std::nullopt;
    }
    return result;
}

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display. Only the names are checked; no
    // connection is tried.
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

std::filesystem::path AssetFolder(const CommandLine& commandLine) {
    if (!commandLine.assetsDir.empty()) {
        return commandLine.assetsDir;
    }
    std::error_code ec;
    // The link leads to the real executable, so a start through a symlink elsewhere still finds
    // the folder: /opt/game/orvel gives /opt/game/assets. With the error code a failed read does
    // not throw, and "assets" in the working directory is used.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path("assets") : self.parent_path() / "assets";
}

} // namespace orvel::app
