/*
 * Checks the rank rules from request to reply: which fields a rank request puts on the wire, how a
 * fetched list yields the player's place, which readers keep a list, and how guild points survive
 * failed increments. List builds the fetched replies, while WireFields shows which fields are
 * really set, which plain getters can't tell from defaults. The guild point tests follow one carry
 * object through pairs of Send and OnIncrementDone, so the order of the calls in them matters.
 */
#include "schema/protocol/RankRules.h"

#include "ProtocolTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace orvel::test {
namespace {

using namespace schema::protocol;
namespace gp = google::protobuf;

// ListFields reports only fields that are set, so a plain scalar left at zero is missing from the
// result. A nested message counts as its one field number, whatever it holds, which is why the
// tests call this again on each level.
std::set<int> WireFields(const gp::Message& message) {
    std::vector<const gp::FieldDescriptor*> fields;
    message.GetReflection()->ListFields(message, &fields);
    std::set<int> numbers;
    for (const auto* field : fields) {
        numbers.insert(field->number());
    }
    return numbers;
}

// Creating the status without a code makes it present with code 0, so the list counts as a success
// until a test changes it. Rows keep the order of users, which makes a user's index plus one the
// place the row stands for.
pb::GetUserRankDataReply List(int32_t rank, std::vector<const char*> users) {
    pb::GetUserRankDataReply reply;
    reply.mutable_commonreply();
    reply.set_rank(rank);
    for (const char* user : users) {
        reply.add_rankdata()->mutable_base()->set_userid(user);
    }
    return reply;
}

TEST(RankRules, UpdateCarriesTheTotalAndIncrementTheAmount) {
    const pb::UpdateUserRankRequest update = BuildUpdateRankRequest(kIdentity, {16, 3, 120, "Ann", ""});
    EXPECT_EQ(update.rankdata().base().userid(), "u1");
    EXPECT_EQ(update.rankdata().base().score(), 120);
    EXPECT_EQ(update.secondrankid(), 3u);
    // Comparing whole sets catches an extra field as well as a missing one.
    EXPECT_EQ(WireFields(update), (std::set<int>{1, 2, 3, 5, 6})) << "RankType 0 is not written";
    EXPECT_EQ(WireFields(update.rankdata()), (std::set<int>{1})) << "no outfit outside the battle lists";
    EXPECT_EQ(WireFields(update.rankdata().base()), (std::set<int>{1, 2, 3}));
    EXPECT_EQ(BuildUpdateRankRequest(kIdentity, {13, 0, 5, "Ann", "1,2"}).rankdata().otherdata(), "1,2");

    const pb::IncrUserRankListRequest incr = BuildIncrRankRequest(kIdentity, 14, 25, "Ann");
    EXPECT_EQ(incr.rankdata().base().score(), 25);
    // Unlike the update above, the increment has no field 6.
    EXPECT_EQ(WireFields(incr), (std::set<int>{1, 2, 3, 5}));

    const pb::GetUserRankDataRequest fetch = BuildGetRankRequest(kIdentity, 16, 1);
    EXPECT_EQ(fetch.ranktype(), 1);
    EXPECT_EQ(fetch.secondrankid(), 0u);
}

// RankOrRow takes a given Rank and otherwise the player's 1-based row, Row looks at the rows
// alone, and RankOnly at Rank alone. With Rank 0 and the rows a, b, u1, the first rule gives 3,
// while the last gives no place even when the player has a row.
TEST(RankRules, OwnPlaceFallsBackToThePlayersRow) {
    struct Case {
        const char* name;
        int32_t rank;
        std::vector<const char*> users;
        OwnPlaceRule rule;
        std::optional<int32_t> place;
    };
    const Case cases[] = {
        {"leaderboard, Rank given", 4, {"a", "u1"}, OwnPlaceRule::RankOrRow, 4},
        {"leaderboard, Rank 0, row present", 0, {"a", "b", "u1"}, OwnPlaceRule::RankOrRow, 3},
        {"leaderboard, Rank 0, no row", 0, {"a"}, OwnPlaceRule::RankOrRow, std::nullopt},
        {"guild collect ignores Rank", 9, {"a", "u1"}, OwnPlaceRule::Row, 2},
        {"ranked PVP without Rank", 0, {"u1"}, OwnPlaceRule::RankOnly, std::nullopt},
        {"ranked PVP with Rank", 6, {"u1"}, OwnPlaceRule::RankOnly, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OwnPlace(List(c.rank, c.users), "u1", c.rule), c.place) << c.name;
    }
    EXPECT_EQ(PlaceText(std::nullopt), "--");
    EXPECT_EQ(PlaceText(3), "3");
}

TEST(RankRules, WhichReadersKeepAFetchedList) {
    // This list has a row but a failure code, and the next one a success code but no rows, so each
    // expectation below tests one reason for dropping a list at a time.
    pb::GetUserRankDataReply failed = List(0, {"a"});
    failed.mutable_commonreply()->set_code(2);
    const pb::GetUserRankDataReply empty = List(0, {});
    const pb::GetUserRankDataReply rows = List(0, {"a"});
    EXPECT_TRUE(KeepsFetchedList(failed, RankListReader::Pve));
    EXPECT_TRUE(KeepsFetchedList(failed, RankListReader::RankedPvp));
    EXPECT_FALSE(KeepsFetchedList(failed, RankListReader::Other));
    EXPECT_FALSE(KeepsFetchedList(empty, RankListReader::Leaderboard));
    EXPECT_FALSE(KeepsFetchedList(empty, RankListReader::NewMakeUpBattle));
    EXPECT_TRUE(KeepsFetchedList(empty, RankListReader::Other));
    EXPECT_TRUE(KeepsFetchedList(rows, RankListReader::Leaderboard));

    // Rows without content are enough, since only their number matters here: 25 are shown as 10,
    // while the single row of the earlier list is shown as 1.
    pb::GetUserRankDataReply many;
    for (int i = 0; i < 25; ++i) {
        many.add_rankdata();
    }
    EXPECT_EQ(ShownRankRows(many), 10);
    EXPECT_EQ(ShownRankRows(rows), 1);
}

TEST(RankRules, LeaderboardEnrolmentTakesGroupAndPlaceOnlyOnSuccess) {
    int32_t group = 0;
    int32_t place = 0;
    pb::UpdateUserRankReply reply;
    reply.set_otherdata(12);
    reply.set_rank(5);
    // The reply already carries group 12 and place 5 while its code is 1, so a group still at 0
    // shows that the code is checked before anything is copied out.
    reply.mutable_commonreply()->set_code(1);
    EXPECT_FALSE(ApplyLeaderboardUpdate(reply, group, place));
    EXPECT_EQ(group, 0);
    reply.mutable_commonreply()->set_code(0);
    EXPECT_TRUE(ApplyLeaderboardUpdate(reply, group, place));
    EXPECT_EQ(group, 12);
    EXPECT_EQ(place, 5);
}

TEST(RankRules, GuildVersusGuildPointsWaitForASuccessfulIncrement) {
    GvgPointCarry carry;
    // NextAmount only previews what Send would put out: asking for 10 here and then sending 10
    // doesn't count the points twice.
    EXPECT_EQ(carry.NextAmount(10), 10);
    carry.OnIncrementDone(carry.Send(10), nullptr); // transport failure
    EXPECT_EQ(carry.NextAmount(7), 17);

    pb::IncrUserRankListReply reply;
    reply.mutable_commonreply()->set_code(3);
    carry.OnIncrementDone(carry.Send(7), &reply);
    EXPECT_EQ(carry.Pending(), 17);
    reply.mutable_commonreply()->set_code(-1);
    // Sending 0 new points retries the 17 that wait, so the amount stays the same through the
    // refusals and drops to 0 on the first code 0.
    carry.OnIncrementDone(carry.Send(0), &reply);
    EXPECT_EQ(carry.Pending(), 17) << "a negative code is no success either";
    reply.mutable_commonreply()->set_code(0);
    EXPECT_TRUE(carry.OnIncrementDone(carry.Send(0), &reply));
    EXPECT_EQ(carry.Pending(), 0);
    EXPECT_EQ(carry.Saved(), 0);
}

// Two increments out at once, answered in either order and either way: the waiting points ride on one of them
// only, and every point ends either confirmed or waiting.
TEST(RankRules, GuildVersusGuildPointsInFlightAreCarriedOnce) {
    pb::IncrUserRankListReply ok;
    ok.mutable_commonreply()->set_code(0);
    pb::IncrUserRankListReply refused;
    refused.mutable_commonreply()->set_code(5);
    struct Case {
        const char* name;
        const pb::IncrUserRankListReply* first;  // reply to the increment sent first (null: transport failure)
        const pb::IncrUserRankListReply* second; // reply to the second
        bool secondAnsweredFirst;
        int32_t waiting; // what waits at the end
    };
    // The first increment carries 30 + 10 = 40 and the second 7. What waits at the end is the sum
    // of the amounts that failed: 7, 40, or 47 when both do.
    const Case cases[] = {
        {"both succeed", &ok, &ok, false, 0},
        {"success then failure", &ok, nullptr, false, 7},
        {"failure then success", &refused, &ok, false, 40},
        {"failure then success, answered the other way round", nullptr, &ok, true, 40},
        {"both fail", nullptr, &refused, false, 47},
    };
    for (const Case& c : cases) {
        GvgPointCarry carry(30); // 30 kept from the save
        const GvgIncrement first = carry.Send(10);
        const GvgIncrement second = carry.Send(7);
        EXPECT_EQ(first.amount, 40) << c.name;
        EXPECT_EQ(second.amount, 7) << c.name << ": the cached points are already in flight";
        EXPECT_EQ(carry.InFlight(), 47) << c.name;
        // Saved covers only the 30 from before; the new 10 and 7 join it when their increment
        // fails.
        EXPECT_EQ(carry.Saved(), 30) << c.name << ": the cached points stay saved while in flight";
        // Each answer is matched by the increment that Send returned, not by arrival order, so the
        // caller must keep that value until its reply comes.
        if (c.secondAnsweredFirst) {
            carry.OnIncrementDone(second, c.second);
            carry.OnIncrementDone(first, c.first);
        } else {
            carry.OnIncrementDone(first, c.first);
            carry.OnIncrementDone(second, c.second);
        }
        EXPECT_EQ(carry.InFlight(), 0) << c.name;
        EXPECT_EQ(carry.Pending(), c.waiting) << c.name;
        EXPECT_EQ(carry.Saved(), c.waiting) << c.name;
        EXPECT_EQ(carry.NextAmount(1), c.waiting + 1) << c.name;
    }
}

TEST(RankRules, GuildVersusGuildCarryHoldsWithinInt32) {
    GvgPointCarry carry(2147483000);
    const GvgIncrement sent = carry.Send(5000);
    // 2147483000 + 5000 is 4353 above the int32 maximum, so the sum stops at the maximum instead
    // of wrapping to a negative amount. The failure then puts back the amount sent, not the full
    // sum.
    EXPECT_EQ(sent.amount, 2147483647);
    carry.OnIncrementDone(sent, nullptr);
    EXPECT_EQ(carry.Pending(), 2147483647);
    EXPECT_EQ(GvgPointCarry(-4).Pending(), 0) << "a negative saved cache counts as none";
}

} // namespace
} // namespace orvel::test
