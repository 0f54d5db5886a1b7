/*
 * Requests the rival cards in a coroutine and turns the outcome into one of two callbacks, the
 * reply or an error text. The request layer is looked up again for each request, so one that
 * appears later is picked up.
 */
#include "liveops/lightning_rush/LightningRushNetwork.h"

#include "net/Network.h"

#include <exception>
#include <optional>
#include <string>

namespace orvel::liveops::lightning_rush {

namespace {

using CardsReply = ::pb::GetSimpleUserDataByRangeReply;

platform::Task<void> FetchCards(net::Network* network, std::vector<int32_t> types,
                                activity::OnReply<CardsReply> onReply, activity::OnError onError) {
    std::optional<CardsReply> reply;
    std::string error;
    try {
        reply = co_await network->GetSimpleUserDataByRangeAsync(std::move(types));
    } catch (const std::exception& e) {
        error = e.what();
    }
    // Both callbacks run outside the try block, so an exception thrown by onReply is not taken for
    // a failed request.
    if (reply) {
        onReply(*reply);
    } else {
        onError(error);
    }
}

} // namespace

void LightningRushNetwork::GetRobotCards(std::vector<int32_t> types, activity::OnReply<CardsReply> onReply,
                                         activity::OnError onError) {
    net::Network* network = m_network ? m_network() : nullptr;
    if (network == nullptr) {
        onError("no connection");
        return;
    }
    (void)FetchCards(network, std::move(types), std::move(onReply), std::move(onError));
}

} // namespace orvel::liveops::lightning_rush
