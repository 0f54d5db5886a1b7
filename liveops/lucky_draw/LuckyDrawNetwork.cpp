/*
 * Forwards the lucky draw's three server operations to the request layer and makes sure that the
 * caller hears the end of each. The network is looked up anew for every call; without one the
 * error callback runs right away. Otherwise the two wrapped callbacks and the Settle() coroutine
 * share one Call, whose flag tells Settle() whether the request layer has already answered.
 */
#include "liveops/lucky_draw/LuckyDrawNetwork.h"

#include "net/Network.h"
#include "platform/core/Task.h"

#include <memory>

namespace orvel::liveops::lucky_draw {

namespace {

// Each request ends in exactly one of its callbacks: an operation that was not sent, or whose reply could not
// be read (no CommonReply), reaches neither of the request layer's callbacks, so it is reported as an error
// here; a draw would otherwise stay in flight for good.
struct Call {
    // Set by both wrapped callbacks before they call on, and read by Settle() once the operation
    // has ended.
    bool answered = false;
};

net::ErrorCallback Errors(std::shared_ptr<Call> call, activity::OnError onError) {
    return [call, onError = std::move(onError)](const std::string& error) {
        call->answered = true;
        if (onError) {
            onError(error);
        }
    };
}

template <class Reply> net::ReplyCallback<Reply> Replies(std::shared_ptr<Call> call, activity::OnReply<Reply> onReply) {
    return [call, onReply = std::move(onReply)](const Reply& reply) {
        call->answered = true;
        if (onReply) {
            onReply(reply);
        }
    };
}

// The parameters are taken by value because the callers discard the task and return: the
// coroutine's own copies must last until the operation ends. An exception from the operation goes
// no further; its text replaces "no reply" as the failure.
platform::Task<void> Settle(platform::Task<bool> operation, std::shared_ptr<Call> call, activity::OnError onError) {
    std::string failure = "no reply";
    try {
        (void)co_await operation;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // If a callback has already run, the failure text is dropped, even when the operation threw
    // afterwards.
    if (!call->answered) {
        call->answered = true;
        if (onError) {
            onError(failure);
        }
    }
}

} // namespace

bool LuckyDrawNetwork::IsOffline() const {
    net::Network* network = Network();
    return network == nullptr || network->IsOffline();
}

void LuckyDrawNetwork::GetLotteryData(activity::OnReply<::pb::GetLotteryDataReply> onReply, activity::OnError onError) {
    if (net::Network* network = Network()) {
        // onError is copied into both Errors() and Settle(), since either may have to report;
        // onReply has a single user and is moved.
        auto call = std::make_shared<Call>();
        (void)Settle(network->GetLotteryDataRequest(Errors(call, onError), Replies(call, std::move(onReply))), call,
                     onError);
    } else if (onError) {
        onError("no request layer");
    }
}

void LuckyDrawNetwork::DrawLottery(int32_t type, int32_t times, const std::string& drawId,
                                   activity::OnReply<::pb::DrawLotteryReply> onReply, activity::OnError onError) {
    if (net::Network* network = Network()) {
        auto call = std::make_shared<Call>();
        (void)Settle(
            network->DrawLotteryRequest(type, times, drawId, Errors(call, onError), Replies(call, std::move(onReply))),
            call, onError);
    } else if (onError) {
        onError("no request layer");
    }
}

void LuckyDrawNetwork::GetLuckyGuys(int32_t type, activity::OnReply<::pb::LotteryLuckyGuysReply> onReply,
                                    activity::OnError onError) {
    if (net::Network* network = Network()) {
        auto call = std::make_shared<Call>();
        (void)Settle(
            network->GetLotteryLuckyGuysRequest(type, Errors(call, onError), Replies(call, std::move(onReply))), call,
            onError);
    } else if (onError) {
        onError("no request layer");
    }
}

} // namespace orvel::liveops::lucky_draw
