#pragma once
// The infinite level's leaderboard upload over the game's request layer.
//
//   InfiniteLevelNetwork scores([&] { return network; });
//   InfiniteLevelController ctrl({..., .scores = &scores});
//
// Without a request layer nothing is sent; a failed upload is one log line (the next upload sends the
// total again). One upload is on its way at a time: totals asked for meanwhile are sent after it, the latest
// only.

#include "liveops/infinite_level/InfiniteLevelController.h"

#include <functional>
#include <memory>

namespace orvel::net {
class Network;
}

namespace orvel::liveops::infinite_level {

class InfiniteLevelNetwork final : public IInfiniteLevelServer {
public:
    explicit InfiniteLevelNetwork(std::function<net::Network*()> network);
    ~InfiniteLevelNetwork() override;
    InfiniteLevelNetwork(const InfiniteLevelNetwork&) = delete;
    InfiniteLevelNetwork& operator=(const InfiniteLevelNetwork&) = delete;
    void UpdateRankScore(uint32_t rankId, int32_t score) override;

    struct Uploads;

private:
    std::shared_ptr<Uploads> m_uploads; // shared with the upload under way
};

} // namespace orvel::liveops::infinite_level
