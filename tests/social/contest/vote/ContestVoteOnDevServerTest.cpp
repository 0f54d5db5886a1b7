// The vote reward block over the real request layer against the development server's contest world, whose
// players start two votes short of a vote reward: the pair looked up with the record, two votes, the claim
// paid once from the season's draw however often it is pressed, and a second take refused.

#include "net/NetFixture.h"

#include "ContestRoutes.h"
#include "DevServer.h"
#include "player/PlayerFixture.h"
#include "schema/protocol/ReplyStatus.h"
#include "social/contest/ContestComposition.h"
#include "social/contest/SuitGamesCtrl.h"
#include "social/contest/vote/VoteRewardBlock.h"
#include "support/TableFixtures.h"
#include "ui/framework/seams/UIServices.h"

#include <gtest/gtest.h>

#include <optional>

namespace orvel::social::contest {
namespace {

namespace cfg = ::Orvel::Match3::Config;

// Goes with the perreward of 20 in Season(): the test casts two votes and expects exactly 20, so
// changing either number means changing the other or the number of votes cast.
constexpr int32_t kStartVotes = 18;

// The program's seed, its players' seasons starting at 18 counted votes.
tools::devserver::DevSeed Seed() {
    std::string error;
    std::optional<tools::devserver::DevSeed> seed = tools::devserver::DevSeed::Load(ORVEL_DEVSERVER_SEED, error);
    EXPECT_TRUE(seed) << error;
    // A seed that fails to load becomes a default one. The EXPECT above has already recorded the
    // error, and the fixture's constructor can go on without reading an empty optional.
    tools::devserver::DevSeed loaded = seed ? std::move(*seed) : tools::devserver::DevSeed{};
    loaded.world.contestStartVotes = kStartVotes;
    return loaded;
}

// The season the world runs now, paying 5 diamonds as its only vote reward.
std::vector<orvel::test::FixtureAsset> Season(int32_t id) {
    cfg::MakeupContestConfig seasons;
    auto& entry = *seasons.add_items();
    entry.set_key(id);
    cfg::MakeupContestConfigItem& row = *entry.mutable_value();
    row.set_id(id);
    row.set_ticketnum(10);
    row.set_recovertime(600);
    row.set_perreward(20);
    // The reward id, its amount and its weight are added once each. With a single entry the draw
    // has only one outcome, so the test can expect exactly 5 more of prop 11 without scripting the
    // random source.
    row.add_votereward(11);
    row.add_voterewardnum(5);
    row.add_voterewardnumweight(1);
    return {player::test::Table("MakeupContestConfig", seasons)};
}

// The result of one request. done is set by both callbacks but reply only by an answer, so done
// without a reply means the request ended in an error.
template <class Reply> struct Outcome {
    bool done = false;
    std::optional<Reply> reply;
};

// Joins the real request layer, the development server and a loaded player, so that a press on the
// reward block travels to the server and its reply comes back to the controller.
class ContestVoteOnDevServer : public net::test::NetFixture {
protected:
    ContestVoteOnDevServer()
        : m_dev(m_server, Seed()), m_players(Season(tools::devserver::ContestSeasonAt(m_dev.Now()))),
          m_contest([this] { return m_network.get(); }) {
        // Signs the session in from a hand-built reply instead of a login exchange. The test later
        // checks that a vote goes out with an account id.
        pb::EntergameReply entered;
        entered.mutable_commonreply()->set_code(0);
        entered.set_usertoken("tok-vote");
        entered.mutable_user()->set_accountid("QT-vote");
        m_network->Session().ApplyEntergameReply(entered, 0.0);
        // The player's clock is set to the server's before loading, so both sides agree on which
        // season is running.
        m_players.SetUnix(m_dev.Now());
        player::FeatureFactories factories;
        ContestComposition::AddFactories(factories,
                                         {.server = [this]() -> ISuitGamesServer* { return &m_contest; },
                                          .configs = m_players.configs.get(),
                                          .showErrCode = [this](int32_t code) { m_errors.push_back(code); }});
        player::PlayerData& player = m_players.MakeLoaded(std::move(factories));
        ui::UIServices::SetPlayer(&player);
        m_ctrl = SuitGamesCtrl::Of(player);
    }
    ~ContestVoteOnDevServer() override {
        VoteRewardBlock::SetRandom(nullptr);
        ui::UIServices::SetPlayer(nullptr);
    }

