#pragma once
// The start-up road in the running program: the privacy dialog's box in the window (over everything else),
// the save-choice panel that answers the connection's question, and either the login screen (its road's
// services and the start-up object, which opens it under the panels' root) or, for the development
// entries (--demo, --level, --board, --room, --makeup), the registry made and straight into the game.
//
//   const LoginComposition login(services, {.game = game, .network = network, .meta = meta, ...});
//   ... frames ...                                      // the login screen's services go with it
//
// The stand-ins and the panel manager outlive the login screen (its destructor clears its services before
// they go). Main thread only.

#include "app/startup/PrivacyDialogBox.h"
#include "ui/save_choice/SaveChoiceSource.h"

#include <functional>
#include <vector>

namespace orvel::liveops {
class LiveOpsComposition;
}
namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::audio {
class AudioEngine;
}
namespace orvel::shell {
struct GameServices;
}

namespace orvel::meta::registry {
class OrvelGame;
}
namespace orvel::meta::composition {
class MetaComposition;
class StoryComposition;
class RoomComposition;
} // namespace orvel::meta::composition
namespace orvel::app {

class NetworkComposition;
struct LaunchServices;
struct LoginServices;

struct LoginParts {
    meta::registry::OrvelGame& game;
    NetworkComposition& network;
    meta::composition::MetaComposition& meta;
    // The login screen goes under it.
    platform::GameObject& panelRoot;
    // The sound device the sound system starts on (start-up step 3); null: none.
    platform::audio::AudioEngine* audio = nullptr;
    // False for the development entries.
    bool withLogin = true;
    // The live-ops events: the notifications' init at start-up; on entering the game the activity list's init,
    // then the notifications' set-up; the road's own notices scheduled through their centre. Null: none.
    liveops::LiveOpsComposition* liveOps = nullptr;
    // What later subsystems add to the login road's and the start-up object's services, in order.
    std::vector<std::function<void(LoginServices&)>> loginSeams = {};
    std::vector<std::function<void(LaunchServices&)>> launchSeams = {};
};

// The login road's seams the story fills: the managers' Init after the save loads, the first task's panels
// loaded ahead and the first task played at the hand-over while it is not complete.
void AddLoginSeams(meta::composition::StoryComposition& story, LoginServices& login);
// The rooms' seam: the default room entered at 80 % of the loading bar, hidden until the login screen has closed.
void AddLoginSeams(meta::composition::RoomComposition& rooms, LoginServices& login);

class LoginComposition {
public:
    LoginComposition(shell::GameServices& services, LoginParts parts);
    ~LoginComposition();
    LoginComposition(const LoginComposition&) = delete;
    LoginComposition& operator=(const LoginComposition&) = delete;

private:
    void InstallLogin();
    void StartLaunch();

    shell::GameServices& m_services;
    LoginParts m_parts;
    PrivacyDialogBox m_privacyBox;
    ui::save_choice::SaveChoicePanel m_saveChoicePanel;
    bool m_installed = false;
};

} // namespace orvel::app
