// The match screen, the result page and the opening page from the game's built content: the odds of a
// B suit against an S suit with their crowns and tip, the refresh counters, a victory and a defeat with their
// crowns and the battle count's bar, the way back to the battle screens, and their stored pictures.
// Regenerate after an intended change of the prefabs or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R PveMatchScreen

#include "ui/level/LevelPanelContentTest.h"

#include "liveops/activity/PVEManager.h"
#include "liveops/activity/PveActivityCtr.h"
#include "liveops/makeup_battle/MakeUpBattleComposition.h"
#include "liveops/makeup_battle/looks/BattleLooks.h"
#include "liveops/makeup_battle/match/PveMatchServices.h"
#include "liveops/makeup_battle/match/UIActivityPVEMatchPanel.h"
#include "liveops/makeup_battle/match/UIPveMatchResult.h"
#include "liveops/makeup_battle/shop/SuitSelectPanel.h"
#include "liveops/makeup_battle/tiles/ActivityPveMakeUpItem.h"
#include "meta/makeup/looks/LooksServices.h"
#include "meta/makeup/looks/LooksTypes.h"
#include "meta/makeup/looks/MakeUpToolManager.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using liveops::makeup_battle::PveMatchOpenParam;
using liveops::makeup_battle::PveMatchServices;
using liveops::makeup_battle::UIActivityPVEMatchPanel;

constexpr std::string_view kMatch = "UI_ActivityPVEMatchPanel";

// Keeps each draw until the test answers it.
class HeldOpponents final : public liveops::makeup_battle::IPveOpponentServer {
public:
    bool IsOffline() const override { return false; }
    // Keeps the reply callback and returns true, as for a request that was taken. The error
    // callback is dropped, so a test can answer such a draw but not fail it. A second request
    // replaces the held callback.
    bool GetOpponent(int32_t rankId, liveops::activity::OnReply<::pb::GetUserPVERankReply> onReply,
                     liveops::activity::OnError) override {
        asked.push_back(rankId);
        held = std::move(onReply);
        return true;
    }
    void Answer(std::string name, std::string look, int32_t suit) {
        ::pb::GetUserPVERankReply reply;
        reply.mutable_commonreply()->set_code(0);
        reply.mutable_rankdata()->mutable_base()->set_name(name);
        reply.mutable_rankdata()->set_otherdata(std::move(look));
        reply.mutable_simpleuser()->set_name(std::move(name));
        reply.mutable_simpleuser()->set_suitid(suit);
        // Moved out before the call, so a handler that asks for another opponent can fill `held`
        // again without overwriting the function that is running. A draw must have been asked for
        // first.
        auto answer = std::move(held);
        answer(reply);
    }
    std::vector<int32_t> asked;
    liveops::activity::OnReply<::pb::GetUserPVERankReply> held;
};
constexpr std::string_view kResult = "UI_PveMatchResult";

// The activity state requests, answered by the test.
class HeldStates final : public liveops::activity::IActivityServer {
public:
    bool IsOffline() const override { return false; }
    void GetActivityState(int32_t activityId, liveops::activity::OnReply<::pb::GetActivityStateReply> onReply,
                          liveops::activity::OnError) override {
        asked.push_back(activityId);
        held = std::move(onReply);
    }
    std::vector<int32_t> asked;
    liveops::activity::OnReply<::pb::GetActivityStateReply> held;
};

// The path of a stored picture in the source tree: kMatch gives
// tests/fixtures/screens/UI_ActivityPVEMatchPanel.png.
std::filesystem::path Golden(std::string_view name) {
    return std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (std::string(name) + ".png");
}

