// The new battle's panels from the game's built content, tapped through their prefabs: the main panel over
// the battle's rank list with the player's score, the match screen's cool-down after a free refresh and the
// battle under rank id 32, the opening page's two forms leading to the battle, the rules and the reward
// list, with stored pictures.
// Regenerate after an intended change of the prefabs or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R NewPveScreen

#include "ui/level/LevelPanelContentTest.h"

#include "liveops/activity/ActivityComposition.h"
#include "liveops/activity/NewPVPCtrl.h"
#include "liveops/makeup_battle/MakeUpBattleComposition.h"
#include "liveops/makeup_battle/match/PveMatchServices.h"
#include "liveops/makeup_battle/match/UIPveMatchResult.h"
#include "liveops/makeup_battle/newpve/NewPvePages.h"
#include "liveops/makeup_battle/newpve/UINewPVEMatchPanel.h"
#include "liveops/makeup_battle/newpve/UINewPVEPanel.h"
#include "liveops/makeup_battle/rank/PvpScrollView.h"
#include "meta/makeup/looks/LooksServices.h"
#include "meta/makeup/looks/LooksTypes.h"
#include "meta/makeup/looks/MakeUpToolManager.h"
#include "platform/ui/widgets/Image.h"
#include "profile/card/CardComposition.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <fmt/format.h>

namespace orvel::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
namespace mb = liveops::makeup_battle;
using liveops::activity::NewPVPCtrl;

// Panels are pushed, found and tapped by these names, and the reference pictures carry the same
// names.
constexpr std::string_view kMain = "UI_NewPVEPanel";
constexpr std::string_view kMatch = "UI_NewPVEMatchPanel";
constexpr std::string_view kOpening = "UI_NewPVEOpeningPanel";
// The fixture gives this id to the player, and Board puts it on the own row, so the panel can
// recognise that row.
constexpr std::string_view kSelf = "u_self";

std::filesystem::path Golden(std::string_view name) {
    return std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (std::string(name) + ".png");
}

// The framework's screens (panels by class name) once they exist; the controller is made before them.
class LateScreens final : public liveops::activity::IActivityScreens {
public:
    // Until inner is set no panel exists as far as the controller can tell, and Push and Open are
    // recorded without opening anything.
    bool HasPanel(std::string_view panelClass) const override { return inner != nullptr && inner->HasPanel(panelClass); }
    void Push(std::string_view panelClass, std::any param) override {
        calls.push_back("push " + std::string(panelClass));
        if (inner != nullptr) {
            inner->Push(panelClass, std::move(param));
        }
    }
    void Open(std::string_view panelClass, std::any param) override {
        calls.push_back("open " + std::string(panelClass));
        if (inner != nullptr) {
            inner->Open(panelClass, std::move(param));
        }
    }
    // Tips are recorded here and not handed on to inner, unlike Push and Open.
    void ShowTip(std::string_view key, std::vector<std::string>) override { calls.push_back("tip " + std::string(key)); }
    // With every task reported as done, no task condition can lock the battle; the locked case
    // below is made by the player's level.
    bool IsTaskComplete(int32_t) const override { return true; }
    liveops::activity::IActivityScreens* inner = nullptr;
    std::vector<std::string> calls;
};

// Rank requests held until the test answers them.
class HeldRanks final : public liveops::activity::IActivityServer {
public:
    bool IsOffline() const override { return false; }
    void GetRank(uint32_t rankId, int32_t, int32_t, liveops::activity::OnReply<::pb::GetUserRankDataReply> reply,
                 liveops::activity::OnError) override {
        asked.push_back(rankId);
        // There is room for one reply, so a second request replaces the first. The error callback
        // is dropped, which means a request here can stay open but not fail.
        held = std::move(reply);
    }
    std::vector<uint32_t> asked;
    liveops::activity::OnReply<::pb::GetUserRankDataReply> held;
};

