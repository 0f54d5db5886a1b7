// The contest over the real request layer against the development server's contest world: the data fetch
// of the running season, a vote on the public pair and a guild mate (once), the vote reward refused before
// its votes, the entry look on the season list, the settled result taken once, and the closed season.

#include "net/NetFixture.h"

#include "ContestRoutes.h"
#include "DevServer.h"
#include "player/PlayerFixture.h"
#include "schema/protocol/ReplyStatus.h"
#include "social/contest/ContestComposition.h"
#include "social/contest/ContestFakes.h"
#include "social/contest/SuitGamesCtrl.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace orvel::social::contest {
namespace {

namespace dev = tools::devserver;
constexpr int32_t kUnlockTask = 11102;

// Falls back to an empty seed after recording the failure, because the fixture needs a value while
// it initialises its members and cannot stop there.
dev::DevSeed Seed() {
    std::string error;
    std::optional<dev::DevSeed> seed = dev::DevSeed::Load(ORVEL_DEVSERVER_SEED, error);
    EXPECT_TRUE(seed) << error;
    return seed ? std::move(*seed) : dev::DevSeed{};
}

// Two seasons back to back: season 3 starts at the second at which season 2 ends, and nothing
// follows it. The perreward of 20 is the vote count that the reward test stays below.
std::vector<orvel::test::FixtureAsset> Seasons() {
    cfg::MakeupContestConfig seasons;
    for (const auto& [id, from, to] :
         std::vector<std::tuple<int, int64_t, int64_t>>{{2, 1767225600, 2082758400}, {3, 2082758400, 2114380800}}) {
        auto& entry = *seasons.add_items();
        entry.set_key(id);
        entry.mutable_value()->set_id(id);
        entry.mutable_value()->set_taskid(kUnlockTask);
        entry.mutable_value()->set_timelowerlimit(from);
        entry.mutable_value()->set_timehigherlimit(to);
        entry.mutable_value()->set_perreward(20);
    }
    return {player::test::Table("MakeupContestConfig", seasons)};
}

// How one exchange ended. Done without a reply means the transport failed; a refusal by the server
// is still a reply, with its code inside.
template <class Reply> struct Outcome {
    bool done = false;
    std::optional<Reply> reply;
};

// Joins a real contest client to a development server, with a player whose controller uses that
// client. The screens stay a recording double and error codes go to a list. Tests either talk to
// the client directly or go through the controller, which learns of direct requests when a reply
// is applied to it or the data is fetched again.
class ContestOnDevServer : public net::test::NetFixture {
protected:
    // The shift moves the development server's clock. The player's clock is then read from that
    // server, so the two sides agree on the season.
    explicit ContestOnDevServer(int64_t clockShift = 0)
        : m_dev(m_server, Seed(), clockShift), m_players(Seasons()), m_contest([this] { return m_network.get(); }) {
        // The session gets its token from a reply built here, so no enter-game request has to run
        // first.
        pb::EntergameReply entered;
        entered.mutable_commonreply()->set_code(0);
        entered.set_usertoken("tok-contest");
        entered.mutable_user();
        m_network->Session().ApplyEntergameReply(entered, 0.0);
        m_players.SetUnix(m_dev.Now());
        m_screens.done.insert(kUnlockTask);

        player::FeatureFactories factories;
        ContestComposition::AddFactories(factories,
                                         {.server = [this]() -> ISuitGamesServer* { return &m_contest; },
                                          .configs = m_players.configs.get(),
                                          .screens = [this] { return &m_screens; },
                                          .showErrCode = [this](int32_t code) { m_errors.push_back(code); }});
        player::PlayerData& player = m_players.MakeLoaded(std::move(factories));
        player.RefreshServerTime(m_dev.Now());
        m_ctrl = SuitGamesCtrl::Of(player);
        pb::MatchContest record;
        // The season comes from the server's own rule at the server's own time, not from a
        // constant.
        record.set_seasonid(dev::ContestSeasonAt(m_dev.Now()));
        m_ctrl->Init(&record);
    }

