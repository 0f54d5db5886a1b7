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
    // One request waiting for its answer. Entries are not removed when answered, so an index keeps
    // its meaning through a test.
    struct Held {
        int32_t amount = 0;
        GvgReply<::pb::IncrUserRankListReply> onReply;
        GvgError onError;
    };
    void Increment(uint32_t rankId, int32_t amount, GvgReply<::pb::IncrUserRankListReply> onReply,
                   GvgError onError) override {
        // The points go to the ranking whose id is the event's own activity id, 14.
        EXPECT_EQ(rankId, 14u);
        held.push_back({amount, std::move(onReply), std::move(onError)});
    }
    void Succeed(size_t i) {
        ::pb::IncrUserRankListReply reply;
        reply.mutable_commonreply()->set_code(0);
        held.at(i).onReply(reply);
    }
    // A refusal is a reply that arrives with a code other than 0. Drop below stands for the other
    // failure, where no reply comes and the error callback runs instead.
    void Refuse(size_t i, int32_t code) {
        ::pb::IncrUserRankListReply reply;
        reply.mutable_commonreply()->set_code(code);
        held.at(i).onReply(reply);
    }
    void Drop(size_t i) { held.at(i).onError("timed out"); }

    // Adding to the end of a deque leaves references to its elements valid, so a callback that
    // sends a new request while it runs does not move itself in memory. A vector could.
    std::deque<Held> held;
};

class GvgController : public GvgFixture {
protected:
    GvgController() {
        // The held server is in place before the event runs, so increments sent by a test end up
        // in m_held.
        Script(&m_held);
        Join(1001);
        RunEvent(GVGController::kActivityOpen);
    }
    // These are the points in the save that still wait for a confirmed increment.
    int32_t Cache() { return Player().Data()->gvgcachescore(); }
    int32_t Streak() { return Player().Data()->gvg_winning_streak(); }

    HeldIncrements m_held;
};

TEST_F(GvgController, CountsOnlyAboveTheLevelGateInAGroupWhileOpenOrUnsettled) {
    // The gate is read from the config, so the cases stay right whatever level it sets.
    const int32_t gate = Gvg().gvgConfig()->level();
    struct Case {
        const char* name;
        int32_t level;
        int32_t group;
        int32_t state;
        const char* data; // the state's activity data
        bool valid;
    };
    // The second row is the plain valid case, and the rows around it change the level, the group
    // or the state. On the reward state the data decides: a record of 0 counts, while a record of
    // 1 or no record does not.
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
        // The cases share one controller, so level, group and state are all set again for each of
        // them.
        SetLevel(c.level);
        Gvg().UpdateGroupId(c.group);
        Gvg().RefreshGVGState(14, c.state, c.data);
        EXPECT_EQ(Gvg().IsValid(), c.valid) << c.name;
        EXPECT_EQ(Gvg().CountsStreak(), c.valid) << c.name;
    }
    // The last case left the state closed, and the group is cleared so that signing up depends on
    // the level alone.
    SetLevel(gate);
    Gvg().UpdateGroupId(0);
    EXPECT_FALSE(Gvg().IsActivityNeedSignUp()) << "at the gate level a club member does not sign up yet";
    SetLevel(gate + 1);
    EXPECT_TRUE(Gvg().IsActivityNeedSignUp());
    // The state is still closed from the last case. Had the update for activity 99 been taken
    // over, it would read as the reward state.
    Gvg().RefreshGVGState(99, GVGController::kActivityRwd, "");
    EXPECT_EQ(Gvg().state(), GVGController::kActivityClose) << "a state for another activity is ignored";
}

TEST_F(GvgController, NothingIsSentOutsideAnOpenCountingEvent) {
    Gvg().UpdateGroupId(0);
    // Twelve cached points are put in so that an upload that wrongly went out would have something
    // to carry.
    Player().Data()->set_gvgcachescore(12);
    EXPECT_EQ(Gvg().UploadGVGScore(), 0);
    Gvg().UpdateGroupId(1);
    Gvg().RefreshGVGState(14, GVGController::kActivityRwd, R"({"HasCaculate": 0})");
    EXPECT_TRUE(Gvg().IsValid());
    EXPECT_EQ(Gvg().UploadGVGScore(), 0) << "valid while its rewards wait, but points go in only while open";
    EXPECT_TRUE(m_held.held.empty());
    // An upload that sends nothing must also leave the waiting points in the save.
    EXPECT_EQ(Cache(), 12);
}

