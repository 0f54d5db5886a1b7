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

#include "app/startup/LaunchServices.h"
#include "app/startup/UIKxLogin.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "shell/version/VersionStatus.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::platform {
class GameObject;
}

namespace orvel::app {

class Launch : public platform::Component {
public:
    static constexpr std::string_view kLoginAddress = "UI/UI_Login";
    static constexpr std::string_view kFirstSession15 = "First_Session15";
    static constexpr std::string_view kSceneMusic = "BGM_Scene";
    static constexpr std::string_view kPrivacyKey = "HasShowPrivacyPolicyDialog";
    static constexpr double kWorkInterval = 0.1;

    // Adds the start-up object to `host`, runs the creation steps and starts InitFlow.
    static Launch& Create(platform::GameObject& host, LaunchServices services);
    // The one start-up object; null before Create and after it is gone. It is kept in the context, so each
    // test's start-up object is its own.
    static Launch* Instance();
    // Its object, which lives for the whole process (the story's scene scripts run on it); null without one.
    static platform::GameObject* InstanceObject();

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
