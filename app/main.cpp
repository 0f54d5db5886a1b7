// The orvel executable: reads the command line, starts the engine and runs frames.
//
//   orvel --headless --frames 600        runs 600 fixed-step frames as fast as possible, exits 0
//   orvel --headless                     runs in real time (60 fps) until SIGINT or SIGTERM
// Exit codes: 0 done, 1 start-up failed, 2 bad command line.

#include "platform/assets/AssetCatalog.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/prefs/Preferences.h"

#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::app {
namespace {

constexpr const char* UsageText = R"(usage: orvel [options]
  --headless          no window (the default when no display is available)
  --frames N          run N fixed-step frames (1/60 s each) as fast as possible, then exit
  --assets DIR        the built asset folder
  --data-dir DIR      the persistent data folder (saves, preferences, logs)
  --settings FILE     the settings file (server hosts, SDK ids, keys)
  --screenshot DIR    write screenshots of the software renderer to DIR
  --script FILE       play scripted taps from FILE
  --help              show this text
)";

struct CommandLine {
    bool headless = false;
    std::optional<int64_t> frames;
    std::string assetsDir;
    std::string dataDir;
    std::string settingsFile;
    std::string screenshotDir;
    std::string scriptFile;
    bool help = false;
};

// Prints the reason and returns nullopt on a bad command line. Accepts "--name value" and "--name=value";
// a repeated option keeps its last value.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv) {
    CommandLine result;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::optional<std::string_view> inlineValue;
        if (const size_t equals = arg.find('='); arg.starts_with("--") && equals != std::string_view::npos) {
            inlineValue = arg.substr(equals + 1);
            arg = arg.substr(0, equals);
        }
        const auto takeValue = [&]() -> std::optional<std::string> {
            if (inlineValue) {
                return std::string(*inlineValue);
            }
            if (i + 1 >= argc) {
                std::fprintf(stderr, "orvel: option %.*s needs a value\n", static_cast<int>(arg.size()), arg.data());
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        const auto flag = [&]() {
            if (inlineValue) {
                std::fprintf(stderr, "orvel: option %.*s takes no value\n", static_cast<int>(arg.size()), arg.data());
                return false;
            }
            return true;
        };

        if (arg == "--headless") {
            if (!flag()) {
                return std::nullopt;
            }
            result.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            if (!flag()) {
                return std::nullopt;
            }
            result.help = true;
        } else if (arg == "--frames") {
            const auto value = takeValue();
            if (!value) {
                return std::nullopt;
            }
            int64_t frames = -1;
            const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), frames);
            if (error != std::errc() || end != value->data() + value->size() || frames < 0) {
                std::fprintf(stderr, "orvel: --frames needs a whole number of frames (0 or more), not '%s'\n",
                             value->c_str());
                return std::nullopt;
            }
            result.frames = frames;
        } else if (arg == "--assets" || arg == "--data-dir" || arg == "--settings" || arg == "--screenshot" ||
                   arg == "--script") {
            auto value = takeValue();
            if (!value) {
                return std::nullopt;
            }
            std::string& target = arg == "--assets"       ? result.assetsDir
                                  : arg == "--data-dir"   ? result.dataDir
                                  : arg == "--settings"   ? result.settingsFile
                                  : arg == "--screenshot" ? result.screenshotDir
                                                          : result.scriptFile;
            target = std::move(*value);
        } else {
            std::fprintf(stderr, "orvel: unknown option '%s' (see --help)\n", argv[i]);
            return std::nullopt;
        }
    }
    return result;
}

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

// --assets, else the "assets" folder beside the program (where the build puts it).
std::filesystem::path AssetFolder(const CommandLine& commandLine) {
    if (!commandLine.assetsDir.empty()) {
        return commandLine.assetsDir;
    }
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path("assets") : self.parent_path() / "assets";
}

volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void OnStopSignal(int signal) {
    g_stopSignal = signal;
}

int Run(const CommandLine& commandLine) {
    if (!commandLine.headless) {
        platform::log::Info("{}", HasDisplay() ? "No window yet: running headless" : "No display: running headless");
    }

    platform::EngineOptions engineOptions;
    // A frame count asks for a deterministic run: fixed steps, as fast as the CPU allows. Otherwise frames
    // follow the real clock, paced to the target frame rate.
    engineOptions.mode =
        commandLine.frames ? platform::EngineOptions::Mode::FixedStep : platform::EngineOptions::Mode::RealTime;
    platform::Engine engine(engineOptions);
    engine.GetTime().SetTargetFrameRate(60);
    engine.AddFrameHook(platform::FramePhase::BeforeInput, [&engine] {
        if (g_stopSignal != 0) {
            engine.Quit();
        }
    });

    // Device services come first, before anything reads a file: the data folder (with the log file in it)
    // and the settings.
    platform::device::DeviceOptions deviceOptions;
    if (!commandLine.dataDir.empty()) {
        deviceOptions.dataDir = commandLine.dataDir;
    }
    if (!commandLine.settingsFile.empty()) {
        deviceOptions.settingsPath = commandLine.settingsFile;
    }
    platform::device::Device device(std::move(deviceOptions));
    platform::log::OpenFile((device.DataFolder() / "orvel.log").string());
    if (const auto level = device.GetSettings().logLevel) {
        platform::log::SetLevel(*level);
    }
    platform::prefs::Preferences preferences(device.DataFolder() / platform::prefs::kPreferencesFileName);
    platform::log::Info("orvel {} data folder {}", device.AppVersion(), device.DataFolder().string());

    // The HTTP client and the asset catalog are pumped once per frame, after the components' updates.
    platform::http::CurlHttpClient http;
    platform::assets::AssetCatalog catalog(
        {.assetFolder = AssetFolder(commandLine), .cacheFolder = device.DataFolder() / "content"});
    if (!catalog.Initialize()) {
        platform::log::Error("orvel: no asset catalog in {}", AssetFolder(commandLine).string());
        return 1;
    }
    engine.AddFrameHook(platform::FramePhase::AfterUpdate, [&] {
        http.Pump();
        catalog.Pump();
    });

    // Then, as they arrive: the window and renderer unless headless; screenshots to
    // commandLine.screenshotDir; scripted taps from commandLine.scriptFile; and the start scene with its
    // Launch object.

    platform::log::Info("orvel running {}", commandLine.frames ? fmt::format("{} frames", *commandLine.frames)
                                                               : std::string("until stopped"));
    const int64_t ran = engine.Run(commandLine.frames.value_or(-1));
    platform::log::Info("orvel stopped after {} frames", ran);
    return 0;
}

} // namespace
} // namespace orvel::app

int main(int argc, char** argv) {
    using namespace orvel;
    const std::optional<app::CommandLine> commandLine = app::ParseCommandLine(argc, argv);
    if (!commandLine) {
        return 2;
    }
    if (commandLine->help) {
        std::fputs(app::UsageText, stdout);
        return 0;
    }
    std::signal(SIGINT, app::OnStopSignal);
    std::signal(SIGTERM, app::OnStopSignal);
    try {
        return app::Run(*commandLine);
    } catch (const std::exception& e) {
        platform::log::Error("orvel failed to start: {}", e.what());
        return 1;
    }
}
