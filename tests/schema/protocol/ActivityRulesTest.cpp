/*
 * Checks how activity replies update the client's list and records, and the conditions for
 * running, rewards and sign-up. A reply is applied only if its common code is 0; otherwise the
 * caller's list or record keeps its content. The state case reuses one reply, state and record
 * through its steps, so each expectation depends on the steps before it.
 */
#include "schema/protocol/ActivityRules.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using namespace schema::protocol;

TEST(ActivityRules, ASuccessfulListReplacesTheOldOneSortedById) {
    std::vector<pb::ActivityEntry> list(1);
    list[0].set_aid(99);
    pb::GetAllActivitysReply reply;
    // The sequence id records the arrival position. Sorting gives ids 2, 13, 16, 16 with positions
    // 3, 1, 0, 2, so the two entries of 16 show whether the sort is stable.
    const int32_t ids[] = {16, 13, 16, 2};
    for (int i = 0; i < 4; ++i) {
        auto* entry = reply.add_activitys();
        entry->set_aid(ids[i]);
        entry->set_seqid(i);
    }
    reply.mutable_commonreply()->set_code(1);
    EXPECT_FALSE(ReplaceActivityList(reply, list));
    EXPECT_EQ(list.size(), 1u);

    reply.mutable_commonreply()->set_code(0);
    ASSERT_TRUE(ReplaceActivityList(reply, list));
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].aid(), 2);
    EXPECT_EQ(list[1].aid(), 13);
    EXPECT_EQ(list[2].seqid(), 0) << "equal ids keep the server's order";
    EXPECT_EQ(list[3].seqid(), 2);
}

TEST(ActivityRules, RunningWindowExcludesBothBounds) {
    pb::ActivityEntry entry;
    entry.set_stime(100);
    entry.set_etime(200);
    EXPECT_FALSE(ActivityRunning(entry, 100));
    EXPECT_TRUE(ActivityRunning(entry, 101));
    EXPECT_TRUE(ActivityRunning(entry, 199));
    EXPECT_FALSE(ActivityRunning(entry, 200));
    EXPECT_EQ(ActivityRemaining(entry, 150), 50);
}

TEST(ActivityRules, StateRepliesParseTheRecordAndKeepItWhenThereIsNone) {
    pb::PersonRank record;
    record.set_rank(9);
    ActivityState state = pb::GetActivityStateReply::ActivityOpen;

    pb::GetActivityStateReply reply;
    reply.mutable_commonreply();
    reply.set_state(pb::GetActivityStateReply::ActivityRwd);
    // A field the record does not know is ignored, so a server may add one without making the
    // reply unreadable.
    reply.set_activitydata(R"({"GroupID": 4, "Rank": 2, "NewField": true})");
    ASSERT_TRUE(ApplyActivityState(reply, state, record));
    EXPECT_EQ(state, pb::GetActivityStateReply::ActivityRwd);
    EXPECT_EQ(record.groupid(), 4);
    EXPECT_EQ(record.rank(), 2);

    reply.set_activitydata("");
    reply.set_state(pb::GetActivityStateReply::ActivityClose);
    ASSERT_TRUE(ApplyActivityState(reply, state, record));
    EXPECT_EQ(state, pb::GetActivityStateReply::ActivityClose);
    EXPECT_EQ(record.groupid(), 4) << "empty data: no record, the old one stays";

    platform::log::Capture capture;
    // Text that does not parse still counts as an applied reply, and the record keeps rank 2 from
    // the first step. Compare the empty object below, which parses and so resets the record.
    reply.set_activitydata("{not json");
    ASSERT_TRUE(ApplyActivityState(reply, state, record));
    EXPECT_EQ(record.rank(), 2);

    reply.set_activitydata("{}");
    ASSERT_TRUE(ApplyActivityState(reply, state, record));
    EXPECT_EQ(record.rank(), 0) << "an empty object is the all-zero record";

    reply.mutable_commonreply()->set_code(3);
    // The data is valid and would set rank 7; the rank staying 0 shows that the code is checked
    // before the record is touched.
    reply.set_activitydata(R"({"Rank": 7})");
    EXPECT_FALSE(ApplyActivityState(reply, state, record));
    EXPECT_EQ(record.rank(), 0);
}

TEST(ActivityRules, RankRewardAndSignUpConditions) {
    EXPECT_TRUE(CurrentRankRewardOpen(pb::GetActivityStateReply::ActivityRwd, 0));
    EXPECT_FALSE(CurrentRankRewardOpen(pb::GetActivityStateReply::ActivityRwd, 1));
    EXPECT_FALSE(CurrentRankRewardOpen(pb::GetActivityStateReply::ActivityCaculate, 0));

    pb::PersonRank ladder;
    ladder.set_lastgroupid(3);
    // The previous reward needs the first version to be exactly one above the second, 5 against 4,
    // a last group other than 0 and a calculated mark of 0. The steps below break one condition at
    // a time and restore the mark before clearing the group.
    EXPECT_TRUE(LadderPreviousRewardOpen(ladder, 5, 4));
    EXPECT_FALSE(LadderPreviousRewardOpen(ladder, 6, 4)) << "exactly one version later";
    EXPECT_FALSE(LadderPreviousRewardOpen(ladder, 4, 4));
    ladder.set_lasthascaculate(1);
    EXPECT_FALSE(LadderPreviousRewardOpen(ladder, 5, 4));
    ladder.set_lasthascaculate(0);
    ladder.set_lastgroupid(0);
    EXPECT_FALSE(LadderPreviousRewardOpen(ladder, 5, 4));

    // Sign-up is due when the first number exceeds the second, the third is not 0 and the fourth
    // is 0. Each refusal changes just one of them.
    EXPECT_TRUE(GvgSignUpDue(31, 30, 7, 0));
    EXPECT_FALSE(GvgSignUpDue(30, 30, 7, 0));
    EXPECT_FALSE(GvgSignUpDue(31, 30, 0, 0));
    EXPECT_FALSE(GvgSignUpDue(31, 30, 7, 2));

    const auto claim = BuildTakeRankRewardRequest({"u", "t"}, 16, 1);
    EXPECT_EQ(claim.activityid(), 16);
    EXPECT_EQ(claim.rewardtype(), 1);
}

} // namespace
} // namespace orvel::test
