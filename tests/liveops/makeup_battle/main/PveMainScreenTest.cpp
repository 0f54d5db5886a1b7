// The weekly battle's main panel, rank change, rules and reward pages from the game's built content, tapped
// through their prefabs over a server whose rank and opponent replies the test hands back: the rank data
// arriving, the unranked player, the pinned own card while scrolling, the milestones and a claim, renaming,
// the rules on the first visit, the rank change before a match and the opponent draw, with stored pictures.
// Regenerate after an intended change of the prefabs or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R PveMainScreen

#include "ui/level/LevelPanelContentTest.h"

#include "liveops/activity/ActivityComposition.h"
#include "liveops/activity/PVEManager.h"
#include "liveops/activity/PveActivityCtr.h"
#include "liveops/activity/UIActivityCountdown.h"
#include "liveops/infinite_level/InfiniteLevelPanels.h"
#include "liveops/makeup_battle/MakeUpBattleComposition.h"
#include "liveops/makeup_battle/main/PveRulePanels.h"
#include "liveops/makeup_battle/main/UIActivityPVEPanel.h"
#include "liveops/makeup_battle/main/UIActivityPVERankUpPanel.h"
#include "liveops/makeup_battle/match/UIActivityPVEMatchPanel.h"
#include "liveops/makeup_battle/rank/PVERankItem.h"
#include "liveops/makeup_battle/rank/PveBattleServices.h"
#include "liveops/makeup_battle/rank/PveRewardItems.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "profile/card/CardComposition.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/RecycledListView.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/scene/Transform.h"
#include "support/GoldenImage.h"
#include "support/SavesOf.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <fmt/format.h>

#include <deque>

namespace orvel::test {
namespace {

namespace mb = liveops::makeup_battle;
using liveops::activity::PVEManager;
using liveops::activity::PveActivityCtr;
using mb::UIActivityPVEPanel;

constexpr std::string_view kPanel = "UI_ActivityPVEPanel";
constexpr std::string_view kRankUp = "UI_ActivityPVERankUpPanel";
constexpr std::string_view kMatch = "UI_ActivityPVEMatchPanel";
// The same id goes into the player's data and into the own row that Board() writes; the list finds
// the player's row by it. The other rows are "u_1", "u_2" and so on, so they can't collide with
// it.
constexpr std::string_view kSelf = "u_self";

// Rank requests held until the test answers them; every opponent draw is counted and held too.
class HeldServer final : public liveops::activity::IActivityServer {
public:
    // One unanswered request. Both callbacks are kept so the test can decide later whether the
    // request succeeds or fails; the id is kept so a test can check which board was asked for.
    struct Rank {
        uint32_t rankId;
        liveops::activity::OnReply<::pb::GetUserRankDataReply> reply;
        liveops::activity::OnError error;
    };
    bool IsOffline() const override { return offline; }
    void GetRank(uint32_t rankId, int32_t, int32_t, liveops::activity::OnReply<::pb::GetUserRankDataReply> reply,
                 liveops::activity::OnError error) override {
        // Nothing is answered inside the call, so a test can look at the panel while it still
        // waits. The two range arguments are ignored: a test hands back whatever rows it likes.
        ranks.push_back({rankId, std::move(reply), std::move(error)});
    }
    void AnswerRank(const ::pb::GetUserRankDataReply& reply) {
        // A fatal assertion leaves just this helper, not the calling test. It still guards
        // front(), which is undefined on an empty deque.
        ASSERT_FALSE(ranks.empty());
        // The oldest request is moved out and popped before its callback runs, so a callback that
        // asks for the rank again appends to a queue that no longer holds the request being
        // answered.
        Rank held = std::move(ranks.front());
        ranks.pop_front();
        held.reply(reply);
    }
    // Takes the oldest request in the same order as AnswerRank, but runs its error callback; the
    // reply callback is dropped with the request.
    void FailRank() {
        ASSERT_FALSE(ranks.empty());
        Rank held = std::move(ranks.front());
        ranks.pop_front();
        held.error("timed out");
    }

