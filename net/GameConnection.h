#pragma once
// The game's connection to its server, built from the settings: the transport, the request layer, the
// player state's server seams and the hooks over the player state, and the road into the game.
//
//   GameConnection connection({.client = curl, .device = device, .configs = configs, .prefs = prefs});
//   LocalPlayer local({..., .services = connection.Services()});   // the seams exist before the player
//   local.Load();
//   co_await connection.EnterGame(local);   // cloud save, then the player enters the game and the session
//
// Without a game host in the settings (or with one that is refused) every request is "No Network": the
// player plays on the local save, as when the server cannot be reached. Taking the cloud copy while in the
// game reloads the player state from the synced save and enters again (there is no login screen to return
// to yet). Main thread; the client is pumped by the caller's frames. Outlives nothing it was given.

#include "net/Http.h"
#include "net/Network.h"
#include "net/NetworkPlayerServer.h"
#include "net/PlayerNetworkHooks.h"
#include "net/SaveChoice.h"
#include "platform/core/Task.h"
#include "player/PlayerDataServices.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::platform::device {
class Device;
}
namespace orvel::platform::http {
class HttpClient;
}
namespace orvel::platform::prefs {
class Preferences;
}
namespace orvel::player {
class LocalPlayer;
}

namespace orvel::net {

struct GameConnectionOptions {
    platform::http::HttpClient& client;
    platform::device::Device& device;
    shell::ConfigManager& configs;
    platform::prefs::Preferences& prefs;
    // Ends the program (after the account was deleted); none: logged only.
    std::function<void()> quit = {};
    // Back to the login screen once the cloud copy replaced the save during the game; none: the player state
    // loads the synced save and enters again.
    std::function<void()> returnToLogin = {};
    // Asks the player which save to keep when the upload finds the copies written apart; null: nobody can
    // choose (nothing is uploaded then).
    ISaveChoice* saveChoice = nullptr;
    // The store purchase flow the request layer's purchases go to; none: they fail.
    PurchaseFlow purchase = {};
};

class GameConnection {
public:
    explicit GameConnection(GameConnectionOptions options);
    ~GameConnection();
    GameConnection(const GameConnection&) = delete;
    GameConnection& operator=(const GameConnection&) = delete;

    // `services` with the network and server seams set to this connection's.
    player::PlayerDataServices Services(player::PlayerDataServices services = {});
    // Builds the transport and the request layer over the player's local save (once; later calls do nothing).
    void Attach(player::LocalPlayer& local);
    bool IsAttached() const { return m_network != nullptr; }
    // A game host is configured and the device is online.
    bool HasServer() const;

    // The login road, for a loaded player state: the cloud-save upload (a failure is logged and the local copy
    // plays), a reload when it replaced the stored record, then the player enters the game and the session
    // is opened (the A/B tests are assigned locally when it cannot be).
    platform::Task<void> EnterGame(player::LocalPlayer& local);
    // The cloud-save upload, or with `syncUserId` the sync of that user's cloud copy; the player state loads
    // the save anew when the run replaced the stored record. Fails as the run fails (what was stored stays).
    platform::Task<void> RefreshSave(player::LocalPlayer& local, std::optional<std::string> syncUserId = {});

    Http& GetHttp() { return *m_http; }
    Network& GetNetwork() { return *m_network; }
    // Where the enter-game reply's guild id goes (the guild controller); none: nowhere.
    void SetRefreshGuildID(std::function<void(int32_t guildId)> refresh) { m_refreshGuildID = std::move(refresh); }

private:
    void ReturnToLogin();
    platform::Task<void> OpenSession();

    GameConnectionOptions m_options;
    NetworkPlayerServer m_server;
    player::LocalPlayer* m_local = nullptr;
    std::unique_ptr<Http> m_http;
    std::unique_ptr<PlayerNetworkHooks> m_hooks;
    std::unique_ptr<Network> m_network;
    std::function<void(int32_t)> m_refreshGuildID;
};

} // namespace orvel::net