TEST_F(GvgController, TwoUploadsInFlightCarryTheCachedPointsOnce) {
    // The saved cache is read when the controller is made (the next entry into the game).
    Player().Data()->set_gvgcachescore(30);
    Player().Data()->set_gvg_winning_streak(2);
    // Loading makes the controllers anew, so the club and the event have to be set up again before
    // the uploads.
    Player().InitAfterLoadPlayerData();
    Join(1001);
    RunEvent(GVGController::kActivityOpen);
    // The return value is the level's own points. What is sent can be more, since cached points
    // ride along: the first increment sends its own points plus 30, the second just its own.
    const int32_t first = Gvg().UploadGVGScore();
    const int32_t second = Gvg().UploadGVGScore();
    ASSERT_GT(first, 0);
    ASSERT_EQ(m_held.held.size(), 2u);
    EXPECT_EQ(m_held.held[0].amount, first + 30);
    EXPECT_EQ(m_held.held[1].amount, second) << "the cached 30 is in flight already";
    EXPECT_EQ(Cache(), 30) << "until a reply confirms them, the cached points stay saved";

    // The later increment is answered first. It carried no cached points, so it may clear neither
    // the cache nor the streak, which both belong to the increment still out.
    m_held.Succeed(1);
    EXPECT_EQ(Cache(), 30);
    EXPECT_EQ(Streak(), 2) << "the success of an increment that carried no cache leaves the streak";
    m_held.Succeed(0);
    EXPECT_EQ(Cache(), 0);
    EXPECT_EQ(Streak(), 0) << "a success that carried cached points ends the event streak";
    // With both increments answered, no cached points are marked as being on their way.
    EXPECT_EQ(Gvg().Carry().InFlight(), 0);
}

TEST_F(GvgController, AFailureBesideASuccessLosesNoPoints) {
    Player().Data()->set_gvg_winning_streak(3);
    // Uploads outside a counting event return 0, so the test makes sure of the event before
    // relying on them.
    ASSERT_TRUE(Gvg().IsValid());
    const int32_t first = Gvg().UploadGVGScore();
    const int32_t second = Gvg().UploadGVGScore();
    ASSERT_GT(first, 0);
    // Losing the reply moves the level's points into the cache, to go out with a later increment.
    m_held.Drop(0);
    EXPECT_EQ(Cache(), first) << "the failed level's points wait";
    m_held.Succeed(1);
    EXPECT_EQ(Cache(), first) << "the other level's success does not take them away";
    EXPECT_EQ(Streak(), 3);

    // From here the cache adds up. If the first level gave 10 points and the third and fourth 12
    // each, the third increment sends 22, its refusal leaves 22 in the cache, and the fourth sends
    // 34 and clears it.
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
    // Members and scores are two separate lists matched by position, so the helper adds to both
    // together.
    const auto member = [&](const char* id, int32_t score) {
        members.add_memberlist()->mutable_basedata()->set_accountid(id);
        members.add_gvgscores(score);
    };
    ::pb::GetUserRankDataReply ranking;
    // The order of the rows is the place, so the player's club 1001, added last, stands fifth.
    for (const char* guild : {"1002", "1003", "2001", "2002", "1001"}) {
        ranking.add_rankdata()->mutable_base()->set_userid(guild);
    }
    Gvg().RefreshGVGState(14, GVGController::kActivityRwd, "");
    // With no settlement record the event no longer counts for points, yet the rewards below must
    // still be found.
    EXPECT_FALSE(Gvg().IsValid());
    Gvg().SetRankList(ranking);
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int32_t>> list;
        bool shortScores;
        int32_t count;
    };
    // The position in the list is the member's place. A reward needs a place from 1 to 3 and a
    // score above 0, so third with 2 points counts, while third with 0 or fourth with 2 does not.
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
        // Dropping the last score leaves two members and one score. The player's own 9 is still
        // there, but lists of different length count as unusable and give no reward at all.
        if (c.shortScores) {
            members.mutable_gvgscores()->RemoveLast();
        }
        Gvg().SetMembers(members);
        EXPECT_EQ(Gvg().GetRewardCount(), c.count) << c.name << ": no settlement record yet, still counted";
        // The club's reward stands apart from the member's: with a count of 0 for a member in
        // fourth place, there is still a reward for the club.
        EXPECT_EQ(Gvg().HaveReward(), !c.shortScores) << c.name << ": the club stands fifth in the ranking";
    }
    Gvg().RefreshGVGState(14, GVGController::kActivityRwd, R"({"HasCaculate": 1})");
    EXPECT_FALSE(Gvg().HaveReward()) << "taken";
    EXPECT_EQ(Gvg().GetRewardCount(), 0);
}

