#pragma once
// The lucky draw's server operations over the request layer (offline while there is none).
//
//   LuckyDrawNetwork server([&] { return connection.IsAttached() ? &connection.GetNetwork() : nullptr; });

#include "liveops/lucky_draw/LuckyDrawController.h"

#include <functional>

namespace orvel::net {
class Network;
}

namespace orvel::liveops::lucky_draw {

class LuckyDrawNetwork final : public ILuckyDrawServer {
public:
    explicit LuckyDrawNetwork(std::function<net::Network*()> network) : m_network(std::move(network)) {}

    bool IsOffline() const override;
    void GetLotteryData(activity::OnReply<::pb::GetLotteryDataReply> onReply, activity::OnError onError) override;
    void DrawLottery(int32_t type, int32_t times, const std::string& drawId,
                     activity::OnReply<::pb::DrawLotteryReply> onReply, activity::OnError onError) override;
    void GetLuckyGuys(int32_t type, activity::OnReply<::pb::LotteryLuckyGuysReply> onReply,
                      activity::OnError onError) override;

private:
    net::Network* Network() const { return m_network ? m_network() : nullptr; }
    std::function<net::Network*()> m_network;
};

} // namespace orvel::liveops::lucky_draw
