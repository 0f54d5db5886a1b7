#pragma once
// The rank requests of the level panels over the game API's request layer: the rank list
// ("brindle/getranklist") and an activity's state ("brindle/activity/state").
//
//   NetworkRankRequests requests([&] { return network.get(); });
//   LevelEventServices::SetRankRequests(&requests);
//
// Each request answers its `done` exactly once, on the main thread: with the reply (whatever its code), or
// with nothing and the transport's error text (no request layer, offline, nothing sent, a failed
// transfer). Main thread only.

#include "platform/core/Task.h"
#include "ui/level/events/LevelEventServices.h"

#include <functional>
#include <vector>

namespace orvel::net {
class Network;
}

namespace orvel::ui::level {

class NetworkRankRequests final : public ILevelRankRequests {
public:
    explicit NetworkRankRequests(std::function<net::Network*()> network) : m_network(std::move(network)) {}

    void GetRank(uint32_t rankId, uint32_t secondRankId, int32_t rankType,
                 Done<::pb::GetUserRankDataReply> done) override;
    void GetActivityState(int32_t activityId, Done<::pb::GetActivityStateReply> done) override;

private:
    void Keep(platform::Task<bool> pending);

    std::function<net::Network*()> m_network;
    std::vector<platform::Task<bool>> m_pending;
};

} // namespace orvel::ui::level
