#pragma once
// The player rank ladder in the running program: the PRankCtrl slot of the player state over the game
// connection's rank operations, and the prefab types of the ladder's panels.
//
//   RankComposition rank({.network = [&] { return connection.Network(); }, .configs = &configs,
//                         .player = [&] { return services.player(); }, .panels = ...});
//   RankComposition::AddFactories(factories, rank.Services());   // the player state's slot
//
// What it installs it removes again when it goes. Main thread only.

#include "social/rank/PlayerRankController.h"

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

// The prefab components of the ladder's panels and rows.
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

private:
    RankCompositionOptions m_options;
    std::shared_ptr<NetworkPlayerRankServer> m_server;
};

} // namespace orvel::social::rank
