#include "schema/protocol/RankRules.h"

#include "ProtocolTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace orvel::test {
namespace {

using namespace schema::protocol;
namespace gp = google::protobuf;

std::set<int> WireFields(const gp::Message& message) {
    std::vector<const gp::FieldDescriptor*> fields;
    message.GetReflection()->ListFields(message, &fields);
    std::set<int> numbers;
    for (const auto* field : fields) {
        numbers.insert(field->number());
    }
    return numbers;
}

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
    EXPECT_EQ(WireFields(update), (std::set<int>{1, 2, 3, 5, 6})) << "RankType 0 is not written";
    EXPECT_EQ(WireFields(update.rankdata()), (std::set<int>{1})) << "no outfit outside the battle lists";
    EXPECT_EQ(WireFields(update.rankdata().base()), (std::set<int>{1, 2, 3}));
    EXPECT_EQ(BuildUpdateRankRequest(kIdentity, {13, 0, 5, "Ann", "1,2"}).rankdata().otherdata(), "1,2");

    const pb::IncrUserRankListRequest incr = BuildIncrRankRequest(kIdentity, 14, 25, "Ann");
    EXPECT_EQ(incr.rankdata().base().score(), 25);
    EXPECT_EQ(WireFields(incr), (std::set<int>{1, 2, 3, 5}));

    const pb::GetUserRankDataRequest fetch = BuildGetRankRequest(kIdentity, 16, 1);
    EXPECT_EQ(fetch.ranktype(), 1);
    EXPECT_EQ(fetch.secondrankid(), 0u);
}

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
    EXPECT_EQ(carry.NextAmount(10), 10);
    carry.OnIncrementDone(10, nullptr); // transport failure
    EXPECT_EQ(carry.NextAmount(7), 17);

    pb::IncrUserRankListReply reply;
    reply.mutable_commonreply()->set_code(3);
    carry.OnIncrementDone(17, &reply);
    EXPECT_EQ(carry.Pending(), 17);
    reply.mutable_commonreply()->set_code(-1);
    carry.OnIncrementDone(17, &reply);
    EXPECT_EQ(carry.Pending(), 17) << "a negative code is no success either";
    reply.mutable_commonreply()->set_code(0);
    carry.OnIncrementDone(17, &reply);
    EXPECT_EQ(carry.Pending(), 0);
}

} // namespace
} // namespace orvel::test
