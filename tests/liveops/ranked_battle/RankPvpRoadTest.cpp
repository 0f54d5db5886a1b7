// The ranked home panel's opponent and battle start over the real request layer against the scripted game
// server: the request for rank 27 and its look, refused and failed requests that keep the battle button
// inert, a later good reply that frees it, and the battle's checks and the level screen's argument.

#include "liveops/ranked_battle/RankPvpSession.h"

#include "net/NetFixture.h"
#include "player/PlayerFixture.h"
#include "schema/player/VersionedActivityRecords.h"
#include "support/TableFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvel::liveops::ranked_battle {
namespace {

using orvel::test::GameServerFake;
using orvel::test::ScriptedRandom;
using orvel::test::Table;

constexpr int64_t kNow = 1'800'000'000;

::pb::GetUserPVERankReply Opponent(std::string name, std::string look, int32_t code = 0) {
    ::pb::GetUserPVERankReply reply;
    // Code 0 is an accepted reply; another code makes it a refusal even though the opponent's data
    // is filled in.
    reply.mutable_commonreply()->set_code(code);
    reply.mutable_rankdata()->mutable_base()->set_name(std::move(name));
    reply.mutable_rankdata()->set_otherdata(std::move(look));
    return reply;
}

// Puts a logged-in network, a loaded player and one ranked session together. The session's
// callbacks only record: tips, prompts and the purchase page go into shown, drawn opponents into
// drawnNames and started levels into entered, and the tests read these lists.
class RankPvpRoad : public net::test::NetFixture {
protected:
    RankPvpRoad() {
        ::pb::EntergameReply login;
        login.mutable_commonreply()->set_code(0);
        login.set_usertoken("tok-1");
        login.mutable_user();
        // The login reply is applied in the constructor, so a test's first request already goes
        // out from a session with a user token.
        m_network->Session().ApplyEntergameReply(login, 0.0);
        players.MakeLoaded();
        player().RefreshServerTime(kNow);
        schema::player::InitRankPvpData(save(), 5);
        // Level 100 admits key 40 of the easy table and shuts out key 200, so one easy level can
        // be drawn.
        save().set_level(100);
        // The loaded player may already wear something; clearing first makes the look exactly 3001
        // and 3002.
        save().clear_playermakeupitems();
        save().add_playermakeupitems(3001);
        save().add_playermakeupitems(3002);
        info = Table<cfg::RankPVPBasicInfo>("PurchaseCost: 50 FreeTimes: 5");
        session = std::make_unique<RankPvpSession>(RankPvpSessionOptions{
            .player = &player(),
            .info = &info,
            .server = &server,
            .seasonEnded = [this] { return ended; },
            .showTip = [this](std::string_view key) { shown.emplace_back(key); },
            .promptOffline = [this] { shown.emplace_back("offline"); },
            .openPurchase = [this] { shown.emplace_back("purchase"); },
            .easy = &easy,
            .hard = &hard,
            .ranks = &ranks,
            .random = &random,
            .capture = [](const std::vector<int32_t>& look) { return "pic" + std::to_string(look.size()); },
            .enter = [this](ui::level::UIMatch3::OpenParam op) { entered.push_back(std::move(op)); }});
        session->onOpponent = [this](const RankPvpOpponent& drawn) { drawnNames.push_back(drawn.name); };
    }

    player::PlayerData& player() { return *players.player; }
    cfg::PBKxPlayer& save() { return *players.player->Data(); }

    // Sends a request and waits until it ended (an opponent, or a tip).
    void Request() {
        // An opponent and a tip both count as the end of a request, and the sum is taken
        // beforehand so that entries of earlier requests do not end the wait at once.
        const size_t before = drawnNames.size() + shown.size();
        ASSERT_TRUE(session->RequestOpponent());
        ASSERT_TRUE(RunUntil([&] { return drawnNames.size() + shown.size() > before; }));
    }

