#pragma once
// The game server connection in the running program: the connection from the settings' hosts (with none
// the game plays on the local save), its store purchases through the SDK facade, the save-choice question
// answered by the panel once it exists, and (once the panel manager exists) the UI's side of it: the
// request layer the notices read, the server errors and their restart, the loading notice, and the request
// layer's error replies.
//
//   NetworkComposition network(services, commandLine.WithLogin());    // services.network from here on
//   options.services = network.Services(analytics.PlayerServices());  // the player state's seams
//   network.InstallPanels(game);                                      // once services.panels exists
//   network.SetSaveChoice(&panel);
//   network.Uninstall();                                              // after the frame loop
//
// With the login screen, taking the cloud copy during the game goes back to it (a restart of the game).
// Main thread only.

#include "net/GameConnection.h"
#include "platform/core/Subscription.h"
#include "player/PlayerDataServices.h"
#include "ui/framework/IRequestLayer.h"

#include <memory>
#include <optional>

namespace orvel::shell {
struct GameServices;
}

namespace orvel::meta::registry {
class OrvelGame;
}
namespace orvel::app {

class NetworkComposition {
public:
    NetworkComposition(shell::GameServices& services, bool withLogin);
    ~NetworkComposition();
    NetworkComposition(const NetworkComposition&) = delete;
    NetworkComposition& operator=(const NetworkComposition&) = delete;

    net::GameConnection& Connection() { return *m_connection; }
    // The player state's services with the connection's in front of `services`' own.
    player::PlayerDataServices Services(player::PlayerDataServices services);
    // The panel that answers the save-choice question; null: nobody can choose.
    void SetSaveChoice(net::ISaveChoice* choice) { m_saveChoice.Set(choice); }

    // The panel manager's notices over the connection; a level-3 server error restarts the game when a login
    // screen is there to go back to.
    void InstallPanels(meta::registry::OrvelGame& game);
    // Removes what InstallPanels installed and the save choice.
    void Uninstall();

private:
    // The request layer's save-choice question, answered by the panel once the panel manager exists.
    class LateSaveChoice final : public net::ISaveChoice {
    public:
        void Set(net::ISaveChoice* choice) { m_choice = choice; }
        platform::Task<std::optional<bool>> AskUseClientCopy(std::string userId) override;

    private:
        net::ISaveChoice* m_choice = nullptr;
    };
    // The request layer as the UI's notices see it: before the connection has its request layer, online
    // without a session.
    class Requests final : public ui::IRequestLayer {
    public:
        explicit Requests(net::GameConnection& connection) : m_connection(connection) {}
        bool IsReachable() const override;
        bool HasUserToken() const override;

    private:
        net::GameConnection& m_connection;
    };

    shell::GameServices& m_services;
    LateSaveChoice m_saveChoice;
    std::unique_ptr<net::GameConnection> m_connection;
    std::optional<Requests> m_requests;
    platform::Subscription m_errorListener;
    uint64_t m_errorHook = 0;
};

} // namespace orvel::app
