/*
 * Starts the program down one of two roads, chosen once in the constructor by withLogin. On the
 * login road two tables of callbacks, LoginServices and LaunchServices, are filled from the
 * program's services, widened by the story, the rooms, the live-ops events and the callers' seams,
 * then moved into UIKxLogin and Launch. On the other road a routine on a scene object loads the
 * local save and enters the game. Callbacks hold references and read their values when called, so
 * what they refer to must outlive them. The save-choice panel serves both roads through
 * NetworkComposition, and the destructor withdraws it.
 */
#include "app/compositions/LoginComposition.h"

#include "analytics/attribution/AdjustEventToken.h"
#include "app/compositions/NetworkComposition.h"
#include "app/startup/Launch.h"
#include "app/startup/UIKxLogin.h"
#include "liveops/LiveOpsComposition.h"
#include "meta/composition/MetaComposition.h"
#include "meta/registry/OrvelGame.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Text.h"
#include "player/LocalPlayer.h"
#include "sdk/core/SDK.h"
#include "sdk_startup/SDKStartup.h"
#include "shell/common/GameServices.h"
#include "shell/content/ContentUpdate.h"
#include "shell/display/DynamicResolutionManager.h"
#include "shell/display/GameSaveData.h"
#include "shell/sound/SoundSystem.h"
#include "shell/text/OpenHyperlink.h"
#include "shell/version/DownLoadUtil.h"
#include "shell/version/VersionUpdateMgr.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/providers/Match3EngineServices.h"