// Settlement takes held until the test answers them.
class HeldTakes final : public social::gvg::IGvgServer {
public:
    bool IsOffline() const override { return false; }
    struct Held {
        GvgReply<::pb::TakeActivityRankRewardReply> onReply;
        GvgError onError;
    };
    void TakeReward(int32_t, int32_t, bool, GvgReply<::pb::TakeActivityRankRewardReply> onReply,
                    GvgError onError) override {
        held.push_back({std::move(onReply), std::move(onError)});
    }
    // The record is 1 by default, for a refusal as well. A refused reply must therefore be judged
    // by its code, and its record must not settle the take.
    void Answer(size_t i, int32_t code, int32_t hasCaculate = 1) {
        ::pb::TakeActivityRankRewardReply reply;
        reply.mutable_commonreply()->set_code(code);
        reply.mutable_gvgdata()->set_hascaculate(hasCaculate);
        held.at(i).onReply(reply);
    }
    void Drop(size_t i) { held.at(i).onError("timed out"); }

    std::deque<Held> held;
};

class GvgSettlementTake : public GvgFixture {
protected:
    GvgSettlementTake() {
        Script(&m_takes);
        Join(1001);
        RunEvent(GVGController::kActivityRwd);
        // Starting from 0 diamonds, the balance shows directly what a take has granted.
        Player().SetDiamond(0);
    }
    // m_takes is destroyed before the base fixture, so the fixture's pointer to it is cleared
    // first.
    ~GvgSettlementTake() override { Script(nullptr); }
    int PendingTakes() { return Player().Data()->pending_takes_size(); }
    // The record arrives as the activity data of a state refresh, the same way the controller
    // learns it on a new entry.
    void State(int32_t hasCaculate) {
        Gvg().RefreshGVGState(GVGController::kActivityId, GVGController::kActivityRwd,
                              "{\"HasCaculate\": " + std::to_string(hasCaculate) + "}");
    }
    // Guild place 2 pays 60 diamonds (and make-up money), member place 2 pays 30 (and stars).
    bool Take() {
        // The callback receives both rewards at once and stores the guild's first, so a granted
        // take adds two lists to shown.
        return Gvg().TakeSettlementReward(2, 2, [this](auto guild, auto member) {
            shown.push_back(guild);
            shown.push_back(member);
        });
    }

    HeldTakes m_takes;
    // Pairs of item id and amount: {11, 60} is the guild's 60 diamonds and {11, 30} the member's
    // 30, together the 90 in the balance.
    std::vector<std::vector<std::pair<int32_t, int32_t>>> shown;
};

// Both rewards are in the save before the take goes out; the accepted reply grants them with its settlement
// record in one save, once, whether or not a page is up.
TEST_F(GvgSettlementTake, TheTakeIsJournalledFirstAndTheReplyGrantsItOnceInOneSave) {
    // Saves are counted from here: one for the journal and one for the grant. More would mean that
    // the reward and its record could be saved apart, and a stop in between could lose or repeat
    // the grant.
    const uint64_t saves = m_local->Local().SaveCount();
    ASSERT_TRUE(Take());
    EXPECT_EQ(m_local->Local().SaveCount(), saves + 1) << "the journal before the request";
    // The guild's reward and the member's are journalled as separate entries.
    EXPECT_EQ(PendingTakes(), 2);
    ASSERT_EQ(m_takes.held.size(), 1u);
    EXPECT_FALSE(Take()) << "one take in flight";
    m_takes.Answer(0, 0);
    EXPECT_EQ(m_local->Local().SaveCount(), saves + 2) << "the grant, the record and the cleared journal";
    EXPECT_EQ(Player().Diamond(), 90);
    EXPECT_EQ(PendingTakes(), 0);
    EXPECT_TRUE(Gvg().hasCaculate());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], (std::vector<std::pair<int32_t, int32_t>>{{11, 60}, {56, 300}}));
    EXPECT_EQ(shown[1], (std::vector<std::pair<int32_t, int32_t>>{{11, 30}, {12, 15}}));
    // The held callback is still there and is run a second time. With the journal already cleared,
    // it finds nothing to grant.
    m_takes.Answer(0, 0);
    EXPECT_EQ(Player().Diamond(), 90) << "a doubled reply grants nothing";
}

