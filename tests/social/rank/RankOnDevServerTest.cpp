// The player rank ladder over the real request layer against the development server's ladder: a won level's
// total uploaded and the group answered (the place, the group id), the player's row and place in the group's
// list by its total, and the period's reward taken once (a second take refused, the state reading it as taken).

#include "net/NetFixture.h"

#include "DevServer.h"
#include "PlayerRankRoutes.h"
#include "RouteReplies.h"
#include "player/PlayerFixture.h"
#include "schema/protocol/ReplyStatus.h"
#include "social/rank/PlayerRankController.h"
#include "social/rank/RankComposition.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace orvel::social::rank {
namespace {

// Called from the constructor's initializer list, so a seed that fails to load is reported with
// EXPECT_TRUE and an empty one is returned; ASSERT_TRUE works only in functions that return void.
tools::devserver::DevSeed Seed() {
    std::string error;
    std::optional<tools::devserver::DevSeed> seed = tools::devserver::DevSeed::Load(ORVEL_DEVSERVER_SEED, error);
    EXPECT_TRUE(seed) << error;
    return seed ? std::move(*seed) : tools::devserver::DevSeed{};
}

// How one request ended: either callback sets done and fills its own field, reply or error. If
// neither was called, all three keep their initial values.
template <class Reply> struct Outcome {
    bool done = false;
    std::optional<Reply> reply;
    std::optional<std::string> error;
};

// With one streak row and no mode table given, a won level is worth a flat 25, so 1500 saved
// points become 1525.
std::vector<orvel::test::FixtureAsset> LadderTables() {
    cfg::PBEVPLaerderboard event;
    event.add_items()->set_activityid(tools::devserver::kPlayerRankId);
    cfg::LevelStreakScoreList streaks;
    auto& row = *streaks.add_scores();
    row.set_streak_count(0);
    row.set_score(25);
    return {player::test::Table("PBEVPLaerderboard", event), player::test::Table("LevelStreakScoreList", streaks)};
}

// Puts the real request layer between the ladder and the development server. The network and the
// server come from the base, which is built first, so m_dev can attach to the server at once,
// while m_rank looks the network up through a lambda.
class RankOnDevServer : public net::test::NetFixture {
protected:
    RankOnDevServer() : m_dev(m_server, Seed()), m_players(LadderTables()), m_rank([this] { return m_network.get(); }) {
        // The session is logged in by handing it a ready-made reply instead of sending a request;
        // mutable_user makes the user message present though empty.
        pb::EntergameReply entered;
        entered.mutable_commonreply()->set_code(0);
        entered.set_usertoken("tok-rank");
        entered.mutable_user();
        m_network->Session().ApplyEntergameReply(entered, 0.0);
        m_network->SetLiveUserId([] { return std::string(net::test::kUserId); });
        // Player and server share one clock, so an end time set an hour ahead of the server's now
        // is an hour ahead for the ladder too.
        m_players.SetUnix(m_dev.Now());
        player::FeatureFactories factories;
        RankComposition::AddFactories(factories, {.server = [this]() -> IPlayerRankServer* { return &m_rank; },
                                                  .configs = m_players.configs.get()});
        player::PlayerData& player = m_players.MakeLoaded(std::move(factories));
        player.Data()->set_level(20);
        player.Data()->set_pranklv(1);
        m_ladder = PlayerRankController::Of(player);
    }

    // Turns a callback request into a plain return value. Callers must name Reply, as it can't be
    // deduced from send. The returned task is not awaited; the callbacks alone end the wait. If
    // none comes in time, EXPECT_TRUE reports it and the outcome has no reply, which the tests'
    // ASSERT_TRUE then stops on.
    template <class Reply, class Send> Outcome<Reply> Exchange(Send send) {
        Outcome<Reply> outcome;
        (void)send(
            [&outcome](const std::string& error) {
                outcome.error = error;
                outcome.done = true;
            },
            [&outcome](const Reply& reply) {
                outcome.reply = reply;
                outcome.done = true;
            });
        EXPECT_TRUE(RunUntil([&outcome] { return outcome.done; }));
        return outcome;
    }
    Outcome<pb::GetUserRankDataReply> List() {
        return Exchange<pb::GetUserRankDataReply>(
            [this](auto onError, auto onReply) { return m_rank.GetRank(16, 0, 0, onError, onReply); });
    }
    // Type 0 takes the current period's reward and type 1 the previous one's.
    Outcome<pb::TakeActivityRankRewardReply> Take(int32_t type) {
        return Exchange<pb::TakeActivityRankRewardReply>(
            [this, type](auto onError, auto onReply) { return m_rank.TakeRankReward(16, type, onError, onReply); });
    }
    Outcome<pb::GetActivityStateReply> State() {
        return Exchange<pb::GetActivityStateReply>(
            [this](auto onError, auto onReply) { return m_rank.GetActivityState(16, onError, onReply); });
    }
    // A reply with no readable code gives -1, which can't pass for the 0 of success.
    static int32_t Code(const google::protobuf::Message& reply) {
        return schema::protocol::ReplyCode(reply).value_or(-1);
    }
    // The player's row of the group's list (null when missing).
    static const pb::PackRankData* Own(const pb::GetUserRankDataReply& list, const std::string& userId) {
        // The result points into list, so it is valid only while the caller keeps that reply.
        for (const pb::PackRankData& row : list.rankdata()) {
            if (row.base().userid() == userId) {
                return &row;
            }
        }
        return nullptr;
    }

