/*
 * Turns the network layer's error callback, reply callback and task into a single answer for the
 * caller. A request goes through Run, which wires all three to one shared guard, and the resulting
 * task is kept in a list until a later request finds it completed.
 */
#include "ui/level/rank/NetworkRankRequests.h"

#include "net/Network.h"

#include <algorithm>
#include <memory>

namespace orvel::ui::level {

namespace {

// One answer per request, whichever of the request layer's roads comes first.
template <class Reply> struct Once {
    ILevelRankRequests::Done<Reply> done;
    bool answered = false;

    void Answer(std::optional<Reply> reply, const std::string& error) {
        if (answered) {
            return;
        }
        // Set before done runs, so a call back into Answer from inside done is ignored.
        answered = true;
        done(std::move(reply), error);
    }
};

template <class Reply, class Send>
platform::Task<bool> Run(net::Network* network, ILevelRankRequests::Done<Reply> done, Send send) {
    // Here done is called before the method returns, so a caller must be ready for an answer
    // during its own request call.
    if (network == nullptr || network->IsOffline()) {
        done(std::nullopt, "offline");
        return platform::Task<bool>::FromResult(false);
    }
    // The callbacks and the continuation share this object, which lives as long as the last of
    // them needs it.
    auto once = std::make_shared<Once<Reply>>(Once<Reply>{.done = std::move(done)});
    platform::Task<bool> task = send(
        *network, [once](const std::string& error) { once->Answer(std::nullopt, error); },
        [once](const Reply& reply) { once->Answer(reply, {}); });
    // Nothing sent (no user id), or a failure that reached neither callback.
    task.ContinueWith([once] { once->Answer(std::nullopt, "no reply"); });
    return task;
}

} // namespace

void NetworkRankRequests::Keep(platform::Task<bool> pending) {
    // Completed tasks are dropped when the next request comes in, not when they finish. A request
    // refused as offline is already complete and isn't stored.
    std::erase_if(m_pending, [](const platform::Task<bool>& task) { return task.IsCompleted(); });
    if (!pending.IsCompleted()) {
        m_pending.push_back(std::move(pending));
    }
}

void NetworkRankRequests::GetRank(uint32_t rankId, uint32_t secondRankId, int32_t rankType,
                                  Done<::pb::GetUserRankDataReply> done) {
    // The network is looked up afresh for each request, and an empty function counts as no
    // network. The lambda may capture by reference because Run calls it before returning.
    Keep(Run<::pb::GetUserRankDataReply>(m_network ? m_network() : nullptr, std::move(done),
                                         [&](net::Network& network, auto onError, auto onReply) {
                                             return network.GetRank(rankId, std::move(onError), std::move(onReply),
                                                                    static_cast<int32_t>(secondRankId), rankType);
                                         }));
}

void NetworkRankRequests::GetActivityState(int32_t activityId, Done<::pb::GetActivityStateReply> done) {
    Keep(Run<::pb::GetActivityStateReply>(
        m_network ? m_network() : nullptr, std::move(done), [&](net::Network& network, auto onError, auto onReply) {
            return network.GetActivityStateRequest(activityId, std::move(onError), std::move(onReply));
        }));
}

} // namespace orvel::ui::level
