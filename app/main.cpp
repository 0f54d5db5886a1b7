// The orvel executable: reads the command line, starts the engine and runs frames.
//
//   orvel                                opens a window when a display is available, runs until it is closed
//   orvel --headless --frames 600        runs 600 fixed-step frames as fast as possible, exits 0
//   orvel --headless                     runs in real time (60 fps) until SIGINT or SIGTERM
//   orvel --open UI_MakeSurePanel        opens that panel by its name once the start-up screen is up
//   orvel --demo                         the start-up test panel and its panel demo instead of the login screen
// Headless, frames are drawn by the software renderer (--screenshot saves them). The program is the
// composition root: Run makes the shared services and then each subsystem's composition, in order; each
// installs its own seams and fills its registry slots. The start-up object opens the login screen; the road
// behind it ends on the main screen.
// Exit codes: 0 done (also when the window is closed), 1 start-up failed, 2 bad command line.

#include "app/compositions/FeatureOptions.h"
#include "app/compositions/LevelComposition.h"
#include "app/compositions/LoginComposition.h"
#include "app/compositions/NetworkComposition.h"
#include "app/compositions/PlayerComposition.h"
#include "app/compositions/UIFrameworkComposition.h"
#include "app/debug/DebugConsoleComposition.h"
#include "app/debug/DebugEntries.h"
#include "app/debug/FrameTimeLog.h"
#include "app/debug/OpenPanelEntry.h"
#include "app/debug/TapScript.h"
#include "app/program/CommandLine.h"
#include "app/program/ExitStep.h"
#include "app/program/ProgramPlatform.h"
#include "app/program/ProgramScreen.h"
#include "app/startup/Launch.h"
#include "app/startup/LaunchServices.h"
#include "app/startup/LoginServices.h"
#include "liveops/LiveOpsComposition.h"
#include "meta/composition/MainScreenComposition.h"
#include "meta/composition/MakeUpComposition.h"
#include "meta/composition/MetaComposition.h"
#include "meta/makeup/steps/MakeUpStepsComposition.h"
#include "meta/registry/OrvelGame.h"
#include "meta/rooms/glam/GlamRoomComposition.h"
#include "meta/story/seams/MainScreenServices.h"
#include "meta/story/tasks/PlotManager.h"
#include "meta/story/tasks/TaskManager.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/Canvas.h"
#include "player/LocalPlayer.h"
#include "sdk_startup/SDKStartup.h"
#include "shop/ShopComposition.h"
#include "shop/makeupgift/MakeUpGiftComposition.h"
#include "shop/themepack/ThemePackComposition.h"
#include "social/SocialComposition.h"
#include "ui/level/providers/Match3EngineServices.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>

