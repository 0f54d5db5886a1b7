#include "social/SocialComposition.h"

#include "liveops/activity/ActivityComposition.h"
#include "net/GameConnection.h"
#include "platform/core/Engine.h"
#include "player/FeatureControllers.h"
#include "player/PlayerDataServices.h"
#include "shell/common/GameServices.h"
#include "social/contest/vote/ContestPlayTypes.h"
#include "social/guild/GuildControler.h"
#include "social/live_room/panel/LivePanelServices.h"
#include "ui/framework/loaders/LoaderServices.h"

#include <utility>

namespace orvel::social {

// The player state's managers with the guild controller's start in front.
class SocialComposition::GuildManagers final : public player::IPlayerManagers {
public:
    explicit GuildManagers(shell::GameServices& services) : m_services(services) {}

    void InitRateRule(player::PlayerData& player) override { Inner().InitRateRule(player); }
    void InitAdRewardManager(player::PlayerData& player) override { Inner().InitAdRewardManager(player); }
    void CheatCompleteTask(int32_t taskId) override { Inner().CheatCompleteTask(taskId); }
    int32_t GetActivityVersion(int32_t activityId) override { return Inner().GetActivityVersion(activityId); }
    void RemoveActivityBadge(int32_t activityId) override { Inner().RemoveActivityBadge(activityId); }
    void UploadPlayerMakeUpData(bool withLiveRoom) override { Inner().UploadPlayerMakeUpData(withLiveRoom); }
    void InitGuildController() override {
        if (player::PlayerData* player = m_services.player ? m_services.player() : nullptr) {
            guild::GuildComposition::InitGuildController(m_services.configs, *player);
        }
        Inner().InitGuildController();
    }

    player::IPlayerManagers* inner = nullptr;

private:
    player::IPlayerManagers& Inner() { return inner != nullptr ? *inner : m_none; }

    shell::GameServices& m_services;
    player::IPlayerManagers m_none;
};

SocialComposition::SocialComposition(shell::GameServices& services, SocialOptions options)
    : m_services(services), m_mail({.panels = [&services] { return services.panels; }}),
      m_mailServer(std::make_shared<mail::NetworkMailServer>(
          [&services] { return services.requests ? services.requests() : nullptr; })),
      m_guilds({.network = [&services] { return services.requests ? services.requests() : nullptr; },
                .filter = std::move(options.filter)}),
      m_live({.network = [&services] { return services.requests ? services.requests() : nullptr; },
              .configs = &services.configs,
              .player = [&services] { return services.player ? services.player() : nullptr; },
              .panels = [&services] { return services.panels; },
              .frameSeconds = [&services] { return static_cast<float>(services.engine.GetTime().DeltaTime()); }}),
      m_rank({.network = [&services] { return services.requests ? services.requests() : nullptr; },
              .configs = &services.configs,
              .prefs = &services.preferences,
              .player = [&services] { return services.player ? services.player() : nullptr; },
              .panels = [&services] { return services.panels; }}),
      m_gvg({.network = [&services] { return services.requests ? services.requests() : nullptr; },
             .configs = &services.configs,
             .player = [&services] { return services.player ? services.player() : nullptr; },
             .prefs = &services.preferences}),
      m_guildCollect({.network = [&services] { return services.requests ? services.requests() : nullptr; },
                      .configs = &services.configs,
                      .player = [&services] { return services.player ? services.player() : nullptr; }}),
      m_contest({.network = [&services] { return services.requests ? services.requests() : nullptr; },
                 .configs = &services.configs,
                 .player = [&services] { return services.player ? services.player() : nullptr; },
                 .panels = [&services] { return services.panels; },
                 .screens = []() -> liveops::activity::IActivityScreens* {
                     auto* activity = liveops::activity::ActivityComposition::Installed();
                     return activity != nullptr ? &activity->Screens() : nullptr;
                 },
                 .activities = []() -> liveops::activity::ActivityManager* {
                     auto* activity = liveops::activity::ActivityComposition::Installed();
                     return activity != nullptr ? activity->Activities() : nullptr;
                 }}),
      m_managers(std::make_unique<GuildManagers>(services)) {
    if (services.network != nullptr) {
        services.network->SetRefreshGuildID(
            [](int32_t guildId) { guild::GuildControler::Instance().RefreshGuildID(guildId); });
    }
    // The live room screen sends its own requests over the live room's operations.
    live_room::LivePanelServices::Install({.server = m_live.Services().server});
    if (platform::ui::AssetLoader* loader = ui::LoaderServices::Current().loader) {
        m_live.AddPicturesAhead(*loader);
    }
}

void SocialComposition::RegisterTypes() {
    mail::RegisterMailTypes();
    guild::RegisterGuildTypes();
    live_room::RegisterLiveRoomTypes();
    rank::RegisterRankTypes(); // the ladder's panels and rows
    guild_collect::RegisterGuildCollectTypes();
    contest::RegisterContestTypes(); // the contest's main, opening, info, preview and rank panels
    // The contest's vote panels, guild-mate rows and shop (after the battles' tabs they reuse).
    contest::RegisterContestPlayTypes();
    gvg::RegisterGvgTypes();
}

void SocialComposition::AddFactories(player::FeatureFactories& factories) {
    mail::MailComposition::AddFactories(factories, m_mailServer);
    live_room::LiveRoomComposition::AddFactories(factories, m_live.Services());
    contest::ContestComposition::AddFactories(factories, m_contest.Services());
    rank::RankComposition::AddFactories(factories, m_rank.Services());
    m_gvg.AddFactories(factories);
    m_guildCollect.AddFactories(factories);
}

player::PlayerDataServices SocialComposition::WithHooks(player::PlayerDataServices inner) {
    m_managers->inner = inner.managers;
    inner.managers = m_managers.get();
    return inner;
}

SocialComposition::~SocialComposition() {
    live_room::LivePanelServices::Install({});
    if (m_services.network != nullptr) {
        m_services.network->SetRefreshGuildID({});
    }
}

} // namespace orvel::social