    tools::devserver::DevServer m_dev;
    player::test::PlayerFixture m_players;
    NetworkPlayerRankServer m_rank;
    PlayerRankController* m_ladder = nullptr;
};

TEST_F(RankOnDevServer, AWonLevelUploadsItsTotalAndTheGroupListsThePlayerByIt) {
    PlayerRankController& ladder = *m_ladder;
    pb::ActivityEntry entry;
    entry.set_aid(16);
    entry.set_version(1);
    entry.set_etime(m_dev.Now() + 3600);
    ladder.InitData(entry);
    ladder.RefreshActivityState(16, PlayerRankController::kActivityOpen);
    ladder.UpdateSelfRankIndex(0, 1);
    m_players.player->Data()->set_prankpoint(1500);

    EXPECT_EQ(ladder.UploadLeaderBoardScore(0), 25);
    // The request count alone would not show that the answer had been handled, so both are
    // awaited. The place was set to 0 above, so a value over 0 shows that the ladder has taken in
    // the new one.
    ASSERT_TRUE(RunUntil([&] { return m_server.Count("brindle/updateranklist") > 0 && ladder.curRankIndex > 0; }));
    const auto list = List();
    ASSERT_TRUE(list.reply);
    EXPECT_EQ(Code(*list.reply), 0);
    EXPECT_EQ(list.reply->rankdata_size(), tools::devserver::kPlayerRankGroupSize);
    const std::string me = net::test::kUserId;
    const pb::PackRankData* own = Own(*list.reply, me);
    ASSERT_NE(own, nullptr) << "the uploaded player joins the group";
    EXPECT_EQ(own->base().score(), 1525);
    // Lina's 1620 and Amara's 1480 around the player's 1525.
    EXPECT_EQ(ladder.curRankIndex, 2);
    EXPECT_EQ(ladder.groupId, tools::devserver::kPlayerRankGroup);
    // Rows count from 0 and places from 1, so row 1 is place 2.
    EXPECT_EQ(list.reply->rankdata(1).base().userid(), me);
    EXPECT_EQ(list.reply->rank(), 2) << "the list gives the asking player's place";
    for (int i = 1; i < list.reply->rankdata_size(); ++i) {
        EXPECT_GE(list.reply->rankdata(i - 1).base().score(), list.reply->rankdata(i).base().score()) << i;
    }
}

TEST_F(RankOnDevServer, APeriodIsPaidOnceAndReadsAsTakenAfterwards) {
    const auto taken = Take(0);
    ASSERT_TRUE(taken.reply);
    EXPECT_EQ(Code(*taken.reply), 0);
    EXPECT_EQ(taken.reply->personrank().hascaculate(), 1);
    // Take goes straight to the server object and past the ladder, so the reply has to be handed
    // to the ladder here.
    m_ladder->OnRankRewardTaken(taken.reply->personrank());
    EXPECT_EQ(m_ladder->rankData->hascaculate(), 1);

    const auto again = Take(0);
    ASSERT_TRUE(again.reply);
    // The refusal arrives as a reply with its own code, not through the error callback, hence the
    // ASSERT on the reply just before.
    EXPECT_EQ(Code(*again.reply), tools::devserver::kAlreadyTaken);

    const auto state = State();
    ASSERT_TRUE(state.reply);
    // The state is JSON text searched as a plain substring, so even the space after the colon must
    // match.
    EXPECT_NE(state.reply->activitydata().find("\"HasCaculate\": 1"), std::string::npos) << state.reply->activitydata();

    const auto previous = Take(1);
    ASSERT_TRUE(previous.reply);
    EXPECT_EQ(Code(*previous.reply), 0) << "the previous period is paid on its own";
    EXPECT_EQ(previous.reply->personrank().lasthascaculate(), 1);
}

} // namespace
} // namespace orvel::social::rank
