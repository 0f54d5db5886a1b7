// The live room over the real request layer against the development server's live room world: collecting
// the room (and a second, empty collection refused), buying rob attempts at the world's prices, visits of a
// robot room, of a robber and of an unknown room, the robbery report with its robber named in the next room
// fetch, the rob reports up to the day's five attempts, and the theme of the day.

#include "net/NetFixture.h"

#include "DevServer.h"
#include "LiveRoomRoutes.h"
#include "player/PlayerFixture.h"
#include "schema/protocol/ReplyStatus.h"
#include "social/live_room/LiveRoomComposition.h"
#include "social/live_room/PlayerLiveCtrl.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace orvel::social::live_room {
namespace {

using tools::devserver::kLiveRefused;

// The seed of the program, with its robots.
tools::devserver::DevSeed Seed() {
    std::string error;
    // ORVEL_DEVSERVER_SEED is handed to the loader as a macro; a failed load returns no seed and
    // fills `error`, which the expectation prints.
    std::optional<tools::devserver::DevSeed> seed = tools::devserver::DevSeed::Load(ORVEL_DEVSERVER_SEED, error);
    EXPECT_TRUE(seed) << error;
    // A function that returns a value cannot use ASSERT, so a failed load marks the test failed
    // and goes on with an empty seed.
    return seed ? std::move(*seed) : tools::devserver::DevSeed{};
}

// What one request came to. A refusal still arrives as `reply`, with a non-zero code in it;
// `error` is set when the request itself failed. Either one sets `done`.
template <class Reply> struct Outcome {
    bool done = false;
    std::optional<Reply> reply;
    std::optional<std::string> error;
};

class LiveRoomOnDevServer : public net::test::NetFixture {
protected:
    // The live server gets a function that looks the network up rather than a pointer to it. The
    // members initialise in the order they are declared, so the development server with its seed
    // is ready before the player fixture and the live server.
    LiveRoomOnDevServer() : m_dev(m_server, Seed()), m_live([this] { return m_network.get(); }) {
        // The session is opened by hand with an accepted entry reply and a token, so the tests
        // begin with their first live room request and need no login exchange.
        pb::EntergameReply entered;
        entered.mutable_commonreply()->set_code(0);
        entered.set_usertoken("tok-live");
        // Calling the mutable accessor is enough to make the empty user present in the message.
        entered.mutable_user();
        m_network->Session().ApplyEntergameReply(entered, 0.0);
        // The player's clock is set to the server's, so both sides mean the same day when they
        // count attempts or choose the theme.
        m_players.SetUnix(m_dev.Now());

        player::FeatureFactories factories;
        LiveRoomComposition::AddFactories(factories,
                                          {.server = [this]() -> ILiveRoomServer* { return &m_live; },
                                           .showErrCode = [this](int32_t code) { m_errors.push_back(code); }});
        m_ctrl = PlayerLiveCtrl::Of(m_players.MakeLoaded(std::move(factories)));
        // The start-up bookkeeping runs here, before a test body changes the save or sends a
        // report.
        m_ctrl->HandleVersionData();
    }

