#include "liveops/infinite_level/InfiniteLevelNetwork.h"

#include "net/Network.h"
#include "platform/core/Log.h"

#include <exception>

namespace orvel::liveops::infinite_level {

namespace {

// The upload's reply is not used; a failure is one line and the next upload sends the total again.
platform::Task<void> UploadTotal(net::Network* network, uint32_t rankId, int32_t score) {
    try {
        (void)co_await network->UpdateRankScoreAsync(rankId, score);
    } catch (const std::exception& e) {
        platform::log::Info("[InfiniteLevel] score upload failed: {}", e.what());
    }
}

} // namespace

void InfiniteLevelNetwork::UpdateRankScore(uint32_t rankId, int32_t score) {
    net::Network* network = m_network ? m_network() : nullptr;
    if (network != nullptr) { // offline, the request layer refuses it at once
        (void)UploadTotal(network, rankId, score);
    }
}

} // namespace orvel::liveops::infinite_level
