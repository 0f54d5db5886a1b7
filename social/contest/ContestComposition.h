#pragma once
// The outfit contest in the running program: the SuitgamesCtrl slot of the player state over the game
// connection's contest operations, the main screen's contest entry, the glam room's contest look and
// sign-up, and the prefab types of the contest's panels.
//
//   ContestComposition contest({.network = [&] { return connection.Network(); }, .configs = &configs,
//                               .player = [&] { return services.player(); }, .panels = ...});
//   ContestComposition::AddFactories(factories, contest.Services());   // the player state's slot
//
// What it installs it removes again when it goes. Main thread only.

#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "platform/core/Subscription.h"
#include "social/contest/SuitGamesCtrl.h"

#include <functional>
#include <memory>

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

namespace orvel::social::contest {

// The prefab components of the contest's panels and rows. The program registers them once through
// the social list's walk; the composition does not (a screen test registers them itself).
void RegisterContestTypes();

// The contest operations of the request layer; a missing connection sends nothing and fails the exchange.
class NetworkSuitGamesServer final : public ISuitGamesServer {
public:
    explicit NetworkSuitGamesServer(std::function<net::Network*()> network) : m_network(std::move(network)) {}
    bool IsOffline() const override;
    void GetData(net::ErrorCallback onError, ContestReply<pb::GetMatchContestDataReply> onReply) override;
    void SignUp(std::string look, net::ErrorCallback onError,
                ContestReply<pb::MatchContestSignUpReply> onReply) override;
    void Lookup(int32_t praiseType, net::ErrorCallback onError,
                ContestReply<pb::GetMatchContestPartnerReply> onReply) override;
    void Vote(std::string targetId, int32_t praiseType, net::ErrorCallback onError,
              ContestReply<pb::MatchContestPraiseReply> onReply) override;
    platform::Task<bool> TakeVoteReward(net::ErrorCallback onError,
                                        ContestReply<pb::TakeMatchContestRewardReply> onReply) override;
    void GetResultRankList(uint32_t rankId, uint32_t secondRankId, net::ErrorCallback onError,
                           ContestReply<pb::GetUserCaculateResultRankListReply> onReply) override;
    void TakeResultReward(uint32_t rankId, uint32_t secondRankId, net::ErrorCallback onError,
                          ContestReply<pb::TakeUserCaculateResultRewardReply> onReply) override;
    void GetRank(uint32_t rankId, net::ErrorCallback onError, ContestReply<pb::GetUserRankDataReply> onReply) override;

private:
    net::Network* Network() const { return m_network ? m_network() : nullptr; }
    std::function<net::Network*()> m_network;
};

struct ContestCompositionOptions {
    // The game connection's request layer; null while there is none.
    std::function<net::Network*()> network = {};
    shell::ConfigManager* configs = nullptr;
    std::function<player::PlayerData*()> player = {};
    std::function<ui::UIManager*()> panels = {};
    // The activity framework's screens and settlement switchboard; null until the player state exists.
    std::function<liveops::activity::IActivityScreens*()> screens = {};
    std::function<liveops::activity::ActivityManager*()> activities = {};
};

class ContestComposition {
public:
    explicit ContestComposition(ContestCompositionOptions options);
    ~ContestComposition();
    ContestComposition(const ContestComposition&) = delete;
    ContestComposition& operator=(const ContestComposition&) = delete;

    SuitGamesServices Services() const;
    // The SuitgamesCtrl slot: a controller over `services`.
    static void AddFactories(player::FeatureFactories& factories, SuitGamesServices services);
    // The controller of the live player state, or null.
    SuitGamesCtrl* Controller() const;

private:
    class Feature final : public meta::main_screen::ISuitGamesFeature,
                          public meta::main_screen::IMainScreenEntryProvider {
    public:
        explicit Feature(ContestComposition& owner);
        ~Feature() override;
        // `showRed`.
        bool IsRed() const override;
        bool ContestConfig(int32_t& id, int32_t& taskId) override;
        // `OpenSuitGameActivity`.
        void Open() override;
        // Forwards the controller's entry refresh (once per controller); a question asked follows the
        // controller it is answered from.
        void Follow(SuitGamesCtrl* contest) const;

    private:
        ContestComposition& m_owner;
        mutable SuitGamesCtrl* m_followed = nullptr;
        mutable std::weak_ptr<SuitGamesCtrl*> m_followedAlive;
        mutable platform::Subscription m_subscription;
        meta::main_screen::MainScreenEntryProviders::Registration m_registration;
    };

    ContestCompositionOptions m_options;
    std::shared_ptr<NetworkSuitGamesServer> m_server;
    Feature m_feature{*this};
};

} // namespace orvel::social::contest
