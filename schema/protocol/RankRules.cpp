/*
 * Builds the rank list requests, reads places and rows from the replies, and keeps count of guild
 * versus guild points whose increments are unanswered or failed. GvgPointCarry expects one
 * OnIncrementDone for each Send, given the same GvgIncrement that Send returned, since its
 * counters are lowered by exactly those amounts.
 */
#include "schema/protocol/RankRules.h"

#include "schema/protocol/ReplyStatus.h"

#include <algorithm>
#include <limits>

namespace orvel::schema::protocol {

pb::GetUserRankDataRequest BuildGetRankRequest(const RequestIdentity& identity, uint32_t rankId, int32_t rankType,
                                               uint32_t secondRankId) {
    auto request = MakeRequest<pb::GetUserRankDataRequest>(identity);
    request.set_rankid(rankId);
    request.set_secondrankid(secondRankId);
    request.set_ranktype(rankType);
    return request;
}

pb::UpdateUserRankRequest BuildUpdateRankRequest(const RequestIdentity& identity, const RankUpdateArgs& args) {
    auto request = MakeRequest<pb::UpdateUserRankRequest>(identity);
    request.set_rankid(args.rankId);
    request.set_secondrankid(args.secondRankId);
    request.set_ranktype(0);
    pb::PackRankData& row = *request.mutable_rankdata();
    row.mutable_base()->set_userid(identity.accountId);
    // The score here is the whole total, while BuildIncrRankRequest puts only the added amount in
    // the same field.
    row.mutable_base()->set_score(args.total);
    row.mutable_base()->set_name(args.name);
    row.set_otherdata(args.outfit);
    return request;
}

pb::IncrUserRankListRequest BuildIncrRankRequest(const RequestIdentity& identity, uint32_t rankId, int32_t amount,
                                                 std::string_view name) {
    auto request = MakeRequest<pb::IncrUserRankListRequest>(identity);
    request.set_rankid(rankId);
    pb::PackRankData& row = *request.mutable_rankdata();
    row.mutable_base()->set_userid(identity.accountId);
    row.mutable_base()->set_score(amount);
    row.mutable_base()->set_name(std::string(name));
    return request;
}

std::optional<int32_t> OwnPlace(const pb::GetUserRankDataReply& reply, std::string_view userId, OwnPlaceRule rule) {
    if (rule != OwnPlaceRule::Row && reply.rank() > 0) {
        return reply.rank();
    }
    // An empty user id stops here, otherwise it would match the first row whose user id is empty
    // too.
    if (rule == OwnPlaceRule::RankOnly || userId.empty()) {
        return std::nullopt;
    }
    for (int i = 0; i < reply.rankdata_size(); ++i) {
        if (reply.rankdata(i).base().userid() == userId) {
            // Rows count from 0 and places from 1, so a match at index 2 is place 3.
            return i + 1;
        }
    }
    return std::nullopt;
}

std::string PlaceText(std::optional<int32_t> place) {
    return place ? std::to_string(*place) : std::string("--");
}

bool KeepsFetchedList(const pb::GetUserRankDataReply& reply, RankListReader reader) {
    switch (reader) {
    case RankListReader::Pve:
    case RankListReader::RankedPvp:
        return true;
    case RankListReader::Leaderboard:
    case RankListReader::NewMakeUpBattle:
        return ReplySucceeded(reply) && reply.rankdata_size() > 0;
    case RankListReader::Other:
        return ReplySucceeded(reply);
    }
    // Reached only by a value outside the enumerators.
    return false;
}

int ShownRankRows(const pb::GetUserRankDataReply& reply, int limit) {
    // A negative limit counts as 0. With 25 rows and a limit of 10 the result is 10, with 4 rows
    // it is 4, so the result can serve as a loop bound over the rows.
    return std::min(reply.rankdata_size(), std::max(0, limit));
}

bool ApplyLeaderboardUpdate(const pb::UpdateUserRankReply& reply, int32_t& groupId, int32_t& place) {
    if (!ReplySucceeded(reply)) {
        return false;
    }
    groupId = reply.otherdata();
    place = reply.rank();
    return true;
}

namespace {

int32_t Clamped(int64_t value) {
    // Callers add in 64 bits and clamp afterwards, so a sum past the int32 maximum stays at that
    // maximum instead of overflowing.
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

} // namespace

int32_t GvgPointCarry::Saved() const {
    // With 5 points waiting, Send(10) leaves Saved at 5: the carried points are still kept while
    // the level's 10 are not. If the increment fails, Saved becomes 15; if it succeeds, 0.
    return Clamped(static_cast<int64_t>(m_pending) + m_carriedInFlight);
}

int32_t GvgPointCarry::NextAmount(int32_t levelPoints) const {
    return Clamped(static_cast<int64_t>(std::max(0, levelPoints)) + m_pending);
}

GvgIncrement GvgPointCarry::Send(int32_t levelPoints) {
    // The amount and the carried part must be taken before m_pending is cleared. With 5 waiting,
    // Send(10) gives amount 15 and carried 5; a Send(4) right after gives amount 4 and carried 0.
    const GvgIncrement sent{.amount = NextAmount(levelPoints), .carried = m_pending};
    m_pending = 0;
    m_inFlight = Clamped(static_cast<int64_t>(m_inFlight) + sent.amount);
    m_carriedInFlight = Clamped(static_cast<int64_t>(m_carriedInFlight) + sent.carried);
    return sent;
}

bool GvgPointCarry::OnIncrementDone(const GvgIncrement& sent, const pb::IncrUserRankListReply* reply) {
    // The increment leaves flight whatever the answer; the floor of 0 keeps the counters from
    // going negative.
    m_inFlight = std::max(0, m_inFlight - sent.amount);
    m_carriedInFlight = std::max(0, m_carriedInFlight - sent.carried);
    // Only a reply that says success lets the points go; a negative code is a failure as much as a positive one.
    const bool succeeded = reply != nullptr && ReplySucceeded(*reply);
    if (!succeeded) {
        // The whole amount returns, the level's own points included, and joins whatever began
        // waiting in the meantime.
        m_pending = Clamped(static_cast<int64_t>(m_pending) + sent.amount);
    }
    return succeeded;
}

} // namespace orvel::schema::protocol
