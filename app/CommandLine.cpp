/*
 * Turns argv into a CommandLine in a single pass. ParseCommandLine wraps each argument in an
 * Option, and ReadOption matches its name and hands it to a reader that stores the value in the
 * result. The Option shares the loop's index, so taking a value from the next argument also moves
 * the loop past it. The first failure prints its reason to stderr and ends the parse without a
 * result. HasDisplay and AssetFolder work apart from the parse, from the environment and the
 * program's own location.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace orvel::app {

// Nothing is parsed from this text: a new option needs a branch in ReadOption or an entry in
// TextTarget as well as its line here. The extern declaration in the header gives this const
// pointer external linkage.
const char* const UsageText = R"(usage: orvel [options]
  --headless          no window (the default when no display is available)
  --frames N          run N fixed-step frames (1/60 s each) as fast as possible, then exit
  --assets DIR        the built asset folder
  --data-dir DIR      the persistent data folder (saves, preferences, logs)
  --settings FILE     the settings file (server hosts, SDK ids, keys)
  --screenshot DIR    write a screenshot to DIR every 60 frames, and last.png of the last frame
  --script FILE       play taps from FILE: lines "frame x y" (frames from 1; window pixels from the top left)
                      and drags "frame drag x1 y1 x2 y2 [frames]" (10 frames unless given); "+N" counts
                      from the frame a line is read in; a named pipe is read as it is written
  --open NAME         open the panel NAME (its asset UI/NAME) through the panel manager after start-up
  --frame-times FILE  write the main thread's CPU time of each frame (microseconds, a line each) to FILE
  --level N           jump to main level N and open its start panel (a debug entry)
  --board N           open main level N on a bare board host
  --room ID           show room ID full-screen with its visitors (drag to pan, pinch to zoom; a debug entry)
  --makeup LOOK       show a character in the look LOOK (item ids joined by ",", or "default"; a debug entry)
  --swap-hints        log where the next swap can go on the level screen after each move (for tests)
  --demo              show the start-up test panel and its panel demo instead of the login screen
  --help              show this text
)";

namespace {

// One option of the command line: its name, its "=value" part if any, and the arguments after it.
class Option {
public:
    // Splits at the first "=" only, so "--assets=a=b" gives the name "--assets" and the value
    // "a=b". An argument without the leading "--" stays whole. The views point into argv, which
    // must outlive the option.
    Option(int& index, int argc, char** argv) : m_index(index), m_argc(argc), m_argv(argv), m_name(argv[index]) {
        if (const size_t equals = m_name.find('='); m_name.starts_with("--") && equals != std::string_view::npos) {
            m_inlineValue = m_name.substr(equals + 1);
            m_name = m_name.substr(0, equals);
        }
    }

    std::string_view Name() const { return m_name; }
    // The argument as typed, including any "=value" part. It reads through the shared index, so
    // after TakeValue has consumed the next argument it would return that one instead.
    const char* Text() const { return m_argv[m_index]; }

    // The option's value: after "=", else the next argument (which it then consumes).
    std::optional<std::string> TakeValue() {
        // "--assets=" counts as a value too: the optional holds an empty string, and the next
        // argument is left alone.
        if (m_inlineValue) {
            return std::string(*m_inlineValue);
        }
        if (m_index + 1 >= m_argc) {
            std::fprintf(stderr, "orvel: option %.*s needs a value\n", static_cast<int>(m_name.size()), m_name.data());
            return std::nullopt;
        }
        // Advances the caller's loop counter, so the value is not parsed as an option next.
        // Whatever follows is taken, even with a leading dash: "--frames -5" reaches the range
        // check as -5.
        return std::string(m_argv[++m_index]);
    }

    // Sets a flag; false when the option was given a value.
    bool SetFlag(bool& flag) const {
        // Even an empty value is refused, as in "--headless=".
        if (m_inlineValue) {
            std::fprintf(stderr, "orvel: option %.*s takes no value\n", static_cast<int>(m_name.size()), m_name.data());
            return false;
        }
        flag = true;
        return true;
    }

private:
    int& m_index;
    int m_argc;
    char** m_argv;
    std::string_view m_name;
    std::optional<std::string_view> m_inlineValue;
};

// The whole of `text` as a number, or nullopt.
template <class T> std::optional<T> WholeNumber(const std::string& text) {
    T number{};
    // from_chars accepts neither leading spaces nor a plus sign, and reports a number too large
    // for T as an error. It stops at the first character that does not fit, so the end check is
    // what rejects "12x", which would otherwise read as 12.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

bool ReadFrames(Option& option, CommandLine& result) {
    const auto value = option.TakeValue();
    if (!value) {
        return false;
    }
    const std::optional<int64_t> frames = WholeNumber<int64_t>(*value);
    // Zero is a valid frame count, unlike the ids and levels below, which start at 1.
    if (!frames || *frames < 0) {
        std::fprintf(stderr, "orvel: --frames needs a whole number of frames (0 or more), not '%s'\n", value->c_str());
        return false;
    }
    result.frames = frames;
    return true;
}

bool ReadRoom(Option& option, CommandLine& result) {
    const auto value = option.TakeValue();
    // A missing value and a malformed one both end as nullopt here, so a single check covers them
    // and the range.
    const std::optional<int> room = value ? WholeNumber<int>(*value) : std::nullopt;
    if (!room || *room < 1) {
        std::fprintf(stderr, "orvel: --room needs a room id (1 or more)\n");
        return false;
    }
    result.room = room;
    return true;
}

// Serves both --level and --board: the checks are the same, and the option's name picks the
// message and the field that is set.
bool ReadLevel(Option& option, CommandLine& result) {
    const auto value = option.TakeValue();
    if (!value) {
        return false;
    }
    const std::optional<int> level = WholeNumber<int>(*value);
    if (!level || *level < 1) {
        std::fprintf(stderr, "orvel: %.*s needs a level number (1 or more), not '%s'\n",
                     static_cast<int>(option.Name().size()), option.Name().data(), value->c_str());
        return false;
    }
    (option.Name() == "--board" ? result.board : result.level) = level;
    return true;
}

// The options whose value is kept as it is given; null for any other name.
std::string* TextTarget(std::string_view name, CommandLine& result) {
    // The pointer leads into `result`, so it is valid only as long as that object stays in place.
    return name == "--assets"       ? &result.assetsDir
           : name == "--data-dir"   ? &result.dataDir
           : name == "--settings"   ? &result.settingsFile
           : name == "--screenshot" ? &result.screenshotDir
           : name == "--script"     ? &result.scriptFile
           : name == "--open"       ? &result.openPanel
           : name == "--frame-times" ? &result.frameTimesFile
                                    : nullptr;
}

// A false return means that the reason has already been printed, so the caller adds no message of
// its own.
bool ReadOption(Option& option, CommandLine& result) {
    const std::string_view name = option.Name();
    if (name == "--headless") {
        return option.SetFlag(result.headless);
    }
    if (name == "--demo") {
        return option.SetFlag(result.demo);
    }
    if (name == "--swap-hints") {
        return option.SetFlag(result.swapHints);
    }
    if (name == "--help" || name == "-h") {
        return option.SetFlag(result.help);
    }
    if (name == "--frames") {
        return ReadFrames(option, result);
    }
    if (name == "--room") {
        return ReadRoom(option, result);
    }
    if (name == "--level" || name == "--board") {
        return ReadLevel(option, result);
    }
    // Kept out of TextTarget because the field is an optional: "--makeup=" stores an empty look
    // that still counts as given, and WithLogin then returns false.
    if (name == "--makeup") {
        auto value = option.TakeValue();
        if (value) {
            result.makeup = std::move(*value);
        }
        return value.has_value();
    }
    // A field is written only once a value has been read, so a missing value leaves it unchanged.
    if (std::string* target = TextTarget(name, result)) {
        auto value = option.TakeValue();
        if (value) {
            *target = std::move(*value);
        }
        return value.has_value();
    }
    std::fprintf(stderr, "orvel: unknown option '%s' (see --help)\n", option.Text());
    return false;
}

} // namespace

std::optional<CommandLine> ParseCommandLine(int argc, char** argv) {
    CommandLine result;
    // Starts at 1 because argv[0] is the program's name. The index may also advance inside
    // ReadOption.
    for (int i = 1; i < argc; ++i) {
        Option option(i, argc, argv);
        if (!ReadOption(option, result)) {
            return std::nullopt;
        }
    }
    return result;
}

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

std::filesystem::path AssetFolder(const CommandLine& commandLine) {
    if (!commandLine.assetsDir.empty()) {
        return commandLine.assetsDir;
    }
    std::error_code ec;
    // On Linux this link names the running executable, so /opt/game/orvel gives /opt/game/assets
    // whatever the working directory is. The error_code overload reports a failure without
    // throwing, and the fallback is then relative to the working directory.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path("assets") : self.parent_path() / "assets";
}

} // namespace orvel::app
