// Network: the operations of the mail, the outfit contest, the lucky draw, the share code and the live room, each a row
// of the operation table.
#include "net/NetworkOperationsShared.h"

#include "schema/protocol/ContestRules.h"
#include "schema/protocol/LiveRoomRules.h"
#include "schema/protocol/LotteryRules.h"
#include "schema/protocol/MailRules.h"

namespace orvel::net {

// --- mail

ORVEL_EMPTY_OPERATION(GetMailStatus, GetUserMailStatusRequest, GetUserMailStatusReply)

ORVEL_EMPTY_OPERATION(GetAllMail, GetUserMailRequest, GetUserMailReply)

Task<bool> Network::TakeMailRewards(int64_t mailId, ErrorCallback errCallBack,
                                    ReplyCallback<pb::TakeMailRewardsReply> finishCallBack) {
    // This method is not a coroutine, so its parameters end at the return; build therefore owns a
    // copy of the id. With kNoIdentity the builder gets no player identity at this point.
    auto build = [=] { return proto::BuildTakeMailRequest(kNoIdentity, mailId); };
    // errCallBack and finishCallBack are not macro arguments, so ORVEL_OPERATION can reach them
    // only by name. Keep those parameter names in operations written this way.
    return ORVEL_OPERATION(TakeMailRewardsRequest, TakeMailRewardsReply, "TakeMailRewards", build);
}

Task<bool> Network::TakeAllMailRewards(std::vector<int64_t> mails, ErrorCallback errCallBack,
                                       ReplyCallback<pb::TakeAllMailRewardsReply> finishCallBack) {
    // Moves the list instead of copying it, which leaves the parameter empty. The lambda is not
    // mutable, so a build reads the list without consuming it and a second build would see the
    // same ids.
    auto build = [mails = std::move(mails)] { return proto::BuildTakeAllMailsRequest(kNoIdentity, mails); };
    return ORVEL_OPERATION(TakeAllMailRewardsRequest, TakeAllMailRewardsReply, "TakeAllMailRewards", build);
}

// The quoted name follows the method, while the message is DeleteMailUsedRequest. The list goes on
// as given: nothing in this method checks that the mails were used or drops duplicates.
Task<bool> Network::DeleteAllUsedMails(std::vector<int64_t> mails, ErrorCallback errCallBack,
                                       ReplyCallback<pb::DeleteMailUsedReply> finishCallBack) {
    auto build = [mails = std::move(mails)] { return proto::BuildDeleteMailsRequest(kNoIdentity, mails); };
    return ORVEL_OPERATION(DeleteMailUsedRequest, DeleteMailUsedReply, "DeleteAllUsedMails", build);
}

// --- the outfit contest

ORVEL_EMPTY_OPERATION(GetMatchContestDataRequest, GetMatchContestDataRequest, GetMatchContestDataReply)

Task<bool> Network::GetMatchContestSignUpRequest(std::string makeups, ErrorCallback errCallBack,
                                                 ReplyCallback<pb::MatchContestSignUpReply> finishCallBack) {
    auto build = [=] { return proto::BuildContestSignUpRequest(kNoIdentity, makeups); };
    // The reply type named here has to be the one finishCallBack takes, so the two change
    // together.
    return ORVEL_OPERATION(MatchContestSignUpRequest, MatchContestSignUpReply, "GetMatchContestSignUpRequest", build);
}

// The first argument names the method and the next two the request and reply messages. Here the
// method and its request share one name.
ORVEL_EMPTY_OPERATION(TakeMatchContestRewardRequest, TakeMatchContestRewardRequest, TakeMatchContestRewardReply)

Task<bool> Network::GetMatchContestPartnerRequest(int32_t PraiseType, ErrorCallback errCallBack,
                                                  ReplyCallback<pb::GetMatchContestPartnerReply> finishCallBack) {
    // PraiseType is forwarded as a plain number, with no range check in this method.
    auto build = [=] { return proto::BuildContestPartnerRequest(kNoIdentity, PraiseType); };
    return ORVEL_OPERATION(GetMatchContestPartnerRequest, GetMatchContestPartnerReply, "GetMatchContestPartnerRequest",
                           build);
}

Task<bool> Network::GetMatchContestPraiseRequest(std::string TargetID, int32_t PraiseType, ErrorCallback errCallBack,
                                                 ReplyCallback<pb::MatchContestPraiseReply> finishCallBack) {
    // The fields are set by hand, so there is no identity argument as with the proto builders.
    // TargetID is captured by value and stays valid once the method has returned.
    auto build = [=] {
        pb::MatchContestPraiseRequest request;
        request.set_targetid(TargetID);
        request.set_praisetype(PraiseType);
        return request;
    };
    return ORVEL_OPERATION(MatchContestPraiseRequest, MatchContestPraiseReply, "GetMatchContestPraiseRequest", build);
}

// --- the lucky draw

ORVEL_EMPTY_OPERATION(GetLotteryDataRequest, GetLotteryDataRequest, GetLotteryDataReply)

Task<bool> Network::DrawLotteryRequest(int32_t type, int32_t times, std::string drawId, ErrorCallback errCallBack,
                                       ReplyCallback<pb::DrawLotteryReply> finishCallBack) {
    auto build = [=] {
        // Named initializers keep type and times, both int32_t, from being swapped unnoticed; they
        // must stay in the order in which the struct declares them. drawId comes from the caller,
        // so repeating a call with the same value repeats the id.
        return proto::BuildDrawLotteryRequest(kNoIdentity, {.lotteryType = type, .times = times, .drawId = drawId});
    };
    return ORVEL_OPERATION(DrawLotteryRequest, DrawLotteryReply, "DrawLotteryRequest", build);
}

Task<bool> Network::GetLotteryLuckyGuysRequest(int32_t type, ErrorCallback errCallBack,
                                               ReplyCallback<pb::LotteryLuckyGuysReply> finishCallBack) {
    auto build = [=] { return proto::BuildLuckyGuysRequest(kNoIdentity, type); };
    // The two message names do not mirror each other: the request starts with Get and the reply
    // does not.
    return ORVEL_OPERATION(GetLotteryLuckyGuysRequest, LotteryLuckyGuysReply, "GetLotteryLuckyGuysRequest", build);
}

// --- the share code

ORVEL_EMPTY_OPERATION(GetSharedTokenDataRequest, GetSharedTokenInfoRequest, GetSharedTokenInfoReply)

ORVEL_EMPTY_OPERATION(GenSharedTokenRequest, GenSharedTokenRequest, GenSharedTokenReply)

Task<bool> Network::ConfirmSharedTokenRequest(std::string token, ErrorCallback errCallBack,
                                              ReplyCallback<pb::ConfirmSharedTokenReply> finishCallBack) {
    auto build = [token = std::move(token)] {
        // The pb:: prefix is required: inside this class the bare name means the method itself.
        pb::ConfirmSharedTokenRequest request;
        request.set_token(token);
        return request;
    };
    return ORVEL_OPERATION(ConfirmSharedTokenRequest, ConfirmSharedTokenReply, "ConfirmSharedTokenRequest", build);
}

// The method and the quoted name say "Activity" while the messages say "Active", so one cannot be
// derived from the other.
Task<bool> Network::ActivitySharedTokenRequest(std::string token, ErrorCallback errCallBack,
                                               ReplyCallback<pb::ActiveSharedTokenReply> finishCallBack) {
    auto build = [token = std::move(token)] {
        pb::ActiveSharedTokenRequest request;
        request.set_token(token);
        return request;
    };
    return ORVEL_OPERATION(ActiveSharedTokenRequest, ActiveSharedTokenReply, "ActivitySharedTokenRequest", build);
}

Task<bool> Network::TakeSharedTokenRequest(int32_t index, std::string token, ErrorCallback errCallBack,
                                           ReplyCallback<pb::TakenShardTokenRewardReply> finishCallBack) {
    // The setters copy out of the captured values, so the token is still in the lambda after a
    // build.
    auto build = [index, token = std::move(token)] {
        pb::TakenShardTokenRewardRequest request;
        request.set_index(index);
        request.set_token(token);
        return request;
    };
    return ORVEL_OPERATION(TakenShardTokenRewardRequest, TakenShardTokenRewardReply, "TakeSharedTokenRequest", build);
}

// --- the live room

ORVEL_EMPTY_OPERATION(GetBuyAttackTimesRequest, BuyAttackTimesRequest, BuyAttackTimesReply)

Task<bool> Network::GetLiveStreamingDataRequest(ErrorCallback errCallBack,
                                                ReplyCallback<pb::GetLiveStreamingDataReply> finishCallBack,
                                                bool isBackEnd) {
    // Empty<...> is itself the builder, as there are no fields to set. The caller chooses
    // isBackEnd here; the other operations written out in this file leave that argument out.
    return ORVEL_OPERATION(GetLiveStreamingDataRequest, GetLiveStreamingDataReply, "GetLiveStreamingDataRequest",
                           Empty<pb::GetLiveStreamingDataRequest>, isBackEnd);
}

// The messages lack the Get prefix that the method has.
ORVEL_EMPTY_OPERATION(GetBeAttackedRequest, BeAttackedRequest, BeAttackedReply)

ORVEL_EMPTY_OPERATION(GetAttackPersonRequest, AttackPersonRequest, AttackPersonReply)

Task<bool> Network::GetLiveStreamingRoomRequest(std::string targetId, ErrorCallback errCallBack,
                                                ReplyCallback<pb::GetLiveStreamingRoomReply> finishCallBack) {
    // The id is copied into the lambda, and an empty one is not caught here.
    auto build = [=] { return proto::BuildVisitRoomRequest(kNoIdentity, targetId); };
    return ORVEL_OPERATION(GetLiveStreamingRoomRequest, GetLiveStreamingRoomReply, "GetLiveStreamingRoomRequest",
                           build);
}

// The macros are undefined just below, so a new operation has to be placed above that point.
ORVEL_EMPTY_OPERATION(TakeLiveStreamScoreRequest, TakeLiveStreamScoreRequest, TakeLiveStreamScoreReply)

#undef ORVEL_OPERATION
#undef ORVEL_EMPTY_OPERATION
#undef ORVEL_VALUE_OPERATION

} // namespace orvel::net
