// Network: the operations of the rank lists, each a row of the operation table.
#include "net/NetworkOperationsShared.h"

#include "schema/protocol/RankRules.h"

namespace orvel::net {

// --- rank lists

Task<bool> Network::GetRank(uint32_t rankId, ErrorCallback errCallBack,
                            ReplyCallback<pb::GetUserRankDataReply> finishCallBack, int32_t secondRankID,
                            int32_t ranktype) {
    // A negative secondRankID wraps when cast to unsigned: -1 goes out as 4294967295.
    auto build = [=] {
        return proto::BuildGetRankRequest(kNoIdentity, rankId, ranktype, static_cast<uint32_t>(secondRankID));
    };
    // The name picks the table row at compile time, so it must match the row's text exactly or the
    // build stops. This row has the Caught form: a failure reaches errCallBack once and the task
    // ends with false instead of throwing.
    return ORVEL_OPERATION(GetUserRankDataRequest, GetUserRankDataReply, "GetRank", build);
}

// Asks for the same list as GetRank but takes no second rank id and no callbacks. Its row has the
// Value form, so the caller gets the reply itself, and the task fails when nothing came back.
Task<pb::GetUserRankDataReply> Network::GetRankAsync(uint32_t rankID, int32_t rankType) {
    return ORVEL_VALUE_OPERATION(GetUserRankDataRequest, GetUserRankDataReply, "GetRankAsync",
                                 proto::BuildGetRankRequest(kNoIdentity, rankID, rankType));
}

namespace {

// Rank data of the live player: user id and name ("Player" when empty).
proto::RankUpdateArgs RankArgs(uint32_t rankId, int32_t score, std::string name, std::string otherData = {},
                               uint32_t secondRankId = 0) {
    // The score travels as the total and otherData as the outfit. Callers that leave out the last
    // two arguments send an empty outfit and second rank 0.
    return {.rankId = rankId,
            .secondRankId = secondRankId,
            .total = score,
            .name = proto::HeadUrlName(name),
            .outfit = std::move(otherData)};
}

} // namespace

Task<bool> Network::UploadRankInfo(int32_t score, ErrorCallback errCallBack,
                                   ReplyCallback<pb::UpdateUserRankReply> finishCallBack) {
    // The score is captured by value, while the identity and the user name are read through `this`
    // when build runs, so the Network must still be alive then.
    auto build = [=, this] {
        return proto::BuildUpdateRankRequest(Identity(UserIdSource::LivePlayer),
                                             RankArgs(kUploadRankId, score, m_hooks->UserName()));
    };
    return ORVEL_OPERATION(UpdateUserRankRequest, UpdateUserRankReply, "UploadRankInfo", build);
}

Task<bool> Network::UploadPveRankInfo(int32_t score, uint32_t rankId, std::string otherData, uint32_t SecondRankID,
                                      ErrorCallback errCallBack,
                                      ReplyCallback<pb::UpdateUserRankReply> finishCallBack) {
    // Same message and path as UploadRankInfo, but the caller chooses the rank and may add outfit
    // data and a second rank. The table row also differs: server error codes are not reported
    // here, while UploadRankInfo reports them.
    auto build = [=, this] {
        return proto::BuildUpdateRankRequest(Identity(UserIdSource::LivePlayer),
                                             RankArgs(rankId, score, m_hooks->UserName(), otherData, SecondRankID));
    };
    return ORVEL_OPERATION(UpdateUserRankRequest, UpdateUserRankReply, "UploadPveRankInfo", build);
}

Task<pb::UpdateUserRankReply> Network::UpdateRankScoreAsync(uint32_t rankID, int32_t score) {
    return ORVEL_VALUE_OPERATION(
        UpdateUserRankRequest, UpdateUserRankReply, "UpdateRankScoreAsync",
        proto::BuildUpdateRankRequest(Identity(UserIdSource::LivePlayer), RankArgs(rankID, score, Hooks().UserName())));
}

Task<bool> Network::UploadIncrUserRankListRequest(int32_t score, uint32_t rankID, ErrorCallback errCallBack,
                                                  ReplyCallback<pb::IncrUserRankListReply> finishCallBack) {
    // This request does not pass through RankArgs, so the name needs its own HeadUrlName call to
    // get the fallback for an empty one.
    auto build = [=, this] {
        return proto::BuildIncrRankRequest(Identity(UserIdSource::LivePlayer), rankID, score,
                                           proto::HeadUrlName(m_hooks->UserName()));
    };
    // The row has the Silent form: apart from the transport's own errCallBack call, a failure is
    // dropped, and the task's false is the sign that nothing was sent.
    return ORVEL_OPERATION(IncrUserRankListRequest, IncrUserRankListReply, "UploadIncrUserRankListRequest", build);
}

// Unlike the callback form above, a failure here is not dropped: it fails the task, so the
// awaiting caller has to handle it.
Task<pb::IncrUserRankListReply> Network::IncrRankScoreAsync(uint32_t rankID, int32_t score) {
    return ORVEL_VALUE_OPERATION(IncrUserRankListRequest, IncrUserRankListReply, "IncrRankScoreAsync",
                                 proto::BuildIncrRankRequest(Identity(UserIdSource::LivePlayer), rankID, score,
                                                             proto::HeadUrlName(Hooks().UserName())));
}

#undef ORVEL_OPERATION
#undef ORVEL_EMPTY_OPERATION
#undef ORVEL_VALUE_OPERATION

} // namespace orvel::net