    // Read at each IsOffline() call, so a test can cut the connection while a panel is already
    // open.
    bool offline = false;
    std::deque<Rank> ranks;
    // Runs parallel to drawErrors: index n in both belongs to the same draw. Entries are not
    // removed when answered, so the size is the number of draws so far and a second draw is
    // answered through index 1.
    std::vector<liveops::activity::OnReply<::pb::GetUserPVERankReply>> draws;
    std::vector<liveops::activity::OnError> drawErrors;
};

class RecordingScreens final : public liveops::activity::IActivityScreens {
public:
    // The enums are written as their integer values, which is why the expected text in the tests
    // reads "unregister 14 1".
    void UnregisterFromView(ui::ViewSourceType source, ui::ViewType type) override {
        calls.push_back(fmt::format("unregister {} {}", static_cast<int>(source), static_cast<int>(type)));
    }
    // Records the class name and drops the parameter; no panel opens. A test that needs the real
    // page must push it through the panel manager or through a real ActivityComposition.
    void Push(std::string_view panelClass, std::any) override { calls.push_back("push " + std::string(panelClass)); }
    void ShowTip(std::string_view key, std::vector<std::string>) override { calls.push_back("tip " + std::string(key)); }
    void PromptOffline() override { calls.push_back("offline"); }
    std::vector<std::string> calls;
};

::pb::PackRankData Row(int i, int32_t score, std::string name = {}) {
    ::pb::PackRankData row;
    row.mutable_base()->set_userid(fmt::format("u_{}", i));
    // An empty name falls back to one made from the index, so row 4 is "Player 4".
    row.mutable_base()->set_name(name.empty() ? fmt::format("Player {}", i) : std::move(name));
    row.mutable_base()->set_score(score);
    row.set_otherdata("3001,3011");
    return row;
}

// Fixture that runs the real panels over a held server and recorded screen calls. A test sets up
// the player's data, opens the main panel with Open(), then taps and checks. The services, the
// countdown source and the last crown count are static state, so the constructor sets them and the
// destructor takes back the two that point into the fixture.
class PveMainScreen : public LevelPanelContentTest {
protected:
    PveMainScreen()
        : LevelPanelContentTest([this](player::FeatureFactories& factories, shell::ConfigManager& configs,
                                       platform::prefs::Preferences&) {
              // The base class is constructed before server and screens, so this factory may pass
              // on their addresses but must not call through them while the base constructor is
              // still running.
              factories.Set(player::FeatureSlot::PveActController, [this, &configs](player::PlayerData& p) {
                  return std::make_unique<PveActivityCtr>(liveops::activity::ActivityContext{
                      .player = p, .configs = configs, .server = &server, .screens = &screens});
              });
          }),
          manager({.player = Player(), .configs = *m_configs, .server = &server, .screens = &screens}) {
        mb::RegisterMakeUpBattleTypes();
        liveops::activity::RegisterActivityTypes();
        profile::card::RegisterCardTypes();
        // The resolver is static and captures this fixture, so the destructor has to replace it.
        // Countdown types other than the battle's get null.
        liveops::activity::UIActivityCountdown::SetSourceResolver(
            [this](liveops::activity::CountdownType type) -> const player::IActivitySurplusTime* {
                return type == liveops::activity::CountdownType::PveActivity ? PveActivityCtr::Of(Player()) : nullptr;
            });
        // The main panel's rename button opens UI_InfiniteLevel_Renaming, so that feature's panel
        // types are needed here too.
        liveops::infinite_level::RegisterInfiniteLevelPanelTypes();
        // The services are installed as functions returning the fixture's own objects, so the
        // panels meet the held server and the recorder instead of real ones. The installation is
        // static and lasts until it is replaced.
        mb::PveBattleServices::Install({
            .manager = [this] { return &manager; },
            .server = [this] { return &server; },
            .screens = [this] { return &screens; },
            .drawOpponent =
                [this](int32_t, liveops::activity::OnReply<::pb::GetUserPVERankReply> reply,
                       liveops::activity::OnError error) {
                    // Both callbacks are stored together, which keeps the indices of draws and
                    // drawErrors in step.
                    server.draws.push_back(std::move(reply));
                    server.drawErrors.push_back(std::move(error));
                },
        });
        // The count is static and would carry over from an earlier test in the same process. Zero
        // stands for the first visit of a run, where the score is shown at once without crowns
        // flying in.
        UIActivityPVEPanel::SetLastCrownCount(0);
        const int64_t now = Player().LocalTimeNow().LocalTimeUtcNow2UnixTimeStamp();
        // Server time is set from the same reading that the start and end times below are counted
        // from, so the battle is open whatever the machine's clock says.
        Player().RefreshServerTime(now);
        Player().Data()->set_user_id(std::string(kSelf));
        Player().SetUserName("Ava");
        ::pb::ActivityEntry entry;
        entry.set_aid(PVEManager::kPveActivityId);
        entry.set_version(1);
        // The battle began 3600 seconds ago and ends 432000 seconds from now, leaving wide margins
        // on both sides for a slow test.
        entry.set_stime(now - 3600);
        entry.set_etime(now + 5 * 86400);
        PveActivityCtr::Of(Player())->InitData(entry);
    }
    // The installed functions and the resolver capture this fixture. They are emptied here, while
    // the members still exist, so that no later test can call into a destroyed one.
    ~PveMainScreen() override {
        mb::PveBattleServices::Install({});
        liveops::activity::UIActivityCountdown::SetSourceResolver({});
    }

