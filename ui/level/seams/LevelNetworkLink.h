#pragma once
// The level screens' requests through the request layer: the guild mates' life gifts and the slot machine's
// draw, and the device's reachability for the level's end (a gold level won while reachable goes to the
// slot machine). The level's offline state keeps its default.
//
//   LevelNetworkLink link([&] { return connection.IsAttached() ? &connection.GetNetwork() : nullptr; });
//   ui::level::LevelServices::SetNetwork(&link);
//
// Each request answers its callback exactly once, on the main thread: a request the layer would not send
// (no request layer, no user id in the local save) fails at once. Main thread only.

#include "ui/level/seams/LevelServices.h"

#include "platform/core/Task.h"

#include <functional>

namespace orvel::net {
class Network;
}

namespace orvel::ui::level {

class LevelNetworkLink final : public ILevelNetwork {
public:
    explicit LevelNetworkLink(std::function<net::Network*()> network) : m_network(std::move(network)) {}

    bool IsReachable() const override;
    void GetSendLifeRequest(std::function<void(std::optional<GuildLivesReply>)> done) override;
    void GetRandNum(std::function<void(const ::pb::GetRandNumReply* reply, const std::string& error)> done) override;

private:
    net::Network* Get() const { return m_network ? m_network() : nullptr; }

    std::function<net::Network*()> m_network;
    platform::Task<bool> m_pending;
    platform::Task<bool> m_draw;
};

} // namespace orvel::ui::level
