// The development server's ranked make-up battle over loopback: its rivals are the world's ranked players in
// their looks, other battles keep their own draw, and the season's entry and rank list come from the world.
// The reward day of both battles: a rank reward is paid once, on that day only, and the state tells it.

#include "RankPvpRoutes.h"
#include "DevServer.h"
#include "LoopbackCall.h"
#include "RankRewardRoutes.h"
#include "RouteReplies.h"

#include "PBActivity.pb.h"
#include "PBRanklist.pb.h"
#include "PBUser.pb.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <set>

namespace orvel::tools::devserver {
namespace {

using test::GameServerFake;

class RankPvpRoutesTest : public ::testing::Test {
protected:
    RankPvpRoutesTest() {
        std::string error;
        std::optional<DevSeed> loaded =
            DevSeed::Load(std::filesystem::path(ORVEL_SOURCE_DIR) / "tools/devserver/seed.json", error);
        EXPECT_TRUE(loaded) << error;
        seed = loaded ? std::move(*loaded) : DevSeed();
        m_dev = std::make_unique<DevServer>(m_server, seed);
        EXPECT_TRUE(m_server.Start());
    }
    template <class Reply> int32_t Call(std::string_view path, const google::protobuf::Message& request, Reply& reply) {
        return CallServer(m_server, path, request, reply);
    }
    // The user ids met in 40 draws of a rank id.
    std::set<std::string> Draw(uint32_t rankId, std::map<std::string, const WorldRobot*> players) {
        std::set<std::string> met;
        for (int i = 0; i < 40; ++i) {
            pb::GetUserPVERankRequest asked;
            asked.set_rankid(rankId);
            pb::GetUserPVERankReply drawn;
            EXPECT_EQ(Call("brindle/getpverank", asked, drawn), 0);
            EXPECT_EQ(drawn.commonreply().code(), 0);
            const auto it = players.find(drawn.simpleuser().accountid());
            if (it == players.end()) {
                ADD_FAILURE() << "drew " << drawn.simpleuser().accountid() << " for rank " << rankId;
                continue;
            }
            EXPECT_EQ(drawn.rankdata().base().name(), it->second->name);
            EXPECT_EQ(drawn.rankdata().otherdata(), fmt::format("{}", fmt::join(it->second->look, ",")));
            met.insert(it->first);
        }
        return met;
    }

    DevSeed seed;
    GameServerFake m_server{{.record = false}};
    std::unique_ptr<DevServer> m_dev;
};

TEST_F(RankPvpRoutesTest, RankedRivalsAreTheRankedPlayersAndOtherBattlesKeepTheirDraw) {
    std::map<std::string, const WorldRobot*> ranked;
    for (const WorldRobot& robot : seed.world.robots) {
        if (robot.scores.contains(kRankPvpRankId)) {
            ranked[robot.userId] = &robot;
        }
    }
    ASSERT_FALSE(ranked.empty());
    EXPECT_GT(Draw(27, ranked).size(), 1u) << "more than one rival";
    std::map<std::string, const WorldRobot*> battlers;
    for (const WorldRobot& robot : seed.world.pveRobots) {
        battlers[robot.userId] = &robot;
    }
    EXPECT_FALSE(Draw(13, battlers).empty());
}

TEST_F(RankPvpRoutesTest, TheSeasonAndItsRankListComeFromTheWorld) {
    pb::GetAllActivitysReply list;
    ASSERT_EQ(Call("brindle/getallactivitys", pb::GetAllActivitysRequest(), list), 0);
    bool listed = false;
    for (const pb::ActivityEntry& entry : list.activitys()) {
        listed = listed || entry.aid() == 27;
    }
    EXPECT_TRUE(listed) << "the season's entry 27";
    pb::GetUserRankDataRequest asked;
    asked.set_rankid(27);
    pb::GetUserRankDataReply rows;
    ASSERT_EQ(Call("brindle/getranklist", asked, rows), 0);
    ASSERT_EQ(rows.rankdata_size(), 3);
    EXPECT_EQ(rows.rankdata(0).base().name(), "Lina");
    EXPECT_EQ(rows.rankdata(0).base().score(), 22);
}

// The weekly battle's and the ranked battle's rank rewards: refused before the reward day, paid once on it,
// and from then on the state reads the run settled for that player alone.
TEST_F(RankPvpRoutesTest, ARankRewardIsPaidOnceOnTheRewardDayAndTheStateTellsIt) {
    const auto take = [&](const char* user, int32_t activity) {
        pb::TakeActivityRankRewardRequest asked;
        asked.set_accountid(user);
        asked.set_activityid(activity);
        pb::TakeActivityRankRewardReply reply;
        return Call("brindle/activity/takerwd", asked, reply);
    };
    // HasCaculate of the state, or -1 when the state is not the reward day's.
    const auto settled = [&](const char* user, int32_t activity) {
        pb::GetActivityStateRequest asked;
        asked.set_accountid(user);
        asked.set_activityid(activity);
        pb::GetActivityStateReply reply;
        EXPECT_EQ(Call("brindle/activity/state", asked, reply), 0);
        if (reply.state() != pb::GetActivityStateReply::ActivityRwd) {
            return -1;
        }
        const nlohmann::json data = nlohmann::json::parse(reply.activitydata(), nullptr, false);
        return data.is_object() ? data.value("HasCaculate", -1) : -1;
    };
    for (const int32_t activity : {13, 27}) {
        SCOPED_TRACE(activity);
        m_dev->SetClockShift(0);
        EXPECT_EQ(settled("P-1", activity), -1) << "the run is open";
        EXPECT_EQ(take("P-1", activity), kRankRewardNotDue);
        m_dev->SetClockShift(DevWorld::kAfterSeconds + 60);
        EXPECT_EQ(settled("P-1", activity), 0);
        EXPECT_EQ(take("P-1", activity), 0);
        EXPECT_EQ(take("P-1", activity), kAlreadyTaken) << "a run pays once";
        EXPECT_EQ(settled("P-1", activity), 1);
        EXPECT_EQ(settled("P-2", activity), 0) << "each player settles on their own";
    }
    m_dev->SetClockShift(DevWorld::kAfterSeconds + DevWorld::kRewardTailSeconds + 60);
    EXPECT_EQ(take("P-2", 13), kRankRewardNotDue) << "the reward day is over";
}

} // namespace
} // namespace orvel::tools::devserver