// The one take spends both places' rewards: a place not found (a member list whose scores do not pair up, say)
// takes nothing and journals nothing, so that a later page with both places can take it whole.
TEST_F(GvgSettlementTake, APlaceNotFoundTakesNothing) {
    const uint64_t saves = m_local->Local().SaveCount();
    // A place of 0 or -1 stands for not found. Either place missing is enough to stop the take,
    // even when the other one would pay.
    for (const auto& [guild, member] : std::vector<std::pair<int32_t, int32_t>>{{2, 0}, {0, 2}, {-1, 1}}) {
        SCOPED_TRACE(std::to_string(guild) + " " + std::to_string(member));
        EXPECT_FALSE(Gvg().TakeSettlementReward(guild, member, {}));
        EXPECT_TRUE(m_takes.held.empty()) << "nothing sent";
        EXPECT_EQ(PendingTakes(), 0);
        EXPECT_EQ(m_local->Local().SaveCount(), saves);
    }
    // The failed attempts leave no take marked as in flight, which would block this one.
    EXPECT_TRUE(Take()) << "both places known";
}

// A take whose reply never came is settled by the next state record: granted once when the server shows the
// run settled, dropped when it shows it open and the request was answered, sent again when it may still arrive.
TEST_F(GvgSettlementTake, TheNextStateSettlesATakeWithoutAReply) {
    struct Case {
        const char* name;
        // After a timeout the server may or may not have handled the take, so an open record leads
        // to a new request. A refusal is a definite answer, so an open record ends the matter.
        bool timedOut; // else refused
        int32_t hasCaculate;
        int32_t diamonds;
        int pending;
        size_t sent;
    };
    const Case cases[] = {
        {"timed out, settled", true, 1, 90, 0, 1},
        {"timed out, open: sent again", true, 0, 0, 2, 2},
        {"refused, open: dropped", false, 0, 0, 0, 1},
        {"refused, settled", false, 1, 90, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one player and controller, so the balance, the journal and the list of
        // requests start afresh for each.
        Player().SetDiamond(0);
        Player().Data()->clear_pending_takes();
        m_takes.held.clear();
        ASSERT_TRUE(Take());
        if (c.timedOut) {
            m_takes.Drop(0);
        } else {
            m_takes.Answer(0, 5);
        }
        // Neither a lost nor a refused reply grants anything; the journal waits for the state to
        // decide.
        EXPECT_EQ(Player().Diamond(), 0);
        EXPECT_EQ(PendingTakes(), 2) << "kept for the next state";
        State(c.hasCaculate);
        EXPECT_EQ(Player().Diamond(), c.diamonds);
        EXPECT_EQ(PendingTakes(), c.pending);
        EXPECT_EQ(m_takes.held.size(), c.sent);
        // The same state arrives again. Where the first one paid 90, the journal is empty by now,
        // and the balance must not reach 180.
        State(c.hasCaculate);
        EXPECT_EQ(Player().Diamond(), c.diamonds) << "settled once";
        if (c.sent == 2) {
            // Index 1 is the request sent again. Its success pays the journalled 60 and 30 and
            // clears both entries.
            m_takes.Answer(1, 0);
            EXPECT_EQ(Player().Diamond(), 90) << "the request sent again is answered";
            EXPECT_EQ(PendingTakes(), 0);
        }
    }
}

} // namespace
} // namespace orvel::test
