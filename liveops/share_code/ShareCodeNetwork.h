#pragma once
// The share codes' five requests over the game's request layer.
//
//   ShareCodeNetwork server([&] { return connection.IsAttached() ? &connection.GetNetwork() : nullptr; });
//   ShareCodeState share({..., .server = &server});
//
// Without a request layer nothing is sent. Transport errors reach each request's error callback; replies,
// whatever their code, its reply callback.

#include "liveops/share_code/ShareCodeState.h"

#include <functional>

namespace orvel::net {
class Network;
}

namespace orvel::liveops::share_code {

class ShareCodeNetwork final : public IShareCodeServer {
public:
    explicit ShareCodeNetwork(std::function<net::Network*()> network) : m_network(std::move(network)) {}

    void GetSharedTokenData(OnReply<::pb::GetSharedTokenInfoReply> onReply, OnError onError) override;
    void GenSharedToken(OnReply<::pb::GenSharedTokenReply> onReply, OnError onError) override;
    void ConfirmSharedToken(std::string token, OnReply<::pb::ConfirmSharedTokenReply> onReply,
                            OnError onError) override;
    platform::Task<bool> ActivitySharedToken(std::string token, OnReply<::pb::ActiveSharedTokenReply> onReply,
                                             OnError onError) override;
    platform::Task<bool> TakeSharedToken(int32_t index, std::string token,
                                         OnReply<::pb::TakenShardTokenRewardReply> onReply, OnError onError) override;
    // No request layer, or it holds no session or has no network.
    bool IsOffline() const override;

private:
    net::Network* Network() const { return m_network ? m_network() : nullptr; }

    std::function<net::Network*()> m_network;
};

} // namespace orvel::liveops::share_code