    // Twelve rows; the player's own among them at `ownRank` (0: not listed).
    static ::pb::GetUserRankDataReply Board(int32_t rank, int ownRank = 0, int rows = 12) {
        ::pb::GetUserRankDataReply reply;
        // The player's place is independent of the rows: Board(40) reports place 40 although only
        // twelve rows are listed and none of them is the player's.
        reply.set_rank(rank);
        // Counting starts at 1, so ownRank 0 matches no row. Scores fall by 40 a row, from 960 in
        // row 1 to 520 in row 12, so the list order agrees with the scores.
        for (int i = 1; i <= rows; ++i) {
            ::pb::PackRankData row = Row(i, 1000 - 40 * i);
            if (i == ownRank) {
                // Only the id and the name are replaced. The row keeps its place's score, so with
                // ownRank 3 it reads 880 whatever SetCrowns() stored.
                row.mutable_base()->set_userid(std::string(kSelf));
                row.mutable_base()->set_name("Ava");
            }
            *reply.add_rankdata() = row;
        }
        return reply;
    }

    // Writes the count straight into the player's data without a battle. It does not touch the
    // scores in the rows of Board().
    void SetCrowns(int32_t crowns) { Player().Data()->set_pvebattlenum(crowns); }

    // Pushes the panel, gives it time to send its rank request, answers that request and lets the
    // result settle. If no request was sent, AnswerRank records the failure but the panel is still
    // returned, so the test runs on.
    UIActivityPVEPanel* Open(const ::pb::GetUserRankDataReply& reply) {
        m_manager->Push(kPanel);
        Settle(5);
        server.AnswerRank(reply);
        Settle();
        return m_manager->Get<UIActivityPVEPanel>(kPanel);
    }

    platform::ui::Vector3 CardPosition() {
        return Find(kPanel, "Root/OwnRankData")->GetComponent<platform::ui::Transform>()->GetLocalPosition();
    }