// Keeps each draw until the test answers it.
class HeldOpponents final : public mb::IPveOpponentServer {
public:
    bool IsOffline() const override { return offline; }
    bool GetOpponent(int32_t rankId, liveops::activity::OnReply<::pb::GetUserPVERankReply> onReply,
                     liveops::activity::OnError) override {
        asked.push_back(rankId);
        held = std::move(onReply);
        // The draw counts as taken, and the caller stays busy until Answer is called. An offline
        // draw is not refused here; callers have to look at IsOffline first.
        return true;
    }
    void Answer(std::string name, std::string look) {
        ::pb::GetUserPVERankReply reply;
        reply.mutable_rankdata()->mutable_base()->set_name(std::move(name));
        reply.mutable_rankdata()->set_otherdata(std::move(look));
        // The callback is moved out before it runs, because it may ask for another draw and store
        // a new callback in held. Called in place, it would be overwritten while running.
        auto answer = std::move(held);
        answer(reply);
    }
    bool offline = false;
    std::vector<int32_t> asked;
    liveops::activity::OnReply<::pb::GetUserPVERankReply> held;
};

class NewPveScreen : public LevelPanelContentTest {
protected:
    NewPveScreen()
        : LevelPanelContentTest([this](player::FeatureFactories& factories, shell::ConfigManager& configs,
                                       platform::prefs::Preferences&) {
              // This lambda is handed to the base constructor, before ranks and screens are
              // constructed. It may take their addresses, but a controller made that early must
              // not use them yet.
              factories.Set(player::FeatureSlot::NewPVPCtrl, [this, &configs](player::PlayerData& p) {
                  return std::make_unique<NewPVPCtrl>(
                      liveops::activity::ActivityContext{
                          .player = p, .configs = configs, .server = &ranks, .screens = &screens});
              });
          }) {
        // The types are registered before a test pushes its first panel, since the prefabs are
        // built from content that refers to them.
        mb::RegisterMakeUpBattleTypes();
        liveops::activity::RegisterActivityTypes();
        profile::card::RegisterCardTypes();
        meta::makeup::looks::RegisterLooksTypes();
        // The lookups go through the fixture each time they are called. They are installed
        // globally, so the destructor has to take them out again.
        meta::makeup::looks::LooksServices::Install(
            {.item = [this](int32_t id) { return m_configs->GetItem(id); },
             .events = [this] { return m_configs->Get<cfg::PBKxMakeUpEvents>(); },
             .pve = [this] { return m_configs->Get<cfg::PveConfigs>(); }});
        m_pool = std::make_unique<meta::makeup::looks::MakeUpToolManager>(
            meta::makeup::looks::MakeUpToolManagerServices{.catalog = &m_catalog, .panels = m_manager.get()});
        mb::SetFigurePool([this] { return m_pool.get(); });
        // Entering a level is recorded instead of done, which lets a test read the exact
        // parameters. Draws and the offline check share one object, so one flag switches both.
        mb::PveMatchServices::Install({.enter = [this](ui::level::UIMatch3::OpenParam op) { entered.push_back(op); },
                                       .opponents = &opponents,
                                       .offline = [this] { return opponents.offline; }});
        m_activities = std::make_unique<liveops::activity::ActivityComposition>(liveops::activity::ActivityCompositionOptions{
            .player = [this] { return &Player(); }, .configs = m_configs.get(), .panels = [this] { return m_manager.get(); }});
        // From here on the controller's pushes reach the real panels. The composition must exist
        // first, as it owns the screens being linked.
        screens.inner = &m_activities->Screens();

        // Noon UTC, away from the day's edges.
        m_now = Player().LocalTimeNow().LocalTimeUtcNow2UnixTimeStamp() / 86400 * 86400 + 12 * 3600;
        // The division by 86400 drops the time of day before twelve hours are added: 1800020000
        // gives day 20833, or 1799971200, and then 1800014400. Cool-down tests move up to 300
        // seconds ahead and so stay within the same day.
        SetNow(m_now);
        cfg::PBKxPlayer& save = *Player().Data();
        save.set_user_id(std::string(kSelf));
        // Level 30 is high enough for the battle to open; the locked test lowers it to 3.
        save.set_level(30);
        save.clear_playermakeupitems();
        for (int32_t item : {3001, 3002, 3003}) {
            save.add_playermakeupitems(item);
            Player().SetProp(item, 1);
        }
        // This count differs from the battle's score of 240 on purpose of the checks: a panel that
        // read the wrong field would show 320.
        save.set_pvebattlenum(320);
        Player().SetUserName("Ava");
        ::pb::ActivityEntry entry;
        entry.set_aid(NewPVPCtrl::kActivityId);
        entry.set_version(1);
        // The event began an hour ago and ends in five days, so it is open at m_now and stays open
        // through the time jumps of the tests.
        entry.set_stime(m_now - 3600);
        entry.set_etime(m_now + 5 * 86400);
        Battle().InitData(entry);
        // The score is written after InitData, so the value stands whatever starting the event
        // does to the saved battle data.
        save.mutable_newpvedata()->set_newpvescore(240);
    }
    // Panels are closed first and given time to finish while the figure pool and services still
    // exist. Then the global hooks are emptied, because their lambdas capture this fixture and
    // would otherwise point into a destroyed one during the next test.
    ~NewPveScreen() override {
        m_manager->CloseAll();
        Settle(5);
        mb::PveMatchServices::Install({});
        mb::SetFigurePool({});
        m_pool.reset();
        m_activities.reset();
        meta::makeup::looks::LooksServices::Install({});
    }