    // Sends one request and waits until either callback has run. Both write into the local
    // outcome, so the wait has to happen in this function. Callers assert that a reply is there
    // before they read it.
    template <class Reply, class Send> Outcome<Reply> Exchange(Send send) {
        Outcome<Reply> outcome;
        send([&outcome](const std::string&) { outcome.done = true; },
             [&outcome](const Reply& reply) {
                 outcome.reply = reply;
                 outcome.done = true;
             });
        EXPECT_TRUE(RunUntil([&outcome] { return outcome.done; }));
        return outcome;
    }
    // A reply without a code gives -1, which cannot be mistaken for the success code 0.
    static int32_t Code(const google::protobuf::Message& reply) {
        return schema::protocol::ReplyCode(reply).value_or(-1);
    }
    // True when the controller called back, false when an error code or a screen note ended the
    // wait. Both lists should be empty beforehand, as an older entry would end the wait early.
    bool Fetch() {
        bool called = false;
        m_ctrl->GetActivityData([&] { called = true; });
        RunUntil([&] { return called || !m_errors.empty() || !m_screens.notes.empty(); });
        return called;
    }
    // The request goes past the controller, so the contest record in the reply is applied to it
    // here. Otherwise its tickets and vote count would stay at their fetched values.
    Outcome<pb::MatchContestPraiseReply> Vote(const std::string& target, int32_t type) {
        auto outcome = Exchange<pb::MatchContestPraiseReply>(
            [&](auto onError, auto onReply) { m_contest.Vote(target, type, onError, onReply); });
        if (outcome.reply && outcome.reply->has_matchcontest()) {
            m_ctrl->UpdateMatchContestData(&outcome.reply->matchcontest());
        }
        return outcome;
    }

