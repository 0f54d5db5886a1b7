/*
 * Pins the live room rules with fixed numbers: first the pure functions for buffs, robbing,
 * filling and loot, then LiveRoomState, which takes server replies one after another. In the state
 * tests the order of calls matters, since a reply is checked against the room and names left by
 * the ones before it. Calling mutable_commonreply() makes the status present with code 0, the form
 * a successful reply has.
 */
#include "schema/protocol/LiveRoomRules.h"

#include "ProtocolTestSupport.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using namespace schema::protocol;

pb::LiveStream Room(int32_t score, int32_t maxScore) {
    pb::LiveStream room;
    room.set_score(score);
    room.set_maxscore(maxScore);
    return room;
}

TEST(LiveRoomRules, BuffsHoldForFourHours) {
    pb::LiveStream room;
    room.set_bufftype(1);
    room.set_buffgettime(1000);
    // 14400 is 4 * 3600 seconds, and the last second still counts: a buff got at 1000 is active at
    // 15400 and gone at 15401.
    EXPECT_EQ(ActiveLiveBuff(room, 1000 + 14400), LiveBuff::Speed);
    EXPECT_EQ(ActiveLiveBuff(room, 1000 + 14401), LiveBuff::None);
    room.set_bufftype(9);
    EXPECT_EQ(ActiveLiveBuff(room, 1000), LiveBuff::None) << "no such buff";
}

TEST(LiveRoomRules, RobAttemptsCapacityAndFilling) {
    struct Case {
        int32_t attackTimes;
        int32_t left;
        bool canRob;
    };
    // Five attempts are the limit and the remainder is clamped: 7 used gives 0 left, not -2.
    const Case cases[] = {{0, 5, true}, {4, 1, true}, {5, 0, false}, {7, 0, false}};
    for (const Case& c : cases) {
        pb::LiveStream room;
        room.set_attacktimes(c.attackTimes);
        EXPECT_EQ(RobAttemptsLeft(room), c.left) << c.attackTimes;
        EXPECT_EQ(CanRob(room), c.canRob) << c.attackTimes;
    }
    EXPECT_FALSE(RobberyCheckActive(Room(0, 36)));
    EXPECT_TRUE(RobberyCheckActive(Room(0, 37)));
    EXPECT_EQ(NewlyEarnedCoins(Room(120, 200), 100), 20);
    EXPECT_EQ(NewlyEarnedCoins(Room(80, 200), 100), 0);

    EXPECT_EQ(SecondsUntilFull(Room(200, 200), 0), std::nullopt) << "full";
    // Ten coins are missing, at 300 seconds each. A second argument of 100 halves the time, which
    // fits a percentage added to the speed: 3000 * 100 / (100 + 100) = 1500.
    EXPECT_EQ(SecondsUntilFull(Room(190, 200), 0), 3000);
    EXPECT_EQ(SecondsUntilFull(Room(190, 200), 100), 1500);
    EXPECT_EQ(FullCountdownText(3000), "00:50");
    // Hours run on past 24 instead of turning into days: 129720 seconds read 36:02.
    EXPECT_EQ(FullCountdownText(36 * 3600 + 120), "36:02");
}