class PveMatchScreen : public LevelPanelContentTest {
protected:
    PveMatchScreen()
        : LevelPanelContentTest(
              [](player::FeatureFactories& factories, shell::ConfigManager& configs, platform::prefs::Preferences&) {
                  // The tests fetch this controller through PveActivityCtr::Of and open the battle
                  // by giving it an entry; until then a refresh press asks for nothing.
                  factories.Set(player::FeatureSlot::PveActController, [&configs](player::PlayerData& player) {
                      return std::make_unique<liveops::activity::PveActivityCtr>(
                          liveops::activity::ActivityContext{.player = player, .configs = configs});
                  });
              }) {
        liveops::makeup_battle::RegisterMakeUpBattleTypes();
        meta::makeup::looks::RegisterLooksTypes();
        // The services are installed statically and their lambdas capture this fixture, so the
        // destructor has to replace them before the fixture is gone.
        meta::makeup::looks::LooksServices::Install(
            {.item = [this](int32_t id) { return m_configs->GetItem(id); },
             .events = [this] { return m_configs->Get<cfg::PBKxMakeUpEvents>(); },
             .pve = [this] { return m_configs->Get<cfg::PveConfigs>(); }});
        m_pool = std::make_unique<meta::makeup::looks::MakeUpToolManager>(
            meta::makeup::looks::MakeUpToolManagerServices{.catalog = &m_catalog, .panels = m_manager.get()});
        liveops::makeup_battle::SetFigurePool([this] { return m_pool.get(); });
        // `offline` reads m_offline when it is called, so a test can set the member after
        // construction and still change what the panels see.
        PveMatchServices::Install({.enter = [this](ui::level::UIMatch3::OpenParam op) { m_entered.push_back(op); },
                                   .opponents = &m_opponents,
                                   .offline = [this] { return m_offline; }});
        // The player wears the B suit 3100 (3001, 3002, 3003).
        cfg::PBKxPlayer& save = *Player().Data();
        save.clear_playerpvemakeupitems();
        for (int32_t item : {3001, 3002, 3003}) {
            save.add_playerpvemakeupitems(item);
            Player().SetProp(item, 1);
        }
        save.set_pvebattlenum(130);
        // An hour ahead of the server time, so no daily reset clears the one used refresh that the
        // counter shows as 2/3.
        save.set_pvenextrefreshtime(Player().SeverTimeNow() + 3600);
        save.set_pveuserefreshnum(1);
    }
    ~PveMatchScreen() override {
        // The panels close first, while the services and the figure pool still exist, and Settle
        // lets the closing run out. Then the installed functions go, since they capture this
        // fixture; the pool is freed after the accessor that hands it out.
        m_manager->CloseAll();
        Settle(5);
        PveMatchServices::Install({});
        liveops::makeup_battle::SetFigurePool({});
        m_pool.reset();
        meta::makeup::looks::LooksServices::Install({});
    }

    // A rival in the S suit 3300 (3021, 3022, 3023).
    PveMatchOpenParam Rival() {
        PveMatchOpenParam param;
        param.opponentName = "Lina";
        param.makeUpDatas = {3021, 3022, 3023};
        param.simpleUser = std::make_shared<::pb::SimpleUser>();
        param.simpleUser->set_name("Lina");
        param.simpleUser->set_suitid(3300);
        return param;
    }

    ui::level::PvpResultOpenParam Result(bool won, int32_t score) {
        ui::level::PvpResultOpenParam result;
        result.IsSuccess = won;
        result.Level = 15;
        // A defeat scores 0 whatever `score` was passed, which is why the defeat's bar does not
        // move.
        result.PveScore = won ? score : 0;
        result.MovesOrigin = 20;
        result.MovesBuff = 2;
        // The two looks carry an empty part, a trailing comma and a part that is no number; the
        // page is expected to drop these and keep the ids in order.
        result.MakeUpData = "3001,3002,,3003,";
        result.OpponentMakeUpData = "3021,x,3022,3023";
        result.Match3Param.opponentName = "Lina";
        result.SimpleUser = Rival().simpleUser;
        return result;
    }

    std::unique_ptr<meta::makeup::looks::MakeUpToolManager> m_pool;
    std::vector<ui::level::UIMatch3::OpenParam> m_entered;
    HeldOpponents m_opponents;
    bool m_offline = false;
};

