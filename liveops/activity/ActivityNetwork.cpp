/*
 * Forwards the framework's activity requests to the game's request layer. The layer is looked up
 * anew on every call and never stored, so it may appear or go between calls. Each request wraps
 * its two callbacks for the layer and hands them over by move, the error callback ahead of the
 * reply callback.
 */
#include "liveops/activity/ActivityNetwork.h"

#include "liveops/activity/RequestCallbacks.h"
#include "net/Network.h"

namespace orvel::liveops::activity {

bool ActivityNetwork::IsOffline() const {
    net::Network* network = Network();
    // The null test must stay first, as it guards the call on its right.
    return network == nullptr || network->IsOffline();
}

// The requests' tasks own themselves: a failure already reached the error callback.
void ActivityNetwork::GetActivityState(int32_t activityId, OnReply<::pb::GetActivityStateReply> onReply,
                                       OnError onError) {
    // Without a layer neither callback runs, so a caller must not count on one of them to end a
    // waiting state.
    if (net::Network* network = Network()) {
        (void)network->GetActivityStateRequest(activityId, ToErrorCallback(std::move(onError)), ToReplyCallback(std::move(onReply)));
    }
}

void ActivityNetwork::SignUp(int32_t activityId, OnReply<::pb::ActivitySignUpReply> onReply, OnError onError) {
    if (net::Network* network = Network()) {
        (void)network->GetActivitySignUpRequest(activityId, ToErrorCallback(std::move(onError)), ToReplyCallback(std::move(onReply)));
    }
}

void ActivityNetwork::GetRank(uint32_t rankId, int32_t secondRankId, int32_t rankType,
                              OnReply<::pb::GetUserRankDataReply> onReply, OnError onError) {
    // The second rank id and the rank type follow the callbacks here, unlike in this method's own
    // signature. Both are int32_t, so their types would not reveal a swap.
    if (net::Network* network = Network()) {
        (void)network->GetRank(rankId, ToErrorCallback(std::move(onError)), ToReplyCallback(std::move(onReply)), secondRankId, rankType);
    }
}

void ActivityNetwork::TakeRankReward(int32_t activityId, int32_t rewardType,
                                     OnReply<::pb::TakeActivityRankRewardReply> onReply, OnError onError) {
    if (net::Network* network = Network()) {
        (void)network->TakeActivityRankRewardRequst(activityId, rewardType, ToErrorCallback(std::move(onError)),
                                                    ToReplyCallback(std::move(onReply)), false);
    }
}

void ActivityNetwork::GetGuildMembers(int32_t guildId, int32_t gvgFlag, OnReply<::pb::GetGuildMemberListReply> onReply,
                                      OnError onError) {
    if (net::Network* network = Network()) {
        (void)network->GetGuildMemberListRequest(guildId, gvgFlag, ToErrorCallback(std::move(onError)),
                                                 ToReplyCallback(std::move(onReply)));
    }
}

} // namespace orvel::liveops::activity
