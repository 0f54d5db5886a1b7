#pragma once
// The lightning rush's rival cards over the game's request layer, and the server's error display.
//
//   LightningRushNetwork cards([&] { return network; }, [&](int32_t code) { panels.ShowErrCode(code); });
//   LightningRushController rush({..., .cards = &cards});
//
// Without a request layer the request fails at once with "no connection".

#include "liveops/lightning_rush/LightningRushController.h"

#include <functional>

namespace orvel::net {
class Network;
}

namespace orvel::liveops::lightning_rush {

class LightningRushNetwork final : public ILightningRushServer {
public:
    LightningRushNetwork(std::function<net::Network*()> network, std::function<void(int32_t code)> showErrCode)
        : m_network(std::move(network)), m_showErrCode(std::move(showErrCode)) {}

    void GetRobotCards(std::vector<int32_t> types, activity::OnReply<::pb::GetSimpleUserDataByRangeReply> onReply,
                       activity::OnError onError) override;
    void ShowErrCode(int32_t code) override {
        if (m_showErrCode) {
            m_showErrCode(code);
        }
    }

private:
    std::function<net::Network*()> m_network;
    std::function<void(int32_t)> m_showErrCode;
};

} // namespace orvel::liveops::lightning_rush
