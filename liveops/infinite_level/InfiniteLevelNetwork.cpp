#include "liveops/infinite_level/InfiniteLevelNetwork.h"

#include "net/Network.h"
#include "platform/core/Log.h"

#include <exception>
#include <optional>

namespace orvel::liveops::infinite_level {

// The latest total asked for while an upload is on its way; sent once that upload has its answer.
struct InfiniteLevelNetwork::Uploads {
    struct Total {
        net::Network* network;
        uint32_t rankId;
        int32_t score;
    };
    std::optional<Total> next;
    bool inFlight = false;
};

namespace {

// One upload on its way at a time, the latest total next: two requests under way together may reach the server
// out of order, and it keeps the total it received last. The reply is not used; a failure is one line and the
// next upload sends the total again.
platform::Task<void> UploadTotals(std::shared_ptr<InfiniteLevelNetwork::Uploads> uploads) {
    while (uploads->next) {
        const InfiniteLevelNetwork::Uploads::Total total = *uploads->next;
        uploads->next.reset();
        try {
            (void)co_await total.network->UpdateRankScoreAsync(total.rankId, total.score);
        } catch (const std::exception& e) {
            platform::log::Info("[InfiniteLevel] score upload failed: {}", e.what());
        }
    }
    uploads->inFlight = false;
}

} // namespace

InfiniteLevelNetwork::InfiniteLevelNetwork(std::function<net::Network*()> network)
    : m_network(std::move(network)), m_uploads(std::make_shared<Uploads>()) {}

void InfiniteLevelNetwork::UpdateRankScore(uint32_t rankId, int32_t score) {
    net::Network* network = m_network ? m_network() : nullptr;
    if (network == nullptr) { // offline, the request layer refuses it at once
        return;
    }
    m_uploads->next = Uploads::Total{network, rankId, score};
    if (!m_uploads->inFlight) {
        m_uploads->inFlight = true;
        (void)UploadTotals(m_uploads);
    }
}

} // namespace orvel::liveops::infinite_level
