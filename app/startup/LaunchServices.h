#pragma once
// What the start-up object needs of the subsystems above it, one seam per start-up step: the composition
// root fills it and hands it to Launch::Create. Each empty seam is skipped (a wait on it ends at once).
//
//   Launch::Create(host, {.game = &game, .catalog = &catalog, .soundInit = [&] { ... }, ...});

#include "platform/core/DateTime.h"
#include "platform/core/Routine.h"
#include "shell/version/VersionStatus.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::match3 {
class IConfigProvider;
}
namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::assets {
class AssetCatalog;
}
namespace orvel::platform::prefs {
class Preferences;
}

namespace orvel::meta::registry {
class OrvelGame;
}
namespace orvel::app {

class UIKxLogin;

struct LaunchServices {
    meta::registry::OrvelGame* game = nullptr;
    platform::assets::AssetCatalog* catalog = nullptr;
    // Where the login screen is built (a canvas); null: under the start-up object.
    platform::GameObject* loginParent = nullptr;
    // The shell's preferences ("HasShowPrivacyPolicyDialog"); null: the dialog is offered every start.
    platform::prefs::Preferences* prefs = nullptr;

    // Creation: the screen never sleeps and the frame rate is set; the content update's catalog and bundle
    // map are touched.
    std::function<void()> keepScreenOn = {};
    std::function<void()> contentUpdateInstance = {};
    // Step 1: the screen size is recorded; the step waits for the localization.
    std::function<void()> resolutionInit = {};
    std::function<bool()> localizationReady = {};
    // Step 2.
    std::function<void()> initLanguage = {};
    std::function<void()> versionInit = {};
    // Step 3.
    std::function<void()> setResolution = {};
    // Step 4: the login screen's download bar and label.
    std::function<void(UIKxLogin&)> bindContentUI = {};
    // Step 5: the remote content update (does nothing without a network).
    std::function<platform::Routine()> contentUpdate = {};
    // Step 7.
    std::function<void()> soundInit = {};
    std::function<void()> notificationsInit = {};
    std::function<void()> showPrivacyPolicyDialog = {};
    std::function<bool()> reachable = {};
    // Starts the remote version request; the answer comes at a later frame.
    std::function<void(std::function<void(shell::VersionStatus)> onResult)> fetchRemoteVersion = {};
    // Posts a sound event on the global sound object ("BGM_Scene").
    std::function<void(std::string_view event)> postSound = {};
    // Step 8: the SDK wrappers, in registration order (InitSDK), and the game-services sign-in whose flag
    // goes to the saved-game service.
    std::vector<std::pair<std::string, std::function<void()>>> sdkRegistrations = {};
    std::function<void(std::function<void(bool)> done)> gameServicesSignIn = {};
    std::function<void(bool signedIn)> gameSaveInit = {};
    // Step 9: the engine tuning's provider over the config cache.
    std::function<std::unique_ptr<match3::IConfigProvider>()> makeConfigProvider = {};
    // Step 10.
    std::function<void()> fetchGameData = {};
    // The frame tick: the attribution event "First_Session15" (its token from the token table).
    std::function<void(std::string_view eventName, bool onlyFirst)> sendAttribution = {};
    std::function<platform::DateTime()> utcNow = {};
};

} // namespace orvel::app
