// The guild-versus-guild controller: when the event counts (the level gate, the group, the state and the
// settlement record), the points of won levels through increments answered late, out of order or not at
// all, and the reward counts.

#include "GvgFixture.h"

#include "player/PlayerData.h"
#include "social/guild/GuildControler.h"
#include "social/gvg/GVGController.h"

#include "PBKxPlayer.pb.h"

#include <gtest/gtest.h>

#include <deque>

namespace orvel::test {
namespace {

using social::gvg::GVGController;
using social::gvg::GvgError;
using social::gvg::GvgReply;

// Increments held until the test answers them.
class HeldIncrements final : public social::gvg::IGvgServer {
public:
    struct Held {
        int32_t amount = 0;
        GvgReply<::pb::IncrUserRankListReply> onReply;
        GvgError onError;
    };
    void Increment(uint32_t rankId, int32_t amount, GvgReply<::pb::IncrUserRankListReply> onReply,
                   GvgError onError) override {
        EXPECT_EQ(rankId, 14u);
        held.push_back({amount, std::move(onReply), std::move(onError)});
    }
    void Succeed(size_t i) {
        ::pb::IncrUserRankListReply reply;
        reply.mutable_commonreply()->set_code(0);
        held.at(i).onReply(reply);
    }
    void Refuse(size_t i, int32_t code) {
        ::pb::IncrUserRankListReply reply;
        reply.mutable_commonreply()->set_code(code);
        held.at(i).onReply(reply);
    }
    void Drop(size_t i) { held.at(i).onError("timed out"); }

    std::deque<Held> held;
};

class GvgController : public GvgFixture {
protected:
    GvgController() {
        Script(&m_held);
        Join(1001);
        RunEvent(GVGController::kActivityOpen);
    }
    int32_t Cache() { return Player().Data()->gvgcachescore(); }
    int32_t Streak() { return Player().Data()->gvg_winning_streak(); }