namespace orvel::app {

using meta::composition::RoomComposition;
using meta::composition::StoryComposition;
using meta::registry::OrvelGame;

namespace {

// The development entries: the registry made, the player state loaded from the local save, and straight
// into the game (the cloud save and the session) without a login screen.
platform::Routine EnterWithoutLogin(OrvelGame& game, net::GameConnection& network,
                                    sdk_startup::AnalyticsServices& analytics) {
    // Init comes first because the local player is made by a factory that PlayerComposition
    // registers on the game; asked for earlier, GetLocalPlayer would have nothing to return.
    co_await game.Init();
    player::LocalPlayer* local = game.GetLocalPlayer();
    // Without a player the routine ends here: nothing is loaded, analytics is not told of the
    // start and the game is not entered.
    if (local == nullptr) {
        co_return;
    }
    // The save is loaded before the UI is given the player and before EnterGame, so neither starts
    // from a state that has not been read yet.
    local->Load();
    ui::UIServices::SetPlayer(&local->Player());
    analytics.OnInitialized();
    // In the game from here on: the game tick runs (lives recover, timers and timed features tick).
    co_await network.EnterGame(*local);
}

// The save choice of a sign-in on "UI_DataSelect": true keeps the local copy; a panel that does not come up
// keeps it too.
platform::Task<bool> AskAccountSave(ui::save_choice::SaveChoicePanel& panel, net::EAccount account,
                                    std::string userAccount) {
    // The answer has three states: true, false, or empty when no choice was made. The coroutine
    // owns userAccount by value, so the string stays valid while it waits.
    const std::optional<bool> keepLocal =
        co_await panel.AskForAccount(static_cast<int32_t>(account), std::move(userAccount));
    if (!keepLocal) {
        platform::log::Warning("orvel: nobody chose a save: the local save is kept");
    }
    // Only an explicit false gives up the local copy: an empty answer becomes true, while true and
    // false pass through unchanged.
    co_return keepLocal.value_or(true);
}

} // namespace

// The callbacks capture the story by reference, so it must outlive the table they are stored in.
// Only these four fields are written; the rest of the table is left as it was.
void AddLoginSeams(StoryComposition& story, LoginServices& login) {
    login.taskInit = [&story] { story.InitTasks(); };
    login.needPlayStartPlot = [&story] { return story.NeedPlayStartPlot(); };
    login.preloadStartTask = [&story] { return story.PreloadStartTask(); };
    login.executeStartTask = [&story](std::function<void()> onEnd) { story.ExecuteStartTask(std::move(onEnd)); };
}

// The same contract as the story's overload: the rooms are held by reference and must outlive the
// installed table.
void AddLoginSeams(RoomComposition& rooms, LoginServices& login) {
    login.enterDefaultRoom = [&rooms] { return rooms.EnterDefaultRoom(); };
    login.setRoomVisible = [&rooms](bool visible) { rooms.SetRoomView(visible); };
}

// The panel manager and the analytics services must already exist, since the initialisers
// dereference both. The parts carry references as well, so the game, the network, the meta
// composition and the panel root have to outlive this object.
LoginComposition::LoginComposition(shell::GameServices& services, LoginParts parts)
    : m_services(services), m_parts(parts),
      m_privacyBox(services.engine.GetScene(), services.analytics->PrivacyDialog()),
      m_saveChoicePanel(*services.panels) {
    // Set ahead of the branch, so a save question raised on either road finds the panel.
    m_parts.network.SetSaveChoice(&m_saveChoicePanel);
    if (m_parts.withLogin) {
        // The login screen's services are installed before the start-up object is created, because
        // that object is what opens the screen.
        InstallLogin();
        StartLaunch();
    } else {
        // The routine keeps references to the game, the network and the analytics across its
        // waits; all three must live until it ends.
        services.engine.GetScene().CreateObject("Launch")->StartRoutine(
            EnterWithoutLogin(m_parts.game, *services.network, *services.analytics));
    }
}

// The body runs before the members are destroyed, so both the network's pointer to the panel and
// the chooseSave callback that captures it are withdrawn while the panel still exists.
LoginComposition::~LoginComposition() {
    m_parts.network.SetSaveChoice(nullptr); // the panel goes with this composition
    // Set only by InstallLogin, so the development entries leave UIKxLogin's services alone.
    if (m_installed) {
        UIKxLogin::Install({});
    }
}

// The login screen's road over the program's services.
void LoginComposition::InstallLogin() {
    // These locals are references, so the lambdas below that capture them by reference bind to the
    // program's objects and stay valid after this method returns.
    shell::GameServices& services = m_services;
    net::GameConnection& network = *services.network;
    ui::UIManager& panels = *services.panels;
    platform::Engine& engine = services.engine;
    ui::save_choice::SaveChoicePanel& saveChoice = m_saveChoicePanel;
    LoginServices login{
        .game = &m_parts.game,
        .network = services.requests,
        .reachable = [&network] { return network.HasServer(); },
        // The SDK facade's sign-in handlers (the analytics services registered them).
        .signIn = {},
        .chooseSave =
            [&saveChoice](net::EAccount account, std::string userAccount) {
                return AskAccountSave(saveChoice, account, userAccount);
            },
        .localize = [&panels](std::string_view key) { return panels.Localize(key); },
        .appVersion = [] { return shell::VersionUpdateMgr::Instance().AppVersion().ToString(); },
        .resVersion = [] { return shell::VersionUpdateMgr::Instance().ResVersion().ToString(); },
        .openStoreLink = [&services] { shell::OpenHyperlink::OpenURL(services.device.GetSettings().storeLink); },
        .realtime = [&engine] { return static_cast<double>(engine.GetTime().RealtimeSinceStartup()); },
        .utcNow = [&engine] { return engine.GetClock().UtcNow(); },
        .random = nullptr,
        .postSound = [](std::string_view event) { shell::SoundSystem::Post(event); },
        .onPlayerLoaded =
            [&services] {
                // The player is looked up when the callback runs, not when the table is built. If
                // there is none, the UI's current player is left unchanged.
                if (player::PlayerData* player = services.player()) {
                    ui::UIServices::SetPlayer(player);
                }
            }};
    // The story and the rooms fill their fields before the outside seams run, so a later seam sees
    // them and can wrap or replace them.
    AddLoginSeams(m_parts.meta.Story(), login);
    AddLoginSeams(m_parts.meta.Rooms(), login);
    // Without live-ops these four fields keep the values LoginServices gives them. The pointer is
    // captured by value, so the callbacks do not depend on this local.
    if (liveops::LiveOpsComposition* liveOps = m_parts.liveOps) {
        login.activityInit = [liveOps] { liveOps->InitActivities(); };
        login.notificationsSetup = [liveOps] { liveOps->SetUpNotifications(); };
        login.cancelNotification = [liveOps](int32_t id) { liveOps->Notifications().CancelNotification(id); };
        login.addNotification = [liveOps](int32_t id, std::string title, std::string body, platform::DateTime at) {
            liveOps->Notifications().AddOneNotification(id, std::move(title), std::move(body), at);
        };
    }
    // Each seam gets the whole table, in list order: when two write the same field, the last one
    // wins.
    for (const auto& addSeams : m_parts.loginSeams) {
        addSeams(login);
    }
    // The table is moved away here, so every field has to be filled before this line.
    UIKxLogin::Install(std::move(login));
    m_installed = true;
}

// The start-up object on the start scene: the login screen goes under the panels' root.
void LoginComposition::StartLaunch() {
    shell::GameServices& services = m_services;
    platform::Engine& engine = services.engine;
    platform::assets::AssetCatalog& catalog = services.catalog;
    sdk_startup::AnalyticsServices& analytics = *services.analytics;
    OrvelGame& game = m_parts.game;
    // One object serves twice: it runs the version requests' routines and carries the Launch
    // created at the end.
    platform::GameObject* host = engine.GetScene().CreateObject("Launch");
    // The version file's requests run on the start-up object.
    shell::DownLoadUtil::SetRoutineHost(host);
    LaunchServices launch{
        .game = &game,
         .catalog = &catalog,
         .loginParent = &m_parts.panelRoot,
         .prefs = &services.preferences,
         // The content update's first use reads the built-in bundle map and initialises the catalog.
         .contentUpdateInstance = [] { shell::ContentUpdate::Instance(); },
         .resolutionInit = [] { shell::DynamicResolutionManager::Instance().Init(); },
         .versionInit = [] { shell::VersionUpdateMgr::Instance().Init(); },
         .setResolution = [] { shell::DynamicResolutionManager::Instance().SetResolution(); },
         .bindContentUI =
             [](UIKxLogin& login) {
                 // The widgets are looked up by name on the login screen passed in, so this can
                 // only run once that screen exists.
                 shell::ContentUpdate::Instance().BindUI(login.GetUIRef<platform::ui::Slider>("DownloadProgress"),
                                                         login.GetUIRef<platform::ui::Text>("DownloadProgressText"));
             },
         .contentUpdate = [] { return shell::ContentUpdate::Instance().UpdateProcess(); },
         .soundInit =
             [audio = m_parts.audio, &services] {
                 // Whether there is a local player is tested when the sound starts, not when the
                 // table is built; until one exists the sound system gets null local data. The
                 // audio pointer was copied into the lambda and may be null too.
                 shell::SoundSystem::Init(
                     {.audio = audio,
                      .catalog = &services.catalog,
                      .scene = &services.engine.GetScene(),
                      .localData = services.localPlayer != nullptr ? &services.localPlayer->Local() : nullptr,
                      .prefs = &services.preferences});
             },
         // Offered without waiting: with a window its box is drawn over the game by the main loop.
         .showPrivacyPolicyDialog = [&analytics] { analytics.ShowPrivacyPolicyDialog(); },
         .reachable = [&services] { return services.network->HasServer(); },
         .fetchRemoteVersion =
             [](std::function<void(shell::VersionStatus)> onResult) {
                 shell::VersionUpdateMgr::Instance().FetchRemoteVersion(std::move(onResult));
             },
         .postSound = [](std::string_view event) { shell::SoundSystem::Post(event); },
         // The wrappers the analytics services registered at their creation come first; the publisher's
         // game-start call has no desktop counterpart.
         .sdkRegistrations = {{"publisher game start",
                               [] { platform::log::Info("orvel: the publisher's game start (no desktop SDK)"); }},
                              {"SDK.OnInitialized", [&analytics] { analytics.OnInitialized(); }}},
         // A desktop has no platform game services: the sign-in reports no user.
         .gameServicesSignIn = [](std::function<void(bool)> done) { done(false); },
         .gameSaveInit = [](bool signedIn) { shell::GameSaveData::Instance().Init(signedIn); },
         .makeConfigProvider = [&catalog,
                                &game] { return ui::level::Match3EngineServices::MakeConfigProvider(catalog, game.GetConfigManager()); },
         .fetchGameData = [] { shell::GameSaveData::Instance().FetchGameData(); },
         .sendAttribution =
             [](std::string_view eventName, bool onlyFirst) {
                 sdk::SDK::SendAdjustEvent(analytics::AdjustEventToken::GetToken(eventName), onlyFirst);
             },
         .utcNow = [&engine] { return engine.GetClock().UtcNow(); }};
    // Without live-ops the field keeps its default from LaunchServices.
    if (liveops::LiveOpsComposition* liveOps = m_parts.liveOps) {
        launch.notificationsInit = [liveOps] { liveOps->InitNotifications(); };
    }
    // Run last over the filled table, so a seam can replace any field set above.
    for (const auto& addSeams : m_parts.launchSeams) {
        addSeams(launch);
    }
    // Creation comes last because it takes the table by move; a seam added to m_parts afterwards
    // would have no effect.
    Launch::Create(*host, std::move(launch));
}

} // namespace orvel::app