    // Members are destroyed in reverse order. The manager holds the addresses of server and
    // screens, so it has to stay declared after them.
    HeldServer server;
    RecordingScreens screens;
    PVEManager manager;
};

TEST_F(PveMainScreen, TheScreenWaitsForTheRankDataThenShowsTheListAndThePinnedCard) {
    SetCrowns(320);
    m_manager->Push(kPanel);
    Settle(5);
    auto* panel = m_manager->Get<UIActivityPVEPanel>(kPanel);
    ASSERT_NE(panel, nullptr);
    // Fatal, because the next line reads front() of this queue.
    ASSERT_EQ(server.ranks.size(), 1u);
    EXPECT_EQ(server.ranks.front().rankId, 13u);
    EXPECT_FALSE(panel->IsInit());
    EXPECT_FALSE(ActiveAt(kPanel, "Root/matchBtn")) << "no match before the rank data";
    // The whole list is compared, so any further screen call during opening would fail here too.
    EXPECT_EQ(screens.calls, std::vector<std::string>{"unregister 14 1"}) << "the opening pop-up is withdrawn";

    server.AnswerRank(Board(40));
    Settle();
    EXPECT_TRUE(panel->IsInit());
    EXPECT_TRUE(ActiveAt(kPanel, "Root/matchBtn"));
    EXPECT_TRUE(ActiveAt(kPanel, "Root/Leaderboard"));
    EXPECT_FALSE(ActiveAt(kPanel, "Root/Offline"));
    ASSERT_NE(panel->RankList(), nullptr);
    EXPECT_EQ(panel->RankList()->Items().size(), 12u);
    EXPECT_EQ(TextAt(kPanel, "Root/OwnRankData/selfRank"), "40");
    EXPECT_EQ(TextAt(kPanel, "Root/OwnRankData/selfName"), "Ava");
    EXPECT_EQ(TextAt(kPanel, "Root/OwnRankData/selfScore"), "320");
    EXPECT_EQ(TextAt(kPanel, "Root/Track/RewardSelfScore"), "320");
    // Place 40 falls into the reward table's band 11 to 50, so the card offers a reward; an
    // unranked player gets dashes at the same spot.
    EXPECT_EQ(TextAt(kPanel, "Root/OwnRankData/MyMakeUpMoney/selfRewardText"), "Reward");
    EXPECT_EQ(panel->Pinned(), mb::PinnedCard::Bottom) << "rank 40 lies below the shown rows";
    EXPECT_TRUE(ActiveAt(kPanel, "Root/OwnRankData"));
    EXPECT_FLOAT_EQ(CardPosition().y, panel->pinnedBottomY);
    EXPECT_EQ(manager.pveRankData->rank(), 40) << "the reply is the held list";
    ExpectMatchesGolden(Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_ActivityPVEPanel.png",
                        "UI_ActivityPVEPanel");
}

// The own card's head is laid out see-through until it comes, then shown.
TEST_F(PveMainScreen, ThePinnedCardShowsTheOwnHeadOnceItComes) {
    // Declared before Open() so that it is in place when the card asks for the head.
    AnsweringAvatars avatars;
    SetCrowns(320);
    ASSERT_NE(Open(Board(40)), nullptr);
    ASSERT_TRUE(ActiveAt(kPanel, "Root/OwnRankData"));
    // Board(40) has no row of the player's, so a request for this id does not come from a list
    // row. At least one is enough: asking again is allowed.
    EXPECT_GE(std::ranges::count(avatars.asked, kSelf), 1) << "the own head is asked for";
    auto* head = Find(kPanel, "Root/OwnRankData/selfavatar")->GetComponent<platform::ui::RawImage>();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->GetTextureObject(), avatars.picture);
    EXPECT_FLOAT_EQ(head->GetAlpha(), 1.0f) << "the head is drawn, not the silhouette under it";
}

TEST_F(PveMainScreen, AnUnrankedPlayerShowsDashesAnEmptySliderAndTheCardAtTheBottom) {
    // No crowns and no rank: either one alone already puts the card at the bottom.
    SetCrowns(0);
    UIActivityPVEPanel* panel = Open(Board(0));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TextAt(kPanel, "Root/OwnRankData/selfRank"), "--");
    EXPECT_EQ(TextAt(kPanel, "Root/OwnRankData/MyMakeUpMoney/selfRewardText"), "--");
    EXPECT_FALSE(ActiveAt(kPanel, "Root/OwnRankData/MyMakeUpMoney/selfRewardIcon"));
    EXPECT_FLOAT_EQ(Find(kPanel, "Root/Track/rewardslider")->GetComponent<platform::ui::Slider>()->GetValue(), 0.0f);
    EXPECT_EQ(panel->Pinned(), mb::PinnedCard::Bottom);
    Tap(kPanel, "Root/OwnRankData/MyMakeUpMoney");
    EXPECT_TRUE(Toasts().empty()) << "no reward for no rank: the tooltip stays shut";
}

TEST_F(PveMainScreen, AFailedRankRequestOpensWithTheListHeldBefore) {
    // The held list is set before the panel opens. When the request fails the panel still
    // initialises from it, which is where place 3 and the twelve rows below come from.
    manager.pveRankData = Board(3, 3);
    SetCrowns(120);
    m_manager->Push(kPanel);
    Settle(5);
    server.FailRank();
    Settle();
    UIActivityPVEPanel* panel = m_manager->Get<UIActivityPVEPanel>(kPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsInit());
    EXPECT_EQ(panel->RankList()->Items().size(), 12u);
    EXPECT_EQ(TextAt(kPanel, "Root/OwnRankData/selfRank"), "3");
}

