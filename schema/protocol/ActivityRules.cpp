/*
 * Turns activity replies into client data and answers when sign-up and rank rewards are due. Both
 * reply functions check ReplySucceeded before they write, so a failed reply leaves the caller's
 * data alone. The time and reward checks are pure functions of the values passed in, and the
 * caller supplies the server time.
 */
#include "schema/protocol/ActivityRules.h"

#include "platform/core/Log.h"
#include "schema/MessageCodec.h"
#include "schema/protocol/ReplyStatus.h"

#include <algorithm>
#include <memory>

namespace orvel::schema::protocol {

namespace log = platform::log;

bool ReplaceActivityList(const pb::GetAllActivitysReply& reply, std::vector<pb::ActivityEntry>& list) {
    if (!ReplySucceeded(reply)) {
        return false;
    }
    // A successful reply without entries therefore empties the list.
    list.assign(reply.activitys().begin(), reply.activitys().end());
    // Stability matters for repeated ids: AIDs 7, 3, 7 become 3, 7, 7 with the two sevens in the
    // order they were sent.
    std::stable_sort(list.begin(), list.end(),
                     [](const pb::ActivityEntry& a, const pb::ActivityEntry& b) { return a.aid() < b.aid(); });
    return true;
}

bool ActivityRunning(const pb::ActivityEntry& entry, int64_t serverNow) {
    // Both ends are exclusive: with STime 100 and ETime 200, the activity runs from 101 to 199.
    return entry.stime() < serverNow && serverNow < entry.etime();
}

int64_t ActivityRemaining(const pb::ActivityEntry& entry, int64_t serverNow) {
    // Not clamped: the result turns negative after the end.
    return entry.etime() - serverNow;
}

pb::GetActivityStateRequest BuildActivityStateRequest(const RequestIdentity& identity, int32_t activityId) {
    auto request = MakeRequest<pb::GetActivityStateRequest>(identity);
    request.set_activityid(activityId);
    return request;
}

pb::ActivitySignUpRequest BuildActivitySignUpRequest(const RequestIdentity& identity, int32_t activityId) {
    auto request = MakeRequest<pb::ActivitySignUpRequest>(identity);
    request.set_activityid(activityId);
    return request;
}

pb::TakeActivityRankRewardRequest BuildTakeRankRewardRequest(const RequestIdentity& identity, int32_t activityId,
                                                             int32_t rewardType) {
    auto request = MakeRequest<pb::TakeActivityRankRewardRequest>(identity);
    request.set_activityid(activityId);
    request.set_rewardtype(rewardType);
    return request;
}

bool ApplyActivityState(const pb::GetActivityStateReply& reply, ActivityState& state,
                        google::protobuf::Message& record) {
    if (!ReplySucceeded(reply)) {
        return false;
    }
    // The state is stored before the record is looked at, so true only promises a fresh state, not
    // a fresh record.
    state = reply.state();
    if (reply.activitydata().empty()) {
        return true;
    }
    // Parsing goes into a new message of the same concrete type, because a text that fails halfway
    // would otherwise leave `record` partly filled.
    std::unique_ptr<google::protobuf::Message> parsed(record.New());
    std::string error;
    if (!ParseJson(reply.activitydata(), *parsed, JsonUnknownFields::Ignore, &error)) {
        log::Warning("[Activity] {} record does not parse ({}); the previous record stays", record.GetTypeName(),
                     error);
        return true;
    }
    // CopyFrom clears the target first, so fields the JSON leaves out fall back to their defaults
    // instead of keeping older values.
    record.CopyFrom(*parsed);
    return true;
}

bool CurrentRankRewardOpen(ActivityState state, int32_t hasCaculate) {
    return state == pb::GetActivityStateReply::ActivityRwd && hasCaculate == 0;
}

bool LadderPreviousRewardOpen(const pb::PersonRank& record, int32_t activityVersion, int32_t savedLadderVersion) {
    // Widened to 64 bits so that adding 1 cannot overflow at the largest saved version. With
    // version 5, a saved 4 passes, while 3 or 5 does not.
    return record.lasthascaculate() == 0 && record.lastgroupid() > 0 &&
           static_cast<int64_t>(activityVersion) == static_cast<int64_t>(savedLadderVersion) + 1;
}

bool GvgSignUpDue(int32_t playerLevel, int32_t activityLevel, int32_t guildId, int32_t groupId) {
    return playerLevel > activityLevel && guildId > 0 && groupId == 0;
}

} // namespace orvel::schema::protocol