    player::test::PlayerFixture players;
    // The network is fetched through the lambda when it is needed, so the server object does not
    // keep a pointer of its own.
    makeup_battle::PveOpponentNetwork server{[this] { return m_network.get(); }};
    cfg::RankPVPBasicInfo info;
    cfg::PBRankPVPEasyLevel easy = Table<cfg::PBRankPVPEasyLevel>(R"(
        levels { key: 40 value { ID: 40 Steps: [18, 22] } }
        levels { key: 200 value { ID: 200 Steps: [30, 35] } })");
    cfg::PBRankPVPHardLevel hard = Table<cfg::PBRankPVPHardLevel>(R"(
        levels { key: 60 value { ID: 60 Steps: [12, 14] } })");
    cfg::PBRankPVPRank ranks = Table<cfg::PBRankPVPRank>(R"(
        configs { MaxStar: 3 MinStar: 1 } configs { MaxStar: 4 MinStar: 4 } configs { MaxStar: 5 MinStar: 8 })");
    // The two scripted draws are used in order: 0 picks the first level of the pool, key 40, and
    // 20 becomes its step limit within 18 to 22.
    ScriptedRandom random{{0, 20}};
    bool ended = false;
    std::vector<std::string> shown;
    std::vector<std::string> drawnNames;
    std::vector<ui::level::UIMatch3::OpenParam> entered;
    // Declared last and therefore destroyed first, while the player, tables and lists it points to
    // still exist.
    std::unique_ptr<RankPvpSession> session;
};

TEST_F(RankPvpRoad, TheRequestAsksForRank27AndKeepsTheLooksNumbers) {
    // The look is a comma-separated list. "abc" and the empty entry are dropped, which leaves 12
    // and 15, and the picture's name "pic2" shows that two numbers reached the capture.
    m_server.RespondOnce("brindle/getpverank", GameServerFake::Reply(Opponent("Mila", "12,abc,,15")));
    Request();
    EXPECT_EQ(m_server.Last<::pb::GetUserPVERankRequest>("brindle/getpverank").rankid(), 27);
    ASSERT_TRUE(session->Opponent());
    EXPECT_EQ(session->Opponent()->name, "Mila");
    EXPECT_EQ(session->Opponent()->look, (std::vector<int32_t>{12, 15}));
    EXPECT_EQ(session->OpponentPicture(), "pic2");
    EXPECT_FALSE(session->Requesting());
    EXPECT_TRUE(shown.empty());
}

TEST_F(RankPvpRoad, AFailedRequestKeepsTheBattleInertUntilALaterOneSucceeds) {
    struct Case {
        const char* name;
        GameServerFake::Answer answer;
    };
    // A refusing code, a failed HTTP status and an unreadable body take different ways through the
    // request layer but must end in the same tip and the same state.
    const Case failures[] = {
        {"refused", GameServerFake::Reply(Opponent("Mila", "12", 3))},
        {"server error", GameServerFake::Status(500)},
        {"garbage", GameServerFake::Garbage()},
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.name);
        // Emptied in each round, because the comparison below expects exactly one tip.
        shown.clear();
        m_server.RespondOnce("brindle/getpverank", c.answer);
        Request();
        EXPECT_EQ(shown, (std::vector<std::string>{"pve_haveerr"}));
        // Requesting() stays true after a failure: it means that no opponent has arrived yet, not
        // that a request is on its way. A new request is still accepted, as the next round shows.
        EXPECT_TRUE(session->Requesting());
        EXPECT_FALSE(session->PressBattle()) << "no opponent yet";
        EXPECT_TRUE(entered.empty());
        EXPECT_EQ(save().rankpvpdata().refreshcount(), 5) << "nothing spent";
    }
    m_server.RespondOnce("brindle/getpverank", GameServerFake::Reply(Opponent("Noor", "31,32")));
    Request();
    EXPECT_FALSE(session->Requesting());
    EXPECT_TRUE(session->PressBattle());
    ASSERT_EQ(entered.size(), 1u);
}

