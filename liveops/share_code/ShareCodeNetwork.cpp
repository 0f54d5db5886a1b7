#include "liveops/share_code/ShareCodeNetwork.h"

#include "net/Network.h"

namespace orvel::liveops::share_code {

namespace {

net::ErrorCallback Errors(OnError onError) {
    return [onError = std::move(onError)](const std::string& error) {
        if (onError) {
            onError(error);
        }
    };
}

template <class Reply> net::ReplyCallback<Reply> Replies(OnReply<Reply> onReply) {
    return [onReply = std::move(onReply)](const Reply& reply) {
        if (onReply) {
            onReply(reply);
        }
    };
}

} // namespace

// The requests' tasks own themselves; without a request layer nothing is sent.
void ShareCodeNetwork::GetSharedTokenData(OnReply<::pb::GetSharedTokenInfoReply> onReply, OnError onError) {
    if (net::Network* n = Network()) {
        (void)n->GetSharedTokenDataRequest(Errors(std::move(onError)), Replies(std::move(onReply)));
    }
}
void ShareCodeNetwork::GenSharedToken(OnReply<::pb::GenSharedTokenReply> onReply, OnError onError) {
    if (net::Network* n = Network()) {
        (void)n->GenSharedTokenRequest(Errors(std::move(onError)), Replies(std::move(onReply)));
    }
}
void ShareCodeNetwork::ConfirmSharedToken(std::string token, OnReply<::pb::ConfirmSharedTokenReply> onReply,
                                          OnError onError) {
    if (net::Network* n = Network()) {
        (void)n->ConfirmSharedTokenRequest(std::move(token), Errors(std::move(onError)), Replies(std::move(onReply)));
    }
}
void ShareCodeNetwork::ActivitySharedToken(std::string token, OnReply<::pb::ActiveSharedTokenReply> onReply,
                                           OnError onError) {
    if (net::Network* n = Network()) {
        (void)n->ActivitySharedTokenRequest(std::move(token), Errors(std::move(onError)), Replies(std::move(onReply)));
    }
}
void ShareCodeNetwork::TakeSharedToken(int32_t index, std::string token,
                                       OnReply<::pb::TakenShardTokenRewardReply> onReply, OnError onError) {
    if (net::Network* n = Network()) {
        (void)n->TakeSharedTokenRequest(index, std::move(token), Errors(std::move(onError)),
                                        Replies(std::move(onReply)));
    }
}

} // namespace orvel::liveops::share_code