TEST_F(PveMatchScreen, AStrongerRivalSuitCostsMovesAndRaisesTheCrowns) {
    m_manager->Push(kMatch, Rival());
    Settle(60);
    auto* panel = m_manager->Get<UIActivityPVEMatchPanel>(kMatch);
    ASSERT_NE(panel, nullptr);
    // Without a theme neither suit earns theme moves, so addStep equals the rare difference 2 - 4
    // = -2. That lies within -1 to -5 and gives 3 crowns.
    EXPECT_EQ(panel->Odds().rare, -2) << "B (2) against S (4)";
    EXPECT_EQ(panel->Odds().addStep, -2);
    EXPECT_EQ(panel->ResultScore(), 3);
    EXPECT_EQ(panel->ThemeId(), -1) << "no theme of the day without the live room";
    EXPECT_EQ(TextAt(kMatch, "Root/OddsRoot/RareRow/RareCount"), "-2");
    EXPECT_EQ(TextAt(kMatch, "Root/OddsRoot/ThemeRow/ThemeCount"), "+0");
    EXPECT_EQ(TextAt(kMatch, "Root/AllStepRoot/StepCount"), "-2");
    EXPECT_EQ(TextAt(kMatch, "Root/opponentNameClip/OpponentName"), "Lina");
    // The crown objects run one behind the count: 3 crowns show Crown2 and leave Crown3 hidden,
    // while the title is the one for three.
    EXPECT_TRUE(ActiveAt(kMatch, "Root/CrownRoot/Crown2"));
    EXPECT_FALSE(ActiveAt(kMatch, "Root/CrownRoot/Crown3"));
    EXPECT_TRUE(ActiveAt(kMatch, "Root/CrownTitles/ThreeTitle"));
    EXPECT_FALSE(ActiveAt(kMatch, "Root/CrownTitles/FourTitle"));
    // The player is also 2 moves behind, but a missing theme suit takes precedence over that, so
    // the theme's text is expected here.
    EXPECT_TRUE(ActiveAt(kMatch, "Root/TipBtn")) << "off theme: the theme tip";
    EXPECT_EQ(TextAt(kMatch, "Root/TipBtn/tipsText"), "Wear a complete suit of today's theme for extra moves!");
    EXPECT_TRUE(ActiveAt(kMatch, "Root/FreeRefresh"));
    EXPECT_FALSE(ActiveAt(kMatch, "Root/CostRefreshRoot"));
    EXPECT_EQ(TextAt(kMatch, "Root/FreeRefresh/refreshBtn/freeTimes"), "2/3");
    const auto* bar = Find(kMatch, "Root/OddsRoot/RareRow/RareRowFrame/MyRareProgress");
    ASSERT_NE(bar, nullptr);
    // The bar's share is (-2 + 8) / 16 = 0.375 of 350, less than half because the player is
    // behind.
    EXPECT_FLOAT_EQ(bar->GetComponent<platform::ui::RectTransform>()->GetSizeDelta().x, 131.25f)
        << "(r + 8) / 16 x 350";
    ExpectMatchesGolden(Shoot(), Golden(kMatch), std::string(kMatch));
}

// A set press after the screen was torn down without its panel closing reaches no panel.
TEST_F(PveMatchScreen, APanelDestroyedWithoutClosingHearsNoSetPress) {
    m_manager->Push(kMatch, Rival());
    Settle(60);
    auto* panel = m_manager->Get<UIActivityPVEMatchPanel>(kMatch);
    ASSERT_NE(panel, nullptr);
    // Destroying the object goes round the manager's close, so the panel's subscription to the
    // static event must end with its destruction and not just with its closing.
    platform::Destroy(panel->GetGameObject());
    Settle(2);
    // No check follows: the test passes when the event runs through without touching the destroyed
    // panel.
    liveops::makeup_battle::SuitSelectPanel::OnUpdateSuit.Invoke();
    Settle(2);
}

TEST_F(PveMatchScreen, ABattleThatEndedOnTheServerEndsTheVisitWithAPrompt) {
    HeldStates states;
    liveops::activity::PVEManager dispatcher({.player = Player(), .configs = *m_configs, .server = &states});
    // Installed before the push, so the panel's question about the activity's state goes through
    // `dispatcher` to `states`, where the test holds the answer back.
    PveMatchServices::Install(
        {.pve = [&dispatcher] { return &dispatcher; }, .opponents = &m_opponents, .offline = [] { return false; }});
    ::pb::ActivityEntry entry;
    entry.set_aid(13);
    // The entry runs for another day, so the end comes from the server's reply and not from the
    // local time.
    entry.set_etime(Player().SeverTimeNow() + 86400);
    liveops::activity::PveActivityCtr::Of(Player())->InitData(entry);
    m_manager->Push(kMatch, Rival());
    Settle(20);
    // Fatal, because the next line reads the first element and the callback taken below is there
    // only once the state was asked for.
    ASSERT_EQ(states.asked.size(), 1u);
    EXPECT_EQ(states.asked[0], 13);
    ::pb::GetActivityStateReply ended;
    ended.set_state(::pb::GetActivityStateReply::ActivityClose);
    auto answer = std::move(states.held);
    answer(ended);
    Settle(40);
    EXPECT_EQ(TextAt("CommonPromptPanel", "Root/Header/Title"), "Battle over");
    Tap("CommonPromptPanel", "Root/btn", 40);
    EXPECT_EQ(m_manager->GetPanel(kMatch), nullptr) << "every panel closed";
    EXPECT_EQ(m_manager->GetPanel("CommonPromptPanel"), nullptr);
}