    NewPVPCtrl& Battle() { return *NewPVPCtrl::Of(Player()); }
    // The device clock and the server clock together.
    void SetNow(int64_t unix) {
        // Both clocks are moved together; the cool-down and the event's end would disagree if one
        // of them lagged behind.
        m_clock.SetUtcNow(platform::DateTime::FromUnixSeconds(unix));
        Player().LocalTimeNow().ResetTime();
        Player().RefreshServerTime(unix);
    }

    // Twelve rows; the player's own at `own` (0: not listed), its last level done.
    static ::pb::GetUserRankDataReply Board(int32_t rank, int own) {
        ::pb::GetUserRankDataReply reply;
        // The rank is independent of the rows: Board(40, 0) gives the player place 40 without
        // listing them among the twelve.
        reply.set_rank(rank);
        for (int i = 1; i <= 12; ++i) {
            ::pb::PackRankData& row = *reply.add_rankdata();
            row.mutable_base()->set_userid(i == own ? std::string(kSelf) : fmt::format("u_{}", i));
            row.mutable_base()->set_name(i == own ? "Ava" : fmt::format("Player {}", i));
            // Scores fall by 20 a row, from 320 down to 100. Row 5 has 340 - 100 = 240, the same
            // as the player's saved score.
            row.mutable_base()->set_score(340 - 20 * i);
            // The own row alone is marked as done, so the end-level sign can show only if the
            // panel finds the player's row.
            row.set_endlevel(i == own);
        }
        return reply;
    }

    mb::NewPveMatchOpenParam Rival() {
        // The two looks differ in strength, which gives the battle a win score of 3.
        return {.makeUpDatas = {3021, 3022, 3023}, .selfmakeUpDatas = {3001, 3002, 3003}, .opponentName = "Lina"};
    }

    int64_t m_now = 0;
    LateScreens screens;
    HeldRanks ranks;
    HeldOpponents opponents;
    std::vector<ui::level::UIMatch3::OpenParam> entered;
    std::unique_ptr<meta::makeup::looks::MakeUpToolManager> m_pool;
    std::unique_ptr<liveops::activity::ActivityComposition> m_activities;
};

TEST_F(NewPveScreen, TheMainPanelShowsTheBattlesRankListAndTheOwnScore) {
    // The list is put in place before opening, so the panel has its rows without waiting for a
    // reply.
    Battle().rankData = Board(5, 5);
    ASSERT_TRUE(Battle().OpenActivity());
    Settle(60);
    auto* panel = m_manager->Get<mb::UINewPVEPanel>(kMain);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TextAt(kMain, "Root/Stage/playerName"), "Ava");
    EXPECT_EQ(TextAt(kMain, "Root/Stage/OwnRow/selfRank"), "5");
    EXPECT_EQ(TextAt(kMain, "Root/Stage/OwnRow/selfScore"), "240") << "the battle's own score, not the weekly crowns";
    EXPECT_TRUE(ActiveAt(kMain, "Root/Stage/selfEndLevel"));
    ASSERT_NE(panel->RankList(), nullptr);
    EXPECT_EQ(panel->RankList()->Items().size(), 12u);
    EXPECT_EQ(panel->Milestones().size(), 3u);
    EXPECT_TRUE(ActiveAt(kMain, "Root/Leaderboard"));
    EXPECT_FALSE(ActiveAt(kMain, "Root/Offline"));
    // The picture is taken after the value checks, so a wrong number is reported by itself and not
    // just as a difference in the image.
    ExpectMatchesGolden(Shoot(), Golden(kMain), std::string(kMain));
}

