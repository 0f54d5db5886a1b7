/*
 * Adapts the share state's server interface to the game's request layer. Each method fetches the
 * layer at call time, wraps the two callbacks and passes the arguments on. Three requests are
 * started and left to run, while the two that return a task let the caller wait for the exchange
 * to end.
 */
#include "liveops/share_code/ShareCodeNetwork.h"

#include "liveops/activity/RequestCallbacks.h"
#include "net/Network.h"

namespace orvel::liveops::share_code {

using activity::ToErrorCallback;
using activity::ToReplyCallback;

// A missing request layer counts as offline, so callers need no separate test for it.
bool ShareCodeNetwork::IsOffline() const {
    net::Network* network = Network();
    return network == nullptr || network->IsOffline();
}

// The requests' tasks own themselves; without a request layer nothing is sent.
void ShareCodeNetwork::GetSharedTokenData(OnReply<::pb::GetSharedTokenInfoReply> onReply, OnError onError) {
    // With no layer neither callback runs, so callers must not count on an answer. The callbacks
    // swap places on the way: this interface takes the reply first, the request layer the error
    // first.
    if (net::Network* n = Network()) {
        (void)n->GetSharedTokenDataRequest(ToErrorCallback(std::move(onError)), ToReplyCallback(std::move(onReply)));
    }
}
void ShareCodeNetwork::GenSharedToken(OnReply<::pb::GenSharedTokenReply> onReply, OnError onError) {
    if (net::Network* n = Network()) {
        (void)n->GenSharedTokenRequest(ToErrorCallback(std::move(onError)), ToReplyCallback(std::move(onReply)));
    }
}
void ShareCodeNetwork::ConfirmSharedToken(std::string token, OnReply<::pb::ConfirmSharedTokenReply> onReply,
                                          OnError onError) {
    if (net::Network* n = Network()) {
        (void)n->ConfirmSharedTokenRequest(std::move(token), ToErrorCallback(std::move(onError)), ToReplyCallback(std::move(onReply)));
    }
}
// Without a request layer the take's exchange ends at once, unanswered.
platform::Task<bool> ShareCodeNetwork::ActivitySharedToken(std::string token,
                                                           OnReply<::pb::ActiveSharedTokenReply> onReply,
                                                           OnError onError) {
    if (net::Network* n = Network()) {
        // The layer's own task is returned, so the caller waits on the real request.
        return n->ActivitySharedTokenRequest(std::move(token), ToErrorCallback(std::move(onError)),
                                             ToReplyCallback(std::move(onReply)));
    }
    // An already finished task, so a caller that awaits it goes on at once instead of hanging. The
    // result is false and neither callback is run.
    return platform::Task<bool>::FromResult(false);
}
platform::Task<bool> ShareCodeNetwork::TakeSharedToken(int32_t index, std::string token,
                                                       OnReply<::pb::TakenShardTokenRewardReply> onReply,
                                                       OnError onError) {
    // Same contract as ActivitySharedToken; the index is passed on unchanged.
    if (net::Network* n = Network()) {
        return n->TakeSharedTokenRequest(index, std::move(token), ToErrorCallback(std::move(onError)),
                                         ToReplyCallback(std::move(onReply)));
    }
    return platform::Task<bool>::FromResult(false);
}

} // namespace orvel::liveops::share_code
