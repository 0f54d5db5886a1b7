#include "liveops/infinite_level/InfiniteLevelNetwork.h"

#include "net/Network.h"
#include "platform/core/Log.h"

#include <exception>
#include <map>

namespace orvel::liveops::infinite_level {

// The totals asked for while an upload is on its way, the latest of each rank list; sent once that upload has
// its answer, through the request layer of that moment. The owner's going ends the chain.
struct InfiniteLevelNetwork::Uploads {
    std::function<net::Network*()> network;
    std::map<uint32_t, int32_t> next; // rank id -> total
    bool inFlight = false;
};

namespace {

// One upload on its way at a time, the latest total of a list next: two requests under way together may reach
// the server out of order, and it keeps the total it received last. The reply is not used; a failure is one
// line and the next upload sends the total again. A request always ends (its answer, an error or a time-out).
platform::Task<void> UploadTotals(std::shared_ptr<InfiniteLevelNetwork::Uploads> uploads) {
    while (!uploads->next.empty()) {
        net::Network* network = uploads->network ? uploads->network() : nullptr;
        if (network == nullptr) {
            uploads->next.clear(); // offline or gone: the next win uploads its total
            break;
        }
        const auto [rankId, score] = *uploads->next.begin();
        uploads->next.erase(uploads->next.begin());
        try {
            (void)co_await network->UpdateRankScoreAsync(rankId, score);
        } catch (const std::exception& e) {
            platform::log::Info("[InfiniteLevel] score upload failed: {}", e.what());
        }
    }
    uploads->inFlight = false;
}

} // namespace

InfiniteLevelNetwork::InfiniteLevelNetwork(std::function<net::Network*()> network)
    : m_uploads(std::make_shared<Uploads>()) {
    m_uploads->network = std::move(network);
}

InfiniteLevelNetwork::~InfiniteLevelNetwork() {
    m_uploads->network = nullptr; // it may reach into the owner
    m_uploads->next.clear();
}

void InfiniteLevelNetwork::UpdateRankScore(uint32_t rankId, int32_t score) {
    if (m_uploads->network == nullptr || m_uploads->network() == nullptr) {
        return; // offline, the request layer would refuse it at once
    }
    m_uploads->next[rankId] = score;
    if (!m_uploads->inFlight) {
        m_uploads->inFlight = true;
        (void)UploadTotals(m_uploads);
    }
}

} // namespace orvel::liveops::infinite_level
