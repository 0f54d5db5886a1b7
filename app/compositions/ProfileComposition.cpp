/*
 * Builds the profile's options from the shared services and hooks the profile into the player
 * state, the launch and the main screen. Most options are callbacks that look up the player, the
 * connection or the panels when called, so the profile can be built before those exist. The
 * constructor makes m_profile first, then registers player features, one of which wraps the
 * player's services through it. The two seam methods each fill one field of a struct passed in by
 * the caller.
 */
#include "app/compositions/ProfileComposition.h"

#include "app/compositions/PlayerComposition.h"
#include "app/panels/UIKxVersionUpdatePanel.h"
#include "app/startup/Launch.h"
#include "app/startup/OrvelGame.h"
#include "app/startup/UIKxLogin.h"
#include "profile/notifications/GameNotificationCenter.h"
#include "meta/story/seams/MainScreenServices.h"
#include "meta/story/tasks/ChapterManager.h"
#include "net/GameConnection.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/device/Device.h"
#include "player/LocalPlayer.h"
#include "profile/card/CardServices.h"
#include "shell/common/GameServices.h"
#include "shell/config/ConfigManager.h"
#include "shell/version/VersionUpdateMgr.h"
#include "ui/framework/UIManager.h"

#include "PBKxChapter.pb.h"

namespace orvel::app {

namespace {

profile::ProfileCompositionOptions ProfileOptions(shell::GameServices& services, OrvelGame& game,
                                                  profile::notifications::GameNotificationCenter& notifications,
                                                  bool deterministic) {
    // The callbacks capture services, game and notifications by reference, so all three must
    // outlive the profile built from these options. The web site, the data folder and the avatar
    // host object are evaluated once, here, while the version and the player are asked for at each
    // call.
    return {
        .filter = [&game](std::string& text) { game.GetDirtyWord().Filter(text); },
        .localData = [&services] { return services.localPlayer != nullptr ? &services.localPlayer->Local() : nullptr; },
        .player = [&services] { return services.player ? services.player() : nullptr; },
        .prefs = &services.preferences,
        .network = [&services] { return services.requests ? services.requests() : nullptr; },
        .isReachable =
            [&services] {
                // && stops at the first false, so GetNetwork() is reached only on an attached
                // connection. A connection that exists but is not attached gives false without the
                // internet check.
                return services.network != nullptr && services.network->IsAttached() &&
                       !services.network->GetNetwork().IsNoInternet();
            },
        .appVersion = [&game] { return game.AppVersion(); },
        .newVersionAvailable = [] { return shell::VersionUpdateMgr::Instance().newVersionAvailable(); },
        .openAppInStore = [] { UIKxVersionUpdatePanel::OpenAppInStore(); },
        .webSite = services.device.GetSettings().webSite,
        .deterministic = deterministic,
        .avatarHost = services.engine.GetScene().CreateObject("AvatarDownloadManager"),
        .dataFolder = services.device.DataFolder(),
        // The switch mutes and unmutes the notification centre, which keeps the choice.
        .notifications = {.cancelAll = [&notifications] { notifications.SetNotificationsEnabled(false); },
                          .setup = [&notifications] { notifications.SetNotificationsEnabled(true); }},
        .storyProgress =
            [&game, &services](int32_t taskId) {
                const auto* chapters =
                    game.GetMember<meta::story::tasks::ChapterManager>(OrvelGame::Slot::ChapterManager);
                // Without a chapter manager the task group goes in as null; the season table is
                // passed either way.
                return profile::card::CardServices::StoryProgressOf(
                    chapters != nullptr ? chapters->GetTaskGroupViaTask(taskId) : nullptr,
                    services.configs.Get<::Orvel::Match3::Config::PBKxChapterSeason>());
            },
        .showTip =
            [&services](std::string_view key) {
                if (services.panels != nullptr) {
                    // The tip arrives as a key and is localized here, unlike the callback given to
                    // AddFactories, which shows its text as it comes.
                    services.panels->ShowTip(services.panels->Localize(key));
                }
            }};
}

} // namespace

ProfileComposition::ProfileComposition(shell::GameServices& services, OrvelGame& game, PlayerComposition& player,
                                       profile::notifications::GameNotificationCenter& notifications,
                                       bool deterministic)
    : m_profile(ProfileOptions(services, game, notifications, deterministic)) {
    // wrapServices captures this, so the composition must still be alive whenever the player
    // composition runs it. The inner services are moved through WithProfile, and the caller goes
    // on with the returned set.
    player.AddFeatures(
        {.addFactories =
             [&services](player::FeatureFactories& factories) {
                 profile::ProfileComposition::AddFactories(factories, services.configs, [&services](const std::string& text) {
                     if (services.panels != nullptr) {
                         services.panels->ShowTip(text);
                     }
                 });
             },
         .wrapServices = [this](player::PlayerDataServices inner) { return m_profile.WithProfile(std::move(inner)); },
         // The first start's language choice needs the local save.
         .onMade = [](player::LocalPlayer&) { profile::ProfileComposition::InitLanguage(); }});
}

void ProfileComposition::AddLaunchSeams(LaunchServices& launch) {
    // Captures nothing, so the launch can keep it without depending on this object's lifetime.
    launch.initLanguage = [] { profile::ProfileComposition::InitLanguage(); };
}

void ProfileComposition::AddMainScreenSeams(meta::story::MainScreenServices& mainScreen) {
    mainScreen.loadRankAvatarFrame = &profile::ProfileComposition::LoadRankAvatarFrame;
}

} // namespace orvel::app
