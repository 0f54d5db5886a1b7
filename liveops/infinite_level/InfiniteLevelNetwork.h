#pragma once
// The infinite level's leaderboard upload over the game's request layer.
//
//   InfiniteLevelNetwork scores([&] { return network; });
//   InfiniteLevelController ctrl({..., .scores = &scores});
//
// Without a request layer nothing is sent; a failed upload is one log line (the next upload sends the
// total again).

#include "liveops/infinite_level/InfiniteLevelController.h"

#include <functional>

namespace orvel::net {
class Network;
}

namespace orvel::liveops::infinite_level {

class InfiniteLevelNetwork final : public IInfiniteLevelServer {
public:
    explicit InfiniteLevelNetwork(std::function<net::Network*()> network) : m_network(std::move(network)) {}
    void UpdateRankScore(uint32_t rankId, int32_t score) override;

private:
    std::function<net::Network*()> m_network;
};

} // namespace orvel::liveops::infinite_level
