// The new battle's match session over the real request layer against the scripted game server: the 300 s
// cool-down after a free refresh, the daily reset of the shared count, paid refreshes refused offline before the
// diamonds are looked at and charged only on an accepted reply, and the level's argument under rank id 32.

#include "liveops/makeup_battle/newpve/NewPveRules.h"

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

// 2027-01-15 12:00:00 UTC.
constexpr int64_t kNoon = 1'800'014'400;
constexpr int64_t kDay = 86'400;

::pb::GetUserPVERankReply Rival(std::string name, std::string look, int32_t code = 0) {
    ::pb::GetUserPVERankReply reply;
    // Code 0 is an accepted reply. Another value, like the 4 in the paid refresh test, makes the
    // session treat the draw as refused: nothing is charged.
    reply.mutable_commonreply()->set_code(code);
    reply.mutable_rankdata()->mutable_base()->set_name(std::move(name));
    reply.mutable_rankdata()->set_otherdata(std::move(look));
    return reply;
}

class NewPveMatchRoad : public net::test::NetFixture {
protected:
    // The login reply gives the network session its user token before a test sends a request, and
    // the clocks are set before the session exists, so its first daily reset is reckoned from
    // kNoon.
    NewPveMatchRoad() {
        ::pb::EntergameReply login;
        login.mutable_commonreply()->set_code(0);
        login.set_usertoken("tok-1");
        login.mutable_user();
        m_network->Session().ApplyEntergameReply(login, 0.0);
        players.MakeLoaded();
        SetNow(kNoon);
        save().set_level(100);
        // An item takes part in the look sent to the level when it is both worn (this list) and
        // held (SetProp). Both are set here for 3001 and 3011.
        save().add_playermakeupitems(3001);
        save().add_playermakeupitems(3011);
        player().SetProp(3001, 1);
        player().SetProp(3011, 1);
        player().SetDiamond(100);
        // Three free refreshes a day; the 10 in PayRefreshCost is the price in diamonds, as the
        // paid test shows with 25 - 10 = 15.
        row = Table<cfg::MakeupRankConfigsItem>("id: 32 FreeRefreshTimesPerDay: 3 PayRefreshCost: [11, 10]");
        session = MakeSession();
        session->ResetRefreshesIfDue(); // as the panel's opening does: the day's count starts here
    }

    // The session gets pointers to fixture members and callbacks that capture the fixture, so it
    // must not outlive them. Calling this again gives a new session over the same save, which is
    // how a test plays a second opening of the panel.
    std::unique_ptr<PveMatchSession> MakeSession() {
        auto made = std::make_unique<PveMatchSession>(PveMatchSessionOptions{
            .player = &player(),
            .rules = NewPveBattleRules(row),
            .server = &server,
            .now = [this] { return seconds; },
            .activityOpen = [] { return true; },
            .showTip = [this](std::string_view key) { shown.emplace_back(key); },
            .promptOffline = [this] { shown.emplace_back("offline"); },
            .openMall = [this] { shown.emplace_back("mall"); },
            .levels = &levels,
            .levelSteps = &steps,
            .random = &random,
            .enter = [this](ui::level::UIMatch3::OpenParam op) { entered.push_back(std::move(op)); }});
        made->onOpponent = [this](const PveOpponent& drawn) { revealed.push_back(drawn.name); };
        return made;
    }

    // The device clock (refreshes) and the server clock (the day's level) together.
    void SetNow(int64_t unix) {
        players.SetUnix(unix);
        player().LocalTimeNow().ResetTime();
        player().RefreshServerTime(unix);
    }
    player::PlayerData& player() { return *players.player; }
    cfg::PBKxPlayer& save() { return *players.player->Data(); }

