#pragma once
// The player rank ladder in the running program: the PRankCtrl slot of the player state over the game
// connection's rank operations; the main screen's ladder entry; the level screens' ladder answers (a won
// level's upload, the points a level is worth, the start panel's and the won panel's ladder blocks); and the
// prefab types of the ladder's panels.
//
//   RankComposition rank({.network = [&] { return connection.Network(); }, .configs = &configs,
//                         .player = [&] { return services.player(); }, .panels = ...});
//   RankComposition::AddFactories(factories, rank.Services());   // the player state's slot
//
// What it installs it removes again when it goes. Main thread only.

#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "platform/core/Subscription.h"
#include "player/Event.h"
#include "social/rank/PlayerRankController.h"
#include "ui/level/events/ForwardingLevelEventControllers.h"
#include "ui/level/events/LevelEventIds.h"
#include "ui/level/events/LevelEventProviders.h"
#include "ui/level/seams/LevelServices.h"

#include <functional>

namespace orvel::net {
class Network;
}
namespace orvel::player {
class FeatureFactories;
class PlayerData;
} // namespace orvel::player
namespace orvel::ui {
class UIManager;
}

namespace orvel::social::rank {

// The prefab components of the ladder's panels and rows. The program registers them once through
// the social list's walk; the composition does not (a screen test registers them itself).
void RegisterRankTypes();

// The ladder's operations of the request layer; a missing connection sends nothing and fails the exchange.
class NetworkPlayerRankServer final : public IPlayerRankServer {
public:
    explicit NetworkPlayerRankServer(std::function<net::Network*()> network) : m_network(std::move(network)) {}
    bool IsOffline() const override;
    platform::Task<bool> UploadScore(int32_t total, uint32_t rankId, uint32_t secondRankId, net::ErrorCallback onError,
                                     RankReply<::pb::UpdateUserRankReply> onReply) override;
    platform::Task<bool> GetActivityState(int32_t activityId, net::ErrorCallback onError,
                                          RankReply<::pb::GetActivityStateReply> onReply) override;
    platform::Task<bool> GetRank(uint32_t rankId, int32_t secondRankId, int32_t rankType, net::ErrorCallback onError,
                                 RankReply<::pb::GetUserRankDataReply> onReply) override;
    platform::Task<bool> TakeRankReward(int32_t activityId, int32_t rewardType, net::ErrorCallback onError,
                                        RankReply<::pb::TakeActivityRankRewardReply> onReply) override;

private:
    std::function<net::Network*()> m_network;
};

struct RankCompositionOptions {
    // The game connection's request layer; null while there is none.
    std::function<net::Network*()> network = {};
    shell::ConfigManager* configs = nullptr;
    platform::prefs::Preferences* prefs = nullptr;
    std::function<player::PlayerData*()> player = {};
    std::function<ui::UIManager*()> panels = {};
};

class RankComposition {
public:
    explicit RankComposition(RankCompositionOptions options);
    ~RankComposition();
    RankComposition(const RankComposition&) = delete;
    RankComposition& operator=(const RankComposition&) = delete;

    // The controller's services over the options (the panel manager as found when used).
    PlayerRankServices Services() const;
    // The PRankCtrl slot: a controller over `services`.
    static void AddFactories(player::FeatureFactories& factories, PlayerRankServices services);
    // The controller of the live player state, or null.
    PlayerRankController* Controller() const;
    // The entry pop-up once per period: queued when the ladder shows and `pRankPop` is unset (then set, saved).
    static void TryPopPlayerRankEnter(PlayerRankController& ladder);
    // The rank panel's running view; offline: the offline prompt instead.
    static void OpenPlayerRankPanel(PlayerRankController& ladder);

private:
    // The main screen's entry (shown while valid and in a group, the rank, the start record once) and the
    // season result it opens.
    class Feature final : public meta::main_screen::IPlayerRankFeature,
                          public meta::main_screen::IMainScreenEntryProvider {
    public:
        explicit Feature(RankComposition& owner);
        bool IsShown() const override;
        meta::main_screen::EntryPhase Phase() const override;
        int32_t Count() const override;
        void Refreshed() override;
        platform::Subscription SubscribeChanged(std::function<void()> changed) override;
        bool HasResult() override;
        player::Event<> OnOpen;

    private:
        RankComposition& m_owner;
        meta::main_screen::MainScreenEntryProviders::Registration m_registration;
    };
    class LiveOps final : public ui::level::ForwardingLevelLiveOps {
    public:
        explicit LiveOps(RankComposition& owner) : m_owner(owner) {}
        int32_t UploadLeaderBoardScore(match3::ELevelMode mode) override;
        bool PlayerRankValid() const override;
        int32_t PlayerRankScore(match3::ELevelMode mode) const override;

    private:
        RankComposition& m_owner;
    };
    // The level panels' rank blocks: its provider, and the ladder's questions in front of the controllers
    // before.
    class LevelEvents final : public ui::level::ForwardingLevelEventControllers, public ui::level::ILevelEventProvider {
    public:
        explicit LevelEvents(RankComposition& owner)
            : m_owner(owner),
              m_registration(ui::level::LevelEventProviders::Register(ui::level::level_events::kPlayerRank, *this)) {}
        bool IsOpenInMatch() const override;
        bool PlayerRankIsShowActivity() const override;
        bool PlayerRankIsValid() const override;
        int32_t PlayerRankActivityId() const override;
        int32_t PlayerRankState() const override;
        void PlayerRankRefreshActivityState(int32_t state) override;
        int32_t PlayerRankCurRankIndex() const override;
        void PlayerRankSetCurRankData(const ::pb::GetUserRankDataReply& reply) override;
        void PlayerRankGetNewPlayerReward() override;
        void OpenPlayerRankPanel() override;
        void TryPopPlayerRankEnter() override;

    private:
        RankComposition& m_owner;
        ui::level::LevelEventProviders::Registration m_registration;
    };

    RankCompositionOptions m_options;
    std::shared_ptr<NetworkPlayerRankServer> m_server;
    Feature m_feature{*this};
    LiveOps m_liveOps{*this};
    LevelEvents m_levelEvents{*this};
    platform::Subscription m_openSubscription;
};

} // namespace orvel::social::rank
