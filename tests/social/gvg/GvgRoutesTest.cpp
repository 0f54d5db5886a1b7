// The development server's guild battle: activity 14 in the world's list, its increments adding to the
// sender's score, the club ranking summing the members' scores, the member list carrying them, and the
// reward day's settlement of a player that took the reward.

#include "GvgRoutes.h"
#include "DevServer.h"
#include "RouteReplies.h"
#include "schema/protocol/UnpackReply.h"
#include "support/GameServerFake.h"

#include "PBActivity.pb.h"
#include "PBGuild.pb.h"
#include "PBRanklist.pb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace orvel::test {
namespace {

using tools::devserver::DevSeed;
using tools::devserver::DevServer;
using tools::devserver::DevWorld;

// Calls the server's route handlers directly, without a socket or frames. `Start` has to run
// before the other helpers, because creating the `DevServer` is what gives `m_server` its routes.
// `m_dev` is declared after `m_server`, so it is destroyed first.
class GvgRoutes : public ::testing::Test {
protected:
    void Start(int64_t clockShift) {
        std::string error;
        std::optional<DevSeed> seed =
            DevSeed::Load(std::filesystem::path(ORVEL_SOURCE_DIR) / "tools/devserver/seed.json", error);
        // On a seed that cannot be read this returns with the reason, before the empty optional
        // would be dereferenced below.
        ASSERT_TRUE(seed.has_value()) << error;
        m_dev = std::make_unique<DevServer>(m_server, std::move(*seed), clockShift);
    }
    // The world's answer on a path, as the client reads it.
    template <class Reply> Reply Ask(std::string_view path, const google::protobuf::Message& request) {
        const GameServerFake::Handler handler = m_server.HandlerOf(path);
        EXPECT_TRUE(handler) << path;
        Reply reply;
        // An unregistered path fails the expectation above and yields a default reply; calling the
        // empty handler would throw instead.
        if (handler) {
            const GameServerFake::Answer answer =
                handler({.method = "POST", .path = std::string(path), .body = request.SerializeAsString()});
            // Only the unpacking must succeed here. A refusal by the world still unpacks and shows
            // in the reply's common code, as the second take below does.
            EXPECT_EQ(schema::protocol::UnpackReply(answer.body, reply), schema::protocol::ReplyError::None) << path;
        }
        return reply;
    }
    pb::GetActivityStateReply State(const char* user) {
        pb::GetActivityStateRequest asked;
        asked.set_accountid(user);
        asked.set_activityid(14);
        return Ask<pb::GetActivityStateReply>("brindle/activity/state", asked);
    }
    void Increment(const char* user, int32_t amount) {
        pb::IncrUserRankListRequest sent;
        sent.set_accountid(user);
        sent.set_rankid(14);
        // The score sent is an amount to add, not a new total.
        sent.mutable_rankdata()->mutable_base()->set_score(amount);
        EXPECT_EQ(Ask<pb::IncrUserRankListReply>("brindle/incrranklist", sent).commonreply().code(), 0);
    }

    GameServerFake m_server;
    std::unique_ptr<DevServer> m_dev;
};

TEST_F(GvgRoutes, IncrementsAddUpOnTheMemberAndTheClubRows) {
    Start(0);
    pb::GetAllActivitysRequest all;
    const auto listed = Ask<pb::GetAllActivitysReply>("brindle/getallactivitys", all);
    EXPECT_TRUE(std::any_of(listed.activitys().begin(), listed.activitys().end(),
                            [](const pb::ActivityEntry& entry) { return entry.aid() == 14; }));
    EXPECT_EQ(State("npc_sam").state(), pb::GetActivityStateReply::ActivityOpen);

    // Sam of the Rose Garden starts from 0; two won levels.
    Increment("npc_sam", 40);
    // 40 and then 35 make 75; a route that stored the last amount would leave 35.
    Increment("npc_sam", 35);
    pb::GetGuildMemberListRequest members;
    members.set_guildid(1001);
    members.set_gvgflag(1);
    const auto mates = Ask<pb::GetGuildMemberListReply>("brindle/guild/member", members);
    // Scores come in a list parallel to the members, so score i belongs to member i. Equal sizes
    // are required before the loop indexes one by the other.
    ASSERT_EQ(mates.memberlist_size(), mates.gvgscores_size());
    for (int i = 0; i < mates.memberlist_size(); ++i) {
        if (mates.memberlist(i).basedata().accountid() == "npc_sam") {
            EXPECT_EQ(mates.gvgscores(i), 75);
        }
    }
    pb::GetUserRankDataRequest ranking;
    ranking.set_accountid("npc_sam");
    ranking.set_rankid(14);
    const auto clubs = Ask<pb::GetUserRankDataReply>("brindle/getranklist", ranking);
    ASSERT_GE(clubs.rankdata_size(), 3);
    // Club rows carry the club's id as their user id. Rose Garden had 140 + 85 = 225, and Sam's 75
    // lift it to 300, past the 290 of Velvet Bows, so it moves to row 0.
    EXPECT_EQ(clubs.rankdata(0).base().userid(), "1001") << "Rose Garden 300 passes Velvet Bows 290";
    EXPECT_EQ(clubs.rankdata(0).base().score(), 300);
    EXPECT_EQ(clubs.rankdata(0).base().name(), "Rose Garden");
    EXPECT_EQ(clubs.rankdata(0).base().headurl(), "1");
    // The reply's own rank counts from 1 and is the place of the asking player's club.
    EXPECT_EQ(clubs.rank(), 1);

    // A different rank id must not be answered with the battle's club rows.
    ranking.set_rankid(16);
    const auto players = Ask<pb::GetUserRankDataReply>("brindle/getranklist", ranking);
    EXPECT_TRUE(std::none_of(players.rankdata().begin(), players.rankdata().end(), [](const pb::PackRankData& row) {
        return row.base().userid() == "1001";
    })) << "other lists are the world's own";
}

TEST_F(GvgRoutes, TheRewardDaySettlesAPlayerOnceTaken) {
    // The clock is moved a minute past the constant, which puts the battle on its reward day.
    Start(DevWorld::kAfterSeconds + 60);
    const auto before = State("npc_ava");
    EXPECT_EQ(before.state(), pb::GetActivityStateReply::ActivityRwd);
    // The activity data is searched as text, so the space after the colon is part of what is
    // expected.
    EXPECT_NE(before.activitydata().find("\"HasCaculate\": 0"), std::string::npos) << before.activitydata();
    pb::TakeActivityRankRewardRequest take;
    take.set_accountid("npc_ava");
    take.set_activityid(14);
    const auto taken = Ask<pb::TakeActivityRankRewardReply>("brindle/activity/takerwd", take);
    // The take's reply already carries the settled flag; the state asked for afterwards must show
    // it as well.
    EXPECT_EQ(taken.gvgdata().hascaculate(), 1);
    EXPECT_EQ(Ask<pb::TakeActivityRankRewardReply>("brindle/activity/takerwd", take).commonreply().code(),
              tools::devserver::kAlreadyTaken)
        << "a second take is refused";
    EXPECT_NE(State("npc_ava").activitydata().find("\"HasCaculate\": 1"), std::string::npos);
    // Ava's take must leave Lea's flag at 0, so the flag is kept per player and not per club or
    // event.
    EXPECT_NE(State("npc_lea").activitydata().find("\"HasCaculate\": 0"), std::string::npos)
        << "each player settles on their own";
}

} // namespace
} // namespace orvel::test