    // Presses `press`, answered with `reply`, and waits for the answer; false when nothing was asked.
    bool Press(void (PveMatchSession::*press)(), const ::pb::GetUserPVERankReply& reply) {
        // Both counts are taken before the press, because the result and the wait below are judged
        // by their growth and not by absolute numbers; a test may press several times.
        const size_t asked = m_server.Count("brindle/getpverank");
        const size_t before = revealed.size();
        m_server.RespondOnce("brindle/getpverank", GameServerFake::Reply(reply));
        (session.get()->*press)();
        // A press that sends a request leaves the session busy at once. If it is not busy, the
        // press was refused and there is no answer to wait for.
        if (!session->Busy()) {
            return false;
        }
        // A refused reply reveals no rival, so waiting for a new name alone would run into the
        // time limit; the session becoming idle ends the wait as well.
        EXPECT_TRUE(RunUntil([&] { return revealed.size() > before || !session->Busy(); }));
        // The session's own clock is moved past the reveal and ticked once, so that the next press
        // does not meet a reveal still running.
        seconds += PveMatchSession::kRevealSeconds;
        session->Tick();
        return m_server.Count("brindle/getpverank") > asked;
    }

    player::test::PlayerFixture players;
    // The network is fetched through a callable at each use instead of being stored as a pointer
    // here.
    PveOpponentNetwork server{[this] { return m_network.get(); }};
    cfg::MakeupRankConfigsItem row;
    cfg::PveLevels levels = Table<cfg::PveLevels>("levels { key: 5 value { levels: [40] } }");
    cfg::PveLevelConfigs steps = Table<cfg::PveLevelConfigs>(
        "configs { id: 40 range: [18, 20] probability: 0 } configs { id: 40 range: [30, 32] probability: 0 }");
    // The 19 lies within the first row's range of 18 to 20 and comes back as the level's
    // limitSteps.
    ScriptedRandom random{{0, 19}};
    // This is the session's running clock, used for the reveal. It is separate from the wall clock
    // of SetNow, which drives the cool-down and the daily reset.
    double seconds = 100.0;
    std::vector<std::string> shown;
    std::vector<std::string> revealed;
    std::vector<ui::level::UIMatch3::OpenParam> entered;
    // Declared last and therefore destroyed first, while the server, tables and lists it points to
    // still exist.
    std::unique_ptr<PveMatchSession> session;
};