    dev::DevServer m_dev;
    player::test::PlayerFixture m_players;
    NetworkSuitGamesServer m_contest;
    test::RecordingScreens m_screens;
    SuitGamesCtrl* m_ctrl = nullptr;
    std::vector<int32_t> m_errors;
};

TEST_F(ContestOnDevServer, TheDataVotesAndTheVoteRewardFollowTheWorldsRules) {
    ASSERT_TRUE(Fetch());
    EXPECT_EQ(m_ctrl->Tickets(), dev::kContestTicketCap);
    EXPECT_EQ(m_ctrl->playerRank, 0) << "no entry yet";

    const auto pair = Exchange<pb::GetMatchContestPartnerReply>(
        [&](auto onError, auto onReply) { m_contest.Lookup(0, onError, onReply); });
    ASSERT_TRUE(pair.reply);
    ASSERT_EQ(pair.reply->partners_size(), 2);
    const std::string target = pair.reply->partners(0).base().userid();

    // Type 0 is a vote on the public pair. It costs one ticket, counts as one vote and brings two
    // new partners in the same reply.
    const auto voted = Vote(target, 0);
    ASSERT_TRUE(voted.reply);
    EXPECT_EQ(Code(*voted.reply), 0);
    EXPECT_EQ(m_ctrl->Tickets(), dev::kContestTicketCap - 1);
    EXPECT_EQ(m_ctrl->VoteTimes(), 1);
    EXPECT_EQ(voted.reply->partners_size(), 2) << "the next pair";

    // Type 1 is the guild-mate vote. It is accepted for a user who already got a type 0 vote, and
    // a second one is refused with a code.
    const auto mate = Vote(target, 1);
    ASSERT_TRUE(mate.reply);
    EXPECT_EQ(Code(*mate.reply), 0);
    EXPECT_TRUE(m_ctrl->GetPlayerIsPraised(target));
    const auto again = Vote(target, 1);
    ASSERT_TRUE(again.reply);
    EXPECT_EQ(Code(*again.reply), dev::kContestMateVotedCode);

    // Two votes were accepted, one of each type, against the 20 the season asks for. The refusal
    // arrives as a reply with its own code, not through the error callback.
    const auto reward = Exchange<pb::TakeMatchContestRewardReply>(
        [&](auto onError, auto onReply) { m_contest.TakeVoteReward(onError, onReply); });
    ASSERT_TRUE(reward.reply);
    EXPECT_EQ(Code(*reward.reply), dev::kContestRewardNotReadyCode) << "2 of 20 votes";
}

TEST_F(ContestOnDevServer, AnEntryJoinsTheSeasonListAndTheDataCarriesIt) {
    // Signed up past the controller, so the look, rank and own row checked below can only have
    // come from the fetch that follows.
    const auto signedUp = Exchange<pb::MatchContestSignUpReply>(
        [&](auto onError, auto onReply) { m_contest.SignUp("3001,3002,3003", onError, onReply); });
    ASSERT_TRUE(signedUp.reply);
    ASSERT_TRUE(Fetch());
    ASSERT_TRUE(m_ctrl->packRankData.has_value());
    EXPECT_EQ(m_ctrl->playerMakeupDatas, (std::vector<int32_t>{3001, 3002, 3003}));
    EXPECT_GE(m_ctrl->playerRank, 1);
    const auto list = Exchange<pb::GetUserRankDataReply>(
        [&](auto onError, auto onReply) { m_contest.GetRank(3000, onError, onReply); });
    ASSERT_TRUE(list.reply);
    EXPECT_EQ(list.reply->rank(), m_ctrl->playerRank);
    // The seeded robots and the new entry share the list, which gives one row more than there are
    // robots.
    EXPECT_EQ(list.reply->rankdata_size(), static_cast<int>(Seed().world.robots.size()) + 1);
}

TEST_F(ContestOnDevServer, TheSettledResultIsQueuedAndItsRewardTakenOnce) {
    const auto results = Exchange<pb::GetUserCaculateResultReply>(
        [&](auto onError, auto onReply) { (void)m_network->GetUserCaculateResultRequest(onError, onReply); });
    ASSERT_TRUE(results.reply);
    ASSERT_EQ(results.reply->results_size(), 1);
    // Copied out of the reply; the claim lambda below uses its ids for both attempts.
    const ::pb::CaculateResult result = results.reply->results(0);
    EXPECT_EQ(result.rankid(), 3000u);
    m_ctrl->OnCaculateResult(result);
    // The result is not queued within the call, so the test runs on until the controller marks a
    // result as being shown.
    ASSERT_TRUE(RunUntil([&] { return m_ctrl->isCaculateResulting; }));
    ASSERT_EQ(m_screens.queued.size(), 1u);
    // Running the queued action makes the controller hand its panel parameter to the recording
    // screens, where it is read back.
    m_screens.queued.front()();
    const auto* param = std::any_cast<SuitGamesRankOpenParam>(&m_screens.lastParam);
    ASSERT_NE(param, nullptr);
    ASSERT_TRUE(param->rankDatas.has_value());
    EXPECT_FALSE(param->rankDatas->empty());

    // Sends the same two ids each time, so nothing but the server's memory of the first claim can
    // make the second one fail.
    const auto take = [&] {
        return Exchange<pb::TakeUserCaculateResultRewardReply>([&](auto onError, auto onReply) {
            m_contest.TakeResultReward(result.rankid(), result.secondrankid(), onError, onReply);
        });
    };
    const auto first = take();
    ASSERT_TRUE(first.reply);
    EXPECT_EQ(Code(*first.reply), 0);
    const auto second = take();
    ASSERT_TRUE(second.reply);
    EXPECT_NE(Code(*second.reply), 0) << "taken once";
}

class ContestOnDevServerClosed : public ContestOnDevServer {
protected:
    // The shift is 630720000 seconds, while both seasons together span 347155200. From any moment
    // within season 2 it therefore lands beyond the end of season 3.
    ContestOnDevServerClosed() : ContestOnDevServer(20LL * 365 * 86400) {}
};

TEST_F(ContestOnDevServerClosed, OutsideEverySeasonTheDataAnswers139AndTheToastShows) {
    // The controller's callback does not run for the refused fetch; the wait ends on the tip
    // instead.
    EXPECT_FALSE(Fetch());
    EXPECT_EQ(m_screens.notes.back(), "tip ERRORCODE_139") << "no later season in the table";
}

} // namespace
} // namespace orvel::social::contest
