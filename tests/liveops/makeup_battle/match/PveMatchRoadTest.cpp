// The match screen's draws over the real request layer against the scripted game server: the first draw,
// free and paid refreshes counted and paid only on an accepted reply, refused and failed draws, the 5 s
// time-out, and the level screen's argument of the battle that follows.

#include "liveops/makeup_battle/match/PveMatchSession.h"

#include "net/NetFixture.h"
#include "player/PlayerFixture.h"
#include "support/TableFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvel::liveops::makeup_battle {
namespace {

using orvel::test::GameServerFake;
using orvel::test::ScriptedRandom;
using orvel::test::Table;

// 08:00 UTC on a Friday. The daily reset test counts back from it to midnight of the same day.
constexpr int64_t kNow = 1'800'000'000;

::pb::GetUserPVERankReply Opponent(std::string name, std::string look, int32_t code = 0) {
    ::pb::GetUserPVERankReply reply;
    reply.mutable_commonreply()->set_code(code);
    // The name goes into both the rank data and the simple user, so it is copied here and moved
    // only afterwards; with the two lines swapped, this one would read a moved-from string.
    reply.mutable_rankdata()->mutable_base()->set_name(name);
    reply.mutable_rankdata()->set_otherdata(std::move(look));
    reply.mutable_simpleuser()->set_name(std::move(name));
    reply.mutable_simpleuser()->set_suitid(310);
    return reply;
}

class PveMatchRoad : public net::test::NetFixture {
protected:
    PveMatchRoad() {
        // A session: the game is online.
        ::pb::EntergameReply login;
        login.mutable_commonreply()->set_code(0);
        login.set_usertoken("tok-1");
        login.mutable_user();
        m_network->Session().ApplyEntergameReply(login, 0.0);
        players.MakeLoaded();
        player().RefreshServerTime(kNow);
        // An hour ahead, so a Tick finds no daily reset due and the refresh counts set by a test
        // stay.
        save().set_pvenextrefreshtime(kNow + 3600);
        save().set_level(100);
        save().add_playerpvemakeupitems(301);
        save().add_playerpvemakeupitems(302);
        // The two recorded pieces are held as well; a piece with count 0 would be left out of the
        // battle's look.
        player().SetProp(301, 1);
        player().SetProp(302, 1);
        player().SetDiamond(100);
        // Before the semicolon stand the limits of p, the paid refreshes already made (used minus
        // free), after it the prices: p up to 2 costs 20, up to 5 costs 40, beyond that 60.
        config = Table<cfg::PveDataConfig>(R"(id: 13 FreeRefreshTimesPerDay: 3 PayRefreshCost: "2,5;20,40,60")");
        // The session gets pointers into the fixture and lambdas that read `seconds` and `open`
        // when called, so a test moves the clock or closes the activity by assigning a member.
        // Tips, the offline prompt and the shop all append to `shown`, which keeps their order.
        session = std::make_unique<PveMatchSession>(PveMatchSessionOptions{
            .player = &player(),
            .config = &config,
            .server = &server,
            .now = [this] { return seconds; },
            .activityOpen = [this] { return open; },
            .showTip = [this](std::string_view key) { shown.emplace_back(key); },
            .promptOffline = [this] { shown.emplace_back("offline"); },
            .openMall = [this] { shown.emplace_back("mall"); },
            .levels = &levels,
            .levelSteps = &steps,
            .random = &random,
            .enter = [this](ui::level::UIMatch3::OpenParam op) { entered.push_back(std::move(op)); }});
        session->onOpponent = [this](const PveOpponent& drawn) { revealed.push_back(drawn.name); };
        session->onRevealed = [this] { revealed.emplace_back("revealed"); };
    }

    player::PlayerData& player() { return *players.player; }
    cfg::PBKxPlayer& save() { return *players.player->Data(); }