TEST_F(NewPveMatchRoad, AFreeRefreshStartsTheCooldownWhichHoldsTheNextFor300Seconds) {
    ASSERT_TRUE(Press(&PveMatchSession::FreeRefresh, Rival("Lina", "3021,3022")));
    EXPECT_EQ(save().pveuserefreshnum(), 1);
    // With kNoon - 1 stored, the 300 seconds end at kNoon + 299. That is why the cases below show
    // 299 left at once, 1 left after 298 seconds and a free refresh after 299.
    EXPECT_EQ(save().newpvedata().pvelastrefrshtime(), kNoon - 1) << "stored a second early";
    struct Case {
        int64_t after;
        bool drawn;
        NewPveRefreshView view;
    };
    const Case cases[] = {
        {0, false, {.paid = true, .countdown = true, .cooldownLeft = 299, .freeTimes = "2/3"}},
        {298, false, {.paid = true, .countdown = true, .cooldownLeft = 1, .freeTimes = "2/3"}},
        {299, true, {.free = true, .freeTimes = "2/3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        SetNow(kNoon + c.after);
        // The view is checked before the press, since an accepted press raises the count and
        // restarts the cool-down.
        EXPECT_EQ(NewPveRefreshViewOf(save(), kNoon + c.after, 3), c.view);
        EXPECT_EQ(Press(&PveMatchSession::FreeRefresh, Rival("Noor", "3012")), c.drawn);
    }
    // Of the three presses in the loop the last one alone was drawn, which brings the count from 1
    // to 2.
    EXPECT_EQ(save().pveuserefreshnum(), 2);
    // The second free refresh stored kNoon + 298, so a full cool-down runs again: 300 - 1 = 299
    // seconds left.
    EXPECT_EQ(NewPveRefreshViewOf(save(), kNoon + 299, 3),
              (NewPveRefreshView{.paid = true, .countdown = true, .cooldownLeft = 299, .freeTimes = "1/3"}));
}

TEST_F(NewPveMatchRoad, TheRefreshControlsOverTheDayAndTheCooldown) {
    struct Case {
        const char* name;
        int32_t used;
        int64_t sinceLast; // seconds since the last free refresh; 0: never
        NewPveRefreshView view;
    };
    // With no free refresh left the countdown is hidden, though cooldownLeft still holds the
    // remaining time: 300 - 10 = 290. The free times never go below zero: 5 used of 3 reads 0/3.
    const Case cases[] = {
        {"never refreshed: no countdown at 0", 0, 0, {.free = true, .freeTimes = "3/3"}},
        {"cooling, two left", 1, 10, {.paid = true, .countdown = true, .cooldownLeft = 290, .freeTimes = "2/3"}},
        {"cooling, none left", 3, 10, {.paid = true, .cooldownLeft = 290, .freeTimes = "0/3"}},
        {"cooled, none left", 3, 400, {.paid = true, .freeTimes = "0/3"}},
        {"more used than allowed", 5, 400, {.paid = true, .freeTimes = "0/3"}},
        {"cooled, one left", 2, 300, {.free = true, .freeTimes = "1/3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save().set_pveuserefreshnum(c.used);
        // A stored 0 means never refreshed. Without this special case a sinceLast of 0 would store
        // kNoon, a refresh made just now, and the cool-down would run.
        save().mutable_newpvedata()->set_pvelastrefrshtime(c.sinceLast == 0 ? 0 : kNoon - c.sinceLast);
        EXPECT_EQ(NewPveRefreshViewOf(save(), kNoon, 3), c.view);
    }
}

TEST_F(NewPveMatchRoad, TheSharedCountResetsWithANewDayOnlyNotWithEachOpening) {
    struct Case {
        const char* name;
        int64_t resetDue; // the count's stored reset time (the weekly battle's); 0: never reset
        int64_t last;     // this battle's last free refresh; 0: never
        bool reset;
    };
    // Noon plus 17 hours is 05:00 of the next day, the hour at which the shared count starts anew.
    const int64_t tomorrow5am = kNoon + 17 * 3600;
    // The stored reset time alone decides. A last free refresh from yesterday does not reset a
    // count whose reset time is still ahead, and one from today does not hold back a reset that is
    // due.
    const Case cases[] = {
        {"never reset", 0, 0, true},
        {"counted by the weekly battle today, never refreshed here", tomorrow5am, 0, false},
        {"a free refresh here yesterday, the count reset today already", tomorrow5am, kNoon - kDay, false},
        {"the reset time has passed, a free refresh here earlier the same day", kNoon - 60, kNoon - 3600, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save().set_pveuserefreshnum(2);
        // A reset writes a new reset time into the save, so each case sets the stored values again
        // before it asks.
        save().set_pvenextrefreshtime(c.resetDue);
        save().mutable_newpvedata()->set_pvelastrefrshtime(c.last);
        EXPECT_EQ(session->ResetRefreshesIfDue(), c.reset);
        EXPECT_EQ(save().pveuserefreshnum(), c.reset ? 0 : 2);
    }
    // Used up in the weekly battle after the reset: opening this panel again the same day hands nothing back.
    save().set_pveuserefreshnum(3);
    // Each pass uses a new session, as a new opening would. The count must hold because its state
    // lies in the save and not in the session.
    for (int opening = 0; opening < 3; ++opening) {
        EXPECT_FALSE(MakeSession()->ResetRefreshesIfDue());
    }
    EXPECT_EQ(save().pveuserefreshnum(), 3);
    // This value was written by the reset in the loop's last case, where the stored time was a
    // minute past.
    EXPECT_EQ(save().pvenextrefreshtime(), tomorrow5am) << "05:00 UTC of the next day";
    SetNow(tomorrow5am + 1);
    EXPECT_TRUE(MakeSession()->ResetRefreshesIfDue()) << "the next day";
    EXPECT_EQ(save().pveuserefreshnum(), 0);
}

TEST_F(NewPveMatchRoad, APaidRefreshIsRefusedOfflineFirstAndChargedOnlyOnAnAcceptedReply) {
    save().set_pveuserefreshnum(3);
    save().mutable_newpvedata()->set_pvelastrefrshtime(kNoon - 600); // the last free one, earlier today
    // With 5 diamonds the price of 10 cannot be paid either, so both refusals apply. That the
    // offline prompt comes alone proves which check runs first.
    player().SetDiamond(5);
    // The interface's own default behaviour stands in for a missing connection; nothing is
    // overridden here.
    IPveOpponentServer offline;
    PveMatchSession cut({.player = &player(),
                         .rules = NewPveBattleRules(row),
                         .server = &offline,
                         .promptOffline = [this] { shown.emplace_back("offline"); },
                         .openMall = [this] { shown.emplace_back("mall"); }});
    cut.PaidRefresh();
    EXPECT_EQ(shown, std::vector<std::string>{"offline"}) << "no trip to the mall for a draw that cannot be made";

    shown.clear();
    session->PaidRefresh();
    EXPECT_EQ(shown, std::vector<std::string>{"mall"}) << "5 diamonds for a price of 10";
    // The refusal for lack of diamonds comes before the request, so the server sees no draw that
    // could not be paid.
    EXPECT_EQ(m_server.Count("brindle/getpverank"), 0u);

    player().SetDiamond(25);
    // Press returns true although the reply carries code 4: it tells that a request was sent, not
    // that it was accepted.
    ASSERT_TRUE(Press(&PveMatchSession::PaidRefresh, Rival("Nobody", "3001", 4)));
    EXPECT_EQ(player().Diamond(), 25) << "a refused draw costs nothing";
    ASSERT_TRUE(Press(&PveMatchSession::PaidRefresh, Rival("Ayla", "3003,3041")));
    EXPECT_EQ(player().Diamond(), 15);
    EXPECT_EQ(save().pveuserefreshnum(), 3) << "a paid refresh is no free one";
    EXPECT_EQ(save().newpvedata().pvelastrefrshtime(), kNoon - 600) << "a paid refresh leaves the cool-down alone";
}

TEST_F(NewPveMatchRoad, TheBattleGoesUnderRank32WithItsScoreAndTheDrawnRivalIsNotCached) {
    // A rival left from the weekly battle fills the cache first; otherwise the empty name checked
    // below would prove nothing.
    save().set_lastopponentname("Weekly rival");
    save().add_lastopponentmakeupdatas(3031);
    save().add_playermakeupitems(3012); // worn, no longer held
    m_server.RespondOnce("brindle/getpverank", GameServerFake::Reply(Rival("Lina", "3021,3022")));
    session->DrawOpponent();
    ASSERT_TRUE(RunUntil([&] { return !revealed.empty() || !session->Busy(); }));
    ASSERT_EQ(m_server.Count("brindle/getpverank"), 1u);
    EXPECT_EQ(save().lastopponentname(), "") << "the drawn rival clears the cached one";
    EXPECT_EQ(save().lastopponentmakeupdatas_size(), 0);

    // Friday (key 5): level 40; both weights 0: the first row, 18 to 20 moves.
    const ui::level::UIMatch3::OpenParam op =
        session->StartBattle({.addStep = 0, .crowns = 3, .selfPicture = "Texture2D/1", .opponentPicture = "Texture2D/2"});
    // The entry callback runs once, and StartBattle also returns the parameters it entered with,
    // so the checks below can use op.
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(op.rankId, 32u);
    EXPECT_EQ(op.PvpScore, 3);
    EXPECT_EQ(op.level, 40);
    EXPECT_EQ(op.baseSteps, 0u) << "no move bonus: the rival's moves are not given";
    EXPECT_EQ(op.limitSteps, 19u);
    // 3012 is on the worn list but was never given a held count, so it is left out of the text.
    EXPECT_EQ(op.makeUpData, "3001,3011") << "the player's worn look, of the items held";
    EXPECT_EQ(op.match3Bg, "UI_BG_PVP");
}

} // namespace
} // namespace orvel::liveops::makeup_battle