TEST_F(PveMainScreen, TheOwnRowHighlightsItselfAndTheCardFollowsTheScroll) {
    SetCrowns(300);
    UIActivityPVEPanel* panel = Open(Board(3, 3));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Pinned(), mb::PinnedCard::Hidden) << "the own row is in view";
    EXPECT_FALSE(ActiveAt(kPanel, "Root/OwnRankData"));
    auto* list = panel->RankList()->Scroller();
    // Cells are counted from 0, so place 3 is cell 2.
    platform::GameObject* own = list->GetCellObject(2);
    ASSERT_NE(own, nullptr);
    auto* row = own->GetComponent<mb::PVERankItem>();
    EXPECT_TRUE(row->IsOwnRow());
    EXPECT_TRUE(own->Find("gradient")->IsActiveSelf());
    EXPECT_TRUE(own->Find("third")->IsActiveSelf());
    // The row publishes its crown spot through the context shared by the list, so other code can
    // find it without searching the cells.
    EXPECT_EQ(panel->RankList()->GetContext().selfRankCrownPosition.Get(), own->Find("crownTransform"));
    platform::GameObject* first = list->GetCellObject(0);
    EXPECT_TRUE(first->Find("first")->IsActiveSelf());
    EXPECT_FALSE(first->Find("gradient")->IsActiveSelf());
    // Place 1 lies above the player's place 3, so the tip names the place to reach, 1. The next
    // check is cell 5, place 6, which lies below: the tip counts the places between, 6 - 3 = 3.
    EXPECT_EQ(first->GetComponent<mb::PVERankItem>()->Tip(), (mb::RankTip{"PVP_rewardtips6", 1}));
    EXPECT_EQ(list->GetCellObject(5)->GetComponent<mb::PVERankItem>()->Tip(), (mb::RankTip{"PVP_rewardtips5", 3}));
    EXPECT_EQ(first->GetComponent<mb::PVERankItem>()->Reward(), 800) << "place 1's row of the reward table";
    EXPECT_EQ(list->GetCellObject(5)->GetComponent<mb::PVERankItem>()->Reward(), 5) << "the band 4 to 10";

    list->SetScrollOffset(10000.0f); // clamped: the last rows in view, the own row above them
    // The card's position is checked after the new offset has had time to reach the panel, not
    // straight after the call.
    Settle(2);
    EXPECT_EQ(panel->Pinned(), mb::PinnedCard::Top);
    EXPECT_FLOAT_EQ(CardPosition().y, panel->pinnedTopY);
    list->SetScrollOffset(0.0f);
    Settle(2);
    EXPECT_EQ(panel->Pinned(), mb::PinnedCard::Hidden);
}

TEST_F(PveMainScreen, TheMilestonesSitAlongTheSliderAndAReachedOneIsClaimedOnce) {
    SetCrowns(320);
    UIActivityPVEPanel* panel = Open(Board(8));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->Milestones().size(), 3u) << "one per phase reward row";
    auto* slider = Find(kPanel, "Root/Track/rewardslider")->GetComponent<platform::ui::Slider>();
    // Compared as a share, because the slider's values are in units of the track's width. The last
    // milestone is at 500 crowns, so 320 crowns fill 0.64 of it.
    EXPECT_FLOAT_EQ(slider->GetValue() / slider->GetMaxValue(), 320.0f / 500.0f);
    EXPECT_EQ(panel->Milestones()[0]->status, mb::PhaseStatus::canRecv);
    EXPECT_EQ(panel->Milestones()[1]->status, mb::PhaseStatus::canRecv);
    EXPECT_EQ(panel->Milestones()[2]->status, mb::PhaseStatus::cantRecv);

    // Read before the claim, so the checks below measure what was paid and do not depend on the
    // starting amount.
    const int32_t money = Player().GetProp(56);
    // The second milestone is claimed while the first is still open, so claims need not follow the
    // order of the track.
    EXPECT_EQ(SavesOf([&] { return m_local->Local().SaveCount(); }, [&] { panel->Milestones()[1]->OnClick(); }), 1)
        << "the battle's controller claims the mark and the items in one save";
    Settle();
    EXPECT_EQ(panel->Milestones()[1]->status, mb::PhaseStatus::recved);
    // The milestone at index 1 is marked under key 2: the marks do not use the list's index.
    EXPECT_TRUE(Player().Data()->pverewardgeted().at(2));
    EXPECT_EQ(Player().GetProp(56), money + 100);
    panel->Milestones()[1]->OnClick();
    Settle();
    EXPECT_EQ(Player().GetProp(56), money + 100) << "a claimed milestone pays nothing more";
}

