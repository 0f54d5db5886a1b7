#pragma once
// The start-up object: one per process, on the "Launch" object of the start scene. It brings the process
// from an empty scene to the login screen through InitFlow, drives the per-frame tick, opens a fresh login
// screen when the game restarts, and hosts the timed routines of plain classes.
//
//   Launch& launch = Launch::Create(*engine.GetScene().CreateObject("Launch"), {.game = &game, ...});
//   // InitFlow runs over the next frames; each step logs "InitFlow step <n>" as it starts
//
// The steps of services that are not built here go through LaunchServices: each empty one is skipped (a
// wait on it ends at once). The remote version check answers through OnGetRemoteVersionConfigResult at any
// later frame; a forced update found before the checks of step 7 or step 8 ends start-up there, a later
// one shows the notice over the login screen and undoes nothing. Main thread only.

#include "app/startup/OrvelGame.h"
#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/core/ObjectRef.h"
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

namespace orvel::app {

class UIKxLogin;

struct LaunchServices {
    OrvelGame* game = nullptr;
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

class Launch : public platform::Component {
public:
    static constexpr std::string_view kLoginAddress = "UI/UI_Login";
    static constexpr std::string_view kFirstSession15 = "First_Session15";
    static constexpr std::string_view kSceneMusic = "BGM_Scene";
    static constexpr std::string_view kPrivacyKey = "HasShowPrivacyPolicyDialog";
    static constexpr double kWorkInterval = 0.1;

    // Adds the start-up object to `host`, runs the creation steps and starts InitFlow.
    static Launch& Create(platform::GameObject& host, LaunchServices services);
    // The one start-up object; null before Create and after it is gone.
    static Launch* Instance;

    platform::Routine InitFlow();
    platform::Routine OpenUI();
    platform::Routine ShowLoginUI();
    // A fresh login screen, its buttons shown; nothing of start-up runs again.
    void RestartGame();
    // The registrations in order in one guarded block: a throw is logged and skips the rest.
    static void InitSDK(const std::vector<std::pair<std::string, std::function<void()>>>& registrations);
    void OnGetRemoteVersionConfigResult(shell::VersionStatus status);

    UIKxLogin* uiLogin() const { return m_uiLogin.Get(); }
    bool ForceUpdate() const { return _forceUpdate; }
    // The last step InitFlow has started (-1 before), and whether it has ended.
    int Step() const { return m_step; }
    bool IsFinished() const { return m_finished; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void BeginStep(int step);
    // InitFlow's steps that run within one frame.
    void StartServices();
    void ShowLoginAndSignIn();
    void FetchGameDataOfNewPlayer();

    LaunchServices m_services;
    platform::ObjectRef<UIKxLogin> m_uiLogin;
    bool _forceUpdate = false;
    int m_step = -1;
    bool m_finished = false;
};

} // namespace orvel::app
