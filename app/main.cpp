// The orvel executable: reads the command line, starts the engine and runs frames.
//
//   orvel                                opens a window when a display is available, runs until it is closed
//   orvel --headless --frames 600        runs 600 fixed-step frames as fast as possible, exits 0
//   orvel --headless                     runs in real time (60 fps) until SIGINT or SIGTERM
//   orvel --open UI_MakeSurePanel        opens that panel by its name once the start-up screen is up
//   orvel --demo                         the start-up test panel and its panel demo instead of the login screen
// Headless, frames are drawn by the software renderer (--screenshot saves them). The program is the
// composition root: it makes the services, fills the registry's slots and hands the window to the start-up
// object, which opens the login screen; the road behind it ends on the main screen.
// Exit codes: 0 done (also when the window is closed), 1 start-up failed, 2 bad command line.

#include "analytics/attribution/AdjustEventToken.h"
#include "app/StartupTestPanel.h"
#include "app/board/BoardHost.h"
#include "app/level/LevelDebugEntry.h"
#include "app/level/LevelSwapReport.h"
#include "app/makeup/MakeUpComposition.h"
#include "app/makeup/MakeUpDebugEntry.h"
#include "app/makeup/MakeUpPlayComposition.h"
#include "app/makeup/MakeUpStepsComposition.h"
#include "app/panels/StartupPanels.h"
#include "app/panels/UIKxVersionUpdatePanel.h"
#include "app/room/RoomDebugEntry.h"
#include "app/startup/BubbleComposition.h"
#include "app/startup/GameDataManager.h"
#include "app/startup/Launch.h"
#include "app/startup/OrvelGame.h"
#include "app/startup/PrivacyDialogBox.h"
#include "app/startup/RoomComposition.h"
#include "app/startup/StartupTypes.h"
#include "app/startup/StoryComposition.h"
#include "app/startup/TaskMapComposition.h"
#include "app/startup/UIKxLogin.h"
#include "common_error_code.pb.h"
#include "meta/makeup/bubble/BubbleViews.h"
#include "meta/rooms/RoomManager.h"
#include "meta/rooms/glam/GlamRoomComposition.h"
#include "meta/rooms/limited/LimitedRoomComposition.h"
#include "meta/story/main/MainScreenLevelLink.h"
#include "meta/story/main/UIKxMain.h"
#include "meta/story/seams/MainScreenServices.h"
#include "meta/story/tasks/TaskManager.h"
#include "net/GameConnection.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/assets/DecodedCache.h"
#include "platform/assets/RemoteContent.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/l10n/Localization.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Renderer.h"
#include "platform/services/ServiceSink.h"
#include "platform/ui/input/GraphicRaycaster.h"
#include "platform/ui/input/TestInput.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/layout/CanvasScaler.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/AssetLoader.h"
#include "platform/ui/prefab/UIPrefabInstantiator.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Text.h"
#include "player/LocalPlayer.h"
#include "player/ui/SaveChoiceSource.h"
#include "player/ui/UIDataSelect.h"
#include "sdk/SDKStartup.h"
#include "sdk/core/SDK.h"
#include "shell/common/ShellComponents.h"
#include "shell/common/TextureScaler.h"
#include "shell/config/ConfigManager.h"
#include "shell/content/ContentUpdate.h"
#include "shell/display/DynamicResolutionManager.h"
#include "shell/display/GameSaveData.h"
#include "shell/display/RendererScreen.h"
#include "shell/sound/HapticManager.h"
#include "shell/sound/SoundSystem.h"
#include "shell/text/OpenHyperlink.h"
#include "shell/text/RTLText.h"
#include "shell/version/DownLoadUtil.h"
#include "shell/version/VersionUpdateMgr.h"
#include "shop/ShopServices.h"
#include "shop/accumulate/AccumulateChargeComposition.h"
#include "shop/accumulate/AccumulateChargeControler.h"
#include "shop/battlepass/BattlepassComposition.h"
#include "shop/birthday/BirthdayGiftComposition.h"
#include "shop/birthday/BirthdayGiftController.h"
#include "shop/endless/EndlessGiftComposition.h"
#include "shop/giftpack/GiftPackComposition.h"
#include "shop/makeupgift/MakeUpGiftComposition.h"
#include "shop/packs/ShopPacks.h"
#include "shop/themepack/ThemePackComposition.h"
#include "shop/totalpass/TotalPassComposition.h"
// The profile.
#include "profile/ProfileComposition.h"
#include "ui/framework/ClaimReward.h"
#include "ui/framework/FrameworkTypes.h"
#include "ui/framework/GameLogic.h"
#include "ui/framework/IRequestLayer.h"
#include "ui/framework/PanelNameTable.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/canvas/UICanvasData.h"
#include "ui/framework/counters/AnimateRewardProcess.h"
#include "ui/framework/loaders/LoaderServices.h"
#include "ui/framework/loading/NetworkLoading.h"
#include "ui/framework/popups/ViewManagerInstall.h"
#include "ui/framework/reward/CommonRewardPopPanel.h"
#include "ui/framework/reward/RewardServices.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/background/LevelBackgroundUnlocks.h"
#include "ui/level/screen/LevelScreens.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#if ORVEL_DEBUG_CONSOLE
#include "debug/pages/UICheatSDKTestContent.h"
#include "debug/replay/GitlabWebRequest.h"
#include "debug/shell/CheatLevelLink.h"
#endif

