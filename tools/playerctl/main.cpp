// playerctl: the player state of a data folder, headless. Reads the same save file, settings and built
// assets as the game, runs one operation through the player state (which saves as the game does) and
// prints the state as JSON on stdout.
//
//   playerctl show
//   playerctl add-item 11 50 --reason Mail
//   playerctl minus-item 102 1
//   playerctl add-life 5
//   playerctl set-life 40
//
// Exit codes: 0 done, 1 start-up failed, 2 bad command line, 3 the operation changed nothing.

#include "app/ConfigManager.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/prefs/Preferences.h"
#include "player/LocalPlayer.h"
#include "schema/player/SaveTime.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::tools::playerctl {
namespace {

namespace log = platform::log;
using player::EItemReason;
using player::PlayerData;

constexpr const char* UsageText = R"(usage: playerctl [options] <command>
commands:
  show                      print the player state as JSON
  add-item ID NUM           grant NUM of item ID (by its type, as rewards are granted)
  minus-item ID NUM         spend NUM of item ID
  add-life NUM              add lives (beyond the refill cap, as gifts do)
  set-life NUM              set the lives (1 to the refill cap)
options:
  --reason NAME             the item reason of add-item and minus-item (default None; a name or a number)
  --assets DIR              the built asset folder (default: this build's)
  --data-dir DIR            the persistent data folder, as the game's --data-dir
  --settings FILE           the settings file, as the game's --settings
  --help                    show this text
Every change is saved to the data folder's local save at once. The state after the command is printed.
)";

struct CommandLine {
    std::string command;
    std::vector<int32_t> numbers;
    EItemReason reason = EItemReason::None;
    std::string assetsDir = ORVEL_DEFAULT_ASSETS;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> settingsFile;
    bool help = false;
};

std::optional<int32_t> ParseInt(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

size_t ArgumentCount(std::string_view command) {
    if (command == "show") {
        return 0;
    }
    if (command == "add-item" || command == "minus-item") {
        return 2;
    }
    if (command == "add-life" || command == "set-life") {
        return 1;
    }
    return SIZE_MAX;
}

std::optional<CommandLine> ParseCommandLine(int argc, char** argv) {
    CommandLine result;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            result.help = true;
            return result;
        }
        if (arg == "--reason" || arg == "--assets" || arg == "--data-dir" || arg == "--settings") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "playerctl: %s needs a value\n", argv[i]);
                return std::nullopt;
            }
            const std::string_view value = argv[++i];
            if (arg == "--reason") {
                const auto reason = player::ParseItemReason(value);
                if (!reason) {
                    std::fprintf(stderr, "playerctl: unknown item reason '%s'\n", argv[i]);
                    return std::nullopt;
                }
                result.reason = *reason;
            } else if (arg == "--assets") {
                result.assetsDir = std::string(value);
            } else if (arg == "--data-dir") {
                result.dataDir = std::filesystem::path(value);
            } else {
                result.settingsFile = std::filesystem::path(value);
            }
        } else if (result.command.empty()) {
            result.command = std::string(arg);
            if (ArgumentCount(result.command) == SIZE_MAX) {
                std::fprintf(stderr, "playerctl: unknown command '%s' (see --help)\n", argv[i]);
                return std::nullopt;
            }
        } else if (const auto number = ParseInt(arg)) {
            result.numbers.push_back(*number);
        } else {
            std::fprintf(stderr, "playerctl: '%s' is not a whole number\n", argv[i]);
            return std::nullopt;
        }
    }
    if (result.command.empty()) {
        std::fprintf(stderr, "playerctl: no command (see --help)\n");
        return std::nullopt;
    }
    if (result.numbers.size() != ArgumentCount(result.command)) {
        std::fprintf(stderr, "playerctl: %s takes %zu numbers\n", result.command.c_str(),
                     ArgumentCount(result.command));
        return std::nullopt;
    }
    return result;
}

nlohmann::ordered_json StateJson(PlayerData& player) {
    const auto& record = *player.Data();
    nlohmann::ordered_json state;
    state["user_id"] = record.user_id();
    state["user_name"] = player.UserName();
    state["level"] = player.Level();
    state["diamonds"] = player.Diamond();
    state["stars"] = player.Star();
    state["make_up_money"] = player.MakeUpMoney();
    state["lives"] = player.Life();
    state["max_recovery_lives"] = player.MaxRecoveryLife();
    state["next_life_in_seconds"] = static_cast<int64_t>(player.GetLeftRecoverTime().TotalSeconds());
    state["unlimited_lives"] = player.HaveCurItemLimit(static_cast<int32_t>(player::EItemId::Life)) != nullptr;
    nlohmann::ordered_json items = nlohmann::ordered_json::object();
    for (const auto& [id, count] : player.ClonePlayerProperty()) {
        items[std::to_string(id)] = count;
    }
    state["items"] = std::move(items);
    return state;
}

int Run(const CommandLine& commandLine) {
    // Settings and environment are read as the game reads them.
    platform::device::DeviceOptions deviceOptions;
    deviceOptions.dataDir = commandLine.dataDir;
    deviceOptions.settingsPath = commandLine.settingsFile;
    platform::device::Device device(std::move(deviceOptions));
    platform::prefs::Preferences preferences(device.DataFolder() / platform::prefs::kPreferencesFileName);
    platform::RealClock clock;

    platform::assets::AssetCatalog catalog(
        {.assetFolder = commandLine.assetsDir, .cacheFolder = device.DataFolder() / "content"});
    if (!catalog.Initialize()) {
        log::Error("playerctl: no asset catalog in {}", commandLine.assetsDir);
        return 1;
    }
    app::ConfigManager configs(catalog);
    player::LocalPlayer local({.device = device, .prefs = preferences, .clock = clock, .configs = configs});
    local.Load();
    PlayerData& player = local.Player();

    const std::string before = StateJson(player).dump();
    const std::vector<int32_t>& n = commandLine.numbers;
    if (commandLine.command == "add-item") {
        player.AddItem(n[0], n[1], commandLine.reason);
    } else if (commandLine.command == "minus-item") {
        player.MinusItem(n[0], n[1], commandLine.reason);
    } else if (commandLine.command == "add-life") {
        player.AddLife(n[0], commandLine.reason);
    } else if (commandLine.command == "set-life") {
        player.SetLife(n[0]);
    }
    const nlohmann::ordered_json after = StateJson(player);
    std::fputs((after.dump(2) + "\n").c_str(), stdout);
    if (commandLine.command != "show" && after.dump() == before) {
        std::fprintf(stderr, "playerctl: %s changed nothing\n", commandLine.command.c_str());
        return 3;
    }
    return 0;
}

} // namespace
} // namespace orvel::tools::playerctl

int main(int argc, char** argv) {
    using namespace orvel::tools::playerctl;
    const std::optional<CommandLine> commandLine = ParseCommandLine(argc, argv);
    if (!commandLine) {
        return 2;
    }
    if (commandLine->help) {
        std::fputs(UsageText, stdout);
        return 0;
    }
    try {
        return Run(*commandLine);
    } catch (const std::exception& e) {
        orvel::platform::log::Error("playerctl failed: {}", e.what());
        return 1;
    }
}
