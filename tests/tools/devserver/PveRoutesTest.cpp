// The development server's weekly make-up battle over loopback: the rank list of its players by crowns with
// their looks and picture keys, and opponents drawn from them in their suits.

#include "PveRoutes.h"
#include "DevServer.h"
#include "LoopbackCall.h"

#include "PBRanklist.pb.h"
#include "PBUser.pb.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <map>
#include <set>

namespace orvel::tools::devserver {
namespace {

using test::GameServerFake;

// Keeps the seed beside the running server, so that a test can compare a reply with the very
// robots it was made from.
class PveRoutesTest : public ::testing::Test {
protected:
    PveRoutesTest() {
        std::string error;
        std::optional<DevSeed> loaded =
            DevSeed::Load(std::filesystem::path(ORVEL_SOURCE_DIR) / "tools/devserver/seed.json", error);
        EXPECT_TRUE(loaded) << error;
        seed = loaded ? std::move(*loaded) : DevSeed();
        // Passed without std::move, as the tests go on reading `seed` after the server is built.
        m_dev = std::make_unique<DevServer>(m_server, seed);
        EXPECT_TRUE(m_server.Start());
    }
    template <class Reply> int32_t Call(std::string_view path, const google::protobuf::Message& request, Reply& reply) {
        return CallServer(m_server, path, request, reply);
    }

    DevSeed seed;
    GameServerFake m_server{{.record = false}};
    std::unique_ptr<DevServer> m_dev;
};

TEST_F(PveRoutesTest, TheBattlesRankListHoldsItsPlayersByCrownsWithTheirLooks) {
    pb::GetUserRankDataRequest asked;
    asked.set_rankid(13);
    pb::GetUserRankDataReply rows;
    ASSERT_EQ(Call("brindle/getranklist", asked, rows), 0);
    ASSERT_EQ(rows.rankdata_size(), 15) << "the 3 robots and the 12 battle players";
    // The request names no account, so the caller has no row of its own and is placed after the 15
    // listed: 15 + 1 = 16.
    EXPECT_EQ(rows.rank(), 16) << "the player below them";
    EXPECT_EQ(rows.rankdata(0).base().name(), "Mira");
    EXPECT_EQ(rows.rankdata(0).base().score(), 46);
    EXPECT_EQ(rows.rankdata(0).otherdata(), "3021,3022,3023");
    EXPECT_EQ(rows.rankdata(0).base().headurl(), "robot/RB000101") << "a picture key, not an address";
    // Neighbours are compared with >= because two players may have equal crowns; a strict order
    // would fail on a tie.
    for (int i = 1; i < rows.rankdata_size(); ++i) {
        EXPECT_GE(rows.rankdata(i - 1).base().score(), rows.rankdata(i).base().score()) << i;
    }
    // The request and the reply are used again. Exactly 3 rows also shows that the second answer
    // replaces the first, since adding to it would give 15 + 3 = 18.
    asked.set_rankid(20);
    ASSERT_EQ(Call("brindle/getranklist", asked, rows), 0);
    EXPECT_EQ(rows.rankdata_size(), 3) << "other lists keep the robots only";
}

TEST_F(PveRoutesTest, TheNewBattlesRankListHoldsTheRobotsAndTheBattlePlayersByDuelPoints) {
    pb::GetUserRankDataRequest asked;
    asked.set_rankid(32);
    pb::GetUserRankDataReply rows;
    ASSERT_EQ(Call("brindle/getranklist", asked, rows), 0);
    ASSERT_EQ(rows.rankdata_size(), 15);
    EXPECT_EQ(rows.rank(), 16);
    EXPECT_EQ(rows.rankdata(0).base().name(), "Mira");
    // The same player leads list 13 with 46; here she has 21, so the two lists rank by separate
    // scores.
    EXPECT_EQ(rows.rankdata(0).base().score(), 21);
    EXPECT_EQ(rows.rankdata(0).base().headurl(), "robot/RB000101");
    EXPECT_EQ(rows.rankdata(1).base().name(), "Sofia");
    EXPECT_EQ(rows.rankdata(2).base().name(), "Hana");
    // A robot in fourth place shows that both groups are sorted together. With the 12 battle
    // players listed first, no robot could stand above index 12; with the 3 robots first, none
    // could stand below index 2.
    EXPECT_EQ(rows.rankdata(3).base().name(), "Noor") << "the seed's robot with 12 points";
    for (int i = 1; i < rows.rankdata_size(); ++i) {
        EXPECT_GE(rows.rankdata(i - 1).base().score(), rows.rankdata(i).base().score()) << i;
    }
}

TEST_F(PveRoutesTest, OpponentsAreBattlePlayersInTheirSuits) {
    // The pointers lead into the fixture's seed, which must not change while the map is in use.
    std::map<std::string, const WorldRobot*> players;
    for (const WorldRobot& robot : seed.world.pveRobots) {
        players[robot.userId] = &robot;
    }
    std::set<std::string> met;
    // One draw could not tell a random choice from a fixed one. With even draws among 12 players,
    // 40 equal results would have a chance of (1/12)^39, so the check on `met` does not fail by
    // bad luck.
    for (int i = 0; i < 40; ++i) {
        pb::GetUserPVERankRequest asked;
        asked.set_rankid(13);
        pb::GetUserPVERankReply drawn;
        ASSERT_EQ(Call("brindle/getpverank", asked, drawn), 0);
        const auto it = players.find(drawn.simpleuser().accountid());
        // Ends the test for an id outside the battle players, before `it` is dereferenced below.
        ASSERT_NE(it, players.end()) << drawn.simpleuser().accountid();
        EXPECT_EQ(drawn.simpleuser().suitid(), it->second->suit);
        EXPECT_EQ(drawn.rankdata().base().name(), it->second->name);
        // The look goes out as its ids joined by commas without spaces, as in "3021,3022,3023".
        EXPECT_EQ(drawn.rankdata().otherdata(), fmt::format("{}", fmt::join(it->second->look, ",")));
        met.insert(it->first);
    }
    EXPECT_GT(met.size(), 1u) << "drawn, not fixed";
}

} // namespace
} // namespace orvel::tools::devserver