namespace orvel::app {
namespace {

constexpr const char* UsageText = R"(usage: orvel [options]
  --headless          no window (the default when no display is available)
  --frames N          run N fixed-step frames (1/60 s each) as fast as possible, then exit
  --assets DIR        the built asset folder
  --data-dir DIR      the persistent data folder (saves, preferences, logs)
  --settings FILE     the settings file (server hosts, SDK ids, keys)
  --screenshot DIR    write a screenshot to DIR every 60 frames, and last.png of the last frame
  --script FILE       play taps from FILE: lines "frame x y" (frames from 1; window pixels from the top left)
                      and drags "frame drag x1 y1 x2 y2 [frames]" (10 frames unless given)
  --open NAME         open the panel NAME (its asset UI/NAME) through the panel manager after start-up
  --level N           jump to main level N and open its start panel (a debug entry)
  --board N           open main level N on a bare board host
  --room ID           show room ID full-screen with its visitors (drag to pan, pinch to zoom; a debug entry)
  --makeup LOOK       show a character in the look LOOK (item ids joined by ",", or "default"; a debug entry)
  --swap-hints        log where the next swap can go on the level screen after each move (for tests)
  --demo              show the start-up test panel and its panel demo instead of the login screen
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
    std::string openPanel;
    std::optional<int> level;
    std::optional<int> board;
    std::optional<int> room;
    std::optional<std::string> makeup;
    bool swapHints = false;
    bool demo = false;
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
        } else if (arg == "--demo") {
            if (!flag()) {
                return std::nullopt;
            }
            result.demo = true;
        } else if (arg == "--swap-hints") {
            if (!flag()) {
                return std::nullopt;
            }
            result.swapHints = true;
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
        } else if (arg == "--room") {
            const auto value = takeValue();
            int room = 0;
            const auto [end, error] = value ? std::from_chars(value->data(), value->data() + value->size(), room)
                                            : std::from_chars_result{nullptr, std::errc::invalid_argument};
            if (!value || error != std::errc() || end != value->data() + value->size() || room < 1) {
                std::fprintf(stderr, "orvel: --room needs a room id (1 or more)\n");
                return std::nullopt;
            }
            result.room = room;
        } else if (arg == "--makeup") {
            auto value = takeValue();
            if (!value) {
                return std::nullopt;
            }
            result.makeup = std::move(*value);
        } else if (arg == "--level" || arg == "--board") {
            const auto value = takeValue();
            if (!value) {
                return std::nullopt;
            }
            int level = 0;
            const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), level);
            if (error != std::errc() || end != value->data() + value->size() || level < 1) {
                std::fprintf(stderr, "orvel: %.*s needs a level number (1 or more), not '%s'\n",
                             static_cast<int>(arg.size()), arg.data(), value->c_str());
                return std::nullopt;
            }
            (arg == "--board" ? result.board : result.level) = level;
        } else if (arg == "--assets" || arg == "--data-dir" || arg == "--settings" || arg == "--screenshot" ||
                   arg == "--script" || arg == "--open") {
            auto value = takeValue();
            if (!value) {
                return std::nullopt;
            }
            std::string& target = arg == "--assets"       ? result.assetsDir
                                  : arg == "--data-dir"   ? result.dataDir
                                  : arg == "--settings"   ? result.settingsFile
                                  : arg == "--screenshot" ? result.screenshotDir
                                  : arg == "--script"     ? result.scriptFile
                                                          : result.openPanel;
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

// The player state's services with the level screens' managers (the rewarded-ad manager) and the level
// backgrounds a reached level unlocks.
player::PlayerDataServices WithLevelManagers(player::PlayerDataServices services) {
    services.managers = &LevelDebugEntry::PlayerManagers();
    services.screens = &orvel::ui::level::LevelBackgroundUnlocks::Instance();
    return services;
}

// The level screens over the panel manager, the catalog, the preferences and the engine's clock.
void InstallLevelScreens(orvel::ui::UIManager& panels, platform::assets::AssetCatalog& catalog,
                         platform::prefs::Preferences& preferences, platform::Engine& engine) {
    orvel::ui::level::LevelScreens::Install(
        {.panels = &panels, .catalog = &catalog, .prefs = &preferences, .clock = &engine.GetClock()});
}

// The level panels' running events; of them the game has so far only the local save's count of bought
// continues (the other events are the defaults: none runs).
class LocalSaveLevelEvents final : public orvel::ui::level::ILevelEvents {
public:
    explicit LocalSaveLevelEvents(player::LocalPlayer*& localPlayer) : m_localPlayer(localPlayer) {}
    void AddExtraStep5(int32_t& count, int64_t& firstUnixSeconds) override {
        if (m_localPlayer == nullptr) {
            ILevelEvents::AddExtraStep5(count, firstUnixSeconds);
            return;
        }
        platform::DateTime first;
        m_localPlayer->Local().AddExtraStep5(count, first);
        firstUnixSeconds = count > 0 ? first.ToUnixSeconds() : 0;
    }

private:
    player::LocalPlayer*& m_localPlayer;
};

// Half the 1080 x 1920 the screens are authored at: a window that fits a desktop screen (the root canvas
// scales to whatever size it is given).
constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;
constexpr int64_t kScreenshotEveryFrames = 60;
// The UI roots and cameras every panel goes under.
constexpr std::string_view kUIRootAddress = "UI/UIRoot";

struct ScriptedTap {
    int64_t frame = 0;
    // Window pixels, origin top-left.
    float x = 0.0f;
    float y = 0.0f;
    // A drag: down at (x, y) in `frame`, moves, up at (x2, y2) `frames` frames later.
    bool drag = false;
    float x2 = 0.0f;
    float y2 = 0.0f;
    int64_t frames = 10;
};

// Lines "frame x y" and "frame drag x1 y1 x2 y2 [frames]" ('#' starts a comment). A line that is neither is
// logged and skipped; an unreadable file gives no taps. Sorted by frame, taps of one frame in file order.
std::vector<ScriptedTap> LoadTapScript(const std::filesystem::path& path) {
    std::vector<ScriptedTap> taps;
    const std::optional<std::string> text = platform::ReadWholeFile(path);
    if (!text) {
        platform::log::Error("orvel: cannot read the script {}: no scripted taps", path.string());
        return taps;
    }
    std::istringstream lines(*text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string content = line.substr(0, line.find('#'));
        if (content.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        std::istringstream fields(content);
        ScriptedTap tap;
        std::string extra;
        tap.drag = content.find("drag") != std::string::npos;
        bool read = false;
        if (tap.drag) {
            std::string word;
            read =
                static_cast<bool>(fields >> tap.frame >> word >> tap.x >> tap.y >> tap.x2 >> tap.y2) && word == "drag";
            if (read && (fields >> extra)) {
                const auto [end, error] = std::from_chars(extra.data(), extra.data() + extra.size(), tap.frames);
                read =
                    error == std::errc() && end == extra.data() + extra.size() && tap.frames >= 1 && !(fields >> extra);
            }
            read = read && std::isfinite(tap.x2) && std::isfinite(tap.y2);
        } else {
            read = static_cast<bool>(fields >> tap.frame >> tap.x >> tap.y) && !(fields >> extra);
        }
        if (!read || tap.frame < 1 || !std::isfinite(tap.x) || !std::isfinite(tap.y)) {
            platform::log::Error(
                "orvel: {}:{}: not a tap \"frame x y\" or a drag \"frame drag x1 y1 x2 y2 [frames]\" (frame 1 or "
                "later): '{}'",
                path.string(), number, line);
            continue;
        }
        taps.push_back(tap);
    }
    std::stable_sort(taps.begin(), taps.end(),
                     [](const ScriptedTap& a, const ScriptedTap& b) { return a.frame < b.frame; });
    platform::log::Info("orvel: {} scripted taps from {}", taps.size(), path.string());
    return taps;
}

// The request layer as the UI's notices see it: before the connection has its request layer, online
// without a session.
class NetworkRequests : public orvel::ui::IRequestLayer {
public:
    explicit NetworkRequests(net::GameConnection& connection) : m_connection(connection) {}
    bool IsReachable() const override {
        return !m_connection.IsAttached() || !m_connection.GetNetwork().IsNoInternet();
    }
    bool HasUserToken() const override {
        return m_connection.IsAttached() && !m_connection.GetNetwork().UserToken().empty();
    }

private:
    net::GameConnection& m_connection;
};

// The request layer's purchases go through the SDK facade's store flow.
platform::Task<net::PurchaseResult> StorePurchase(int32_t payId, float price, std::string productId, int32_t source) {
    const sdk::SDK::PurchaseResult result =
        co_await sdk::SDK::Purchase(payId, price, std::move(productId), static_cast<sdk::EPaymentSource>(source));
    co_return net::PurchaseResult{.success = result.success, .failKey = result.failKey};
}

// The game server connection from the settings' hosts; with none the game plays on the local save.
// With the login screen, taking the cloud copy during the game goes back to it (a restart of the game).
std::unique_ptr<net::GameConnection> BuildNetwork(platform::Engine& engine, platform::device::Device& device,
                                                  platform::http::HttpClient& http, shell::ConfigManager& configs,
                                                  platform::prefs::Preferences& preferences, bool withLogin,
                                                  net::ISaveChoice& saveChoice) {
    std::function<void()> returnToLogin;
    if (withLogin) {
        returnToLogin = [] {
            if (OrvelGame* game = OrvelGame::Get(); game != nullptr && Launch::Instance != nullptr) {
                game->RestartGame();
            }
        };
    }
    return std::make_unique<net::GameConnection>(net::GameConnectionOptions{.client = http,
                                                                            .device = device,
                                                                            .configs = configs,
                                                                            .prefs = preferences,
                                                                            .quit = [&engine] { engine.Quit(); },
                                                                            .returnToLogin = std::move(returnToLogin),
                                                                            .saveChoice = &saveChoice,
                                                                            .purchase = StorePurchase});
}

// The counters' freeze takes the reward pop-up's snapshot of the player's items.
class RewardPopupSnapshot final : public orvel::ui::IRewardPopupCache {
public:
    void CreatePlayerDataCache() override { orvel::ui::CommonRewardPopPanel::CreatePlayerDataCache(); }
};

// The analytics back ends and the attribution service, over the stand-ins that write <data>/services/.
sdk::AnalyticsStartOptions AnalyticsOptions(platform::device::Device& device, platform::assets::AssetCatalog& catalog,
                                            player::LocalPlayer*& localPlayer, bool headless) {
    return {.device = device,
            .catalog = &catalog,
            .player = [&localPlayer] { return localPlayer ? &localPlayer->Player() : nullptr; },
            .local = [&localPlayer] { return localPlayer ? &localPlayer->Local() : nullptr; },
            .headless = headless};
}

// The player state's feature controllers that the level screens, the make-up looks and the limited room add.
player::FeatureFactories LevelFactories(shell::ConfigManager& configs,
                                        meta::rooms::limited::LimitedRoomComposition& limited) {
    player::FeatureFactories factories;
    LevelDebugEntry::AddFactories(factories, configs);
    MakeUpComposition::AddFactories(factories, configs);
    limited.AddFactories(factories, configs);
    shop::giftpack::AddGiftPackFactories(factories, configs);
    shop::accumulate::AccumulateChargeControler::Install(factories, configs);
    shop::packs::AddShopPacksFactories(factories, configs);
    shop::makeupgift::MakeUpGiftComposition::AddFactories(factories, configs);
    shop::themepack::ThemePackComposition::AddFactories(factories, configs);
    return factories;
}

// The development entries (--demo, --level): the registry made, the player state loaded from the local
// save, and straight into the game (the cloud save and the session) without a login screen.
platform::Routine EnterWithoutLogin(OrvelGame& game, net::GameConnection& network, sdk::AnalyticsServices& analytics) {
    co_await game.Init();
    player::LocalPlayer* local = game.GetLocalPlayer();
    if (local == nullptr) {
        co_return;
    }
    local->Load();
    orvel::ui::UIServices::SetPlayer(&local->Player());
    analytics.OnInitialized();
    // In the game from here on: the game tick runs (lives recover, timers and timed features tick).
    co_await network.EnterGame(*local);
}

// The save choice of a sign-in on "UI_DataSelect": true keeps the local copy; a panel that does not come up
// keeps it too.
platform::Task<bool> AskAccountSave(player::ui::SaveChoicePanel& panel, net::EAccount account,
                                    std::string userAccount) {
    const std::optional<bool> keepLocal =
        co_await panel.AskForAccount(static_cast<int32_t>(account), std::move(userAccount));
    if (!keepLocal) {
        platform::log::Warning("orvel: nobody chose a save: the local save is kept");
    }
    co_return keepLocal.value_or(true);
}

// The request layer's save-choice question, answered by the panel once the panel manager exists.
class LateSaveChoice final : public net::ISaveChoice {
public:
    void Set(net::ISaveChoice* choice) { m_choice = choice; }
    platform::Task<std::optional<bool>> AskUseClientCopy(std::string userId) override {
        if (m_choice == nullptr) {
            return platform::Task<std::optional<bool>>::FromResult(std::nullopt);
        }
        return m_choice->AskUseClientCopy(std::move(userId));
    }

private:
    net::ISaveChoice* m_choice = nullptr;
};

// The login screen's road over the program's services. The stand-ins and the panel manager outlive the
// screen (the root clears the services before they go).
void InstallLogin(OrvelGame& game, net::GameConnection& network, platform::device::Device& device,
                  orvel::ui::UIManager& panels, player::ui::SaveChoicePanel& saveChoice, platform::Engine& engine,
                  player::LocalPlayer*& localPlayer, StoryComposition& story, RoomComposition& rooms) {
    LoginServices services{
        .game = &game,
        .network = [&network]() -> net::Network* { return network.IsAttached() ? &network.GetNetwork() : nullptr; },
        .reachable = [&network] { return network.HasServer(); },
        // The SDK facade's sign-in handlers (the analytics services registered them).
        .signIn = {},
        .chooseSave =
            [&saveChoice](net::EAccount account, std::string userAccount) {
                return AskAccountSave(saveChoice, account, userAccount);
            },
        .localize = [&panels](std::string_view key) { return panels.Localize(key); },
        .appVersion = [] { return shell::VersionUpdateMgr::Instance().AppVersion().ToString(); },
        .resVersion = [] { return shell::VersionUpdateMgr::Instance().ResVersion().ToString(); },
        .openStoreLink = [&device] { shell::OpenHyperlink::OpenURL(device.GetSettings().storeLink); },
        .realtime = [&engine] { return static_cast<double>(engine.GetTime().RealtimeSinceStartup()); },
        .utcNow = [&engine] { return engine.GetClock().UtcNow(); },
        .random = nullptr,
        .postSound = [](std::string_view event) { shell::SoundSystem::Post(event); },
        .onPlayerLoaded =
            [&localPlayer] {
                if (localPlayer != nullptr) {
                    orvel::ui::UIServices::SetPlayer(&localPlayer->Player());
                }
            }};
    story.AddLoginSeams(services);
    rooms.AddLoginSeams(services);
    UIKxLogin::Install(std::move(services));
}

// The start-up object on the start scene: the login screen goes under the panels' root.
void StartLaunch(platform::Engine& engine, OrvelGame& game, platform::assets::AssetCatalog& catalog,
                 platform::GameObject& panelRoot, platform::prefs::Preferences& preferences,
                 net::GameConnection& network, sdk::AnalyticsServices& analytics, platform::audio::AudioEngine* audio,
                 player::LocalPlayer*& localPlayer) {
    platform::GameObject* host = engine.GetScene().CreateObject("Launch");
    // The version file's requests run on the start-up object.
    shell::DownLoadUtil::SetRoutineHost(host);
    Launch::Create(
        *host,
        {.game = &game,
         .catalog = &catalog,
         .loginParent = &panelRoot,
         .prefs = &preferences,
         // The content update's first use reads the built-in bundle map and initialises the catalog.
         .contentUpdateInstance = [] { shell::ContentUpdate::Instance(); },
         .resolutionInit = [] { shell::DynamicResolutionManager::Instance().Init(); },
         .initLanguage = [] { profile::ProfileComposition::InitLanguage(); },
         .versionInit = [] { shell::VersionUpdateMgr::Instance().Init(); },
         .setResolution = [] { shell::DynamicResolutionManager::Instance().SetResolution(); },
         .bindContentUI =
             [](UIKxLogin& login) {
                 shell::ContentUpdate::Instance().BindUI(login.GetUIRef<platform::ui::Slider>("DownloadProgress"),
                                                         login.GetUIRef<platform::ui::Text>("DownloadProgressText"));
             },
         .contentUpdate = [] { return shell::ContentUpdate::Instance().UpdateProcess(); },
         .soundInit =
             [audio, &catalog, &engine, &preferences, &localPlayer] {
                 shell::SoundSystem::Init({.audio = audio,
                                           .catalog = &catalog,
                                           .scene = &engine.GetScene(),
                                           .localData = localPlayer != nullptr ? &localPlayer->Local() : nullptr,
                                           .prefs = &preferences});
             },
         // Offered without waiting: with a window its box is drawn over the game by the main loop.
         .showPrivacyPolicyDialog = [&analytics] { analytics.ShowPrivacyPolicyDialog(); },
         .reachable = [&network] { return network.HasServer(); },
         .fetchRemoteVersion =
             [](std::function<void(shell::VersionStatus)> onResult) {
                 shell::VersionUpdateMgr::Instance().FetchRemoteVersion(std::move(onResult));
             },
         .postSound = [](std::string_view event) { shell::SoundSystem::Post(event); },
         // The wrappers the analytics services registered at their creation come first; the publisher's
         // game-start call has no desktop counterpart.
         .sdkRegistrations = {{"publisher game start",
                               [] { platform::log::Info("orvel: the publisher's game start (no desktop SDK)"); }},
                              {"SDK.OnInitialized", [&analytics] { analytics.OnInitialized(); }}},
         // A desktop has no platform game services: the sign-in reports no user.
         .gameServicesSignIn = [](std::function<void(bool)> done) { done(false); },
         .gameSaveInit = [](bool signedIn) { shell::GameSaveData::Instance().Init(signedIn); },
         .makeConfigProvider = [&catalog,
                                &game] { return BoardHost::MakeConfigProvider(catalog, game.GetConfigManager()); },
         .fetchGameData = [] { shell::GameSaveData::Instance().FetchGameData(); },
         .sendAttribution =
             [](std::string_view eventName, bool onlyFirst) {
                 sdk::SDK::SendAdjustEvent(analytics::AdjustEventToken::GetToken(eventName), onlyFirst);
             },
         .utcNow = [&engine] { return engine.GetClock().UtcNow(); }});
}

int Run(const CommandLine& commandLine) {
    namespace render = platform::render;
    namespace ui = platform::ui;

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
    // The URL schemes a link (and the store page) may open.
    shell::OpenHyperlink::SetAllowedSchemes(device.GetSettings().hyperlinkSchemes);
    // Characters DejaVu lacks (the console's Chinese labels) draw with a system font that has them.
    platform::render::FontLibrary::Default().SetFallback(platform::render::FontLibrary::SystemFallbackUnlessDisabled());
    platform::log::Info("orvel {} data folder {}", device.AppVersion(), device.DataFolder().string());

    // The HTTP client and the asset catalog are pumped once per frame, after the components' updates.
    // Prefabs instantiated through the catalog are the UI's JSON prefabs.
    platform::http::CurlHttpClient http;
    platform::assets::AssetCatalog catalog(
        {.assetFolder = AssetFolder(commandLine), .cacheFolder = device.DataFolder() / "content"});
    if (!catalog.Initialize()) {
        platform::log::Error("orvel: no asset catalog in {}", AssetFolder(commandLine).string());
        return 1;
    }
    catalog.SetInstantiator(std::make_unique<ui::UIPrefabInstantiator>(catalog));
    engine.AddFrameHook(platform::FramePhase::AfterUpdate, [&] {
        http.Pump();
        catalog.Pump();
    });

    shell::ConfigManager configs(catalog);
    // What the program opens is decided below, in one place; the road needs to know whether a login screen
    // is there to return to.
    const bool withLogin =
        !commandLine.level && !commandLine.board && !commandLine.demo && !commandLine.room && !commandLine.makeup;
    LateSaveChoice saveChoice;
    const std::unique_ptr<net::GameConnection> network =
        BuildNetwork(engine, device, http, configs, preferences, withLogin, saveChoice);
    // The registry; its slots are filled below, in its creation order, and run in start-up step 6.
    OrvelGame game(configs);
    player::LocalPlayer* localPlayer = nullptr;
    // The story's managers, made once the panel manager exists (below).
    std::optional<StoryComposition> story;
    // The limited room over the player state, the story's task manager and the room manager; its task
    // bubbles are the story's bubble views.
    meta::makeup::bubble::BubbleViews limitedRoomBubbles(&catalog);
    meta::rooms::limited::LimitedRoomComposition limitedRoom(
        {.player = [&localPlayer] { return localPlayer != nullptr ? &localPlayer->Player() : nullptr; },
         .tasks = [&story] { return story ? story->Tasks() : nullptr; },
         .rooms = [&game] { return game.GetMember<meta::rooms::RoomManager>(OrvelGame::Slot::RoomManager); },
         .chains = [&configs] { return configs.Get<::Orvel::Match3::Config::PBKxTasksChains>(); },
         .bubbleViews = [&limitedRoomBubbles] { return &limitedRoomBubbles; }});
    // The total pass over the player state: its slot, the main screen's entry and the level screens' counts.
    shop::totalpass::TotalPassComposition totalPass(
        {.player = [&localPlayer] { return localPlayer != nullptr ? &localPlayer->Player() : nullptr; },
         .prefs = &preferences});
    // The birthday packs over the player state: its slot, the main screen's and the limited room's entries.
    shop::birthday::BirthdayGiftComposition birthdayGift(
        {.player = [&localPlayer] { return localPlayer != nullptr ? &localPlayer->Player() : nullptr; }});
    // The endless gift over the player state: its slot, its pop-ups and the main screen's entry.
    shop::endless::EndlessGiftComposition endlessGift(
        {.player = [&localPlayer] { return localPlayer != nullptr ? &localPlayer->Player() : nullptr; },
         .isOffline = [&network] { return network->IsAttached() && network->GetNetwork().IsOffline(); }});
    // The accumulated-purchase event: the pulled activity list's entries, the main screen's entry.
    shop::accumulate::AccumulateChargeComposition accumulateCharge(
        [&localPlayer] { return localPlayer != nullptr ? &localPlayer->Player() : nullptr; });
    // The make-up gift packs' main screen entry.
    const shop::makeupgift::MakeUpGiftComposition makeUpGifts;
    // The theme packs over the player state and the story's task manager.
    shop::themepack::ThemePackComposition themePacks(
        {.player = [&localPlayer] { return localPlayer != nullptr ? &localPlayer->Player() : nullptr; },
         .taskComplete =
             [&story](int32_t taskId) { return story && story->Tasks() && story->Tasks()->IsTaskComplete(taskId); }});
    // The battle pass (made after each activity pull) and the winning-streak reward.
    shop::battlepass::BattlepassComposition battlePass(
        {.configs = configs, .prefs = preferences, .player = [&localPlayer] {
             return localPlayer != nullptr ? &localPlayer->Player() : nullptr;
         }});
    // The profile: the player card family, the settings panels, the head pictures.
    const profile::ProfileComposition profile(
        {.filter = [&game](std::string& text) { game.GetDirtyWord().Filter(text); },
         .localData = [&localPlayer] { return localPlayer != nullptr ? &localPlayer->Local() : nullptr; },
         .player = [&localPlayer] { return localPlayer != nullptr ? &localPlayer->Player() : nullptr; },
         .prefs = &preferences,
         .network = [&network]() -> net::Network* { return network->IsAttached() ? &network->GetNetwork() : nullptr; },
         .isReachable = [&network] { return network->IsAttached() && !network->GetNetwork().IsNoInternet(); },
         .appVersion = [&game] { return game.AppVersion(); },
         .newVersionAvailable = [] { return shell::VersionUpdateMgr::Instance().newVersionAvailable(); },
         .openAppInStore = [] { UIKxVersionUpdatePanel::OpenAppInStore(); },
         .webSite = device.GetSettings().webSite,
         .deterministic = commandLine.frames.has_value(),
         .avatarHost = engine.GetScene().CreateObject("AvatarDownloadManager"),
         .dataFolder = device.DataFolder()});
    // Where the save-choice panel reads the two saves from, once the player state and its connection exist.
    std::unique_ptr<player::ui::SaveChoiceSource> saveSource;
    sdk::AnalyticsServices analytics(
        AnalyticsOptions(device, catalog, localPlayer, commandLine.headless || !HasDisplay()));
    game.SetFactory(OrvelGame::Slot::GameDataManager,
                    [&configs](OrvelGame& g) { g.SetGameDataManager(std::make_unique<GameDataManager>(configs)); });
    // The player state over the local save, with the connection's request layer attached to it.
    game.SetFactory(OrvelGame::Slot::PlayerData, [&](OrvelGame& g) {
        player::LocalPlayerOptions options{
            .device = device,
            .prefs = preferences,
            .clock = engine.GetClock(),
            .configs = configs,
            .realtime = [&engine] { return engine.GetTime().RealtimeSinceStartup(); },
            .http = &http,
            .services = accumulateCharge.WithActivities(
                story ? story->WithStory(
                            WithLevelManagers(battlePass.WithPass(network->Services(analytics.PlayerServices()))))
                      : WithLevelManagers(battlePass.WithPass(network->Services(analytics.PlayerServices())))),
            .factories = battlePass.WithFactories(LevelFactories(configs, limitedRoom))};
        totalPass.AddFactories(options.factories, configs);
        endlessGift.AddFactories(options.factories, configs);
        birthdayGift.AddFactories(options.factories, configs);
        profile::ProfileComposition::AddFactories(options.factories, configs, [&game](const std::string& text) {
            if (orvel::ui::UIManager* panels = game.GetUIManager()) {
                panels->ShowTip(text);
            }
        });
        g.SetLocalPlayer(std::make_unique<player::LocalPlayer>(std::move(options)));
        localPlayer = g.GetLocalPlayer();
        network->Attach(*localPlayer);
        profile::ProfileComposition::InitLanguage(); // the first start's choice needs the local save
        shop::InstallPurchaseGrantHooks(localPlayer->Player(),
                                        [&configs] { return configs.Get<::Orvel::Match3::Config::PBBankGiftPacks>(); });
        shop::birthday::InstallBirthdayGrantHook(localPlayer->Player());
        shop::giftpack::InstallGiftPackGrantHooks(localPlayer->Player());
        shop::themepack::ThemePackComposition::InstallGrantHooks(localPlayer->Player(), configs);
        saveSource = std::make_unique<player::ui::SaveChoiceSource>(player::ui::SaveChoiceSourceOptions{
            .http = &network->GetHttp(), .player = &localPlayer->Player(), .localData = &localPlayer->Local()});
        player::ui::UIDataSelect::SetSource(saveSource.get());
    });
    game.SetFactory(OrvelGame::Slot::HapticManager,
                    [&preferences](OrvelGame&) { shell::HapticManager::Instance().Init(preferences); });
    game.SetFactory(OrvelGame::Slot::AppVersion,
                    [&device](OrvelGame& g) { g.SetAppVersion(std::string(device.AppVersion())); });
    // The shared flows are added by the root before the first frame (below).
    game.SetFactory(OrvelGame::Slot::GameLogic, [](OrvelGame&) {});
    // The player state's game tick, every frame once it exists (it idles until the game is entered); with
    // the login screen the start-up object's frame runs it.
    engine.AddFrameHook(platform::FramePhase::AfterUpdate, [&localPlayer] {
        if (localPlayer != nullptr && Launch::Instance == nullptr) {
            localPlayer->Player().OnUpdate();
        }
    });

    // A window unless headless; headless, or when no window opens, the same drawing goes to a software surface.
    std::unique_ptr<render::Renderer> renderer;
    if (!commandLine.headless) {
        if (!HasDisplay()) {
            platform::log::Info("No display: running headless");
        } else {
            renderer =
                render::Renderer::CreateWindow({.title = "Orvel", .width = kScreenWidth, .height = kScreenHeight});
            if (renderer == nullptr) {
                platform::log::Warning("No window: running headless");
            }
        }
    }
    if (renderer == nullptr) {
        renderer = render::Renderer::CreateHeadless(kScreenWidth, kScreenHeight);
    }
    if (renderer == nullptr) {
        platform::log::Error("orvel: no renderer");
        return 1;
    }
    // The start-up services: the resolution over the renderer, the version check against the content server
    // of the settings, and the content update over the catalog (nothing to download without a content server).
    shell::RendererScreen screen(*renderer);
    shell::DynamicResolutionManager::Instance().SetScreen(&screen);
    shell::VersionUpdateMgr::Instance().Configure({.catalog = &catalog, .resUrl = device.GetSettings().contentUrl});
    shell::DownLoadUtil::SetHttp(&http);
    std::optional<platform::assets::RemoteContent> remoteContent;
    if (!device.GetSettings().contentUrl.empty()) {
        remoteContent.emplace(catalog, http, device.GetSettings().contentUrl);
    }
    shell::ContentUpdate::Install({.catalog = &catalog,
                                   .remote = remoteContent ? &*remoteContent : nullptr,
                                   .isReachable = [&network] { return network->HasServer(); }});

    ui::UISystem uiSystem(
        engine, {.screenSize = {static_cast<float>(renderer->Width()), static_cast<float>(renderer->Height())}});
    uiSystem.SetImageSizeProvider([&renderer](std::string_view image) {
        const render::SizeF size = renderer->ImageSize(image);
        return ui::Vector2{size.w, size.h};
    });
    // Localized strings in Arabic are shaped and put in display order before a Text draws them.
    shell::InstallLocalizedTextRTL(uiSystem);
    // Prefabs may name the shell's components; their sprite keys resolve to the built atlases (images are
    // decoded and uploaded into the renderer as they load).
    shell::RegisterShellComponents();
    // Decoded images stay in memory between panels, within the cache's budget.
    ui::AssetLoader assetLoader(catalog, platform::assets::DecodedCache::kDefaultBudget);
    uiSystem.SetSpriteResolver([&assetLoader](std::string_view key) { return assetLoader.ResolveSprite(key); });
    // The texture scaler draws through the renderer's render targets while the renderer lives.
    shell::GPUTextureScaler::SetRenderer(renderer.get());
    // The root canvas every screen goes under: an overlay scaled from the authored 1080 x 1920 so that the
    // whole of a screen fits the window, whatever its shape.
    platform::GameObject* rootCanvas = engine.GetScene().CreateObject("Canvas");
    rootCanvas->AddComponent<ui::RectTransform>();
    rootCanvas->AddComponent<ui::Canvas>();
    rootCanvas->AddComponent<ui::CanvasScaler>()->SetScreenMatchMode(ui::CanvasScaler::ScreenMatchMode::Expand);
    rootCanvas->AddComponent<ui::GraphicRaycaster>();

    // Sound from a device only with a window: headless runs neither need one nor make noise.
    std::unique_ptr<platform::audio::AudioEngine> audio =
        platform::audio::AudioEngine::Create({.allowDevice = !renderer->IsHeadless()});
    const platform::FrameHookId audioHook = audio->AttachToEngine(engine);

    if (!commandLine.screenshotDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(commandLine.screenshotDir, ec);
        if (ec) {
            platform::log::Error("orvel: no screenshots: cannot create {}: {}", commandLine.screenshotDir,
                                 ec.message());
        } else {
            renderer->SetScreenshotOptions(
                {.folder = commandLine.screenshotDir, .everyFrames = kScreenshotEveryFrames});
            // Added before the renderer's hook, so the request is served by this frame's EndFrame.
            engine.AddFrameHook(platform::FramePhase::Render, [&] {
                const bool lastOfCount = commandLine.frames && engine.GetTime().FrameCount() == *commandLine.frames;
                if (lastOfCount || engine.IsQuitRequested()) {
                    renderer->RequestScreenshot("last.png");
                }
            });
        }
    }

    // Closing the window (a Quit event) ends Run.
    render::RenderHook renderHook = renderer->AttachToEngine(
        engine,
        {.fill = [&uiSystem](render::DrawList& list) { uiSystem.BuildDrawList(list); },
         .input =
             [&](std::span<const render::InputEvent> events) {
                 // A resized window: the UI takes the new size before it reads positions in it.
                 const ui::Vector2 size{static_cast<float>(renderer->Width()), static_cast<float>(renderer->Height())};
                 if (size.x != uiSystem.GetScreenSize().x || size.y != uiSystem.GetScreenSize().y) {
                     uiSystem.SetScreenSize(size);
                 }
                 uiSystem.HandleInputEvents(events);
             },
         .clearColor = render::Color::Rgba(24, 24, 32)});

    // The match-three engine's slots over the program's services, the board view among them.
    BoardHost::InstallViewModule(catalog, configs);

    // The UI roots and cameras (UICanvasData); the loader components load through the catalog, the asset
    // loader and the config tables.
    orvel::ui::RegisterFrameworkTypes();
    RegisterStartupTypes();
    orvel::ui::LoaderServices::Install({.catalog = &catalog, .loader = &assetLoader, .configs = &configs});
    MakeUpComposition::Install(&configs);
    // The glam room over the make-up tool pool, the word filter and the contest's sign-up.
    const meta::rooms::glam::GlamRoomComposition glamRoom(
        {.toolPool = [] { return MakeUpComposition::Pool(); },
         .words = &game.GetDirtyWord(),
         .network = [&network]() -> net::Network* { return network->IsAttached() ? &network->GetNetwork() : nullptr; },
         .makeUpGiftPanel = [] { return shop::makeupgift::MakeUpGiftComposition::CurrentGiftPanel(); }});
    MakeUpStepsComposition::Install(
        {.configs = &configs,
         .player = [&localPlayer] { return localPlayer != nullptr ? &localPlayer->Player() : nullptr; },
         .tasks = [&story] { return story ? story->Tasks() : nullptr; }});
    RegisterStartupPanels(device.GetSettings().storeLink);
    // The reward pop-up's snapshots read the player's items once the player state is loaded.
    orvel::ui::RewardServices::Install({.playerItems =
                                            [&localPlayer] {
                                                return localPlayer ? localPlayer->Player().ClonePlayerProperty()
                                                                   : std::map<int32_t, int32_t>{};
                                            },
                                        .resumeAutoSync = [] { orvel::ui::AnimateRewardProcess::SetAutoSync(true); }});
    // The shared widgets' tables and catalog; the player state joins once it has loaded.
    orvel::ui::UIServices::SetConfigs(&configs);
    orvel::ui::UIServices::SetCatalog(&catalog);
    const orvel::ui::ViewManagerInstall popViews; // the pop-up queue, made on first use
    RewardPopupSnapshot rewardSnapshot;
    orvel::ui::UIServices::SetRewardPopupCache(&rewardSnapshot);
    // The string tables and locales of the content ("Localization" label), English selected.
    platform::l10n::Localization localization;
    {
        platform::assets::AssetListHandle tables = catalog.LoadAssetsAsync("Localization");
        tables.WaitForCompletion();
        if (tables.Status() == platform::assets::AsyncStatus::Succeeded) {
            for (const auto& asset : tables.Result()) {
                if (asset->name == "Locales") {
                    localization.LoadLocales(asset->bytes);
                } else {
                    localization.LoadStringTable(asset->bytes, asset->address);
                }
            }
            localization.SelectLocale("en");
            uiSystem.SetLocalization(&localization);
        } else {
            platform::log::Error("orvel: no string tables: {}", tables.Error());
        }
        catalog.Release(tables);
    }
    platform::assets::InstantiateHandle uiRoot = catalog.InstantiateAsync(kUIRootAddress);
    uiRoot.WaitForCompletion();
    orvel::ui::UICanvasData* canvasData = orvel::ui::UICanvasData::Instance();
    platform::GameObject* panelRoot = rootCanvas;
    platform::GameObject* panelCanvas = rootCanvas;
    if (canvasData != nullptr && canvasData->Root.Get() != nullptr && canvasData->Canvas.Get() != nullptr) {
        panelRoot = canvasData->Root.Get()->GetGameObject();
        panelCanvas = canvasData->Canvas.Get()->GetGameObject();
    } else {
        platform::log::Error("orvel: no UI roots from {}: panels go on the root canvas", kUIRootAddress);
    }

    // What the program opens, decided in this one place: a bare board host (--board), the start-up test panel
    // (--demo), the level's start panel (--level) or the login screen (the start-up object, made once the panel
    // manager exists).
    std::optional<StartupTestPanel> panel;
    std::unique_ptr<BoardHost> board;
    if (commandLine.board) {
        // A board screen: the UI canvas goes overlay and the UI camera off, so the board camera's picture shows.
        if (canvasData != nullptr) {
            canvasData->OnMatch3();
        }
        board = BoardHost::Open({.engine = engine,
                                 .catalog = catalog,
                                 .configs = configs,
                                 .canvas = rootCanvas,
                                 .level = *commandLine.board});
    } else if (commandLine.demo) {
        panel.emplace(engine, catalog, *panelRoot);
    }
    // ----- --room: a room full-screen under the UI canvas, over its own main camera (a debug entry) -----
    std::unique_ptr<RoomDebugEntry> roomEntry;
    if (commandLine.room) {
        if (canvasData != nullptr) {
            canvasData->OnMatch3(); // the UI canvas overlay and the UI camera off, so the room's camera shows
        }
        roomEntry = RoomDebugEntry::Open({.engine = engine, .catalog = catalog, .roomId = *commandLine.room});
    }
    // ----- end of --room -----

    // The panel manager, until the managers have their registry. Its blur slots are the canvas data's.
    const platform::ObjectRef<orvel::ui::UICanvasData> blurs = canvasData;
    orvel::ui::UIManager uiManager({.catalog = &catalog, .root = panelRoot, .canvas = panelCanvas},
                                   {.fadeTransition =
                                        [blurs] {
                                            if (orvel::ui::UICanvasData* data = blurs.Get()) {
                                                data->EnableUIBlur();
                                            }
                                        },
                                    .useSceneBlurSource =
                                        [blurs] {
                                            if (orvel::ui::UICanvasData* data = blurs.Get()) {
                                                data->EnableSceneBlur(true);
                                            }
                                        },
                                    .recycleAllMakeUpTools = [] { MakeUpComposition::RecycleAll(); }});
    endlessGift.SetPanels(&uiManager);
    uiManager.GetPopupEventController().SetRealtime([&engine] { return engine.GetTime().RealtimeSinceStartup(); });
    game.SetFactory(OrvelGame::Slot::UIManager, [&uiManager](OrvelGame& g) { g.SetUIManager(&uiManager); });
    MakeUpComposition::SetPoolFactory(game, catalog, uiManager);
    // ----- --makeup: a character in a look over the make-up backdrop, with a tool of the pool -----
    std::unique_ptr<MakeUpDebugEntry> makeUpEntry;
    if (commandLine.makeup) {
        makeUpEntry = MakeUpDebugEntry::Open(
            {.engine = engine, .parent = panelRoot, .look = *commandLine.makeup, .dataFolder = device.DataFolder()});
    }
    // Its notices are set up right below, before the first frame.
    game.SetFactory(OrvelGame::Slot::UIManagerInit, [](OrvelGame&) {});
    // The story's managers in their slots; the review prompt writes to <data>/services/.
    platform::services::ServiceSink storeReview("store_review", device.DataFolder() / "services");
    story.emplace(StoryCompositionOptions{
        .game = game,
        .configs = configs,
        .panels = uiManager,
        .catalog = catalog,
        .scene = &engine.GetScene(),
        .plotRoot = [&game] { return RoomComposition::PlotRoot(game); },
        .overlayParent = panelRoot,
        .prefs = &preferences,
        .storeReview = &storeReview,
        .nowMs = [&engine] { return static_cast<int64_t>(engine.GetTime().RealtimeSinceStartup() * 1000.0); }});
    story->FillSlots();
    story->InstallTouchFilter(uiSystem.GetEventSystem());
    // ----- the rooms: the room manager's slot, the room behind the main screen -----
    std::optional<RoomComposition> rooms;
    rooms.emplace(RoomCompositionOptions{.game = game,
                                         .configs = configs,
                                         .panels = uiManager,
                                         .catalog = catalog,
                                         .scene = engine.GetScene(),
                                         .story = *story});
    rooms->FillSlots();
    const platform::FrameHookId roomHook =
        engine.AddFrameHook(platform::FramePhase::EndOfFrame, [&rooms] { rooms->SyncMainBackdrop(); });
    // ----- end of the rooms -----
    // The task map over the story's managers, once their slots have run.
    std::optional<TaskMapComposition> taskMap;
    taskMap.emplace(TaskMapCompositionOptions{.game = game,
                                              .configs = configs,
                                              .panels = uiManager,
                                              .story = *story,
                                              .socialPageLink = device.GetSettings().socialPageLink});
    platform::FrameHookId taskMapHook =
        engine.AddFrameHook(platform::FramePhase::EndOfFrame, [&taskMap] { taskMap->InstallWhenReady(); });
    // The task bubbles and their screen over the story's managers, once their slots have run.
    std::optional<BubbleComposition> bubbles;
    bubbles.emplace(BubbleCompositionOptions{.game = game, .configs = configs, .catalog = catalog, .story = *story});
    platform::FrameHookId bubblesHook =
        engine.AddFrameHook(platform::FramePhase::EndOfFrame, [&bubbles] { bubbles->Tick(); });
    // The make-up play panels of make-up tasks, once the story's chapters exist.
    auto makeUpPlay = MakeUpPlayComposition::Start(engine, configs, [&story] { return story->Chapters(); });
    // Server errors, the offline notice and toasts; a restart goes back to the login screen (the development
    // entries have none: a log line).
    InstallLevelScreens(uiManager, catalog, preferences, engine);
    LocalSaveLevelEvents levelEvents(localPlayer);
    orvel::ui::level::LevelPanelServices::SetEvents(&battlePass.LevelEvents(levelEvents));
    battlePass.SetPanels(&uiManager);
    NetworkRequests requests(*network);
    uiManager.Init({.requests = &requests,
                    .serverErrors = [&configs] { return configs.Get<::Orvel::Match3::Config::ServerError>(); },
                    .restartGame =
                        [&game] {
                            if (Launch::Instance != nullptr) {
                                game.RestartGame();
                            } else {
                                platform::log::Info("orvel: the server error asks for a game restart");
                            }
                        },
                    .makeRewardParam =
                        [](std::vector<std::pair<int32_t, int32_t>> rewards) {
                            return std::any(orvel::ui::CommonRewardPopPanel::OpenParam{.Rewards = std::move(rewards)});
                        }});
    // The store stand-in behind SDK::Purchase, verified by the game server, with its waiting panel.
    analytics.InstallStore([&configs] { return configs.Get<::Orvel::Match3::Config::PBKxPays>(); },
                           [&network] { return network->IsAttached() ? &network->GetNetwork() : nullptr; }, &uiManager,
                           shop::StoreFactories());
    // The shared store purchase flow of the shop's widgets.
    shop::InstallPurchaseProcess({
        .ui = &uiManager,
        .player = [&localPlayer] { return localPlayer != nullptr ? &localPlayer->Player() : nullptr; },
        .isOffline = [&network] { return !network->IsAttached() || network->GetNetwork().IsOffline(); },
        .isAccumulateOpen = [&accumulateCharge] { return accumulateCharge.IsOpenInMatch(); },
    });
    // The gift packs' main-screen slot and the start panel's offers over their controllers.
    shop::giftpack::InstallGiftPackFeatures(&uiManager);
    // The shared claim-reward flow; grants go to the player state once it has loaded.
    orvel::ui::GameLogic::AddFlow(std::make_unique<orvel::ui::ClaimReward>(orvel::ui::ClaimReward::Services{
        .ui = &uiManager,
        .addItem =
            [&localPlayer](int32_t id, int32_t count, player::EItemReason reason) {
                if (localPlayer != nullptr) {
                    localPlayer->Player().AddItem(id, count, reason);
                } else {
                    platform::log::Error("orvel: a reward of item {} before the player state loaded", id);
                }
            },
        .makeRewardParam =
            [](const orvel::ui::ClaimReward::OpenParam& param) {
                return std::any(orvel::ui::CommonRewardPopPanel::OpenParam{.Rewards = param.Rewards,
                                                                           .TitleKey = param.TitleKey.value_or(""),
                                                                           .CloseCallBack = param.CloseCallBack,
                                                                           .IgnoreFlyAnim = param.IgnoreFlyAnim});
            }}));
    orvel::ui::NetworkLoading::Install(
        {.requests = &requests, .openOffline = [&uiManager] { uiManager.OpenOffline(true); }});
    // The request layer's server errors, once the connection has its request layer.
    std::optional<player::EventId> errorListener;
    engine.AddFrameHook(platform::FramePhase::EndOfFrame, [&] {
        if (!errorListener && network->IsAttached()) {
            errorListener = network->GetNetwork().OnGameResponseError.Add(
                [&uiManager](int32_t code, const std::string& msg) { uiManager.OnGameResponseError(code, msg); });
        }
    });
    uiManager.GetPopupEventController().SetSender(&analytics.PopupSender());
    LevelDebugEntry::Install(
        {.engine = engine,
         .panels = uiManager,
         .catalog = catalog,
         .prefs = preferences,
         .player = [&localPlayer] { return localPlayer ? &localPlayer->Player() : nullptr; },
         .network = [&network]() -> net::Network* { return network->IsAttached() ? &network->GetNetwork() : nullptr; },
         .level = commandLine.level,
         .rewardedAds = &analytics.RewardedAds(),
         .adUnitId = std::string(device.GetSettings().Service("ads_unit_id").value_or("orvel-rewarded"))});
    analytics.SetAdRewardTick([] { LevelDebugEntry::TickAdRewards(); });
    // Where the next swap can go, for the tests that play levels by the log.
    if (commandLine.swapHints) {
        LevelSwapReport::Install(engine);
    }
    if (panel) {
        panel->SetPanelManager(&uiManager);
    }
    // The privacy dialog's box in the window, over everything else.
    PrivacyDialogBox privacyBox(engine.GetScene(), analytics.PrivacyDialog());
    player::ui::SaveChoicePanel saveChoicePanel(uiManager);
    saveChoice.Set(&saveChoicePanel);
    if (withLogin) {
        InstallLogin(game, *network, device, uiManager, saveChoicePanel, engine, localPlayer, *story, *rooms);
        StartLaunch(engine, game, catalog, *panelRoot, preferences, *network, analytics, audio.get(), localPlayer);
    } else {
        engine.GetScene().CreateObject("Launch")->StartRoutine(EnterWithoutLogin(game, *network, analytics));
    }
    // The main screen over the program's services; the level screens reach it through their seam.
    meta::story::MainScreenLevelLink mainScreenLink;
    orvel::ui::level::LevelServices::SetMeta(&limitedRoom.LevelMeta(mainScreenLink));
    meta::story::MainScreenServices::Install(
        {.panels = &uiManager,
         .prefs = &preferences,
         .isOffline = [&network] { return network->IsAttached() && network->GetNetwork().IsOffline(); },
         .ensureLogin =
             [&network] {
                 if (network->IsAttached()) {
                     (void)network->GetNetwork().EnsureLogin(); // runs on by itself
                 }
             },
         .enterGameRequest =
             [&network] {
                 if (network->IsAttached()) {
                     (void)network->GetNetwork().GetEntergameRequest({}, {}, true);
                 }
             },
         .preGetSimpleUser =
             [&localPlayer] {
                 if (localPlayer != nullptr) {
                     localPlayer->Player().PreGetSimpleUser();
                 }
             },
         .hasTaskRunning = [&story] { return story->Tasks() != nullptr && story->Tasks()->HasTaskRunning(); },
         .setRoomVisible = [&rooms](bool visible) { rooms->SetRoomView(visible); },
         .safeArea = [&uiSystem] { return uiSystem.GetSafeArea(); },
         .setResolution = [] { shell::DynamicResolutionManager::Instance().SetResolution(); },
         .loadRankAvatarFrame = &profile::ProfileComposition::LoadRankAvatarFrame,
         .restartGame =
             [&game] {
                 if (Launch::Instance != nullptr) {
                     game.RestartGame();
                 } else {
                     platform::log::Info("orvel: no login screen to return to");
                 }
             },
         .windowPosition = [](const platform::GameObject& object) { return platform::ui::WindowPosition(object); },
         .initializeMakeUpTools = [] { MakeUpComposition::InitializePool(); }});
    // --open: a panel asset is pushed by its name once the main screen is up (with the login screen), or once
    // the development screen is up; a name that is no panel asset is one error line at once.
    platform::FrameHookId openHook = 0;
    if (!commandLine.openPanel.empty()) {
        openHook = engine.AddFrameHook(platform::FramePhase::EndOfFrame, [&] {
            if (engine.GetTime().FrameCount() < 2 || openHook == 0) {
                return;
            }
            // A panel class (UIKxGameSetting) opens under its name-table name (ui_Setting).
            const orvel::ui::PanelNames* names = orvel::ui::PanelNameTable::Find(commandLine.openPanel);
            const std::string openName = names != nullptr && !names->Name.empty() ? names->Name : commandLine.openPanel;
            const bool listed = catalog.Find(std::string(orvel::ui::UIManager::kAssetFolder) + openName) != nullptr;
            if (listed && withLogin) {
                const meta::story::UIKxMain* main = meta::story::UIKxMain::Instance();
                if (main == nullptr || !main->HasShown()) {
                    return;
                }
                platform::log::Info("orvel: --open {} over the main screen", openName);
                uiManager.Push(openName);
            } else {
                platform::log::Info("orvel: --open {}", openName);
                uiManager.Open(openName);
            }
            engine.RemoveFrameHook(openHook);
            openHook = 0;
        });
    }

    // Scripted taps go through the UI's synthetic pointer, queued before the input phase of their frame.
    const std::vector<ScriptedTap> taps =
        commandLine.scriptFile.empty() ? std::vector<ScriptedTap>{} : LoadTapScript(commandLine.scriptFile);
    size_t nextTap = 0;
    std::vector<ScriptedTap> drags; // under way
    if (!taps.empty()) {
        engine.AddFrameHook(platform::FramePhase::BeforeInput, [&] {
            const int64_t frame = engine.GetTime().FrameCount();
            const float height = uiSystem.GetScreenSize().y;
            auto& input = uiSystem.GetTestInput();
            // Drags under way move one step a frame and are released at their last frame.
            for (size_t i = 0; i < drags.size();) {
                const ScriptedTap& drag = drags[i];
                const float t =
                    std::min(1.0f, static_cast<float>(frame - drag.frame) / static_cast<float>(drag.frames));
                const ui::Vector2 at{drag.x + (drag.x2 - drag.x) * t, height - (drag.y + (drag.y2 - drag.y) * t)};
                if (t >= 1.0f) {
                    input.PointerMove(at);
                    input.PointerUp(at);
                    drags.erase(drags.begin() + static_cast<std::ptrdiff_t>(i));
                } else {
                    input.PointerMove(at);
                    ++i;
                }
            }
            for (; nextTap < taps.size() && taps[nextTap].frame <= frame; ++nextTap) {
                const ScriptedTap& tap = taps[nextTap];
                if (tap.drag) {
                    platform::log::Info("[UI] scripted drag from {} {} to {} {} over {} frames in frame {}", tap.x,
                                        tap.y, tap.x2, tap.y2, tap.frames, frame);
                    input.PointerDown({tap.x, height - tap.y});
                    drags.push_back(tap);
                    drags.back().frame = frame;
                    continue;
                }
                platform::log::Info("[UI] scripted tap at {} {} in frame {}", tap.x, tap.y, frame);
                input.TapAt({tap.x, height - tap.y});
            }
        });
    }

#if ORVEL_DEBUG_CONSOLE
    // The developer console: hidden until three quick taps on the left half; it follows the level screens
    // through the level screens' meta seam, wrapped around whatever is installed there.
    orvel::debug::UICheatController cheatConsole(&uiManager);
    orvel::debug::UICheatSDKTestContent::SetShareLink(device.GetSettings().storeLink);
    cheatConsole.Init();
    orvel::debug::GitlabWebRequest::Configure(orvel::debug::GitlabWebRequest::FromSettings(device.GetSettings()),
                                              &http);
    orvel::debug::CheatLevelLink cheatLevelLink(orvel::ui::level::LevelServices::Meta(), cheatConsole);
    orvel::ui::level::LevelServices::SetMeta(&cheatLevelLink);
#endif

    platform::log::Info("orvel running {}", commandLine.frames ? fmt::format("{} frames", *commandLine.frames)
                                                               : std::string("until stopped"));
    const int64_t ran = engine.Run(commandLine.frames.value_or(-1));
    platform::log::Info("orvel stopped after {} frames", ran);
    orvel::ui::NetworkLoading::Install({});
    orvel::ui::level::LevelPanelServices::SetEvents(nullptr);
    meta::story::MainScreenServices::Install({});
    orvel::ui::level::LevelServices::SetMeta(nullptr);
#if ORVEL_DEBUG_CONSOLE
    orvel::debug::GitlabWebRequest::Configure({}, nullptr);
#endif
    UIKxLogin::Install({});
    saveChoice.Set(nullptr);
    player::ui::UIDataSelect::SetSource(nullptr);
    orvel::ui::GameLogic::Clear();
    if (errorListener) {
        network->GetNetwork().OnGameResponseError.Remove(*errorListener);
    }

    // From the screen inwards: nothing draws or plays any more; the scene's objects go while the UI and the
    // sound they unregister from still exist; then sound. The rest goes in reverse order of creation.
    renderHook.Reset();
    shell::ContentUpdate::Reset();
    shell::DownLoadUtil::Abandon();
    shell::DownLoadUtil::SetRoutineHost(nullptr);
    shell::DownLoadUtil::SetHttp(nullptr);
    shell::DynamicResolutionManager::Instance().SetScreen(nullptr);
    uiSystem.SetSpriteResolver({});
    shell::GPUTextureScaler::SetRenderer(nullptr);
    engine.RemoveFrameHook(audioHook);
    board.reset();
    makeUpEntry.reset();
    MakeUpComposition::ReleasePool(); // it listens to the panel manager, which goes before the registry
    engine.GetScene().Clear();
    orvel::ui::RewardServices::Install({});
    orvel::ui::LoaderServices::Install({});
    MakeUpComposition::Install(nullptr);
    MakeUpStepsComposition::Uninstall();
    orvel::ui::UIServices::SetRewardPopupCache(nullptr);
    orvel::ui::UIServices::SetPlayer(nullptr);
    orvel::ui::UIServices::SetConfigs(nullptr);
    orvel::ui::UIServices::SetCatalog(nullptr);
    shell::SoundSystem::Shutdown();
    audio.reset();
    // The player state reports through the analytics seams: it goes first (the pass it holds before it).
    battlePass.Release();
    localPlayer = nullptr;
    game.SetLocalPlayer(nullptr);
    // The story's installs go while the panel manager they reach still exists.
    engine.RemoveFrameHook(taskMapHook);
    taskMap.reset();
    engine.RemoveFrameHook(bubblesHook);
    bubbles.reset();
    makeUpPlay.reset();
    engine.RemoveFrameHook(roomHook);
    rooms.reset();
    story.reset();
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
