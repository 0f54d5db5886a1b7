/*
 * Connects the guild, the live room and the outfit contest to the game's services, and registers
 * their controllers with the player state. Each feature gets callbacks that fetch the connection,
 * the player or the panels at the time of use. The guild start is slipped into the player state by
 * GuildManagers, a wrapper that does its own step and then passes the call to the managers it
 * replaced. The constructor also sets a guild id handler on the connection and installs the live
 * panel's services, and the destructor empties both.
 */
#include "app/compositions/SocialComposition.h"

#include "app/compositions/PlayerComposition.h"
#include "app/startup/OrvelGame.h"
#include "app/startup/UIKxLogin.h"
#include "liveops/activity/ActivityComposition.h"
#include "net/GameConnection.h"
#include "platform/core/Engine.h"
#include "player/FeatureControllers.h"
#include "player/PlayerDataServices.h"
#include "shell/common/GameServices.h"
#include "social/guild/GuildControler.h"
#include "social/live_room/panel/LivePanelServices.h"

namespace orvel::app {

// The player state's managers with the guild controller's start in front.
class SocialComposition::GuildManagers final : public player::IPlayerManagers {
public:
    explicit GuildManagers(shell::GameServices& services) : m_services(services) {}

    void InitRateRule(player::PlayerData& player) override { Inner().InitRateRule(player); }
    void InitAdRewardManager(player::PlayerData& player) override { Inner().InitAdRewardManager(player); }
    void CheatCompleteTask(int32_t taskId) override { Inner().CheatCompleteTask(taskId); }
    int32_t GetActivityVersion(int32_t activityId) override { return Inner().GetActivityVersion(activityId); }
    void UploadPlayerMakeUpData(bool withLiveRoom) override { Inner().UploadPlayerMakeUpData(withLiveRoom); }
    // Starts the guild controller on the current player, then lets the wrapped managers do their
    // own step. With no player the guild start is skipped, but the inner call is still made.
    void InitGuildController() override {
        if (player::PlayerData* player = m_services.player ? m_services.player() : nullptr) {
            social::guild::GuildComposition::InitGuildController(m_services.configs, *player);
        }
        Inner().InitGuildController();
    }

    // Not owned. Set by the constructor's wrapServices callback when the player state's services
    // are put together.
    player::IPlayerManagers* inner = nullptr;

private:
    // While inner is null, calls land on m_none, a plain IPlayerManagers, so the forwarding
    // methods need no null check.
    player::IPlayerManagers& Inner() { return inner != nullptr ? *inner : m_none; }

    shell::GameServices& m_services;
    player::IPlayerManagers m_none;
};

SocialComposition::SocialComposition(shell::GameServices& services, OrvelGame& game, PlayerComposition& player)
    : m_services(services),
      m_guilds({.network = [&services] { return services.requests ? services.requests() : nullptr; },
                .filter = [&game](std::string& text) { game.GetDirtyWord().Filter(text); }}),
      m_live({.network = [&services] { return services.requests ? services.requests() : nullptr; },
              .configs = &services.configs,
              .player = [&services] { return services.player ? services.player() : nullptr; },
              .panels = [&services] { return services.panels; },
              .frameSeconds = [&services] { return static_cast<float>(services.engine.GetTime().DeltaTime()); }}),
      m_contest({.network = [&services] { return services.requests ? services.requests() : nullptr; },
                 .configs = &services.configs,
                 .player = [&services] { return services.player ? services.player() : nullptr; },
                 .panels = [&services] { return services.panels; },
                 .screens = []() -> liveops::activity::IActivityScreens* {
                     // Looked up at each call, so the contest can be built before an activity
                     // composition is installed; until then it gets null.
                     auto* activity = liveops::activity::ActivityComposition::Installed();
                     return activity != nullptr ? &activity->Screens() : nullptr;
                 },
                 .activities = []() -> liveops::activity::ActivityManager* {
                     auto* activity = liveops::activity::ActivityComposition::Installed();
                     return activity != nullptr ? activity->Activities() : nullptr;
                 }}),
      m_managers(std::make_unique<GuildManagers>(services)) {
    // Services() is read when the factories are added, not now. The callback holds this, so the
    // composition must outlive that moment.
    player.AddFeatures({.addFactories = [this](player::FeatureFactories& factories) {
                            social::live_room::LiveRoomComposition::AddFactories(factories, m_live.Services());
                            social::contest::ContestComposition::AddFactories(factories, m_contest.Services());
                        }});
    player.AddFeatures({.wrapServices = [this](player::PlayerDataServices inner) {
        // The old managers must be saved before the next line replaces them. In the other order
        // the wrapper would hold itself as inner, and its first forwarded call would recurse
        // without end.
        m_managers->inner = inner.managers;
        inner.managers = m_managers.get();
        return inner;
    }});
    if (services.network != nullptr) {
        services.network->SetRefreshGuildID(
            [](int32_t guildId) { social::guild::GuildControler::Instance().RefreshGuildID(guildId); });
    }
    // The live room screen sends its own requests over the live room's operations.
    social::live_room::LivePanelServices::Install({.server = m_live.Services().server});
}

void SocialComposition::AddLoginSeams(LoginServices& login) {
    // Holds this, so the login screen must not call it after the composition is gone.
    login.requestThemeData = [this] { m_live.RequestThemeData(); };
}

SocialComposition::~SocialComposition() {
    // The installed services refer to m_live's server. The destructor body runs before the members
    // are destroyed, so they are emptied while m_live still exists.
    social::live_room::LivePanelServices::Install({});
    if (m_services.network != nullptr) {
        m_services.network->SetRefreshGuildID({});
    }
}

} // namespace orvel::app
