#include "liveops/activity/ActivityNetwork.h"

#include "net/Network.h"

namespace orvel::liveops::activity {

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

bool ActivityNetwork::IsOffline() const {
    net::Network* network = Network();
    return network == nullptr || network->IsOffline();
}

// The requests' tasks own themselves: a failure already reached the error callback.
void ActivityNetwork::GetActivityState(int32_t activityId, OnReply<::pb::GetActivityStateReply> onReply,
                                       OnError onError) {
    if (net::Network* network = Network()) {
        (void)network->GetActivityStateRequest(activityId, Errors(std::move(onError)), Replies(std::move(onReply)));
    }
}

void ActivityNetwork::SignUp(int32_t activityId, OnReply<::pb::ActivitySignUpReply> onReply, OnError onError) {
    if (net::Network* network = Network()) {
        (void)network->GetActivitySignUpRequest(activityId, Errors(std::move(onError)), Replies(std::move(onReply)));
    }
}

void ActivityNetwork::GetRank(uint32_t rankId, int32_t secondRankId, int32_t rankType,
                              OnReply<::pb::GetUserRankDataReply> onReply, OnError onError) {
    if (net::Network* network = Network()) {
        (void)network->GetRank(rankId, Errors(std::move(onError)), Replies(std::move(onReply)), secondRankId, rankType);
    }
}

void ActivityNetwork::TakeRankReward(int32_t activityId, int32_t rewardType,
                                     OnReply<::pb::TakeActivityRankRewardReply> onReply, OnError onError) {
    if (net::Network* network = Network()) {
        (void)network->TakeActivityRankRewardRequst(activityId, rewardType, Errors(std::move(onError)),
                                                    Replies(std::move(onReply)), false);
    }
}

void ActivityNetwork::GetGuildMembers(int32_t guildId, int32_t gvgFlag, OnReply<::pb::GetGuildMemberListReply> onReply,
                                      OnError onError) {
    if (net::Network* network = Network()) {
        (void)network->GetGuildMemberListRequest(guildId, gvgFlag, Errors(std::move(onError)),
                                                 Replies(std::move(onReply)));
    }
}

} // namespace orvel::liveops::activity