TEST_F(PveMainScreen, CrownsWonSinceTheLastVisitCountUpAfterTheirFlight) {
    // Has to come before Open(), which reads it. With 7 stored and 10 crowns now, the card starts
    // at 7 and counts up to 10 once the crowns have landed.
    UIActivityPVEPanel::SetLastCrownCount(7);
    SetCrowns(10);
    ASSERT_NE(Open(Board(20)), nullptr);
    EXPECT_EQ(TextAt(kPanel, "Root/OwnRankData/selfScore"), "7");
    // Long enough for both the flight and the counting; Open() alone settles too briefly, as the 7
    // above shows.
    Settle(60 * 2);
    EXPECT_EQ(TextAt(kPanel, "Root/OwnRankData/selfScore"), "10");
    EXPECT_EQ(TextAt(kPanel, "Root/Track/RewardSelfScore"), "10");
    // The stored count has caught up, so a next visit with 10 crowns would show 10 at once with no
    // flight.
    EXPECT_EQ(UIActivityPVEPanel::LastCrownCount(), 10);
}

TEST_F(PveMainScreen, ClosingLeavesNoLevelScreenBehind) {
    ASSERT_NE(Open(Board(0)), nullptr);
    // The close button closes a level screen only when one is loaded. The two halves of the test
    // differ in this flag alone.
    m_screen.loaded = false;
    Tap(kPanel, "Root/closeBtn");
    EXPECT_EQ(m_manager->GetPanel(kPanel), nullptr);
    EXPECT_TRUE(m_screen.calls.empty()) << "no level screen to close";

    ASSERT_NE(Open(Board(0)), nullptr);
    m_screen.loaded = true; // opened over a battle's result
    Tap(kPanel, "Root/closeBtn");
    EXPECT_EQ(m_screen.calls, std::vector<std::string>{"Close"});
}

TEST_F(PveMainScreen, TheRenameButtonPushesTheRenamingPanel) {
    ASSERT_NE(Open(Board(0)), nullptr);
    Tap(kPanel, "Root/reNameBtn");
    EXPECT_NE(m_manager->GetPanel("UI_InfiniteLevel_Renaming"), nullptr);
}

TEST_F(PveMainScreen, TheFirstEntryShowsTheRulesWhichLeadOnToTheBattle) {
    // The flag is stored on entry, not when the rules are closed. The recorder opens no page here,
    // yet the second entry already goes to the battle.
    manager.EnterPvePanel();
    EXPECT_EQ(screens.calls.back(), "push UIPveRule");
    EXPECT_TRUE(Player().Data()->pverule());
    manager.EnterPvePanel();
    EXPECT_EQ(screens.calls.back(), "push UIActivityPVEPanel") << "the next entry goes straight to the battle";

    // The framework's screens push the rules by their class, with the entry's bare flag.
    liveops::activity::ActivityComposition activities(
        {.player = [this] { return &Player(); }, .configs = m_configs.get(), .panels = [this] { return m_manager.get(); }});
    // This goes through the real screens rather than the recorder, so the page does open. The bare
    // true has to arrive as a parameter with showPve set, and that is what makes the exit button
    // lead on to the battle.
    activities.Screens().Push("UIPveRule", true);
    Settle();
    ASSERT_NE(m_manager->Get<mb::UIPveRule>("UI_Pve_Rule"), nullptr);
    EXPECT_TRUE(m_manager->Get<mb::UIPveRule>("UI_Pve_Rule")->GetOpenParam()->showPve);
    ExpectMatchesGolden(Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_Pve_Rule.png",
                        "UI_Pve_Rule");
    Tap("UI_Pve_Rule", "Root/exitBtn", 5);
    // The main panel counts as open although its rank request is still unanswered.
    EXPECT_NE(m_manager->Get<UIActivityPVEPanel>(kPanel), nullptr);
}

TEST_F(PveMainScreen, TheRuleButtonsRulesPageJustCloses) {
    ASSERT_NE(Open(Board(0)), nullptr);
    Tap(kPanel, "Root/ruleBtn");
    ASSERT_NE(m_manager->Get<mb::UIPveRule>("UI_Pve_Rule"), nullptr);
    // No parameter at all, unlike the first entry's, so the exit button closes the page and opens
    // nothing.
    EXPECT_FALSE(m_manager->Get<mb::UIPveRule>("UI_Pve_Rule")->GetOpenParam().has_value());
    Tap("UI_Pve_Rule", "Root/exitBtn");
    EXPECT_EQ(m_manager->GetPanel("UI_Pve_Rule"), nullptr);
    // Open() has already used up the first request, so a reopened main panel would show up here as
    // a new one.
    EXPECT_EQ(server.ranks.size(), 0u) << "the main panel was not opened again";
}