    HeldIncrements m_held;
};

TEST_F(GvgController, CountsOnlyAboveTheLevelGateInAGroupWhileOpenOrUnsettled) {
    const int32_t gate = Gvg().gvgConfig()->level();
    struct Case {
        const char* name;
        int32_t level;
        int32_t group;
        int32_t state;
        const char* data; // the state's activity data
        bool valid;
    };
    const Case cases[] = {
        {"at the gate level", gate, 1, GVGController::kActivityOpen, "", false},
        {"one above the gate", gate + 1, 1, GVGController::kActivityOpen, "", true},
        {"not signed up", gate + 1, 0, GVGController::kActivityOpen, "", false},
        {"results being computed", gate + 1, 1, GVGController::kActivityCaculate, "", false},
        {"rewards out, no record", gate + 1, 1, GVGController::kActivityRwd, "", false},
        {"rewards out, not taken", gate + 1, 1, GVGController::kActivityRwd, R"({"HasCaculate": 0})", true},
        {"rewards taken", gate + 1, 1, GVGController::kActivityRwd, R"({"HasCaculate": 1})", false},
        {"closed", gate + 1, 1, GVGController::kActivityClose, "", false},
    };
    for (const Case& c : cases) {
        SetLevel(c.level);
        Gvg().UpdateGroupId(c.group);
        Gvg().RefreshGVGState(14, c.state, c.data);
        EXPECT_EQ(Gvg().IsValid(), c.valid) << c.name;
        EXPECT_EQ(Gvg().CountsStreak(), c.valid) << c.name;
    }
    SetLevel(gate);
    Gvg().UpdateGroupId(0);
    EXPECT_FALSE(Gvg().IsActivityNeedSignUp()) << "at the gate level a club member does not sign up yet";
    SetLevel(gate + 1);
    EXPECT_TRUE(Gvg().IsActivityNeedSignUp());
    Gvg().RefreshGVGState(99, GVGController::kActivityRwd, "");
    EXPECT_EQ(Gvg().state(), GVGController::kActivityClose) << "a state for another activity is ignored";
}

TEST_F(GvgController, NothingIsSentOutsideAnOpenCountingEvent) {
    Gvg().UpdateGroupId(0);
    Player().Data()->set_gvgcachescore(12);
    EXPECT_EQ(Gvg().UploadGVGScore(), 0);
    Gvg().UpdateGroupId(1);
    Gvg().RefreshGVGState(14, GVGController::kActivityRwd, R"({"HasCaculate": 0})");
    EXPECT_TRUE(Gvg().IsValid());
    EXPECT_EQ(Gvg().UploadGVGScore(), 0) << "valid while its rewards wait, but points go in only while open";
    EXPECT_TRUE(m_held.held.empty());
    EXPECT_EQ(Cache(), 12);
}

TEST_F(GvgController, TwoUploadsInFlightCarryTheCachedPointsOnce) {
    // The saved cache is read when the controller is made (the next entry into the game).
    Player().Data()->set_gvgcachescore(30);
    Player().Data()->set_gvg_winning_streak(2);
    Player().InitAfterLoadPlayerData();
    Join(1001);
    RunEvent(GVGController::kActivityOpen);
    const int32_t first = Gvg().UploadGVGScore();
    const int32_t second = Gvg().UploadGVGScore();
    ASSERT_GT(first, 0);
    ASSERT_EQ(m_held.held.size(), 2u);
    EXPECT_EQ(m_held.held[0].amount, first + 30);
    EXPECT_EQ(m_held.held[1].amount, second) << "the cached 30 is in flight already";
    EXPECT_EQ(Cache(), 30) << "until a reply confirms them, the cached points stay saved";

    m_held.Succeed(1);
    EXPECT_EQ(Cache(), 30);
    EXPECT_EQ(Streak(), 2) << "the success of an increment that carried no cache leaves the streak";
    m_held.Succeed(0);
    EXPECT_EQ(Cache(), 0);
    EXPECT_EQ(Streak(), 0) << "a success that carried cached points ends the event streak";
    EXPECT_EQ(Gvg().Carry().InFlight(), 0);
}

TEST_F(GvgController, AFailureBesideASuccessLosesNoPoints) {
    Player().Data()->set_gvg_winning_streak(3);
    ASSERT_TRUE(Gvg().IsValid());
    const int32_t first = Gvg().UploadGVGScore();
    const int32_t second = Gvg().UploadGVGScore();
    ASSERT_GT(first, 0);
    m_held.Drop(0);
    EXPECT_EQ(Cache(), first) << "the failed level's points wait";
    m_held.Succeed(1);
    EXPECT_EQ(Cache(), first) << "the other level's success does not take them away";
    EXPECT_EQ(Streak(), 3);

    const int32_t third = Gvg().UploadGVGScore();
    ASSERT_EQ(m_held.held.size(), 3u);
    EXPECT_EQ(m_held.held[2].amount, third + first);
    m_held.Refuse(2, 7);
    EXPECT_EQ(Cache(), third + first) << "a refused increment keeps everything it carried";
    const int32_t fourth = Gvg().UploadGVGScore();
    EXPECT_EQ(m_held.held[3].amount, fourth + third + first);
    m_held.Succeed(3);
    EXPECT_EQ(Cache(), 0);
    EXPECT_EQ(Streak(), 0);
    (void)second;
}

TEST_F(GvgController, TheMemberRewardCountsPlacesOneToThreeWithPoints) {
    ::pb::GetGuildMemberListReply members;
    const auto member = [&](const char* id, int32_t score) {
        members.add_memberlist()->mutable_basedata()->set_accountid(id);
        members.add_gvgscores(score);
    };
    ::pb::GetUserRankDataReply ranking;
    for (const char* guild : {"1002", "1003", "2001", "2002", "1001"}) {
        ranking.add_rankdata()->mutable_base()->set_userid(guild);
    }
    Gvg().RefreshGVGState(14, GVGController::kActivityRwd, "");
    EXPECT_FALSE(Gvg().IsValid());
    Gvg().SetRankList(ranking);
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int32_t>> list;
        bool shortScores;
        int32_t count;
    };
    const Case cases[] = {
        {"first with points", {{kUserId, 9}, {"npc_ava", 5}}, false, 1},
        {"third with points", {{"npc_ava", 9}, {"npc_lea", 5}, {kUserId, 2}}, false, 1},
        {"third without points", {{"npc_ava", 9}, {"npc_lea", 5}, {kUserId, 0}}, false, 0},
        {"fourth with points", {{"npc_ava", 9}, {"npc_lea", 5}, {"npc_sam", 4}, {kUserId, 2}}, false, 0},
        {"fewer scores than members", {{kUserId, 9}, {"npc_ava", 5}}, true, 0},
    };
    for (const Case& c : cases) {
        members.Clear();
        for (const auto& [id, score] : c.list) {
            member(id, score);
        }
        if (c.shortScores) {
            members.mutable_gvgscores()->RemoveLast();
        }
        Gvg().SetMembers(members);
        EXPECT_EQ(Gvg().GetRewardCount(), c.count) << c.name << ": no settlement record yet, still counted";
        EXPECT_EQ(Gvg().HaveReward(), !c.shortScores) << c.name << ": the club stands fifth in the ranking";
    }
    Gvg().RefreshGVGState(14, GVGController::kActivityRwd, R"({"HasCaculate": 1})");
    EXPECT_FALSE(Gvg().HaveReward()) << "taken";
    EXPECT_EQ(Gvg().GetRewardCount(), 0);
}

} // namespace
} // namespace orvel::test
