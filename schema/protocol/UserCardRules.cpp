/*
 * Turns player cards, life gifts, rankings, settlement results and notices into request messages,
 * and their replies into small plans that the caller carries out. Nothing here sends a request or
 * changes lives or notifications. Builders start from MakeRequest with the caller's identity and
 * then fill in their own fields. Several results hold pointers into the reply or config table they
 * were made from, so those have to outlive the results.
 */
#include "schema/protocol/UserCardRules.h"

#include "platform/core/Log.h"
#include "schema/config/NoticeTable.h"
#include "schema/protocol/ReplyStatus.h"
#include "schema/protocol/UserRules.h"

#include <algorithm>

namespace orvel::schema::protocol {

namespace log = platform::log;

pb::GetSimpleUserDataRequest BuildSimpleUserDataRequest(const RequestIdentity& identity, std::string_view targetId) {
    auto request = MakeRequest<pb::GetSimpleUserDataRequest>(identity);
    request.set_targetid(std::string(targetId));
    return request;
}

pb::GetSimpleUserDataByRangeRequest BuildSimpleUserDataByRangeRequest(const RequestIdentity& identity,
                                                                      std::span<const int32_t> rangeTypes) {
    auto request = MakeRequest<pb::GetSimpleUserDataByRangeRequest>(identity);
    request.mutable_rangetype()->Add(rangeTypes.begin(), rangeTypes.end());
    return request;
}

std::vector<RobotCard> PairRobotCards(std::span<const int32_t> rangeTypes,
                                      const pb::GetSimpleUserDataByRangeReply& reply) {
    std::vector<RobotCard> robots;
    if (!ReplySucceeded(reply)) {
        return robots;
    }
    // The server may return fewer or more cards than types were requested, and the shorter length
    // keeps both index accesses in range. Three types with two cards give two pairs, and the third
    // type is left out.
    const size_t count = std::min(rangeTypes.size(), static_cast<size_t>(reply.usercard_size()));
    for (size_t k = 0; k < count; ++k) {
        // Stores the address of the card inside the reply, so the reply must stay alive and
        // unchanged while the robots are in use.
        robots.push_back({rangeTypes[k], &reply.usercard(static_cast<int>(k))});
    }
    return robots;
}

std::optional<std::vector<int64_t>> AcceptLifeGift(const pb::ChatMessage& gift, int64_t maxLives, int64_t lives) {
    // One free life is enough here, although a gift is worth 12: with a maximum of 60 and 59 lives
    // the gift is still accepted.
    if (lives >= maxLives) {
        return std::nullopt;
    }
    return std::vector<int64_t>{gift.msg().mid()};
}

std::optional<std::vector<int64_t>> AcceptAllLifeGifts(const google::protobuf::RepeatedPtrField<pb::ChatMessage>& gifts,
                                                       int64_t maxLives, int64_t lives) {
    if (lives >= maxLives) {
        return std::nullopt;
    }
    // Integer division counts whole gifts. With a maximum of 60 and 30 lives the room is 30 / 12 =
    // 2, so five waiting gifts yield the first two ids. With 55 lives the room is 0 and the result
    // is an empty list, which differs from nullopt, the answer for full lives.
    const int64_t room = (maxLives - lives) / kLivesPerGift;
    const int64_t count = std::min<int64_t>(gifts.size(), room);
    std::vector<int64_t> ids;
    ids.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
        ids.push_back(gifts.Get(static_cast<int>(i)).msg().mid());
    }
    return ids;
}

pb::ConsumeSendLifeRequest BuildConsumeSendLifeRequest(const RequestIdentity& identity, std::span<const int64_t> ids) {
    auto request = MakeRequest<pb::ConsumeSendLifeRequest>(identity);
    request.mutable_msgids()->Add(ids.begin(), ids.end());
    return request;
}

int64_t LivesFromConsumeReply(const pb::ConsumeSendLifeReply& reply) {
    // The cast comes before the multiplication so that the product is not computed in 32 bits. A
    // count of 3 gives 36 lives.
    return ReplySucceeded(reply) ? static_cast<int64_t>(kLivesPerGift) * reply.count() : 0;
}

