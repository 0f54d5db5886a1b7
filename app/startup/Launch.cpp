/*
 * Takes the process from start to the login screen and does its per-frame work. Create stores the
 * services, registers the instance and starts InitFlow, a routine whose numbered steps wait on
 * frames, time or other routines. OpenUI makes the login screen that later steps reach through
 * m_uiLogin, so it has to run before the version check, whose answer opens that screen and may set
 * _forceUpdate to end the flow early. A game restart only opens a new login screen.
 */
#include "app/startup/Launch.h"

#include "app/startup/UIKxLogin.h"
#include "match3/engine/core/interface/Providers.h"
#include "match3/engine/core/runtime/GameRunner.h"
#include "meta/registry/OrvelGame.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/CompilerWarnings.h"
#include "platform/core/Context.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/prefs/Preferences.h"
#include "player/LocalPlayer.h"
#include "player/PlayerData.h"
#include "shell/storage/LocalData.h"
#include "shell/time/Fps.h"

#include <exception>

namespace orvel::app {

using meta::registry::OrvelGame;

namespace log = platform::log;
using platform::NextFrame;
using platform::Routine;
using platform::Seconds;
using platform::Until;

namespace {

struct LaunchSeam {
    Launch* instance = nullptr;
};

// Returned by reference, so Create and OnDestroy write the context's slot through it.
Launch*& LiveLaunch() {
    return platform::ContextSlot<LaunchSeam>().instance;
}

// Calling an empty std::function throws bad_function_call, so a service that was not supplied is
// skipped here.
void Run(const std::function<void()>& step) {
    if (step) {
        step();
    }
}

} // namespace

Launch* Launch::Instance() {
    return LiveLaunch();
}

platform::GameObject* Launch::InstanceObject() {
    Launch* launch = LiveLaunch();
    return launch != nullptr ? launch->GetGameObject() : nullptr;
}

Launch& Launch::Create(platform::GameObject& host, LaunchServices services) {
    Launch& launch = *host.AddComponent<Launch>();
    LiveLaunch() = &launch;
    launch.m_services = std::move(services);
    // The engine's config provider slot and the rewarded-ad debugger belong to the level screen's
    // subsystem; the program's root installs the board's provider itself.
    Run(launch.m_services.keepScreenOn);
    if (platform::Engine* engine = platform::Engine::Current()) {
        engine->GetTime().SetTargetFrameRate(60);
    }
    Run(launch.m_services.contentUpdateInstance);
    if (OrvelGame* game = launch.m_services.game) {
        // The steps are read, changed and set back, so the ones other code put there stay; only
        // showLogin is replaced.
        OrvelGame::RestartSteps steps = game->GetRestartSteps();
        // An ObjectRef rather than a pointer: if this component is gone when the game restarts,
        // the step does nothing.
        steps.showLogin = [self = platform::ObjectRef<Launch>(&launch)] {
            if (Launch* alive = self.Get()) {
                alive->RestartGame();
            }
        };
        game->SetRestartSteps(std::move(steps));
    }
    launch.StartRoutine(launch.InitFlow());
    return launch;
}

void Launch::OnDestroy() {
    // Only the registered instance clears the slot: a second Create overwrites it, and the older
    // object's end must not unregister the newer one.
    if (LiveLaunch() == this) {
        LiveLaunch() = nullptr;
    }
}

void Launch::BeginStep(int step) {
    m_step = step;
    log::Debug("InitFlow step {}", step);
}

Routine Launch::InitFlow() {
    LaunchServices& s = m_services;
    BeginStep(0);
    if (s.catalog != nullptr) {
        if (!s.catalog->IsInitialized()) {
            s.catalog->Initialize();
        }
        co_await Until{[catalog = s.catalog] { return catalog->IsInitialized(); }};
    }

    BeginStep(1);
    Run(s.resolutionInit);
    if (s.localizationReady) {
        co_await Until{s.localizationReady};
    }

    BeginStep(2);
    Run(s.initLanguage);
    Run(s.versionInit);
    co_await NextFrame{};

    BeginStep(3);
    Run(s.setResolution);
    log::Info("初始化 5");
    co_await OpenUI();

    BeginStep(4);
    if (s.bindContentUI && m_uiLogin.Get() != nullptr) {
        s.bindContentUI(*m_uiLogin.Get());
    }
    co_await NextFrame{};

    BeginStep(5);
    if (s.contentUpdate) {
        co_await s.contentUpdate();
    }

    BeginStep(6);
    if (s.game != nullptr) {
        co_await s.game->Init();
    }

    BeginStep(7);
    StartServices();
    // Catches an answer that came inside StartServices; one that takes longer has the 0.1 s wait
    // before the check of step 8.
    if (_forceUpdate) {
        log::Info("InitFlow: the app must be updated; start-up ends in step 7");
        m_finished = true;
        co_return;
    }
    co_await Seconds{kWorkInterval};

    BeginStep(8);
    if (_forceUpdate) {
        log::Info("InitFlow: the app must be updated; start-up ends in step 8");
        m_finished = true;
        co_return;
    }
    ShowLoginAndSignIn();
    co_await Seconds{kWorkInterval};

    BeginStep(9);
    // The preload is given the provider as a raw pointer, so both live in this block until Step
    // returns true; each poll of the wait runs one Step.
    if (std::unique_ptr<match3::IConfigProvider> provider = s.makeConfigProvider ? s.makeConfigProvider() : nullptr) {
        match3::GameRunner runner;
        match3::StepTask preload = match3::GameRunner::PreloadConfig(provider.get());
        co_await Until{[&preload] { return preload.Step(); }};
    }

    BeginStep(10);
    FetchGameDataOfNewPlayer();
    m_finished = true;
    log::Info("InitFlow: done");
    ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
}
ORVEL_WARNINGS_END

// Step 7: sound, notifications, the privacy notice once, and the remote version check (which may force an update).
void Launch::StartServices() {
    LaunchServices& s = m_services;
    Run(s.soundInit);
    Run(s.notificationsInit);
    // Without preferences nothing remembers the notice, so it is shown on every start. Otherwise
    // the key is set to 1 right after the call, whatever the dialog's outcome.
    if (s.prefs == nullptr || s.prefs->GetInt(kPrivacyKey, 0) != 1) {
        Run(s.showPrivacyPolicyDialog);
        if (s.prefs != nullptr) {
            s.prefs->SetInt(kPrivacyKey, 1);
        }
    }
    // Both callbacks must exist and the network be reachable; otherwise the version counts as
    // passed at once, since that result is also what calls OnOpen on the login screen.
    if (s.reachable && s.reachable() && s.fetchRemoteVersion) {
        const platform::ObjectRef<Launch> self = this;
        s.fetchRemoteVersion([self](shell::VersionStatus status) {
            if (Launch* launch = self.Get()) {
                launch->OnGetRemoteVersionConfigResult(status);
            }
        });
    } else {
        OnGetRemoteVersionConfigResult(shell::VersionStatus::VersionPass);
    }
}

// Step 8: the login screen's buttons, the SDK registrations and the platform sign-in.
void Launch::ShowLoginAndSignIn() {
    LaunchServices& s = m_services;
    if (UIKxLogin* login = m_uiLogin.Get()) {
        login->Show();
    }
    InitSDK(s.sdkRegistrations);
    if (s.gameServicesSignIn) {
        // The callback takes its own copy of gameSaveInit, so it does not depend on this object
        // when the sign-in answers.
        s.gameServicesSignIn([gameSaveInit = s.gameSaveInit](bool signedIn) {
            if (gameSaveInit) {
                gameSaveInit(signedIn);
            }
        });
    }
}

// Step 10: a player without an account id fetches the game data the platform may keep for her.
void Launch::FetchGameDataOfNewPlayer() {
    LaunchServices& s = m_services;
    player::LocalPlayer* local = s.game != nullptr ? s.game->GetLocalPlayer() : nullptr;
    const auto* record = local != nullptr ? local->Local().GetPlayerData() : nullptr;
    // No game, no local player and no record all count as having no account id, so the fetch runs
    // for them too.
    if (record == nullptr || record->user_id().empty()) {
        Run(s.fetchGameData);
    }
}

Routine Launch::OpenUI() {
    if (m_services.catalog == nullptr) {
        log::Error("[Launch] no asset catalog: no login screen");
        co_return;
    }
    platform::GameObject* parent = m_services.loginParent != nullptr ? m_services.loginParent : GetGameObject();
    platform::assets::InstantiateHandle handle = m_services.catalog->InstantiateAsync(kLoginAddress, parent);
    co_await handle;
    platform::GameObject* instance = handle.Result().Get();
    if (instance == nullptr) {
        log::Error("[Launch] the login screen did not load: {}", handle.Error());
        // A failed load is released here, as there is no panel to release the handle on closing.
        m_services.catalog->Release(handle);
        co_return;
    }
    UIKxLogin* login = instance->GetComponent<UIKxLogin>();
    if (auto* panel = instance->GetComponent<ui::UIBase>()) {
        platform::assets::AssetCatalog* catalog = m_services.catalog;
        // The close callback captures the catalog, not this object, so closing the screen does not
        // depend on Launch; it destroys the screen's object and gives its handle back.
        panel->Init(
            [catalog](ui::UIBase& closed) {
                platform::Destroy(closed.GetGameObject());
                catalog->Release(closed.Handle());
            },
            {}, handle, {}, {});
    }
    m_uiLogin = login;
    if (login == nullptr) {
        log::Error("[Launch] {} holds no login screen", kLoginAddress);
        co_return;
    }
    // The start buttons stay hidden until Show, which InitFlow calls in step 8 after the update
    // checks.
    login->HideStartButtons();
}

Routine Launch::ShowLoginUI() {
    co_await OpenUI();
    if (UIKxLogin* login = m_uiLogin.Get()) {
        login->Show();
    }
}

void Launch::RestartGame() {
    StartRoutine(ShowLoginUI());
}

void Launch::InitSDK(const std::vector<std::pair<std::string, std::function<void()>>>& registrations) {
    try {
        for (const auto& [name, registration] : registrations) {
            if (registration) {
                registration();
            }
        }
    } catch (const std::exception& e) {
        log::Error("[SDK] start-up registration failed: {}", e.what());
    }
}

// Runs inside StartServices or on a later frame. OnOpen comes before the update tip, so the tip is
// raised on a screen already opened.
void Launch::OnGetRemoteVersionConfigResult(shell::VersionStatus status) {
    UIKxLogin* login = m_uiLogin.Get();
    if (login == nullptr) {
        return;
    }
    if (m_services.postSound) {
        m_services.postSound(kSceneMusic);
    }
    login->OnOpen();
    if (status == shell::VersionStatus::VersionDirty) {
        login->OnForceUpdateTip();
        _forceUpdate = true;
    }
}

void Launch::Update() {
    player::PlayerData* player = m_services.game != nullptr ? m_services.game->GetPlayerData() : nullptr;
    if (player != nullptr) {
        player->OnUpdate();
    }
    platform::Engine* engine = platform::Engine::Current();
    shell::Fps::OnUpdate(engine != nullptr ? engine->GetTime().UnscaledDeltaTime() : 0.0);
    player::LocalPlayer* local = m_services.game != nullptr ? m_services.game->GetLocalPlayer() : nullptr;
    if (local != nullptr && local->Local().NeedFirstSession15() && m_services.utcNow) {
        const double minutes = (m_services.utcNow() - local->Local().LoginTime()).TotalMinutes();
        // Counted from LoginTime: 14.9 minutes does nothing, 15.0 clears the flag and sends the
        // event. With the flag cleared, later frames skip this block, even when sendAttribution is
        // empty.
        if (minutes >= 15.0) {
            local->Local().SetNeedFirstSession15(false);
            if (m_services.sendAttribution) {
                m_services.sendAttribution(kFirstSession15, true);
            }
        }
    }
}

} // namespace orvel::app