// The own row's head is laid out see-through until it comes, then shown.
TEST_F(NewPveScreen, TheOwnRowShowsTheOwnHeadOnceItComes) {
    // The avatar source has to exist before the panel is pushed, because the head is requested
    // while the panel opens.
    AnsweringAvatars avatars;
    Battle().rankData = Board(5, 5);
    m_manager->Push(kMain);
    Settle(30);
    // The count is a minimum: the player is also listed in row 5 of the board, which may ask for
    // the same head.
    EXPECT_GE(std::ranges::count(avatars.asked, kSelf), 1) << "the own head is asked for";
    auto* head = Find(kMain, "Root/Stage/OwnRow/selfavatar")->GetComponent<platform::ui::RawImage>();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->GetTextureObject(), avatars.picture);
    EXPECT_FLOAT_EQ(head->GetAlpha(), 1.0f) << "the head is drawn, not the silhouette under it";
}

TEST_F(NewPveScreen, WithoutAPlaceOrARankListTheOwnRowShowsDashes) {
    struct Case {
        const char* name;
        std::optional<::pb::GetUserRankDataReply> list;
        std::string rank;
        bool endLevel;
        size_t rows;
    };
    // A rank of 0 means no place and reads as dashes even when rows are present. Place 40 is shown
    // although no row is the player's, and without such a row the end-level sign stays off.
    const Case cases[] = {
        {"no list fetched", std::nullopt, "--", false, 0},
        {"listed without a place", Board(0, 0), "--", false, 12},
        {"placed, last level not done", Board(40, 0), "40", false, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Battle().rankData = c.list;
        m_manager->Push(kMain);
        // In the first case the opening may send a request, but HeldRanks never answers it by
        // itself, so the list stays empty.
        Settle(30);
        auto* panel = m_manager->Get<mb::UINewPVEPanel>(kMain);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(TextAt(kMain, "Root/Stage/OwnRow/selfRank"), c.rank);
        // The score comes from the save and not from the list, so it is the same in all three
        // cases.
        EXPECT_EQ(TextAt(kMain, "Root/Stage/OwnRow/selfScore"), "240");
        EXPECT_EQ(ActiveAt(kMain, "Root/Stage/selfEndLevel"), c.endLevel);
        EXPECT_EQ(panel->RankList()->Items().size(), c.rows);
        // The panel is closed in each pass, so that the next case opens it anew with its own list.
        Tap(kMain, "Root/closeBtn");
        ASSERT_EQ(m_manager->GetPanel(kMain), nullptr);
    }
}

TEST_F(NewPveScreen, AFirstVisitAsksForTheRankListAndShowsItWhenItComes) {
    m_manager->Push(kMain);
    Settle(30);
    auto* panel = m_manager->Get<mb::UINewPVEPanel>(kMain);
    ASSERT_NE(panel, nullptr);
    // The assertion also guards the call below: had nothing been asked, held would be an empty
    // function and calling it would throw.
    ASSERT_EQ(ranks.asked, std::vector<uint32_t>{32});
    EXPECT_TRUE(panel->RankList()->Items().empty());
    ::pb::GetUserRankDataReply list = Board(7, 7);
    // The reply arrives while the panel is open, which must fill its rows and own place without
    // being opened again.
    ranks.held(list);
    Settle(5);
    EXPECT_EQ(panel->RankList()->Items().size(), 12u);
    EXPECT_EQ(TextAt(kMain, "Root/Stage/OwnRow/selfRank"), "7");
}

TEST_F(NewPveScreen, TheMatchButtonIsRefusedForAClosedBattleAndOffline) {
    m_manager->Push(kMain);
    Settle(30);
    // The end is put one second behind the current time, on the live event data, after the panel
    // has opened. The button therefore has to check the time when tapped.
    Battle().actData->set_etime(m_now - 1);
    Tap(kMain, "Root/matchBtn");
    EXPECT_EQ(m_manager->GetPanel(kMatch), nullptr);
    ASSERT_FALSE(Toasts().empty());
    EXPECT_EQ(Toasts().back(), "This event is not open now.");
    opponents.offline = true;
    Tap(kMain, "Root/matchBtn");
    EXPECT_EQ(m_manager->GetPanel(kMatch), nullptr);
    EXPECT_TRUE(opponents.asked.empty());
}

TEST_F(NewPveScreen, TheMatchButtonBringsTheUnfinishedBattlesRivalOrDrawsANewOne) {
    cfg::PBKxPlayer& save = *Player().Data();
    save.set_lastopponentname("Noor");
    save.add_lastopponentmakeupdatas(3011);
    // A saved level other than 0 marks a battle as unfinished; together with the cached name and
    // look it brings the old rival back without a draw.
    save.set_lastpvelevel(15);
    save.set_laspvelevelstep(24);
    m_manager->Push(kMain);
    Settle(30);
    Tap(kMain, "Root/matchBtn");
    auto* match = m_manager->Get<mb::UINewPVEMatchPanel>(kMatch);
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->MatchParam().opponentName, "Noor");
    EXPECT_EQ(match->MatchParam().makeUpDatas, std::vector<int32_t>{3011});
    EXPECT_TRUE(opponents.asked.empty()) << "the unfinished battle's rival";
    Tap(kMatch, "Root/closeBtn");

    // Clearing the level is enough to end the unfinished battle for the button, which now opens
    // the match screen without a rival.
    save.set_lastpvelevel(0);
    Tap(kMain, "Root/matchBtn");
    ASSERT_EQ(opponents.asked, std::vector<int32_t>{32}) << "opened without a rival, the match screen draws one";
    // The x is no number and is skipped, so the look becomes 3003 and 3041 instead of failing as a
    // whole.
    opponents.Answer("Ayla", "3003,x,3041");
    Settle(10);
    EXPECT_EQ(TextAt(kMatch, "Root/nameClip/playerName"), "Ayla");
    EXPECT_EQ(m_manager->Get<mb::UINewPVEMatchPanel>(kMatch)->MatchParam().makeUpDatas,
              (std::vector<int32_t>{3003, 3041}));
    // The draw has cleared the cached Noor, so a later visit cannot bring back a rival from before
    // it.
    EXPECT_EQ(save.lastopponentname(), "") << "the new battle keeps no cached rival";
}