    // Draws with `start`, answered with `reply`; waits for the answer and plays the reveal to its end.
    void Draw(void (PveMatchSession::*start)(), const ::pb::GetUserPVERankReply& reply) {
        m_server.RespondOnce("brindle/getpverank", GameServerFake::Reply(reply));
        Await(start);
        // The clock moves only by hand, so the reveal is ended by adding its length and ticking
        // once. Without this the session would stay busy and ignore the next draw.
        seconds += PveMatchSession::kRevealSeconds;
        session->Tick();
        EXPECT_FALSE(session->Busy());
    }
    // Starts a draw and waits until it was answered (a reveal began, or the screen is free again).
    void Await(void (PveMatchSession::*start)()) {
        // Taken before the start, so that a name added by onOpponent shows as growth. A refused or
        // failed draw adds no name, so the wait also ends when the session is no longer busy. If
        // the wait runs out, the assertion leaves just this function and the calling test goes on.
        const size_t before = revealed.size();
        (session.get()->*start)();
        ASSERT_TRUE(RunUntil([&] { return revealed.size() > before || !session->Busy(); }));
    }

    player::test::PlayerFixture players;
    PveOpponentNetwork server{[this] { return m_network.get(); }};
    cfg::PveDataConfig config;
    // Monday alone has levels, and a weekday without a key falls back to Monday's first level, so
    // a newly drawn battle is at level 50.
    cfg::PveLevels levels = Table<cfg::PveLevels>("levels { key: 1 value { levels: [50] } }");
    cfg::PveLevelConfigs steps = Table<cfg::PveLevelConfigs>("configs { id: 50 range: [20, 25] probability: 1 }");
    // The day of kNow has no key in `levels`, so no draw goes to the level: 0 picks the step row
    // and 22 the moves within 20 to 25.
    ScriptedRandom random{{0, 22}};
    double seconds = 100.0;
    bool open = true;
    std::vector<std::string> shown;
    std::vector<std::string> revealed;
    std::vector<ui::level::UIMatch3::OpenParam> entered;
    // Declared last, so it is destroyed first, before the server, tables, random source and
    // vectors that its options point to.
    std::unique_ptr<PveMatchSession> session;
};

TEST_F(PveMatchRoad, TheFirstDrawAsksForRank13AndCachesTheOpponentUncounted) {
    // Both parts of an unfinished battle are set, so that the checks for 0 below show the new
    // opponent clearing them.
    save().set_lastpvelevel(120);
    save().set_laspvelevelstep(22);
    m_server.RespondOnce("brindle/getpverank", GameServerFake::Reply(Opponent("Mila", "101,abc,,205")));
    Await(&PveMatchSession::DrawOpponent);
    EXPECT_EQ(m_server.Last<::pb::GetUserPVERankRequest>("brindle/getpverank").rankid(), 13);
    EXPECT_TRUE(session->Busy()) << "the reveal plays";
    session->FreeRefresh();
    EXPECT_EQ(m_server.Count("brindle/getpverank"), 1u) << "ignored during the reveal";
    // The reveal lasts 2 s: at 1.9 s the session is still busy, the next 0.1 s ends it. The name
    // is reported with the reply, "revealed" on the Tick that ends the reveal.
    seconds += 1.9;
    session->Tick();
    EXPECT_TRUE(session->Busy());
    seconds += 0.1;
    session->Tick();
    EXPECT_FALSE(session->Busy());
    EXPECT_EQ(revealed, (std::vector<std::string>{"Mila", "revealed"}));
    ASSERT_TRUE(session->Opponent());
    EXPECT_EQ(session->Opponent()->look, (std::vector<int32_t>{101, 205}));
    EXPECT_EQ(save().lastopponentname(), "Mila");
    EXPECT_EQ(save().lastopponent().suitid(), 310);
    EXPECT_EQ(std::vector<int32_t>(save().lastopponentmakeupdatas().begin(), save().lastopponentmakeupdatas().end()),
              (std::vector<int32_t>{101, 205}));
    EXPECT_EQ(save().lastpvelevel(), 0) << "a new opponent drops the unfinished battle";
    EXPECT_EQ(save().laspvelevelstep(), 0);
    EXPECT_EQ(save().pveuserefreshnum(), 0) << "not a refresh";
    EXPECT_EQ(players.store.stored->lastopponentname(), "Mila") << "saved";
}

TEST_F(PveMatchRoad, RefreshesAreCountedAndPaidOnlyForAnAcceptedReply) {
    // Three free ones, then 20 while p <= 2, 40 while p <= 5, 60 beyond.
    struct Step {
        const char* name;
        void (PveMatchSession::*press)();
        int32_t code;
        int32_t used;     // after the reply
        int32_t diamonds; // after the reply
    };
    player().SetDiamond(200);
    // The steps build on each other: `used` and `diamonds` are totals after the step. Once the 3
    // free ones are gone, p = used - 3 before the press sets the price: the 6th refresh has p = 2
    // and costs 20, the 7th has p = 3 and costs 40, so 200 falls to 100.
    const Step steps[] = {
        {"free 1", &PveMatchSession::FreeRefresh, 0, 1, 200},
        {"free refused", &PveMatchSession::FreeRefresh, 5, 1, 200},
        {"free 2", &PveMatchSession::FreeRefresh, 0, 2, 200},
        {"free 3", &PveMatchSession::FreeRefresh, 0, 3, 200},
        {"no free one left", &PveMatchSession::FreeRefresh, 0, 3, 200},
        {"paid refused", &PveMatchSession::PaidRefresh, 9, 3, 200},
        {"4th: 20", &PveMatchSession::PaidRefresh, 0, 4, 180},
        {"5th: 20", &PveMatchSession::PaidRefresh, 0, 5, 160},
        {"6th: 20", &PveMatchSession::PaidRefresh, 0, 6, 140},
        {"7th: 40", &PveMatchSession::PaidRefresh, 0, 7, 100},
    };
    int n = 0;
    for (const Step& step : steps) {
        shown.clear();
        const size_t sent = m_server.Count("brindle/getpverank");
        const std::string name = "rival" + std::to_string(++n);
        // With the free ones used up the press sends nothing, so no reply is scripted and there is
        // no answer to wait for.
        if (std::string_view(step.name) == "no free one left") {
            session->FreeRefresh();
            EXPECT_EQ(m_server.Count("brindle/getpverank"), sent) << step.name;
        } else {
            m_server.RespondOnce("brindle/getpverank", GameServerFake::Reply(Opponent(name, "7", step.code)));
            Await(step.press);
            seconds += PveMatchSession::kRevealSeconds;
            session->Tick();
            EXPECT_EQ(m_server.Count("brindle/getpverank"), sent + 1) << step.name;
            if (step.code != 0) {
                EXPECT_EQ(shown, std::vector<std::string>{"pve_haveerr"}) << step.name;
                // Each step has a name of its own, which is what lets this check tell a kept
                // opponent from a replaced one.
                EXPECT_NE(save().lastopponentname(), name) << step.name << ": the shown opponent stays";
            } else {
                EXPECT_EQ(save().lastopponentname(), name) << step.name;
            }
        }
        EXPECT_FALSE(session->Busy()) << step.name;
        EXPECT_EQ(save().pveuserefreshnum(), step.used) << step.name;
        EXPECT_EQ(player().Diamond(), step.diamonds) << step.name;
    }
    // Seven used of three free shows 0, not -4. With 9 used, p = 6 is past the last limit 5, hence
    // the price 60 below.
    EXPECT_EQ(session->FreeTimesText(), "0/3");
    save().set_pveuserefreshnum(9);
    EXPECT_EQ(session->NextPrice(), 60) << "the 10th refresh";
}

TEST_F(PveMatchRoad, TooFewDiamondsOpenTheShopAndSendNothing) {
    save().set_pveuserefreshnum(3);
    // With the 3 free ones used p is 0 and the price 20, so 19 is one short.
    player().SetDiamond(19);
    session->PaidRefresh();
    EXPECT_EQ(shown, std::vector<std::string>{"mall"});
    EXPECT_EQ(m_server.Count("brindle/getpverank"), 0u);
    EXPECT_FALSE(session->Busy());
    open = false;
    shown.clear();
    session->PaidRefresh();
    session->FreeRefresh();
    // The player still has 19 diamonds, yet the shop does not open again: whether the activity is
    // open is checked before the price.
    EXPECT_EQ(shown, (std::vector<std::string>{"ui_activity_notopen", "ui_activity_notopen"}));
}

TEST_F(PveMatchRoad, AFailedDrawFreesTheScreenAndKeepsEverything) {
    const struct {
        const char* name;
        GameServerFake::Answer answer;
    } cases[] = {
        {"server error", GameServerFake::Status(503)},
        {"closed", GameServerFake::Closed()},
        {"garbage", GameServerFake::Garbage()},
    };
    Draw(&PveMatchSession::DrawOpponent, Opponent("Mila", "101"));
    // With the free ones used a paid refresh costs 20, so a charge made at the press instead of at
    // the reply would show in the diamonds below.
    save().set_pveuserefreshnum(3);
    for (const auto& c : cases) {
        shown.clear();
        m_server.RespondOnce("brindle/getpverank", c.answer);
        Await(&PveMatchSession::PaidRefresh);
        EXPECT_FALSE(session->Busy()) << c.name;
        EXPECT_EQ(shown, std::vector<std::string>{"pve_haveerr"}) << c.name;
        EXPECT_EQ(save().pveuserefreshnum(), 3) << c.name;
        EXPECT_EQ(player().Diamond(), 100) << c.name;
        EXPECT_EQ(session->Opponent()->name, "Mila") << c.name;
    }
}

TEST_F(PveMatchRoad, ADrawWithoutAnAnswerWithin5sTimesOutAndItsLateReplyIsDropped) {
    // The reply is held back 400 ms of real time, while the 5 s limit runs on `seconds`. The draw
    // is started directly, because Await would wait for that reply.
    m_server.RespondOnce("brindle/getpverank",
                         GameServerFake::Reply(Opponent("Late", "5")).After(std::chrono::milliseconds(400)));
    session->FreeRefresh();
    seconds += 4.9;
    session->Tick();
    EXPECT_TRUE(session->Busy());
    seconds += 0.1;
    session->Tick();
    EXPECT_FALSE(session->Busy());
    EXPECT_EQ(shown, std::vector<std::string>{"pve_haveerr"});
    // A condition that never holds keeps the network running for 700 ms, past the 400 ms delay, so
    // the late reply has time to arrive before the checks.
    RunUntil([] { return false; }, std::chrono::milliseconds(700));
    EXPECT_EQ(m_server.Count("brindle/getpverank"), 1u);
    EXPECT_TRUE(revealed.empty()) << "the late reply is dropped";
    EXPECT_EQ(save().pveuserefreshnum(), 0);
    EXPECT_EQ(save().lastopponentname(), "");
}

TEST_F(PveMatchRoad, OfflineDrawsPromptAndSendNothing) {
    IPveOpponentServer offline;
    PveMatchSession cut({.player = &player(), .config = &config, .server = &offline, .promptOffline = [this] {
                             shown.emplace_back("offline");
                         }});
    cut.DrawOpponent();
    cut.FreeRefresh();
    EXPECT_EQ(shown, (std::vector<std::string>{"offline", "offline"}));
    EXPECT_FALSE(cut.Busy());
}

TEST_F(PveMatchRoad, TheBattleLookIsItsRecordOnceSetElseTheWornLookWithoutItemsNotHeld) {
    player().SetProp(301, 1);
    player().SetProp(302, 1);
    player().SetProp(303, 0);
    const struct {
        const char* name;
        std::vector<int32_t> worn, record;
        std::string sent;
    } cases[] = {
        {"an empty record enters in the worn look", {302}, {}, "302"},
        {"a set record holds", {302}, {301}, "301"},
        {"an item not held is left out", {302}, {301, 303}, "301"},
    };
    for (const auto& c : cases) {
        // Both lists are replaced for each case, since the fixture already records 301 and 302. An
        // empty record falls back to the worn look, a set one wins over it, and pieces with count
        // 0 are dropped: {301, 303} becomes "301".
        save().clear_playermakeupitems();
        save().mutable_playermakeupitems()->Add(c.worn.begin(), c.worn.end());
        save().clear_playerpvemakeupitems();
        save().mutable_playerpvemakeupitems()->Add(c.record.begin(), c.record.end());
        EXPECT_EQ(session->StartBattle({}).makeUpData, c.sent) << c.name;
    }
}

TEST_F(PveMatchRoad, TheBattleEntersWithBothLooksBothMoveCountsAndRank13) {
    Draw(&PveMatchSession::DrawOpponent, Opponent("Mila", "101,205"));
    const ui::level::UIMatch3::OpenParam op = session->StartBattle(
        {.addStep = -3, .crowns = 3, .selfPicture = "Texture2D/1", .opponentPicture = "Texture2D/2"});
    ASSERT_EQ(entered.size(), 1u);
    // A reference into `entered`: the second StartBattle below appends to the vector and may move
    // its elements, so `sent` must not be read after that call.
    const ui::level::UIMatch3::OpenParam& sent = entered[0];
    EXPECT_EQ(sent.level, 50);
    EXPECT_EQ(sent.baseSteps, 22u);
    // The 22 drawn moves with addStep -3 leave 19; baseSteps keeps the 22, so the level screen
    // gets both counts.
    EXPECT_EQ(sent.limitSteps, 19u);
    EXPECT_EQ(sent.rankId, 13u);
    EXPECT_EQ(sent.PvpScore, 3);
    EXPECT_EQ(sent.match3Bg, "UI_BG_PVP");
    EXPECT_EQ(sent.makeUpData, "301,302");
    EXPECT_EQ(sent.opponentMakeUpData, "101,205");
    EXPECT_EQ(sent.selfTex, "Texture2D/1");
    EXPECT_EQ(sent.opponentTex, "Texture2D/2");
    EXPECT_EQ(sent.opponentName, "Mila");
    EXPECT_EQ(sent.selfName, player().UserName());
    ASSERT_NE(sent.simpleUser, nullptr);
    EXPECT_EQ(sent.simpleUser->suitid(), 310);
    EXPECT_EQ(op.limitSteps, sent.limitSteps);

    // Level and moves are set together, as half a kept battle would be drawn anew. The limit is 22
    // - 25 = -3, raised to 1.
    save().set_lastpvelevel(120);
    save().set_laspvelevelstep(22);
    const ui::level::UIMatch3::OpenParam kept = session->StartBattle({.addStep = -25});
    EXPECT_EQ(kept.level, 120) << "the unfinished battle";
    EXPECT_EQ(kept.baseSteps, 22u);
    EXPECT_EQ(kept.limitSteps, 1u) << "at least one move";
}

TEST_F(PveMatchRoad, TheDailyResetReturnsTheCountToZeroAt0500Utc) {
    save().set_pveuserefreshnum(5);
    EXPECT_FALSE(session->ResetRefreshesIfDue());
    EXPECT_EQ(save().pveuserefreshnum(), 5);
    int themePanels = 0;
    PveMatchSession watching(
        {.player = &player(), .config = &config, .server = &server, .themePanel = [&] { ++themePanels; }});
    // 03:00 UTC, the stored time an hour behind.
    const int64_t threeAm = kNow - kNow % 86400 + 3 * 3600;
    player().RefreshServerTime(threeAm);
    // The stored time has passed, so the reset is due. The next one is 03:00 + 26 h, 05:00 of the
    // following day, and not the 05:00 that is just two hours ahead.
    save().set_pvenextrefreshtime(threeAm - 3600);
    watching.Tick();
    EXPECT_EQ(save().pveuserefreshnum(), 0);
    EXPECT_EQ(save().pvenextrefreshtime(), threeAm + 26 * 3600) << "05:00 UTC of the next day";
    EXPECT_EQ(themePanels, 1);
    // The stored time now lies ahead, so a further Tick neither resets nor opens the theme panel
    // again.
    watching.Tick();
    EXPECT_EQ(themePanels, 1);
}

} // namespace
} // namespace orvel::liveops::makeup_battle