TEST(LiveRoomRules, RobLootAndRobbedCoins) {
    struct Case {
        int32_t scores;
        bool won;
        bool doubled;
        int64_t loot;
    };
    // A lost robbery still pays a quarter, rounded up: 41 gives 11 and 1 gives 1. Doubling applies
    // to a loss as well, so 40 lost and doubled is 20, and a negative score pays 0 even when won
    // and doubled.
    const Case cases[] = {{40, true, false, 40}, {40, true, true, 80},  {40, false, false, 10}, {41, false, false, 11},
                          {1, false, false, 1},  {40, false, true, 20}, {0, true, false, 0},    {-5, true, true, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(RobLoot(c.scores, c.won, c.doubled), c.loot) << c.scores << c.won << c.doubled;
    }
    EXPECT_EQ(CoinsAfterRobbery(100, 30), 70);
    EXPECT_EQ(CoinsAfterRobbery(20, 30), 0);
}

TEST(LiveRoomRules, RepliesReplaceTheRoomAndGrantTheirAmounts) {
    LiveRoomState state;
    pb::GetLiveStreamingDataReply data;
    data.mutable_commonreply();
    *data.mutable_livestream() = Room(50, 200);
    (*data.mutable_livestream()->mutable_beattackers())["r1"].set_scores(5);
    (*data.mutable_names())["r1"] = "Robin";
    ASSERT_TRUE(state.ApplyRoomData(data).applied);
    EXPECT_EQ(state.Room()->score(), 50);
    EXPECT_EQ(state.Names().at("r1"), "Robin");

    pb::TakeLiveStreamScoreReply take;
    take.mutable_commonreply();
    *take.mutable_livestream() = Room(0, 200);
    // The room held so far has no buff, so type 2 here is what makes buffChanged true below.
    take.mutable_livestream()->set_bufftype(2);
    take.set_score(50);
    take.set_hasextragift(3);
    LiveReplyResult result = state.ApplyTake(take);
    ASSERT_TRUE(result.applied);
    EXPECT_EQ(result.coins, 50);
    EXPECT_TRUE(result.extraGift);
    EXPECT_TRUE(result.buffChanged);
    EXPECT_EQ(state.Room()->score(), 0);

    pb::GetLiveStreamingRoomReply visit;
    visit.mutable_commonreply();
    visit.set_attackscores(12);
    // r1 is the robber whose name the room data stored above. Passing that id is what empties
    // Names(); the reply itself carries no names.
    ASSERT_TRUE(state.ApplyVisit(visit, "r1").applied);
    EXPECT_TRUE(state.Names().empty()) << "a visit from the rob record drops the robber";

    pb::BeAttackedReply robbed;
    robbed.mutable_commonreply();
    robbed.set_attackscores(9);
    robbed.set_attackid("r2");
    robbed.set_attackname("Rex");
    result = state.ApplyBeAttacked(robbed);
    EXPECT_EQ(result.robbed, 9);
    EXPECT_EQ(state.Names().at("r2"), "Rex");
    EXPECT_EQ(state.Room()->score(), 0) << "no room in the reply: the held one stays";

    pb::BuyAttackTimesReply buy;
    buy.mutable_commonreply();
    buy.set_cost(30);
    *buy.mutable_livestream() = Room(0, 200);
    buy.mutable_livestream()->set_buytimes(1);
    result = state.ApplyBuyTimes(buy);
    EXPECT_EQ(result.cost, 30) << "the reply's own cost";
    EXPECT_EQ(state.Room()->buytimes(), 1);

    buy.mutable_commonreply()->set_code(5);
    buy.mutable_livestream()->set_buytimes(2);
    EXPECT_FALSE(state.ApplyBuyTimes(buy).applied);
    EXPECT_EQ(state.Room()->buytimes(), 1);
}

TEST(LiveRoomRules, RepliesOutOfBoundsAreRejectedWhole) {
    platform::log::Capture capture;
    LiveRoomState state;
    pb::GetLiveStreamingDataReply data;
    data.mutable_commonreply();
    *data.mutable_livestream() = Room(50, 200);
    ASSERT_TRUE(state.ApplyRoomData(data).applied);

    pb::TakeLiveStreamScoreReply take;
    take.mutable_commonreply();
    take.set_score(-500);
    *take.mutable_livestream() = Room(0, 200);
    EXPECT_FALSE(state.ApplyTake(take).applied) << "a negative collection would take coins";
    // The refused reply carried a room with score 0. Still reading 50 shows that amount and room
    // are accepted or refused together.
    EXPECT_EQ(state.Room()->score(), 50);

    pb::BuyAttackTimesReply buy;
    buy.mutable_commonreply();
    buy.set_cost(-100);
    EXPECT_FALSE(state.ApplyBuyTimes(buy).applied) << "a negative price would grant diamonds";

    pb::BeAttackedReply robbed;
    robbed.mutable_commonreply();
    robbed.set_attackscores(-3);
    EXPECT_FALSE(state.ApplyBeAttacked(robbed).applied);

    pb::GetLiveStreamingRoomReply visit;
    visit.mutable_commonreply();
    visit.set_attackscores(-1);
    EXPECT_FALSE(state.ApplyVisit(visit, "").applied);

    pb::AttackPersonReply attack;
    attack.mutable_commonreply();
    *attack.mutable_livestream() = Room(10, 200);
    attack.mutable_livestream()->set_attacktimes(-2);
    EXPECT_FALSE(state.ApplyAttack(attack).applied);
    (*data.mutable_livestream()->mutable_beattackers())["r"].set_scores(-1);
    // The bounds reach into the map of robbers: one entry with a score of -1 refuses the whole
    // room data.
    EXPECT_FALSE(state.ApplyRoomData(data).applied);
    EXPECT_EQ(state.Room()->score(), 50);
    EXPECT_TRUE(capture.Contains("out of bounds"));
}

TEST(LiveRoomRules, EncodingOrderOfTheRoomRecord) {
    pb::LiveStream room;
    room.set_attacktimes(2);
    room.set_lasttakentime(1);
    // A protobuf tag is the field number times 8 plus the wire type, so 30 is field 6 and 38 is
    // field 7, both varints. Renumbering either field changes these bytes.
    EXPECT_EQ(ToHex(room.SerializeAsString()), "30 02 38 01");
    EXPECT_TRUE(BuildVisitRoomRequest({"u", "t"}, "").targetid().empty()) << "an empty target is a valid visit";
}

} // namespace
} // namespace orvel::test
