#pragma once
// The activity framework's server operations over the game's request layer.
//
//   ActivityNetwork server([&] { return connection.IsAttached() ? &connection.GetNetwork() : nullptr; });
//   PVEManager manager({..., .server = &server});
//
// Without a request layer (or before it is attached) nothing is sent and the game counts as offline.
// Transport errors reach each request's error callback; replies, whatever their code, its reply callback.

#include "liveops/activity/ActivitySeams.h"

#include <functional>

namespace orvel::net {
class Network;
}

namespace orvel::liveops::activity {

class ActivityNetwork final : public IActivityServer {
public:
    explicit ActivityNetwork(std::function<net::Network*()> network) : m_network(std::move(network)) {}

    bool IsOffline() const override;
    void GetActivityState(int32_t activityId, OnReply<::pb::GetActivityStateReply> onReply, OnError onError) override;
    void SignUp(int32_t activityId, OnReply<::pb::ActivitySignUpReply> onReply, OnError onError) override;
    void GetRank(uint32_t rankId, int32_t secondRankId, int32_t rankType, OnReply<::pb::GetUserRankDataReply> onReply,
                 OnError onError) override;
    void TakeRankReward(int32_t activityId, int32_t rewardType, OnReply<::pb::TakeActivityRankRewardReply> onReply,
                        OnError onError) override;
    void GetGuildMembers(int32_t guildId, int32_t gvgFlag, OnReply<::pb::GetGuildMemberListReply> onReply,
                         OnError onError) override;

private:
    net::Network* Network() const { return m_network ? m_network() : nullptr; }

    std::function<net::Network*()> m_network;
};

} // namespace orvel::liveops::activity
