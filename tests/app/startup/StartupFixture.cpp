/*
 * Builds the objects a start-up test runs on, then drives them frame by frame. Build comes first:
 * it creates the device, the preferences, the configs, the connection and the game, in an order
 * where later objects take references to earlier ones. The game's slots are filled through
 * factories that call back into this fixture, and the one for the player also attaches the player
 * to the connection. BaseLaunch and BaseLogin give service sets a test can alter before
 * StartLaunch, and RunUntil moves the frames on until a condition holds.
 */
#include "app/startup/StartupFixture.h"

#include "app/compositions/StartupTypes.h"
#include "meta/registry/GameDataManager.h"
#include "platform/device/Environment.h"
#include "platform/ui/input/TestInput.h"
#include "player/LocalPlayer.h"
#include "sdk/core/SDK.h"
#include "shell/storage/LocalData.h"

#include <chrono>
#include <thread>

namespace orvel::app::test {

using meta::registry::GameDataManager;
using meta::registry::OrvelGame;

StartupTest::StartupTest() {
    RegisterStartupTypes();
    UseStrings();
    // Ties the client to the frame loop: a test that runs no frames does not pump it either.
    m_engine.AddFrameHook(platform::FramePhase::AfterUpdate, [this] { m_client.Pump(); });
}

StartupTest::~StartupTest() {
    // These two calls are static, so they act on state this fixture does not own; they run while
    // the game and the connection still exist.
    UIKxLogin::Install({});
    sdk::SDK::ResetForTests();
    Scene().Clear();
    // The manager is inherited, so left alone it would outlive m_requests, which Init handed to
    // it.
    m_manager.reset();
    m_game.reset();
    m_connection.reset();
}

void StartupTest::Build(BuildOptions options) {
    platform::device::Settings settings;
#ifdef ORVEL_WITH_DEVSERVER
    if (options.withServer) {
        m_server = std::make_unique<orvel::test::GameServerFake>();
        m_dev = std::make_unique<tools::devserver::DevServer>(*m_server, std::move(options.seed));
        EXPECT_TRUE(m_server->Start());
        // The host has to be known before the device is built, because the settings are moved into
        // it below.
        settings.gameHost = m_server->Host();
    }
    settings.aesKey = platform::device::Secret(std::string(orvel::test::GameServerFake::kAccountKey));
#endif
    m_device = std::make_unique<platform::device::Device>(
        platform::device::DeviceOptions{.dataDir = m_dir / "device",
                                        .settingsPath = std::nullopt,
                                        .settings = std::move(settings),
                                        .env = platform::device::FixedEnvironment({})});
    if (options.withServer) {
        m_device->SetReachability(platform::device::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    m_prefs = std::make_unique<platform::prefs::Preferences>(m_dir / "prefs.json");
    m_configs = std::make_unique<shell::ConfigManager>(m_catalog);
    // The seeding LocalData uses the same device and preferences as the later player and is gone
    // before the connection and the game are made.
    if (options.localSave) {
        shell::LocalData seeded({.device = *m_device, .prefs = *m_prefs, .clock = m_engine.GetClock()});
        seeded.InitData();
        seeded.SavePlayerData(*options.localSave);
    }
    m_connection = std::make_unique<net::GameConnection>(
        net::GameConnectionOptions{.client = m_client, .device = *m_device, .configs = *m_configs, .prefs = *m_prefs});
    m_game = std::make_unique<OrvelGame>(*m_configs);
    // The factories capture this and read the members when they run, so m_wrapPlayerServices has
    // to be set before the PlayerData one does.
    m_game->SetFactory(OrvelGame::Slot::GameDataManager,
                       [this](OrvelGame& g) { g.SetGameDataManager(std::make_unique<GameDataManager>(*m_configs)); });
    m_game->SetFactory(OrvelGame::Slot::PlayerData, [this](OrvelGame& g) {
        g.SetLocalPlayer(
            std::make_unique<player::LocalPlayer>(player::LocalPlayerOptions{.device = *m_device,
                                                                             .prefs = *m_prefs,
                                                                             .clock = m_engine.GetClock(),
                                                                             .configs = *m_configs,
                                                                             .services = PlayerServices()}));
        // Attaching is a second step because the two need each other: the player is built from the
        // connection's services, and the connection then takes the player.
        m_connection->Attach(*g.GetLocalPlayer());
    });
    m_game->SetFactory(OrvelGame::Slot::UIManager, [this](OrvelGame& g) { g.SetUIManager(m_manager.get()); });
    m_manager->Init({.requests = &m_requests});
}

player::PlayerDataServices StartupTest::PlayerServices() {
    player::PlayerDataServices services = m_connection->Services();
    return m_wrapPlayerServices ? m_wrapPlayerServices(std::move(services)) : services;
}

// The pointers are borrowed from the fixture; before Build, game and prefs are null.
LaunchServices StartupTest::BaseLaunch() {
    return {.game = m_game.get(), .catalog = &m_catalog, .loginParent = m_canvas, .prefs = m_prefs.get()};
}

LoginServices StartupTest::BaseLogin() {
    return {.game = m_game.get(),
            .network = [this]() -> net::Network* {
                // Asked anew on each call: null until the PlayerData factory has attached a
                // player.
                return m_connection->IsAttached() ? &m_connection->GetNetwork() : nullptr;
            },
            .reachable = [this] { return m_connection->HasServer(); },
            .localize = [this](std::string_view key) { return m_manager->Localize(key); },
            .appVersion = [] { return std::string("1.4.0"); },
            .resVersion = [] { return std::string("1.4.0.7"); }};
}

Launch& StartupTest::StartLaunch(LaunchServices services) {
    return Launch::Create(*Scene().CreateObject("Launch"), std::move(services));
}

// Tests `done` before the first frame, so a condition that already holds costs none. The limit is
// real time, not game time, and is checked between frames: a slow frame is finished and `done`
// asked once more before giving up.
bool StartupTest::RunUntil(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        m_engine.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return true;
}

void StartupTest::Tap(const platform::GameObject& object) {
    const auto centre = platform::ui::TestInput::ScreenCenterOf(object);
    // A failed ASSERT leaves only Tap; the calling test goes on.
    ASSERT_TRUE(centre.has_value()) << object.GetName() << " is off screen";
    m_ui.GetTestInput().TapAt(*centre);
}

} // namespace orvel::app::test