TEST_F(PveMatchScreen, WithoutFreeRefreshesThePaidOneShowsItsPrice) {
    // Set before the push, so the panel opens with it. Six used of three free gives p = 6 - 3 = 3,
    // over the first limit 2 and within the second, 5, hence the second price, 40.
    Player().Data()->set_pveuserefreshnum(6);
    m_manager->Push(kMatch, Rival());
    Settle(30);
    EXPECT_FALSE(ActiveAt(kMatch, "Root/FreeRefresh"));
    EXPECT_TRUE(ActiveAt(kMatch, "Root/CostRefreshRoot"));
    EXPECT_EQ(TextAt(kMatch, "Root/CostRefreshRoot/CostRefreshBtn/costText"), "40") << "p = 3 of 2,5;20,40,60";
}

TEST_F(PveMatchScreen, OpenedWithoutARivalItDrawsOneAndAFreeRefreshCountsOnItsReply) {
    // Pushed without a parameter, the panel has no rival to show and asks for one itself; this
    // draw leaves the refresh counter alone.
    m_manager->Push(kMatch);
    Settle(10);
    ASSERT_EQ(m_opponents.asked, std::vector<int32_t>{13});
    m_opponents.Answer("Noor", "3011,3012", 3200);
    Settle(10);
    EXPECT_EQ(TextAt(kMatch, "Root/opponentNameClip/OpponentName"), "Noor");
    // The name changes with the reply, the odds only after the reveal: here still +0, after the
    // longer Settle 2 - 3 = -1.
    EXPECT_EQ(TextAt(kMatch, "Root/OddsRoot/RareRow/RareCount"), "+0") << "the odds wait for the reveal";
    Settle(130);
    EXPECT_EQ(TextAt(kMatch, "Root/OddsRoot/RareRow/RareCount"), "-1") << "B (2) against A (3)";
    EXPECT_EQ(TextAt(kMatch, "Root/FreeRefresh/refreshBtn/freeTimes"), "2/3") << "the first draw is no refresh";

    auto* panel = m_manager->Get<UIActivityPVEMatchPanel>(kMatch);
    ASSERT_NE(panel, nullptr);
    // The controller has no entry yet, so the activity counts as not open and the press asks for
    // nothing. After InitData with an end a day ahead, the same press sends the second request.
    panel->OnrefreshBtnClick();
    Settle(5);
    EXPECT_EQ(m_opponents.asked.size(), 1u) << "the battle is not open without its entry";
    auto* pve = liveops::activity::PveActivityCtr::Of(Player());
    ASSERT_NE(pve, nullptr);
    ::pb::ActivityEntry entry;
    entry.set_aid(13);
    entry.set_etime(Player().SeverTimeNow() + 86400);
    pve->InitData(entry);
    panel->OnrefreshBtnClick();
    Settle(5);
    ASSERT_EQ(m_opponents.asked.size(), 2u);
    EXPECT_EQ(TextAt(kMatch, "Root/FreeRefresh/refreshBtn/freeTimes"), "2/3") << "counted on the reply only";
    m_opponents.Answer("Zoe", "3021,3022,3023", 3300);
    Settle(130);
    // One refresh was used from the start and the accepted reply makes it two, leaving 3 - 2 = 1.
    EXPECT_EQ(TextAt(kMatch, "Root/FreeRefresh/refreshBtn/freeTimes"), "1/3");
    EXPECT_EQ(TextAt(kMatch, "Root/opponentNameClip/OpponentName"), "Zoe");
    EXPECT_EQ(Player().Data()->lastopponentname(), "Zoe");
}