    // Turns a callback request into a plain return value: `send` gets an error and a reply
    // callback, both write into the local outcome, and the loop runs until one of them has. Reply
    // is named by the caller, Send is deduced.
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
    Outcome<pb::GetLiveStreamingDataReply> Room() {
        return Exchange<pb::GetLiveStreamingDataReply>(
            [this](auto onError, auto onReply) { return m_live.GetRoomData(false, onError, onReply); });
    }
    Outcome<pb::TakeLiveStreamScoreReply> Take() {
        return Exchange<pb::TakeLiveStreamScoreReply>(
            [this](auto onError, auto onReply) { return m_live.TakeCoins(onError, onReply); });
    }
    Outcome<pb::BuyAttackTimesReply> Buy() {
        return Exchange<pb::BuyAttackTimesReply>(
            [this](auto onError, auto onReply) { return m_live.BuyAttempts(onError, onReply); });
    }
    Outcome<pb::GetLiveStreamingRoomReply> Visit(std::string target) {
        // The target is captured by value, so the lambda holds its own copy of the id.
        return Exchange<pb::GetLiveStreamingRoomReply>(
            [this, target](auto onError, auto onReply) { return m_live.VisitRoom(target, onError, onReply); });
    }
    static int32_t Code(const google::protobuf::Message& reply) {
        // A reply that carries no code gives -1, so it cannot pass for the accepted code 0.
        return schema::protocol::ReplyCode(reply).value_or(-1);
    }
    // One controller report, run to its reply.
    void Report(const std::function<void(PlayerLiveCtrl&)>& report, std::string_view path) {
        // The count is taken before the report, so earlier requests on the same path do not end
        // the wait.
        const size_t before = m_server.Count(path);
        report(*m_ctrl);
        ASSERT_TRUE(RunUntil([&] { return m_server.Count(path) > before; }));
        // The server's count rises when the request arrives, while the reply still has to travel
        // back. The condition is never true, so the loop runs its full 200 ms and the controller
        // can handle the reply before the test looks at it.
        RunUntil([] { return false; }, std::chrono::milliseconds(200));
    }