    // Makes a callback request blocking: it starts the request, then runs the loop until one of
    // the callbacks sets done. Both write to the local outcome by reference, so they have to run
    // before this returns.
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
    Outcome<pb::MatchContestPraiseReply> Vote(const std::string& target, int32_t praiseType) {
        auto outcome = Exchange<pb::MatchContestPraiseReply>(
            [&](auto onError, auto onReply) { m_contest.Vote(target, praiseType, onError, onReply); });
        // Only an accepted vote hands its record to the controller. After an error or a refusal
        // the controller keeps its tickets and votes.
        if (outcome.reply && schema::protocol::ReplySucceeded(*outcome.reply)) {
            m_ctrl->UpdateMatchContestData(&outcome.reply->matchcontest());
        }
        return outcome;
    }

    // Declared before m_players because members are built in this order and Season() needs
    // m_dev.Now().
    tools::devserver::DevServer m_dev;
    player::test::PlayerFixture m_players;
    NetworkSuitGamesServer m_contest;
    SuitGamesCtrl* m_ctrl = nullptr;
    std::vector<int32_t> m_errors;
};

TEST_F(ContestVoteOnDevServer, TwoVotesOpenTheVoteRewardWhichIsPaidOnce) {
    const auto pair = Exchange<pb::GetMatchContestPartnerReply>(
        [this](auto onError, auto onReply) { m_contest.Lookup(0, onError, onReply); });
    ASSERT_TRUE(pair.reply);
    ASSERT_TRUE(schema::protocol::ReplySucceeded(*pair.reply));
    ASSERT_EQ(pair.reply->partners_size(), 2);
    EXPECT_FALSE(pair.reply->partners(0).otherdata().empty()) << "entries come with their looks";
    // The controller takes its record from the looked-up reply. The checks below show that the
    // season's row, tickets and votes can be read from here on.
    m_ctrl->Init(&pair.reply->matchcontest());
    ASSERT_NE(m_ctrl->makeupContestConfig, nullptr);
    EXPECT_EQ(m_ctrl->Tickets(), 10);
    EXPECT_EQ(m_ctrl->VoteTimes(), kStartVotes);

    VoteRewardBlock block;
    block.OnclaimBtnClick();
    // The condition is never true, so this runs the loop for the full 200 ms and gives a wrongly
    // sent claim time to reach the server before the count is read.
    RunUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(m_server.Count("brindle/contest/takerwd"), 0u) << "18 of 20 votes: nothing is asked";

    const auto first = Vote(pair.reply->partners(0).base().userid(), 0);
    ASSERT_TRUE(first.reply);
    EXPECT_EQ(first.reply->partners_size(), 2) << "the next pair comes with the vote";
    const auto second = Vote(first.reply->partners(1).base().userid(), 0);
    ASSERT_TRUE(second.reply);
    // Two votes take the tickets from 10 to 8 and the counted votes from 18 to 20, the reward's
    // price.
    EXPECT_EQ(m_ctrl->Tickets(), 8);
    EXPECT_EQ(m_ctrl->VoteTimes(), 20);
    const auto sent = m_server.Last<pb::MatchContestPraiseRequest>("brindle/contest/vote");
    EXPECT_EQ(sent.targetid(), first.reply->partners(1).base().userid());
    EXPECT_EQ(sent.praisetype(), 0);
    EXPECT_FALSE(sent.accountid().empty()) << "sent as the signed-in player";

    const int32_t diamonds = m_ctrl->Player().GetProp(11);
    block.OnclaimBtnClick();
    // Pressed again before the loop has run, so the first claim is still unanswered.
    block.OnclaimBtnClick();
    ASSERT_TRUE(RunUntil([this] { return m_ctrl->VoteTimes() == 0; }));
    RunUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(m_server.Count("brindle/contest/takerwd"), 1u) << "one claim in flight";
    EXPECT_EQ(m_ctrl->Player().GetProp(11), diamonds + 5);

    // Goes straight to the request layer, past the block and its own vote check, so the refusal
    // comes from the server.
    const auto again = Exchange<pb::TakeMatchContestRewardReply>(
        [this](auto onError, auto onReply) { m_contest.TakeVoteReward(onError, onReply); });
    ASSERT_TRUE(again.reply);
    EXPECT_FALSE(schema::protocol::ReplySucceeded(*again.reply)) << "the counted votes were taken";
    EXPECT_EQ(m_ctrl->Player().GetProp(11), diamonds + 5);
}

} // namespace
} // namespace orvel::social::contest