TEST_F(PveMatchScreen, AVictoryShowsItsCrownsAndTheBarFromTheCountBefore) {
    m_manager->Push(kResult, Result(true, 3));
    // Kept short to catch the bar at its start. The save already counts this win, so the bar
    // begins at 130 - 3 = 127.
    Settle(2);
    auto* page = m_manager->Get<liveops::makeup_battle::UIPveMatchResult>(kResult);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->PlayerLook(), (std::vector<int32_t>{3001, 3002, 3003}));
    EXPECT_EQ(page->OpponentLook(), (std::vector<int32_t>{3021, 3022, 3023}));
    EXPECT_EQ(TextAt(kResult, "Root/CollectProgress/ProgressBar/ProgressText"), "127/300");
    EXPECT_TRUE(ActiveAt(kResult, "Root/ScroeRoot"));
    // As with the match screen's crowns, the objects run one behind the score: 3 shows Score2 but
    // not Score3.
    EXPECT_TRUE(ActiveAt(kResult, "Root/ScroeRoot/Score2"));
    EXPECT_FALSE(ActiveAt(kResult, "Root/ScroeRoot/Score3"));
    EXPECT_TRUE(ActiveAt(kResult, "Root/MockEgg"));
    EXPECT_FALSE(ActiveAt(kResult, "Root/MockHaha"));
    // Long enough for the bar to reach 130, so the stored picture is compared with the bar at its
    // final count.
    Settle(120);
    EXPECT_EQ(TextAt(kResult, "Root/CollectProgress/ProgressBar/ProgressText"), "130/300") << "played up to the count";
    ExpectMatchesGolden(Shoot(), Golden("UI_PveMatchResult_victory"), "UI_PveMatchResult_victory");
}

TEST_F(PveMatchScreen, ADefeatShowsNoCrownsAndTheTapLeadsBackToTheBattle) {
    m_manager->Push(kResult, Result(false, 3));
    Settle(60);
    EXPECT_FALSE(ActiveAt(kResult, "Root/ScroeRoot"));
    EXPECT_TRUE(ActiveAt(kResult, "Root/MockHaha"));
    // With a PveScore of 0 the bar starts and ends at the same number, 130 - 0 = 130.
    EXPECT_EQ(TextAt(kResult, "Root/CollectProgress/ProgressBar/ProgressText"), "130/300") << "the unchanged count";
    ExpectMatchesGolden(Shoot(), Golden("UI_PveMatchResult_defeat"), "UI_PveMatchResult_defeat");
    // The tap closes the page, calls BackMeta and puts the main panel and the match screen back.
    // The rival is rebuilt from the result itself: the name from Match3Param, the look from
    // "3021,x,3022,3023" without the x.
    Tap(kResult, "Root/TapButton", 60);
    EXPECT_EQ(m_manager->GetPanel(kResult), nullptr);
    EXPECT_NE(std::find(m_screen.calls.begin(), m_screen.calls.end(), "BackMeta"), m_screen.calls.end());
    EXPECT_TRUE(m_manager->UIStackContains("UI_ActivityPVEPanel")) << "the main panel under the match screen";
    auto* match = m_manager->Get<UIActivityPVEMatchPanel>(kMatch);
    ASSERT_NE(match, nullptr) << "the match screen with the same rival";
    EXPECT_EQ(match->MatchParam().opponentName, "Lina");
    EXPECT_EQ(match->MatchParam().makeUpDatas, (std::vector<int32_t>{3021, 3022, 3023}));
}

TEST_F(PveMatchScreen, TappingTheResultWhileOfflineOpensNoBattlePanel) {
    // The result page still opens while offline; it is the way back after the tap that is cut off,
    // so neither battle panel appears.
    m_offline = true;
    m_manager->Push(kResult, Result(true, 2));
    Settle(10);
    Tap(kResult, "Root/TapButton", 30);
    EXPECT_EQ(m_manager->GetPanel(kMatch), nullptr);
    EXPECT_EQ(m_manager->GetPanel("UI_ActivityPVEPanel"), nullptr);
}

TEST_F(PveMatchScreen, TheOpeningAndPreviewPages) {
    // Offline, the opening page's button still closes the page but opens no battle panel. That
    // leaves the screen free for the preview page, whose picture is compared next.
    m_offline = true;
    m_manager->Push("UI_PVP_OpeningPanel");
    Settle(60);
    ExpectMatchesGolden(Shoot(), Golden("UI_PVP_OpeningPanel"), "UI_PVP_OpeningPanel");
    Tap("UI_PVP_OpeningPanel", "Root/OpenButton", 30);
    EXPECT_EQ(m_manager->GetPanel("UI_PVP_OpeningPanel"), nullptr);
    EXPECT_EQ(m_manager->GetPanel("UI_ActivityPVEPanel"), nullptr) << "offline: the battle does not open";
    m_manager->Push("UI_PVP_PreviewPanel");
    Settle(60);
    ExpectMatchesGolden(Shoot(), Golden("UI_PVP_PreviewPanel"), "UI_PVP_PreviewPanel");
    Tap("UI_PVP_PreviewPanel", "Root/CloseButton", 30);
    EXPECT_EQ(m_manager->GetPanel("UI_PVP_PreviewPanel"), nullptr);
}

} // namespace
} // namespace orvel::test