namespace orvel::app {

using meta::composition::MainScreenComposition;
using meta::composition::MainScreenSeams;
using meta::composition::MakeUpComposition;
using meta::composition::MetaComposition;
using meta::composition::MetaCompositionSeams;
using meta::registry::OrvelGame;

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void OnStopSignal(int signal) {
    g_stopSignal = signal;
}

// The analytics back ends and the attribution service, over the stand-ins that write <data>/services/.
sdk_startup::AnalyticsStartOptions AnalyticsOptions(shell::GameServices& services, bool headless) {
    return {.device = services.device,
            .catalog = &services.catalog,
            .player = services.player,
            .local = [&services] { return services.localPlayer ? &services.localPlayer->Local() : nullptr; },
            .headless = headless};
}

// The glam room over the make-up tool pool, the word filter, the contest's sign-up and the make-up gift.
meta::rooms::glam::GlamRoomCompositionOptions GlamRoomOptions(shell::GameServices& services, OrvelGame& game) {
    return {.toolPool = [] { return MakeUpComposition::Pool(); },
            .words = &game.GetDirtyWord(),
            .network = services.requests,
            .makeUpGiftPanel = [] { return shop::makeupgift::MakeUpGiftComposition::CurrentGiftPanel(); }};
}

// The story's scene scripts run on the start-up object; the theme packs take the activity list first.
MetaCompositionSeams MetaSeams() {
    return {.scriptHost = &Launch::InstanceObject,
            .activityList = &shop::themepack::ThemePackComposition::RefreshAllActData};
}

// The make-up steps over the player state, the story's tasks and the tables.
meta::makeup::steps::MakeUpStepsComposition::Sources MakeUpStepsSources(shell::GameServices& services,
                                                                        MetaComposition& meta) {
    return {.configs = &services.configs, .player = services.player, .tasks = [&meta] { return meta.Tasks(); }};
}

// The live-ops events over the story's tasks and plots and the make-up tool pool.
liveops::LiveOpsOptions LiveOpsOptions(MetaComposition& meta) {
    return {
        .taskComplete =
            [&meta](int32_t taskId) { return meta.Tasks() != nullptr && meta.Tasks()->IsTaskComplete(taskId); },
        .taskExists =
            [&meta](int32_t taskId) { return meta.Tasks() != nullptr && meta.Tasks()->GetTaskData(taskId) != nullptr; },
        .tasks = [&meta] { return meta.Tasks(); },
        .plots = [&meta] { return meta.HasStory() ? meta.Story().Plots() : nullptr; },
        .toolPool = [] { return MakeUpComposition::Pool(); }};
}

// A tap script that was asked for and cannot be read: the run would go on without its input. Checked before
// anything is written.
bool ScriptIsReadable(const CommandLine& commandLine) {
    const std::filesystem::path script(commandLine.scriptFile);
    std::error_code ec;
    if (script.empty() || std::filesystem::is_fifo(script, ec)) {
        return true;
    }
    const bool exists = std::filesystem::exists(script, ec);
    if (exists && std::filesystem::is_regular_file(script, ec) && platform::ReadWholeFile(script)) {
        return true;
    }
    platform::log::Error("orvel: the script {} {}", script.string(), exists ? "cannot be read" : "does not exist");
    return false;
}

// What the live-ops events, the profile, the social features and the achievements add to the player state.
PlayerFeatures LiveOpsFeatures(liveops::LiveOpsComposition& liveOps) {
    return {.addFactories = [&liveOps](player::FeatureFactories& f) { liveOps.AddFactories(f); },
            .wrapServices = [&liveOps](player::PlayerDataServices s) { return liveOps.WithHooks(std::move(s)); }};
}

PlayerFeatures ProfileFeatures(shell::GameServices& services, profile::ProfileComposition& profile) {
    return {.addFactories =
                [&services](player::FeatureFactories& f) {
                    profile::ProfileComposition::AddFactories(f, services.configs, ShowTip(services));
                },
            .wrapServices = [&profile](player::PlayerDataServices s) { return profile.WithProfile(std::move(s)); },
            // The first start's language choice needs the local save.
            .onMade = [](player::LocalPlayer&) { profile::ProfileComposition::InitLanguage(); }};
}

PlayerFeatures SocialFeatures(social::SocialComposition& social) {
    return {.addFactories = [&social](player::FeatureFactories& f) { social.AddFactories(f); },
            .wrapServices = [&social](player::PlayerDataServices s) { return social.WithHooks(std::move(s)); }};
}

PlayerFeatures AchievementFeatures(shell::GameServices& services,
                                   profile::achievement::AchievementComposition& achievements) {
    return {.addFactories =
                [&services](player::FeatureFactories& f) {
                    profile::achievement::AchievementComposition::AddFactories(f, services.configs,
                                                                               services.preferences);
                },
            .onMade = [&achievements](player::LocalPlayer&) { achievements.FollowTaskEnds(); }};
}

// The main screen's restart goes back to a fresh login screen when there is one (the development entries
// log a line); the profile's grade frame.
MainScreenSeams MainScreenSeamsOf(OrvelGame& game) {
    return {[&game](meta::story::MainScreenServices& s) {
                s.restartGame = [&game] {
                    if (Launch::Instance() != nullptr) {
                        game.RestartGame();
                    } else {
                        platform::log::Info("orvel: no login screen to return to");
                    }
                };
            },
            [](meta::story::MainScreenServices& s) {
                s.loadRankAvatarFrame = &profile::ProfileComposition::LoadRankAvatarFrame;
            }};
}

// The panel of --open over the registry's plots; it waits for the login road's main screen when there is one.
OpenPanelOptions OpenPanelFor(const CommandLine& commandLine, shell::GameServices& services, OrvelGame& game) {
    return {.engine = services.engine,
            .catalog = services.catalog,
            .configs = services.configs,
            .panels = *services.panels,
            .plots = [&game] { return game.GetPlotManager(); },
            .name = commandLine.openPanel,
            .withLogin = commandLine.WithLogin()};
}

// The login road's parts: the connection, the story and rooms, the live-ops events, and what the social
// features and the profile add to the road's and the start-up object's services.
LoginParts LoginRoad(const CommandLine& commandLine, ProgramScreen& screen, UIFrameworkComposition& ui, OrvelGame& game,
                     NetworkComposition& network, MetaComposition& meta, liveops::LiveOpsComposition& liveOps,
                     social::SocialComposition& social) {
    return {
        .game = game,
        .network = network,
        .meta = meta,
        .panelRoot = ui.PanelRoot(),
        .audio = screen.Audio(),
        .withLogin = commandLine.WithLogin(),
        .liveOps = &liveOps,
        .loginSeams = {[&social](LoginServices& s) { s.requestThemeData = [&social] { social.RequestThemeData(); }; }},
        .launchSeams = {[](LaunchServices& s) { s.initLanguage = &profile::ProfileComposition::InitLanguage; }}};
}

// The taps of --script: a named pipe is read as it is written (a test driving the game); a file is read once.
TapScript MakeTapScript(const CommandLine& commandLine, platform::Engine& engine, platform::ui::UISystem& uiSystem) {
    const bool tapPipe = !commandLine.scriptFile.empty() && std::filesystem::is_fifo(commandLine.scriptFile);
    return TapScript(engine, uiSystem,
                     commandLine.scriptFile.empty() || tapPipe ? std::vector<ScriptedTap>{}
                                                               : LoadTapScript(commandLine.scriptFile),
                     tapPipe ? std::filesystem::path(commandLine.scriptFile) : std::filesystem::path());
}

// The subsystems are made in order and go in reverse order, by their destructors and by the exit steps
// placed among them: after the frame loop the seams go first; then, from the screen inwards, nothing draws
// or plays any more; the scene's objects go while the UI and the sound they unregister from still exist;
// then sound. The player state reports through the analytics seams: it goes next (the battle pass and the
// activities it holds before it); the story's installs go last, while the panel manager they reach still
// exists. The rest goes in reverse order of creation.
int Run(const CommandLine& commandLine) {
    platform::ContextScope context; // the seams' storage: empty at the start, let go after every subsystem
    if (!ScriptIsReadable(commandLine)) {
        return 1;
    }
    // The shared services first: the engine, the device, the preferences, the HTTP client, the catalog and
    // the config tables; then the connection and the registry (its slots are filled below and run in
    // start-up step 6).
    ProgramPlatform platform(commandLine, g_stopSignal);
    if (!platform.IsReady()) {
        return 1;
    }
    shell::GameServices& services = platform.Services();
    platform::Engine& engine = platform.Engine();
    NetworkComposition network(services, commandLine.WithLogin());
    OrvelGame game(services.configs);

    // The subsystems whose controllers the player state is made with.
    MetaComposition meta(services, game, MetaSeams()); // the limited room now, the story once the panel manager exists
    shop::ShopComposition shop(
        services, [&meta](int32_t taskId) { return meta.Tasks() != nullptr && meta.Tasks()->IsTaskComplete(taskId); });
    sdk_startup::AnalyticsServices analytics(AnalyticsOptions(services, commandLine.headless || !HasDisplay()));
    services.analytics = &analytics;
    PlayerComposition player(services, game, {.network = network, .meta = meta, .shop = shop});

    // The screen and the UI: the renderer, the UI system and the sound device, the match-three engine's
    // slots (the board view among them), the prefab types and the UI roots.
    ProgramScreen screen(services, commandLine);
    if (!screen.IsReady()) {
        return 1;
    }
    ui::level::Match3EngineServices::Install(services.catalog, services.configs);
    UIFrameworkComposition ui(services, screen);
    MakeUpComposition::Install(&services.configs);
    const meta::rooms::glam::GlamRoomComposition glamRoom(GlamRoomOptions(services, game));
    // The live-ops events after the glam room, whose access jump their framework takes over.
    liveops::LiveOpsComposition liveOps(services, screen.UI(), LiveOpsOptions(meta));
    player.AddFeatures(LiveOpsFeatures(liveOps));
    profile::ProfileComposition profile(
        ProfileOptions(services, game, liveOps.Notifications(), commandLine.frames.has_value()));
    player.AddFeatures(ProfileFeatures(services, profile));
    social::SocialComposition social(services,
                                     {.filter = [&game](std::string& text) { game.GetDirtyWord().Filter(text); }});
    player.AddFeatures(SocialFeatures(social));
    profile::achievement::AchievementComposition achievements(AchievementOptions(services, meta));
    player.AddFeatures(AchievementFeatures(services, achievements));
    ui.LoadRoots(services.device.GetSettings().storeLink);

    // What the program opens instead of the login screen, if anything; then the panel manager and what
    // needs it, in order.
    DebugEntries entries(services, commandLine);
    entries.OpenScreens(screen.RootCanvas(), ui.PanelRoot(), ui.CanvasData());
    orvel::ui::UIManager& panels = ui.MakePanels(game);
    shop.SetPanels(panels);
    entries.OpenMakeUp(ui.PanelRoot());
    meta.Start(screen.UI(), ui.PanelRoot());
    // From here on, what is made goes before everything above: each exit step below runs after the ones
    // made after it, so they read bottom up in the order the program goes.
    const ExitStep storyStops([&meta] { meta.Stop(); });
    const ExitStep playerStateGoes([&player] { player.Release(); });
    const ExitStep activitiesGo([&liveOps] { liveOps.Release(); }); // they listen to the player state
    const ExitStep passGoes([&shop] { shop.Release(); });
    const ExitStep soundStops([&screen] { screen.StopSound(); });
    const meta::makeup::steps::MakeUpStepsComposition makeUpSteps(MakeUpStepsSources(services, meta));
    const ExitStep makeUpLooksGo([] { MakeUpComposition::Install(nullptr); });
    const ExitStep uiServicesGo([&ui] { ui.Uninstall(); });
    const ExitStep sceneClears([&engine] { engine.GetScene().Clear(); });
    // The pool listens to the panel manager, which goes before the registry.
    MakeUpComposition::SetPoolFactory(game, services.catalog, panels);
    const ExitStep poolGoes([] { MakeUpComposition::ReleasePool(); });
    const ExitStep entriesClose([&entries] { entries.Close(); });
    const ExitStep drawingStops([&screen] { screen.StopDrawing(); });
    const ExitStep saveSourceGoes([&player] { player.Uninstall(); });
    network.InstallPanels(game);
    const ExitStep networkPanelsGo([&network] { network.Uninstall(); });
    shop.InstallStore();
    ui.AddFlows();
    const ExitStep flowsGo([&ui] { ui.RemoveFlows(); });
    const LevelComposition level(services, shop, commandLine);
    entries.SetPanels(panels);
    const LoginComposition login(services, LoginRoad(commandLine, screen, ui, game, network, meta, liveOps, social));
    const MainScreenComposition mainScreen(services, meta, screen.UI(), MainScreenSeamsOf(game));
    const OpenPanelEntry openPanel(OpenPanelFor(commandLine, services, game));
    const TapScript taps = MakeTapScript(commandLine, engine, screen.UI());
#if ORVEL_DEBUG_CONSOLE
    const DebugConsoleComposition console(services, game);
#endif

    platform::log::Info("orvel running {}", commandLine.frames ? fmt::format("{} frames", *commandLine.frames)
                                                               : std::string("until stopped"));
    int64_t ran = 0;
    {
        const FrameTimeLog frameTimes(engine, commandLine.frameTimesFile);
        ran = engine.Run(commandLine.frames.value_or(-1));
    }
    platform::log::Info("orvel stopped after {} frames", ran);
    return 0;
}

} // namespace
} // namespace orvel::app

int main(int argc, char** argv) {
    using namespace orvel;
#if defined(__GLIBC__)
    // One heap for all threads: the pictures the decoder's threads make are freed on the main thread once
    // uploaded, and the few blocks left in a decoder thread's own arena would keep most of it from going back.
    mallopt(M_ARENA_MAX, 1);
#endif
    int exitCode = 0;
    const std::optional<app::CommandLine> commandLine = app::ParseCommandLine(argc, argv, exitCode);
    if (!commandLine) {
        return exitCode;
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