int64_t FreeLivesShown(const pb::GetSendLifeReply& reply) {
    // Counts the entries without looking at the reply's status: five waiting gifts show as 60.
    return static_cast<int64_t>(kLivesPerGift) * reply.lifes_size();
}

pb::GetUserPVERankRequest BuildPveRankRequest(const RequestIdentity& identity, uint32_t rankId) {
    auto request = MakeRequest<pb::GetUserPVERankRequest>(identity);
    request.set_rankid(rankId);
    return request;
}

std::vector<int32_t> OpponentMakeUp(const pb::GetUserPVERankReply& reply) {
    // Shares the look text parser, so parts that are not integers are dropped and the result can
    // be shorter than the text's list.
    return ParseLookText(reply.rankdata().otherdata());
}

std::vector<CaculateDispatch> DispatchCaculateResults(const pb::GetUserCaculateResultReply& reply,
                                                      CaculateOccasion occasion,
                                                      std::span<const CaculateHandler> handlers) {
    std::vector<CaculateDispatch> dispatched;
    if (!ReplySucceeded(reply)) {
        return dispatched;
    }
    // The enum value is itself the mask bit: ReturnMainPanel is 1 and Login is 2, so a handler
    // with mask 3 answers both.
    const uint32_t bit = static_cast<uint32_t>(occasion);
    for (const pb::CaculateResult& result : reply.results()) {
        for (size_t h = 0; h < handlers.size(); ++h) {
            // The first handler with the result's rank id decides. If its mask refuses the
            // occasion, the result is dropped and later handlers with the same id are not asked,
            // so the order of the handlers matters.
            if (handlers[h].rankId == result.rankid()) {
                if ((handlers[h].occasionMask & bit) != 0) {
                    // Keeps a pointer into the reply and an index into the caller's handler list,
                    // so neither may change before the dispatches are used.
                    dispatched.push_back({&result, h});
                }
                break;
            }
        }
    }
    return dispatched;
}

pb::GetUserCaculateResultRankListRequest BuildCaculateRankListRequest(const RequestIdentity& identity,
                                                                      const pb::CaculateResult& result) {
    auto request = MakeRequest<pb::GetUserCaculateResultRankListRequest>(identity);
    request.set_rankid(result.rankid());
    request.set_secondrankid(result.secondrankid());
    return request;
}

pb::TakeUserCaculateResultRewardRequest BuildCaculateRewardRequest(const RequestIdentity& identity,
                                                                   const pb::CaculateResult& result) {
    auto request = MakeRequest<pb::TakeUserCaculateResultRewardRequest>(identity);
    request.set_rankid(result.rankid());
    request.set_secondrankid(result.secondrankid());
    return request;
}

pb::GetNoticesRequest BuildNoticesRequest(const RequestIdentity& identity, int32_t level) {
    auto request = MakeRequest<pb::GetNoticesRequest>(identity);
    request.set_level(level);
    return request;
}

std::vector<NoticePlan> PlanServerNotices(const pb::GetNoticesReply& reply, const cfg::PBNoticeConfigs& table) {
    std::vector<NoticePlan> plans;
    plans.reserve(static_cast<size_t>(reply.notices_size()));
    for (const pb::NoticeDetail& notice : reply.notices()) {
        NoticePlan plan;
        plan.noticeId = notice.noticeid();
        plan.config = config::FindNotice(table, notice.noticeid());
        // An id without a config entry still gets a plan, because the caller has a pending
        // notification to cancel for it.
        if (plan.config != nullptr) {
            plan.when = config::ServerNoticeTime(notice.stime());
            if (!plan.when) {
                log::Warning("[Notice] server notice {} has a time outside the calendar: {}", notice.noticeid(),
                             notice.stime());
                // Dropping the entry makes an unusable time look like an unknown id. A plan with a
                // config therefore has a value in `when` too.
                plan.config = nullptr;
            }
        }
        plans.push_back(plan);
    }
    return plans;
}

} // namespace orvel::schema::protocol
