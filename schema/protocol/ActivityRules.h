#pragma once
// The server activity list, one activity's state with the player's progress record, sign-up and rank reward
// claims.

#include "schema/protocol/RequestIdentity.h"

#include "PBActivity.pb.h"
#include "PBCommon.pb.h"

#include <cstdint>
#include <vector>

namespace orvel::schema::protocol {

using ActivityState = pb::GetActivityStateReply::ActivityState;

// A successful reply replaces the whole list with its entries sorted by AID (equal ids keep the server's
// order); true then. Otherwise the list stays.
bool ReplaceActivityList(const pb::GetAllActivitysReply& reply, std::vector<pb::ActivityEntry>& list);

// Running while STime < server time < ETime; the remaining time is ETime minus the server time.
bool ActivityRunning(const pb::ActivityEntry& entry, int64_t serverNow);
int64_t ActivityRemaining(const pb::ActivityEntry& entry, int64_t serverNow);

pb::GetActivityStateRequest BuildActivityStateRequest(const RequestIdentity& identity, int32_t activityId);
pb::ActivitySignUpRequest BuildActivitySignUpRequest(const RequestIdentity& identity, int32_t activityId);
// RewardType 0: the current cycle, 1: the previous one.
pb::TakeActivityRankRewardRequest BuildTakeRankRewardRequest(const RequestIdentity& identity, int32_t activityId,
                                                             int32_t rewardType);

// A successful state reply stores State, and parses a non-empty ActivityData (the record's JSON, keys the
// record does not know ignored) into `record`. An empty text, or one that does not parse (logged), leaves the
// record as it was. False (nothing stored) for a failed reply.
bool ApplyActivityState(const pb::GetActivityStateReply& reply, ActivityState& state,
                        google::protobuf::Message& record);

// A cycle's rank reward is open while the results are out and the cycle's flag is still 0.
bool CurrentRankRewardOpen(ActivityState state, int32_t hasCaculate);
// The ladder's previous cycle: its flag is 0, the player had a group then, and the activity's version is
// exactly one above the ladder version the save holds.
bool LadderPreviousRewardOpen(const pb::PersonRank& record, int32_t activityVersion, int32_t savedLadderVersion);
// Guild versus guild: sign up while the player's level is above the activity's, the player is in a guild and
// holds no group yet.
bool GvgSignUpDue(int32_t playerLevel, int32_t activityLevel, int32_t guildId, int32_t groupId);

} // namespace orvel::schema::protocol