TEST_F(PveMainScreen, TheRewardPageListsEveryBandInTableOrder) {
    m_manager->Open("UI_ActivityPVERewardPanel");
    Settle();
    auto* page = m_manager->Get<mb::UIActivityPVERewardPanel>("UI_ActivityPVERewardPanel");
    ASSERT_NE(page, nullptr);
    // Places 1, 2 and 3 have a row of their own, followed by the bands 4 to 10 and 11 to 50.
    // Fatal, because the rows are indexed up to 4 below.
    ASSERT_EQ(page->Rows().size(), 5u);
    const auto shown = [&](int i, const char* child) { return page->Rows()[i]->GetGameObject()->Find(child)->IsActiveSelf(); };
    EXPECT_TRUE(shown(0, "rankTop"));
    EXPECT_FALSE(shown(0, "rankText"));
    EXPECT_TRUE(shown(2, "rankThird"));
    EXPECT_EQ(page->Rows()[3]->GetGameObject()->Find("rankText")->GetComponent<platform::ui::Text>()->GetText(), "4-10");
    EXPECT_EQ(page->Rows()[4]->GetGameObject()->Find("rankText")->GetComponent<platform::ui::Text>()->GetText(), "11-50");
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_ActivityPVERewardPanel.png",
                        "UI_ActivityPVERewardPanel");
}

TEST_F(PveMainScreen, AMovedRankIsShownBeforeTheMatchWhichWaitsForItsClose) {
    // The stored place 7 differs from the board's 5, so the notice comes up before the match.
    Player().Data()->set_pvelastrank(7);
    // The tags must come out escaped in the notice, whose text has colour markup of its own.
    // Board() still writes plain "Ava", so the tags also show that the notice takes the name from
    // the player's data.
    Player().SetUserName("<b>Ava</b>");
    SetCrowns(200);
    // A cached opponent: the match needs no draw.
    Player().SavePveOpponentMakeUpData(::pb::SimpleUser{}, std::vector<int32_t>{3001}, "Mira");
    UIActivityPVEPanel* panel = Open(Board(5, 5));
    ASSERT_NE(panel, nullptr);
    Tap(kPanel, "Root/matchBtn");
    auto* change = m_manager->Get<mb::UIActivityPVERankUpPanel>(kRankUp);
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(manager.GetLastRank(), 5) << "stored once the notice loaded";
    EXPECT_EQ(TextAt(kRankUp, "Root/rankViewRoot/selfRank"), "5");
    EXPECT_EQ(TextAt(kRankUp, "Root/rankViewRoot/selfScore"), "200");
    EXPECT_EQ(TextAt(kRankUp, "Root/Desc"),
              "<color=\"red\">&lt;b&gt;Ava&lt;/b&gt;</color>, you are now number 5 in this week's Make-up Battle!");
    EXPECT_TRUE(panel->IsMatching()) << "the match waits";
    // The opening request was already answered, so this one is the notice's. It stays unanswered,
    // and the match still goes ahead after the close.
    EXPECT_EQ(server.ranks.size(), 1u) << "the notice asks for a fresh list";
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_ActivityPVERankUpPanel.png",
                        "UI_ActivityPVERankUpPanel");

    // Closing by the notice's own button completes its task, and the waiting match carries on from
    // there.
    Tap(kRankUp, "Root/closeBtn");
    EXPECT_TRUE(server.draws.empty()) << "no draw for a cached opponent";
    // The match screen takes the main panel's place on the stack.
    auto* match = m_manager->Get<mb::UIActivityPVEMatchPanel>(kMatch);
    ASSERT_NE(match, nullptr) << "the match screen is pushed";
    EXPECT_EQ(match->MatchParam().opponentName, "Mira") << "the cached opponent";
    EXPECT_EQ(match->MatchParam().makeUpDatas, std::vector<int32_t>{3001});
}

TEST_F(PveMainScreen, ARankNoticeClosedWithEverythingElseLeavesTheMatchWaiting) {
    Player().Data()->set_pvelastrank(9);
    ASSERT_NE(Open(Board(4, 4)), nullptr);
    SetCrowns(50);
    Tap(kPanel, "Root/matchBtn");
    auto* change = m_manager->Get<mb::UIActivityPVERankUpPanel>(kRankUp);
    ASSERT_NE(change, nullptr);
    // Taken while the notice is still open, since the panel may be gone once it has been closed.
    platform::Task<void> closed = change->Task();
    // Closed by the panel manager and not by the notice's own button. The task then stays
    // incomplete, so no match starts after the player has been taken elsewhere.
    m_manager->Close(kRankUp);
    Settle();
    EXPECT_FALSE(closed.IsCompleted());
    EXPECT_TRUE(m_manager->Get<UIActivityPVEPanel>(kPanel)->IsMatching());
}