TEST_F(RankPvpRoad, TheBattleTakesOneBattleAndEntersTheLevelWithBothLooks) {
    m_server.RespondOnce("brindle/getpverank", GameServerFake::Reply(Opponent("Mila", "12,15")));
    Request();
    // The own picture has to be set before the press, which copies it into the level's argument.
    session->SetSelfPicture("self.png");
    const int savesBefore = players.store.saves;
    ASSERT_TRUE(session->PressBattle());
    // One of the five battles is spent on entering, not on the result.
    EXPECT_EQ(save().rankpvpdata().refreshcount(), 4);
    EXPECT_EQ(players.store.saves - savesBefore, 1) << "one save";
    ASSERT_EQ(entered.size(), 1u);
    const ui::level::UIMatch3::OpenParam& op = entered[0];
    EXPECT_EQ(op.rankId, 27u);
    EXPECT_EQ(op.level, 40) << "the easy pool's keys up to the player's level, first drawn";
    EXPECT_EQ(op.limitSteps, 20u) << "drawn in 18..22";
    EXPECT_EQ(op.baseSteps, 0u);
    EXPECT_EQ(op.PvpScore, 1);
    EXPECT_EQ(op.match3Bg, "UI_BG_PVP");
    EXPECT_EQ(op.makeUpData, "3001,3002");
    EXPECT_EQ(op.opponentMakeUpData, "12,15");
    EXPECT_EQ(op.opponentName, "Mila");
    EXPECT_EQ(op.selfTex, "self.png");
    EXPECT_EQ(op.opponentTex, "pic2");
    EXPECT_FALSE(session->PressBattle()) << "one battle per opening";
    EXPECT_EQ(entered.size(), 1u);
}

TEST_F(RankPvpRoad, TheBattleButtonsChecks) {
    m_server.RespondOnce("brindle/getpverank", GameServerFake::Reply(Opponent("Mila", "12")));
    Request();
    shown.clear();
    save().mutable_rankpvpdata()->set_refreshcount(0);
    EXPECT_FALSE(session->PressBattle());
    // The order counts too: the tip comes first and the purchase page after it.
    EXPECT_EQ(shown, (std::vector<std::string>{"RankPVP_NoTimes_Tips", "purchase"}));
    save().mutable_rankpvpdata()->set_refreshcount(2);
    shown.clear();
    ended = true;
    EXPECT_FALSE(session->PressBattle());
    EXPECT_EQ(shown, (std::vector<std::string>{"ui_activity_notopen"}));
    ended = false;
    // The press during the ended season used up this opening, so the battle stays refused although
    // the season runs again and two battles are left. It is refused without a further tip.
    EXPECT_FALSE(session->PressBattle()) << "no further battle until the panel opens again";
    EXPECT_TRUE(entered.empty());
    EXPECT_EQ(save().rankpvpdata().refreshcount(), 2);
}

TEST_F(RankPvpRoad, OfflineTheButtonsPromptAndSendNothing) {
    // The plain base class stands for having no connection. The session works here with a few
    // options set, since both buttons stop at the prompt before the tables or the enter callback
    // are needed.
    makeup_battle::IPveOpponentServer offline;
    RankPvpSession cut({.player = &player(), .info = &info, .server = &offline, .promptOffline = [this] {
                            shown.emplace_back("offline");
                        }});
    EXPECT_FALSE(cut.RequestOpponent());
    EXPECT_FALSE(cut.PressBattle());
    EXPECT_EQ(shown, (std::vector<std::string>{"offline", "offline"}));
    // The fake server saw no request, so the prompt replaces the sending and does not follow a
    // failed attempt.
    EXPECT_EQ(m_server.Count("brindle/getpverank"), 0u);
}

} // namespace
} // namespace orvel::liveops::ranked_battle