    tools::devserver::DevServer m_dev;
    player::test::PlayerFixture m_players;
    NetworkLiveRoomServer m_live;
    // Points into the player that m_players holds; the fixture does not own it.
    PlayerLiveCtrl* m_ctrl = nullptr;
    std::vector<int32_t> m_errors;
};

TEST_F(LiveRoomOnDevServer, CollectingEmptiesTheRoomGrantsTheDaysBuffAndAnEmptyRoomIsRefused) {
    const auto room = Room();
    ASSERT_TRUE(room.reply);
    EXPECT_EQ(room.reply->livestream().score(), 20);
    EXPECT_EQ(room.reply->livestream().maxscore(), tools::devserver::kLiveRoomCap);

    const auto taken = Take();
    ASSERT_TRUE(taken.reply);
    EXPECT_EQ(Code(*taken.reply), 0);
    // The reply's own score is the amount taken; the score of the room inside it is what is left,
    // here 0.
    EXPECT_EQ(taken.reply->score(), 20);
    EXPECT_EQ(taken.reply->hasextragift(), 0) << "the room was not full";
    EXPECT_EQ(taken.reply->livestream().score(), 0);
    EXPECT_GE(taken.reply->livestream().bufftype(), 1);
    EXPECT_LE(taken.reply->livestream().bufftype(), 4);
    EXPECT_EQ(taken.reply->livestream().hasbufftoday(), 1);

    const auto again = Take();
    ASSERT_TRUE(again.reply);
    EXPECT_EQ(Code(*again.reply), kLiveRefused);
    // A fresh room state is given the refused reply, to show that the client side also takes
    // nothing from it.
    schema::protocol::LiveRoomState state;
    EXPECT_FALSE(state.ApplyTake(*again.reply).applied) << "a refusal grants nothing";
}

TEST_F(LiveRoomOnDevServer, RobAttemptsAreReportedUpToFiveAndBoughtAtRisingPrices) {
    EXPECT_EQ(Code(*Buy().reply), kLiveRefused) << "nothing used yet";
    for (int i = 0; i < 5; ++i) {
        Report([](PlayerLiveCtrl& live) { live.DoRobSuccess(); }, "brindle/live/attack");
    }
    // Two counters must agree: the save's own count, raised by each accepted report, and the
    // attempts in the room record the server sent back.
    EXPECT_EQ(m_players.player->Data()->livedata().robtimes(), 5);
    ASSERT_NE(m_ctrl->playerLiveRoomData(), nullptr);
    EXPECT_EQ(m_ctrl->playerLiveRoomData()->attacktimes(), 5);
    EXPECT_TRUE(m_errors.empty());

    Report([](PlayerLiveCtrl& live) { live.DoRobSuccess(); }, "brindle/live/attack");
    EXPECT_EQ(m_errors, std::vector<int32_t>{kLiveRefused}) << "the sixth is refused and shown";
    EXPECT_EQ(m_players.player->Data()->livedata().robtimes(), 5);

    // The price doubles from 20 to 80 and stays there from the third purchase on.
    const int32_t prices[] = {20, 40, 80, 80};
    for (const int32_t price : prices) {
        const auto bought = Buy();
        ASSERT_TRUE(bought.reply);
        EXPECT_EQ(Code(*bought.reply), 0);
        EXPECT_EQ(bought.reply->cost(), price);
    }
    // Each purchase takes one used attempt back: five used less four bought leaves 1.
    EXPECT_EQ(Room().reply->livestream().attacktimes(), 1);
    EXPECT_EQ(Room().reply->livestream().buytimes(), 4);
}

TEST_F(LiveRoomOnDevServer, ARobberyReportNamesTheRobberWhoseRoomAVisitThenFinds) {
    // Fewer coins than the robbery takes, so the loss must stop at zero: 3 less 4 is stored as 0.
    m_players.player->Data()->mutable_livedata()->set_livecoins(3);
    Report(&PlayerLiveCtrl::DoRobSelf, "brindle/live/beattacked");
    ASSERT_EQ(m_ctrl->robNames().size(), 1u);
    // The server picks the robber, so the id is read from the controller's names instead of being
    // fixed in the test.
    const std::string robber = m_ctrl->robNames().begin()->first;
    EXPECT_EQ(m_ctrl->playerLiveRoomData()->score(), 16) << "a fifth of 20 taken";
    EXPECT_EQ(m_ctrl->playerLiveRoomData()->beattackers().at(robber).scores(), 4);
    EXPECT_EQ(m_players.player->Data()->livedata().livecoins(), 0) << "4 taken of 3";
    EXPECT_EQ(m_players.player->Data()->livedata().robedtimes(), 1);

    const auto room = Room();
    ASSERT_TRUE(room.reply);
    EXPECT_EQ(room.reply->names().at(robber), m_ctrl->robNames().at(robber)) << "the attackers come named";
    EXPECT_TRUE(room.reply->livestream().beattackers().contains(robber));

    const auto visit = Visit(robber);
    ASSERT_TRUE(visit.reply);
    EXPECT_EQ(Code(*visit.reply), 0);
    EXPECT_EQ(visit.reply->user().accountid(), robber);
    EXPECT_FALSE(visit.reply->user().avatar().empty()) << "the owner's look";
    // The loot offered is a third of the room's score, in whole numbers.
    EXPECT_EQ(visit.reply->attackscores(), visit.reply->score() / 3);
    // The room is fetched again, because the earlier copy was taken before the visit.
    EXPECT_FALSE(Room().reply->livestream().beattackers().contains(robber)) << "a visited robber is dropped";
}

TEST_F(LiveRoomOnDevServer, AVisitWithoutTargetFindsARobotRoomAndAnUnknownRoomIsRefused) {
    const auto any = Visit("");
    ASSERT_TRUE(any.reply);
    EXPECT_EQ(Code(*any.reply), 0);
    // rfind with position 0 tries the start of the string alone, so the result 0 means the id
    // begins with RB.
    EXPECT_EQ(any.reply->user().accountid().rfind("RB", 0), 0u);
    EXPECT_GT(any.reply->score(), 0);
    EXPECT_EQ(any.reply->maxscore(), tools::devserver::kLiveRoomCap);

    const auto unknown = Visit("nobody");
    ASSERT_TRUE(unknown.reply);
    EXPECT_EQ(Code(*unknown.reply), kLiveRefused);
}

TEST_F(LiveRoomOnDevServer, TheThemeOfTheDayComesFromTheWorld) {
    m_ctrl->RequestThemeData();
    // themeId stays 0 until the reply is in, so a non-zero value ends the wait.
    ASSERT_TRUE(RunUntil([this] { return m_ctrl->themeId != 0; }));
    EXPECT_EQ(m_ctrl->themeId, tools::devserver::LiveThemeOfDay(m_dev.Now()));
}

} // namespace
} // namespace orvel::social::live_room