TEST_F(NewPveScreen, AFreeRefreshCoolsDownFor300SecondsCountingEachSecond) {
    // The rival is passed in, so opening draws nobody and the list of requests below holds the
    // refresh alone.
    m_manager->Push(kMatch, Rival());
    Settle(30);
    EXPECT_TRUE(ActiveAt(kMatch, "Root/refreshRoot"));
    EXPECT_FALSE(ActiveAt(kMatch, "Root/costRefreshRoot"));
    EXPECT_EQ(TextAt(kMatch, "Root/refreshRoot/refreshBtn/freeTimes"), "3/3");
    EXPECT_FALSE(ActiveAt(kMatch, "Root/cdTimesRoot")) << "no cool-down runs: no \"Free rival in 0\" beside 3/3";
    EXPECT_EQ(TextAt(kMatch, "Root/costRefreshRoot/costRefreshBtn/costText"), "10");
    // The cool-down starts from an accepted draw, so the buttons are checked after the answer and
    // not straight after this tap.
    Tap(kMatch, "Root/refreshRoot/refreshBtn");
    ASSERT_EQ(opponents.asked, std::vector<int32_t>{32});
    opponents.Answer("Noor", "3011,3012");
    // The long wait lets the reveal of the new rival play out before the texts and the picture are
    // compared.
    Settle(150);
    EXPECT_EQ(TextAt(kMatch, "Root/nameClip/playerName"), "Noor");
    EXPECT_FALSE(ActiveAt(kMatch, "Root/refreshRoot"));
    EXPECT_TRUE(ActiveAt(kMatch, "Root/costRefreshRoot"));
    EXPECT_TRUE(ActiveAt(kMatch, "Root/cdTimesRoot"));
    EXPECT_EQ(TextAt(kMatch, "Root/refreshRoot/refreshBtn/freeTimes"), "2/3");
    // The refresh is stored a second early, so the first number is 299 and not 300; the test clock
    // stands still until SetNow moves it.
    EXPECT_EQ(TextAt(kMatch, "Root/cdTimesRoot/cdTimes"), "299");
    ExpectMatchesGolden(Shoot(), Golden(kMatch), std::string(kMatch));

    SetNow(m_now + 120);
    // The label is renewed once a second, so the wait has to span such a renewal. It then reads
    // 299 - 120 = 179.
    Settle(70);
    EXPECT_EQ(TextAt(kMatch, "Root/cdTimesRoot/cdTimes"), "179") << "counted down once a second";
    // The short wait is enough to see the request go out; its answer is given by hand below.
    Tap(kMatch, "Root/costRefreshRoot/costRefreshBtn", 5);
    EXPECT_EQ(opponents.asked.size(), 2u) << "the paid refresh stays on offer";
    opponents.Answer("Ayla", "3003");
    Settle(150);
    // The cool-down ended at 299 seconds after the free refresh, so at 300 it is over. The paid
    // refresh in between has not restarted it.
    SetNow(m_now + 300);
    Settle(70);
    EXPECT_TRUE(ActiveAt(kMatch, "Root/refreshRoot"));
    EXPECT_FALSE(ActiveAt(kMatch, "Root/cdTimesRoot")) << "the cool-down is over: the free button says it";
    EXPECT_EQ(TextAt(kMatch, "Root/refreshRoot/refreshBtn/freeTimes"), "2/3") << "the paid refresh counts no free one";
}

