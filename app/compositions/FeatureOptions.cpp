/*
 * Builds the option structs through which the profile and achievement compositions reach the rest
 * of the program, plus a standalone toast function. Nearly everything is a callback over
 * references to services, game, meta or notifications, so the objects behind them are found at
 * call time and those referenced must outlive the compositions. Where panels, the player or the
 * task manager can be missing, the callback returns null or false or does nothing.
 * AchievementOptions gets its service callbacks from AchievementServicesOf, while ProfileOptions
 * fills its struct directly.
 */
#include "app/compositions/FeatureOptions.h"

#include "app/panels/UIKxVersionUpdatePanel.h"
#include "meta/composition/MakeUpComposition.h"
#include "meta/composition/MetaComposition.h"
#include "meta/registry/OrvelGame.h"
#include "meta/story/taskmap/UIReviewBuildResults.h"
#include "meta/story/taskmap/UITaskMap.h"
#include "meta/story/tasks/ChapterManager.h"
#include "meta/story/tasks/TaskManager.h"
#include "net/GameConnection.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/device/Device.h"
#include "platform/ui/scene/UISystem.h"
#include "player/LocalPlayer.h"
#include "player/PlayerData.h"
#include "profile/notifications/GameNotificationCenter.h"
#include "profile/widgets/CardServices.h"
#include "shell/common/GameServices.h"
#include "shell/config/AccessFeatureRegistry.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/GameUtility.h"
#include "shell/version/VersionUpdateMgr.h"
#include "social/guild/GuildComposition.h"
#include "social/guild/GuildControler.h"
#include "ui/framework/ClaimReward.h"
#include "ui/framework/GameLogic.h"
#include "ui/framework/UIManager.h"

#include "PBKxChapter.pb.h"

namespace orvel::app {

using meta::composition::MakeUpComposition;
using meta::composition::MetaComposition;
using meta::registry::OrvelGame;

namespace {

// Without a task manager, taskComplete answers false for any task, so story tasks read as
// unfinished until the manager exists.
profile::achievement::AchievementServices AchievementServicesOf(shell::GameServices& services, MetaComposition& meta) {
    return {
        .panels = [&services] { return services.panels; },
        .taskComplete = [&meta](int32_t task) { return meta.Tasks() != nullptr && meta.Tasks()->IsTaskComplete(task); },
        .show =
            [](std::vector<int32_t> ids, std::vector<int32_t> counts) {
                ui::ClaimReward::OpenParam shown = ui::ClaimReward::ParamOf(ids, counts);
                // The flag goes on the parameters while they are still owned here; the next line
                // moves them into the flow.
                shown.IgnoreFlyAnim = true;
                return ui::GameLogic::GetFlow<ui::ClaimReward>().ShowGranted(std::move(shown));
            },
        .guildId = [] { return int64_t{social::guild::GuildControler::Instance().guildID()}; },
        .sendSuitMessage =
            [](int64_t /*guildId*/, int32_t suitId, std::function<void(bool)> accepted) {
                // The guild id argument is left unused: AnnounceSuit is given only the suit and
                // the callback, which is moved on rather than copied.
                social::guild::GuildComposition::AnnounceSuit(suitId, std::move(accepted));
            },
        .toolPool = [] { return MakeUpComposition::Pool(); },
        .openTaskMap =
            [&services](int32_t chapter) {
                // Tested on each call because services.panels may be filled in after this struct
                // is built; until then the request is dropped, not queued.
                if (services.panels != nullptr) {
                    services.panels->Push(
                        "UI_TaskMap", meta::story::taskmap::UITaskMap::OpenParam{
                                          .openUI = meta::story::taskmap::TaskMapPage::Season, .episodeId = chapter});
                }
            },
        .directToAccess =
            [&services](const ::Orvel::Match3::Config::PBItem& item) {
                player::PlayerData* player = services.player ? services.player() : nullptr;
                const platform::ui::UISystem* system = platform::ui::UISystem::Current();
                // Localization hangs off the current UI system, so it is null both when there is
                // no system and when the system has none. The check below then drops the jump,
                // since the options further down dereference it.
                const platform::l10n::Localization* localization =
                    system != nullptr ? system->GetLocalization() : nullptr;
                if (services.panels == nullptr || player == nullptr || localization == nullptr) {
                    return;
                }
                // Static, so one empty registry is built on the first jump and shared by later
                // ones, and it stays valid after this callback returns.
                static const shell::AccessFeatureRegistry noFeatures;
                (void)shell::GameUtility::DirectToAccess(services.panels->PanelManager(), item, false,
                                                         {.configs = services.configs,
                                                          .localization = *localization,
                                                          .player = player->AsPlayerState(),
                                                          .features = noFeatures});
            },
        .openBuildReview =
            [&services](int32_t firstTask) {
                if (services.panels != nullptr) {
                    services.panels->Open("UIReviewBuildResults", meta::story::taskmap::UIReviewBuildResults::OpenParam{
                                                                      .firstTask = firstTask});
                }
            },
    };
}

} // namespace

// Call this once per profile composition: unlike the callbacks, webSite, avatarHost and dataFolder
// are evaluated right here, and avatarHost creates a new scene object on each call. Later changes
// to the device's settings do not reach webSite. The scene and the device must therefore be ready
// beforehand.
profile::ProfileCompositionOptions ProfileOptions(shell::GameServices& services, OrvelGame& game,
                                                  profile::notifications::GameNotificationCenter& notifications,
                                                  bool deterministic) {
    return {
        .filter = [&game](std::string& text) { game.GetDirtyWord().Filter(text); },
        .localData = [&services] { return services.localPlayer != nullptr ? &services.localPlayer->Local() : nullptr; },
        .player = [&services] { return services.player ? services.player() : nullptr; },
        .prefs = &services.preferences,
        .network = [&services] { return services.requests ? services.requests() : nullptr; },
        .isReachable =
            [&services] {
                // The order matters: the pointer is tested first, then the attachment, and only
                // then is GetNetwork used. A missing or unattached connection counts as
                // unreachable, even if the device itself is online.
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
                // A missing chapter manager is passed on as a null task group; StoryProgressOf is
                // still called and decides what progress that gives.
                const auto* chapters = game.GetChapterManager();
                return profile::widgets::CardServices::StoryProgressOf(
                    chapters != nullptr ? chapters->GetTaskGroupViaTask(taskId) : nullptr,
                    services.configs.Get<::Orvel::Match3::Config::PBKxChapterSeason>());
            },
        .showTip =
            [&services](std::string_view key) {
                // Takes a localization key and translates it before showing it, whereas the free
                // function ShowTip below expects finished text. Passing a key to that one would
                // put the raw key on screen.
                if (services.panels != nullptr) {
                    services.panels->ShowTip(services.panels->Localize(key));
                }
            }};
}

// tasks is handed over as a getter, not as the manager itself, so it may return null at first and
// a different manager later.
profile::achievement::AchievementCompositionOptions AchievementOptions(shell::GameServices& services,
                                                                       MetaComposition& meta) {
    return {.services = AchievementServicesOf(services, meta),
            .player = [&services] { return services.player ? services.player() : nullptr; },
            .tasks = [&meta] { return meta.Tasks(); }};
}

// The returned function refers to services and tests panels on each call, so it can be made before
// the panel manager exists; a text shown before then is lost.
std::function<void(const std::string& text)> ShowTip(shell::GameServices& services) {
    return [&services](const std::string& text) {
        if (services.panels != nullptr) {
            services.panels->ShowTip(text);
        }
    };
}

} // namespace orvel::app
