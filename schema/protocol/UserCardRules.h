#pragma once
// Player cards, life gifts, the make-up battle opponent, settlement results and server notices.

#include "schema/protocol/RequestIdentity.h"

#include "PBNotice.pb.h"
#include "PBUser.pb.h"
#include "platform/core/DateTime.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::schema::protocol {

namespace cfg = ::Orvel::Match3::Config;

// ---- cards ----

pb::GetSimpleUserDataRequest BuildSimpleUserDataRequest(const RequestIdentity& identity, std::string_view targetId);
pb::GetSimpleUserDataByRangeRequest BuildSimpleUserDataByRangeRequest(const RequestIdentity& identity,
                                                                      std::span<const int32_t> rangeTypes);

// One robot opponent of the lightning rush: a requested robot type with the card the server chose for it.
struct RobotCard {
    int32_t robotType = 0;
    const pb::SimpleUser* card = nullptr; // points into the reply
};
// Pairs card k with requested type k for every k below both lengths; empty unless the reply succeeded.
std::vector<RobotCard> PairRobotCards(std::span<const int32_t> rangeTypes,
                                      const pb::GetSimpleUserDataByRangeReply& reply);

// ---- life gifts ----

inline constexpr int32_t kLivesPerGift = 12;
inline constexpr std::string_view kLivesFullTip = "UI_LifeFull";

// The ids to accept. One gift: that gift's id. All: the first min(n, (max - lives) / 12) gifts in list
// order (possibly none, and still sent). Nothing while the lives are not below the maximum (kLivesFullTip).
std::optional<std::vector<int64_t>> AcceptLifeGift(const pb::ChatMessage& gift, int64_t maxLives, int64_t lives);
std::optional<std::vector<int64_t>> AcceptAllLifeGifts(const google::protobuf::RepeatedPtrField<pb::ChatMessage>& gifts,
                                                       int64_t maxLives, int64_t lives);
pb::ConsumeSendLifeRequest BuildConsumeSendLifeRequest(const RequestIdentity& identity, std::span<const int64_t> ids);
// Lives to add after the reply (12 per granted gift, reason UnLimitItem); 0 unless it succeeded.
int64_t LivesFromConsumeReply(const pb::ConsumeSendLifeReply& reply);
// Free lives the life panel shows for the waiting gifts.
int64_t FreeLivesShown(const pb::GetSendLifeReply& reply);

// ---- make-up battle opponent ----

// RankID names the battle: the PVE config's first id, a new battle's config id, or 27 for ranked PVP. Result
// is never set.
pb::GetUserPVERankRequest BuildPveRankRequest(const RequestIdentity& identity, uint32_t rankId);
// The opponent's make-up: the integer parts of RankData.OtherData.
std::vector<int32_t> OpponentMakeUp(const pb::GetUserPVERankReply& reply);

// ---- settlement results ----

enum class CaculateOccasion : uint32_t { ReturnMainPanel = 1, Login = 2 };

// A result handler: the ranking it takes (an activity id) and the occasions it answers, as a bit mask.
struct CaculateHandler {
    uint32_t rankId = 0;
    uint32_t occasionMask = 0;
};
// The results of a successful reply that a handler takes at this occasion, in list order, each with the
// index of its handler. Nothing for a failed reply.
struct CaculateDispatch {
    const pb::CaculateResult* result = nullptr;
    size_t handler = 0;
};
std::vector<CaculateDispatch> DispatchCaculateResults(const pb::GetUserCaculateResultReply& reply,
                                                      CaculateOccasion occasion,
                                                      std::span<const CaculateHandler> handlers);
// The rank list and the reward claim of a result, with its ids copied bit for bit.
pb::GetUserCaculateResultRankListRequest BuildCaculateRankListRequest(const RequestIdentity& identity,
                                                                      const pb::CaculateResult& result);
pb::TakeUserCaculateResultRewardRequest BuildCaculateRewardRequest(const RequestIdentity& identity,
                                                                   const pb::CaculateResult& result);

// ---- notices ----

pb::GetNoticesRequest BuildNoticesRequest(const RequestIdentity& identity, int32_t level);

// What to do for one server notice: cancel the pending notification of the id, then, with a config entry
// and a time inside the calendar, schedule it with the entry's texts.
struct NoticePlan {
    int32_t noticeId = 0;
    const cfg::NoticeConfig* config = nullptr; // null: nothing is scheduled
    std::optional<platform::DateTime> when;    // 1970-01-01 00:00 plus Stime seconds, no zone
};
// One plan per notice in list order. A reply's notices are handled whatever its code.
std::vector<NoticePlan> PlanServerNotices(const pb::GetNoticesReply& reply, const cfg::PBNoticeConfigs& table);

} // namespace orvel::schema::protocol