TEST_F(PveMainScreen, TheFirstRankedMatchStoresTheRankAndDrawsAnOpponent) {
    SetCrowns(80);
    UIActivityPVEPanel* panel = Open(Board(7, 7));
    ASSERT_NE(panel, nullptr);
    // No place was stored before, so the change from 0 to 7 is only stored: no notice opens and
    // the draw starts at once.
    Tap(kPanel, "Root/matchBtn");
    EXPECT_EQ(m_manager->GetPanel(kRankUp), nullptr);
    EXPECT_EQ(manager.GetLastRank(), 7);
    ASSERT_EQ(server.draws.size(), 1u);
    EXPECT_FALSE(Find(kPanel, "Root/matchBtn")->GetComponent<platform::ui::Button>()->IsInteractable())
        << "not clickable while the draw runs";

    ::pb::GetUserPVERankReply reply;
    reply.mutable_rankdata()->mutable_base()->set_name("Lola");
    // The middle entry is not a number. It is skipped and the rest are kept in order, giving 3002
    // and 3012.
    reply.mutable_rankdata()->set_otherdata("3002,x,3012");
    reply.mutable_simpleuser()->set_accountid("u_lola");
    server.draws[0](reply);
    Settle();
    EXPECT_EQ(Player().Data()->lastopponentname(), "Lola") << "cached for the next match";
    EXPECT_EQ(std::vector<int32_t>(Player().Data()->lastopponentmakeupdatas().begin(),
                                   Player().Data()->lastopponentmakeupdatas().end()),
              (std::vector<int32_t>{3002, 3012}));
    auto* match = m_manager->Get<mb::UIActivityPVEMatchPanel>(kMatch);
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->MatchParam().opponentName, "Lola");
    ASSERT_NE(match->MatchParam().simpleUser, nullptr);
    EXPECT_EQ(match->MatchParam().simpleUser->accountid(), "u_lola");
}

TEST_F(PveMainScreen, AFailedDrawTipsAndKeepsTheCachedOpponent) {
    SetCrowns(80);
    ASSERT_NE(Open(Board(7, 7)), nullptr);
    Tap(kPanel, "Root/matchBtn");
    ASSERT_EQ(server.draws.size(), 1u);
    ::pb::GetUserPVERankReply refused;
    // A reply with a non-zero code counts as a failed draw even though it carries a name: nothing
    // is cached and the button can be tapped again.
    refused.mutable_commonreply()->set_code(3);
    refused.mutable_rankdata()->mutable_base()->set_name("Nobody");
    server.draws[0](refused);
    Settle();
    EXPECT_EQ(screens.calls.back(), "tip pve_haveerr");
    EXPECT_TRUE(Player().Data()->lastopponentname().empty());
    EXPECT_TRUE(Find(kPanel, "Root/matchBtn")->GetComponent<platform::ui::Button>()->IsInteractable());

    // The first tap stored place 7, so this one finds 7 against 7, shows no notice and goes
    // straight to a second draw.
    Tap(kPanel, "Root/matchBtn");
    ASSERT_EQ(server.drawErrors.size(), 2u);
    // A lost connection must end like a refused reply, with the same tip and the panel no longer
    // matching.
    server.drawErrors[1]("connection reset");
    Settle();
    EXPECT_EQ(screens.calls.back(), "tip pve_haveerr");
    EXPECT_FALSE(m_manager->Get<UIActivityPVEPanel>(kPanel)->IsMatching());
}

TEST_F(PveMainScreen, AClosedBattleOrNoConnectionStopsTheMatch) {
    ASSERT_NE(Open(Board(7, 7)), nullptr);
    // The battle closes after the panel has opened, so the state has to be looked at when the
    // button is tapped.
    PveActivityCtr::Of(Player())->RefreshPveState(PVEManager::kPveActivityId, ::pb::GetActivityStateReply::ActivityCaculate);
    Tap(kPanel, "Root/matchBtn");
    EXPECT_EQ(screens.calls.back(), "tip ui_activity_notopen");
    EXPECT_TRUE(server.draws.empty());
    // The battle is still closed at this point, so the offline prompt in place of the tip shows
    // that the connection is checked before the battle's state.
    server.offline = true;
    Tap(kPanel, "Root/matchBtn");
    EXPECT_EQ(screens.calls.back(), "offline");
}

} // namespace
} // namespace orvel::test
