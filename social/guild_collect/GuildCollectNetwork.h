#pragma once
// Guild collect's server operations over the game's request layer.
//
//   GuildCollectNetwork server([&] { return connection.Network(); });
//   GuildCollectController ctrl({..., .server = &server});
//
// Without a request layer nothing is sent and the game counts as offline. Transport errors reach each
// request's error callback; replies, whatever their code, its reply callback.

#include "social/guild_collect/GuildCollectController.h"

#include <functional>

namespace orvel::net {
class Network;
}

namespace orvel::social::guild_collect {

class GuildCollectNetwork final : public IGuildCollectServer {
public:
    explicit GuildCollectNetwork(std::function<net::Network*()> network) : m_network(std::move(network)) {}

    bool IsOffline() const override;
    void GetActivityState(int32_t activityId, OnReply<::pb::GetActivityStateReply> onReply, OnError onError) override;
    void GetRank(uint32_t rankId, OnReply<::pb::GetUserRankDataReply> onReply, OnError onError) override;
    void IncrRankScore(uint32_t rankId, int32_t score, OnReply<::pb::IncrUserRankListReply> onReply,
                       OnError onError) override;
    void TakeRankReward(int32_t activityId, OnReply<::pb::TakeActivityRankRewardReply> onReply,
                        OnError onError) override;
    void GetGuildMembers(int32_t guildId, OnReply<::pb::GetGuildMemberListReply> onReply, OnError onError) override;

private:
    net::Network* Network() const { return m_network ? m_network() : nullptr; }

    std::function<net::Network*()> m_network;
};

} // namespace orvel::social::guild_collect