TEST_F(NewPveScreen, TheBattleEntersUnderRank32WithTheScoreOfTheLooks) {
    // The main panel is opened underneath so that the end of the test can show both panels gone,
    // not just the upper one.
    m_manager->Push(kMain);
    Settle(30);
    m_manager->Push(kMatch, Rival());
    Settle(30);
    auto* match = m_manager->Get<mb::UINewPVEMatchPanel>(kMatch);
    ASSERT_NE(match, nullptr);
    // B suit 3100 against S suit 3300: two moves short, three points.
    EXPECT_EQ(match->WinScore(), 3);
    EXPECT_EQ(TextAt(kMatch, "Root/winScoreRoot/winScore"), "A win brings 3 points");
    Tap(kMatch, "Root/battleBtn", 5);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].rankId, 32u);
    // The score shown on the match screen travels into the level unchanged, to be given out there
    // on a win.
    EXPECT_EQ(entered[0].PvpScore, 3);
    EXPECT_EQ(entered[0].opponentName, "Lina");
    EXPECT_EQ(entered[0].makeUpData, "3001,3002,3003");
    EXPECT_EQ(entered[0].opponentMakeUpData, "3021,3022,3023");
    // The moves are drawn from the game's own level tables with no scripted random source, so a
    // lower bound is checked instead of an exact number.
    EXPECT_GE(entered[0].limitSteps, 1u);
    Settle(30);
    EXPECT_EQ(m_manager->GetPanel(kMatch), nullptr);
    EXPECT_EQ(m_manager->GetPanel(kMain), nullptr) << "the stack is closed for the level";
}

TEST_F(NewPveScreen, TheOpeningPagesTwoFormsAndTheWayIntoTheBattle) {
    struct Case {
        std::any param;
        bool sure, preview, makeup;
    };
    // The form can come as a plain number or inside OpenParam, and both must lead to the same
    // page. Type 1 shows the preview with its confirm button; type 2 and a missing parameter show
    // the make-up button.
    const Case cases[] = {
        {int32_t{1}, true, true, false},
        {int32_t{2}, false, false, true},
        {mb::UINewPVEOpeningPanel::OpenParam{.type = 1}, true, true, false},
        {std::any(), false, false, true},
    };
    for (const Case& c : cases) {
        // An empty parameter has no useful type name, so it is traced as "none".
        SCOPED_TRACE(c.param.has_value() ? c.param.type().name() : "none");
        m_manager->Push(kOpening, c.param);
        Settle(40);
        EXPECT_EQ(ActiveAt(kOpening, "Root/sureBtn"), c.sure);
        EXPECT_EQ(ActiveAt(kOpening, "Root/preShowRoot"), c.preview);
        EXPECT_EQ(ActiveAt(kOpening, "Root/makeupBtn"), c.makeup);
        // The loop variable is a reference into the array, so comparing addresses picks out the
        // second case. One picture is compared, that of the form with the make-up button.
        if (&c == &cases[1]) {
            ExpectMatchesGolden(Shoot(), Golden(kOpening), std::string(kOpening));
        }
        Tap(kOpening, "Root/closeBtn");
        ASSERT_EQ(m_manager->GetPanel(kOpening), nullptr);
    }
    m_manager->Push(kOpening, int32_t{2});
    Settle(40);
    // This button closes the opening page and opens the main panel; the longer wait covers both
    // moves.
    Tap(kOpening, "Root/makeupBtn", 60);
    EXPECT_EQ(m_manager->GetPanel(kOpening), nullptr);
    EXPECT_NE(m_manager->GetPanel(kMain), nullptr) << "the battle's main panel";
}

