#pragma once
// The start-up road under test over the game's built content: a 540 x 960 screen with real text and sprites,
// the config cache, a device with its own data folder (offline, or pointed at a development game server on
// the loopback), the connection, and the registry with the player state, the panel manager and the game data
// cache in its slots. Seams the tests watch write to one journal.
//
//   StartupTest test; test.Build({.withServer = true, .seed = seed});
//   Launch& launch = test.StartLaunch(test.BaseLaunch());
//   test.RunUntil([&] { return launch.IsFinished(); });

#include "app/startup/Launch.h"
#include "app/startup/UIKxLogin.h"
#include "meta/registry/OrvelGame.h"
#include "net/GameConnection.h"
#include "platform/device/Device.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/l10n/Localization.h"
#include "platform/prefs/Preferences.h"
#include "player/PlayerDataServices.h"
#include "schema/config/TableRandom.h"
#include "shell/config/ConfigManager.h"
#include "support/TempDir.h"
#include "ui/framework/ContentPanelTest.h"
#include "ui/framework/IRequestLayer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#ifdef ORVEL_WITH_DEVSERVER
#include "DevServer.h"
#include "support/GameServerFake.h"
#endif

namespace orvel::app::test {

// Every draw takes the lowest value: a shuffle keeps the order.
class FirstRandom final : public schema::config::ITableRandom {
public:
    int32_t Range(int32_t minInclusive, int32_t) override { return minInclusive; }
    double RangeReal(double min, double) override { return min; }
};

class StartupTest : public orvel::test::ContentPanelTest {
protected:
    struct BuildOptions {
        bool withServer = false;
#ifdef ORVEL_WITH_DEVSERVER
        tools::devserver::DevSeed seed = {};
#endif
        // A local save written before the game starts; none: a fresh install.
        std::optional<::Orvel::Match3::Config::PBKxPlayer> localSave = std::nullopt;
    };

    StartupTest();
    ~StartupTest() override;

    void Build(BuildOptions options);
    // Start-up services with the registry, the catalog, the screen and the preferences; the rest empty.
    LaunchServices BaseLaunch();
    // The road's services over the connection and the panel manager; sign-in and the save choice empty.
    LoginServices BaseLogin();
    Launch& StartLaunch(LaunchServices services);
    // Frames (with a short real pause each, for the loopback server) until `done` holds; false after `seconds`.
    bool RunUntil(const std::function<bool()>& done, double seconds = 8.0);
    // A tap where the object is on screen.
    void Tap(const platform::GameObject& object);
    // The player state's services: the connection's, passed through m_wrapPlayerServices when it is set.
    player::PlayerDataServices PlayerServices();
    UIKxLogin* Login() {
        return Launch::Instance() != nullptr ? Launch::Instance()->uiLogin() : nullptr;
    }
    player::PlayerData* Player() {
        return m_game ? m_game->GetPlayerData() : nullptr;
    }

    // The notices' view of the connection: reachable when a game server is.
    class Requests final : public ui::IRequestLayer {
    public:
        explicit Requests(StartupTest& test) : m_test(test) {}
        bool IsReachable() const override { return m_test.m_connection && m_test.m_connection->HasServer(); }

    private:
        StartupTest& m_test;
    };

    orvel::test::TempDir m_dir;
    Requests m_requests{*this};
    std::unique_ptr<platform::device::Device> m_device;
    std::unique_ptr<platform::prefs::Preferences> m_prefs;
    platform::http::CurlHttpClient m_client;
    std::unique_ptr<shell::ConfigManager> m_configs;
    std::unique_ptr<net::GameConnection> m_connection;
    std::unique_ptr<meta::registry::OrvelGame> m_game;
    // Wraps the player state's services (the story's cheat and running-list hooks in front); empty: none.
    std::function<player::PlayerDataServices(player::PlayerDataServices)> m_wrapPlayerServices;
    std::vector<std::string> m_journal;
#ifdef ORVEL_WITH_DEVSERVER
    std::unique_ptr<orvel::test::GameServerFake> m_server;
    std::unique_ptr<tools::devserver::DevServer> m_dev;
#endif
};

} // namespace orvel::app::test
