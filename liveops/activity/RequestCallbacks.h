#pragma once
// The request layer's callbacks over the events' optional ones: an empty callback is simply not called.
//
//   network.GetActivityStateRequest(id, ToErrorCallback(std::move(onError)), ToReplyCallback(std::move(onReply)));

#include "liveops/activity/ActivitySeams.h"
#include "net/Network.h"

#include <string>
#include <utility>

namespace orvel::liveops::activity {

inline net::ErrorCallback ToErrorCallback(OnError onError) {
    return [onError = std::move(onError)](const std::string& error) {
        if (onError) {
            onError(error);
        }
    };
}

template <class Reply> net::ReplyCallback<Reply> ToReplyCallback(OnReply<Reply> onReply) {
    return [onReply = std::move(onReply)](const Reply& reply) {
        if (onReply) {
            onReply(reply);
        }
    };
}

} // namespace orvel::liveops::activity
