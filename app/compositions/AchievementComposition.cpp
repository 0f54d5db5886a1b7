/*
 * Connects the profile module's achievement composition to the running program. Services packs
 * panels, story tasks, rewards, guild and tool pool into callbacks that look things up when
 * called, so panels, player and task manager may still be null when it runs. The constructor hands
 * these to m_achievements and adds a feature to the player composition, whose onMade hook leads to
 * FollowTaskEnds. From then on a finished story task reaches the current player's achievement
 * controller, until the destructor ends the subscription.
 */
#include "app/compositions/AchievementComposition.h"

#include "app/compositions/MakeUpComposition.h"
#include "app/compositions/MetaComposition.h"
#include "app/compositions/PlayerComposition.h"
#include "meta/story/taskmap/UIReviewBuildResults.h"
#include "meta/story/taskmap/UITaskMap.h"
#include "meta/story/tasks/TaskManager.h"
#include "platform/core/Log.h"
#include "platform/ui/scene/UISystem.h"
#include "player/LocalPlayer.h"
#include "player/PlayerData.h"
#include "profile/achievement/AchievementController.h"
#include "shell/common/GameServices.h"
#include "shell/common/GameUtility.h"
#include "shell/config/AccessFeatureRegistry.h"
#include "social/guild/GuildComposition.h"
#include "social/guild/GuildControler.h"
#include "ui/framework/ClaimReward.h"
#include "ui/framework/GameLogic.h"
#include "ui/framework/UIManager.h"

namespace orvel::app {

namespace {

using profile::achievement::AchievementServices;

// The callbacks hold references to services and meta, not copies, so both must outlive whoever
// keeps the returned struct.
AchievementServices Services(shell::GameServices& services, MetaComposition& meta) {
    return {
        .panels = [&services] { return services.panels; },
        .taskComplete = [&meta](int32_t task) { return meta.Tasks() != nullptr && meta.Tasks()->IsTaskComplete(task); },
        .show =
            [](std::vector<int32_t> ids, std::vector<int32_t> counts) {
                ui::ClaimReward::OpenParam shown = ui::ClaimReward::ParamOf(ids, counts);
                // Has to be set before the move below, which hands the parameters over to
                // ShowGranted.
                shown.IgnoreFlyAnim = true;
                return ui::GameLogic::GetFlow<ui::ClaimReward>().ShowGranted(std::move(shown));
            },
        .guildId = [] { return int64_t{social::guild::GuildControler::Instance().guildID()}; },
        .sendSuitMessage =
            [](int64_t /*guildId*/, int32_t suitId, std::function<void(bool)> accepted) {
                social::guild::GuildComposition::AnnounceSuit(suitId, std::move(accepted));
            },
        .toolPool = [] { return MakeUpComposition::Pool(); },
        .openTaskMap =
            [&services](int32_t chapter) {
                if (services.panels != nullptr) {
                    services.panels->Push("UI_TaskMap",
                                          meta::story::taskmap::UITaskMap::OpenParam{
                                              .openUI = meta::story::taskmap::TaskMapPage::Season, .episodeId = chapter});
                }
            },
        .directToAccess =
            [&services](const ::Orvel::Match3::Config::PBItem& item) {
                // services.player is itself a function that may be empty, so it is tested before
                // the call; an empty function and a null result both end as a null player.
                player::PlayerData* player = services.player ? services.player() : nullptr;
                const platform::ui::UISystem* system = platform::ui::UISystem::Current();
                const platform::l10n::Localization* localization = system != nullptr ? system->GetLocalization() : nullptr;
                if (services.panels == nullptr || player == nullptr || localization == nullptr) {
                    return;
                }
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
                    services.panels->Open("UIReviewBuildResults",
                                          meta::story::taskmap::UIReviewBuildResults::OpenParam{.firstTask = firstTask});
                }
            },
    };
}

} // namespace

AchievementComposition::AchievementComposition(shell::GameServices& services, PlayerComposition& player,
                                               MetaComposition& meta)
    : m_services(services), m_meta(meta),
      m_achievements({.services = Services(services, meta), .player = [&services] {
                          return services.player ? services.player() : nullptr;
                      }}) {
    // The onMade hook captures this and ignores the LocalPlayer it is given; it serves only as the
    // moment to look for a task manager.
    player.AddFeatures({.addFactories =
                            [&services](player::FeatureFactories& factories) {
                                profile::achievement::AchievementComposition::AddFactories(factories, services.configs,
                                                                                           services.preferences);
                            },
                        .onMade = [this](player::LocalPlayer&) { FollowTaskEnds(); }});
}

AchievementComposition::~AchievementComposition() {
    // The remembered pointer is compared before it is used: if meta now returns another manager or
    // null, the old one may be gone, and calling Remove through it would touch freed memory.
    if (m_tasks != nullptr && m_meta.Tasks() == m_tasks) {
        m_tasks->OnEndTask.Remove(m_taskEnds);
    }
}

void AchievementComposition::FollowTaskEnds() {
    meta::story::tasks::TaskManager* tasks = m_meta.Tasks();
    // Repeated calls with the same manager stop here: two onMade calls still give one
    // subscription, so a finished task is counted once, not twice.
    if (tasks == nullptr || tasks == m_tasks) {
        return;
    }
    m_tasks = tasks;
    m_taskEnds = tasks->OnEndTask.Add([this](const ::Orvel::Match3::Config::PBKxTask& task) {
        // The player is looked up at each task end rather than captured, so after the player state
        // is remade the event goes to the new one. Without a player or a controller the event is
        // dropped.
        player::PlayerData* player = m_services.player ? m_services.player() : nullptr;
        if (auto* controller = player != nullptr ? profile::achievement::AchievementController::Of(*player) : nullptr) {
            controller->OnEndTask(task.room());
        }
    });
}

} // namespace orvel::app
