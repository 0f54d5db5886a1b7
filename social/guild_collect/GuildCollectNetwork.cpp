/*
 * Passes each operation of the event to the game's request layer, which is looked up again on
 * every call and never stored. When the lookup gives null the call simply returns and neither
 * callback runs, so a caller must not wait for an answer. Otherwise both callbacks are wrapped and
 * moved into the request, and its returned task is dropped.
 */
#include "social/guild_collect/GuildCollectNetwork.h"

#include "liveops/activity/RequestCallbacks.h"
#include "net/Network.h"

namespace orvel::social::guild_collect {

using liveops::activity::ToErrorCallback;
using liveops::activity::ToReplyCallback;

bool GuildCollectNetwork::IsOffline() const {
    net::Network* network = Network();
    // No request layer counts as offline, so callers need no separate null check.
    return network == nullptr || network->IsOffline();
}

// The requests' tasks own themselves: a failure already reached the error callback.
void GuildCollectNetwork::GetActivityState(int32_t activityId, OnReply<::pb::GetActivityStateReply> onReply,
                                           OnError onError) {
    if (net::Network* network = Network()) {
        (void)network->GetActivityStateRequest(activityId, ToErrorCallback(std::move(onError)),
                                               ToReplyCallback(std::move(onReply)));
    }
}

// The request layer takes the error callback before the reply callback, the reverse of this
// interface.
void GuildCollectNetwork::GetRank(uint32_t rankId, OnReply<::pb::GetUserRankDataReply> onReply, OnError onError) {
    if (net::Network* network = Network()) {
        (void)network->GetRank(rankId, ToErrorCallback(std::move(onError)), ToReplyCallback(std::move(onReply)), 0, 0);
    }
}

void GuildCollectNetwork::IncrRankScore(uint32_t rankId, int32_t score, OnReply<::pb::IncrUserRankListReply> onReply,
                                        OnError onError) {
    // Here the score goes before the rank id, while this method takes the id first. Both are
    // integers, so a swap would compile and send wrong numbers.
    if (net::Network* network = Network()) {
        (void)network->UploadIncrUserRankListRequest(score, rankId, ToErrorCallback(std::move(onError)),
                                                     ToReplyCallback(std::move(onReply)));
    }
}

void GuildCollectNetwork::TakeRankReward(int32_t activityId, OnReply<::pb::TakeActivityRankRewardReply> onReply,
                                         OnError onError) {
    if (net::Network* network = Network()) {
        (void)network->TakeActivityRankRewardRequst(activityId, 0, ToErrorCallback(std::move(onError)),
                                                    ToReplyCallback(std::move(onReply)), false);
    }
}

void GuildCollectNetwork::GetGuildMembers(int32_t guildId, OnReply<::pb::GetGuildMemberListReply> onReply,
                                          OnError onError) {
    if (net::Network* network = Network()) {
        (void)network->GetGuildMemberListRequest(guildId, 0, ToErrorCallback(std::move(onError)),
                                                 ToReplyCallback(std::move(onReply)));
    }
}

} // namespace orvel::social::guild_collect