TEST_F(NewPveScreen, ALockedBattleOpensThePreviewAndTheRulesFromIt) {
    Player().Data()->set_level(3);
    // The call returns false for a locked battle but still opens the page in its preview form, so
    // false does not mean that nothing was shown.
    EXPECT_FALSE(Battle().OpenActivity());
    Settle(40);
    EXPECT_TRUE(ActiveAt(kOpening, "Root/preShowRoot"));
    Tap(kOpening, "Root/infoBtn", 40);
    ASSERT_NE(m_manager->GetPanel("UI_NewPveRulePanel"), nullptr);
    ExpectMatchesGolden(Shoot(), Golden("UI_NewPveRulePanel"), "UI_NewPveRulePanel");
    Tap("UI_NewPveRulePanel", "Root/exitBtn");
    EXPECT_EQ(m_manager->GetPanel("UI_NewPveRulePanel"), nullptr);
    // Both battles have rules, so leaving this page must not bring up the weekly battle's panel.
    EXPECT_EQ(m_manager->GetPanel("UI_ActivityPVEPanel"), nullptr) << "no weekly battle behind the rules";
}

TEST_F(NewPveScreen, TheRewardButtonListsTheFinalRankRewards) {
    m_manager->Push(kMain);
    Settle(30);
    Tap(kMain, "Root/rewardBtn", 40);
    auto* page = m_manager->Get<mb::UINewPVERewardPanel>("UI_NewPVERewardPanel");
    ASSERT_NE(page, nullptr);
    // Five is the number of reward rows in the game's built content, so a change to that table
    // changes this check.
    EXPECT_EQ(page->Rows().size(), 5u);
    ExpectMatchesGolden(Shoot(), Golden("UI_NewPVERewardPanel"), "UI_NewPVERewardPanel");
    Tap("UI_NewPVERewardPanel", "Root/closeBtn");
    EXPECT_EQ(m_manager->GetPanel("UI_NewPVERewardPanel"), nullptr);
}

TEST_F(NewPveScreen, TheResultOfABattleLeadsBackToTheNewBattlesScreens) {
    ui::level::PvpResultOpenParam result;
    result.IsSuccess = true;
    result.Level = 15;
    result.PveScore = 3;
    result.MakeUpData = "3001,3002,3003";
    result.OpponentMakeUpData = "3021,3022,3023";
    // The rank id tells the result page which battle it belongs to; with 32 the way back leads to
    // the new battle's screens.
    result.Match3Param.rankId = 32;
    result.Match3Param.opponentName = "Lina";
    m_manager->Push("UI_PveMatchResult", result);
    Settle(60);
    Tap("UI_PveMatchResult", "Root/TapButton", 60);
    // The main panel lies on the stack beneath the match screen, so closing the match screen leads
    // back to it.
    EXPECT_TRUE(m_manager->UIStackContains(std::string(kMain)));
    EXPECT_FALSE(m_manager->UIStackContains("UI_ActivityPVEPanel")) << "not the weekly battle's";
    auto* match = m_manager->Get<mb::UINewPVEMatchPanel>(kMatch);
    ASSERT_NE(match, nullptr);
    // The rival of the finished battle is carried over from the result, and the comma-separated
    // look is turned back into item ids, so no new draw is needed.
    EXPECT_EQ(match->MatchParam().opponentName, "Lina");
    EXPECT_EQ(match->MatchParam().makeUpDatas, (std::vector<int32_t>{3021, 3022, 3023}));
}

} // namespace
} // namespace orvel::test
