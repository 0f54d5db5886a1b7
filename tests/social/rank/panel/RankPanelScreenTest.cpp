// The ladder's rank panel from the game's built content, tapped through its prefab, over a ladder server whose
// replies the test hands back: the running view with its rows, lines, reward brackets, pinned own row and
// champion (stored picture), the settlement's scroll to the player's row and its claim (stored picture of
// the scrolled list), the claim's failure and retry, a reward already taken, a place without a reward, the
// state's error and closed replies, the offline sample, and the reopen after a settlement.
// Regenerate after an intended change of the prefab or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R RankPanelScreen

#include "RankPanelFixture.h"

#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "social/rank/panel/PlayerRankItem.h"
#include "support/GoldenImage.h"
#include "ui/framework/tooltip/Tooltip.h"
#include "ui/framework/tooltip/TooltipManager.h"

#include <filesystem>

namespace orvel::test {
namespace {

using rank::PlayerRankItem;

const std::filesystem::path kScreens = std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens";

// Whether a row lies wholly inside the list's viewport on screen.
bool InView(platform::GameObject* row, platform::GameObject* viewport) {
    // Corner 0 gives the bottom edge and corner 1 the top. Only the vertical extent is compared,
    // as the list scrolls that way, and half a unit of slack absorbs rounding.
    const auto rowCorners = platform::ui::RectTransform::Of(row)->GetWorldCorners();
    const auto viewCorners = platform::ui::RectTransform::Of(viewport)->GetWorldCorners();
    return rowCorners[0].y >= viewCorners[0].y - 0.5f && rowCorners[1].y <= viewCorners[1].y + 0.5f;
}

// Covers the online opening from start to finish. The two requests are checked one at a time,
// since the list may be asked for only once the state has been answered.
TEST_F(RankPanelScreen, TheRunningViewShowsTheGroupWithItsLinesBracketsAndChampion) {
    m_manager->Push(kPanel);
    Settle(5);
    ASSERT_EQ(server.states.size(), 1u) << "opening asks for the activity's state";
    EXPECT_EQ(server.stateIds.front(), 16);
    // The record travels as JSON text inside the reply. Its GroupID has to come out as groupid 7
    // in the controller's rankData, which is checked further down.
    HeldRankServer::Answer(server.states, State(0, R"({"GroupID": 7, "Rank": 7})"));
    Settle(2);
    ASSERT_EQ(server.ranks.size(), 1u) << "then for the group's list";
    EXPECT_EQ(server.rankTypes.front(), 0);
    HeldRankServer::Answer(server.ranks, Group(30, 7));
    Settle(90);

    rank::UIPlayerRankPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Ladder().rankData.has_value());
    EXPECT_EQ(Ladder().rankData->groupid(), 7) << "the state's record is kept";
    ASSERT_EQ(panel->Rows().size(), 30u);
    EXPECT_EQ(panel->selfIndex(), 7);
    EXPECT_EQ(TextAt(kPanel, "Root/Ranking"), "My rank: 7");
    EXPECT_TRUE(ActiveAt(kPanel, "Root/timerRoot"));
    EXPECT_FALSE(ActiveAt(kPanel, "Root/finishRoot"));
    EXPECT_TRUE(ActiveAt(kPanel, "Root/championRoot"));
    EXPECT_FALSE(ActiveAt(kPanel, "Root/TrophyRoot"));
    EXPECT_EQ(TextAt(kPanel, "Root/championRoot/nameBg/championName"), "Nour Haddad");

    // Division 2 promotes places 1 to 5 and relegates 26 to 30: the lines sit right below row 5 and right
    // above row 26 (the rows' parent holds both lines and the 30 rows).
    platform::GameObject* root = Find(kPanel, "Root/Scroll/rankRoot");
    // The lines are siblings of the rows and shift the indexes behind them. Row 5 is at index 4
    // and curUp at 5, so row 6 lands on 6 and row 25 on 25; curDown at 26 shifts once more, and
    // row 26 lands on 27.
    ASSERT_EQ(root->GetChildCount(), 32u);
    EXPECT_EQ(root->GetChild(4)->GetName(), "rankItem_5");
    EXPECT_EQ(root->GetChild(5)->GetName(), "curUp");
    EXPECT_EQ(root->GetChild(6)->GetName(), "rankItem_6");
    EXPECT_EQ(root->GetChild(25)->GetName(), "rankItem_25");
    EXPECT_EQ(root->GetChild(26)->GetName(), "curDown");
    EXPECT_EQ(root->GetChild(27)->GetName(), "rankItem_26");
    EXPECT_TRUE(root->GetChild(5)->IsActiveSelf());
    EXPECT_TRUE(root->GetChild(26)->IsActiveSelf());

    // The brackets of division 2: place 1, places 2 and 3, places 4 to 10; none from 11 on.
    struct Row {
        int place;
        const char* icon; // null: no reward
        int lastRank;
    };
    // The places probe both ends of each bracket, then the first unpaid place and the last row.
    for (const Row& row :
         {Row{1, "rank_reward_1", 1}, Row{2, "rank_reward_2", 3}, Row{3, "rank_reward_2", 3},
          Row{4, "rank_reward_3", 10}, Row{10, "rank_reward_3", 10}, Row{11, nullptr, 0}, Row{30, nullptr, 0}}) {
        // Rows() counts from 0 while places count from 1, so place 1 is at index 0.
        const PlayerRankItem* item = panel->Rows()[static_cast<size_t>(row.place - 1)];
        const std::string path = "Root/Scroll/rankRoot/rankItem_" + std::to_string(row.place);
        EXPECT_EQ(TextAt(kPanel, path + "/rank"), std::to_string(row.place));
        EXPECT_EQ(ActiveAt(kPanel, path + "/rewardBtn/rewardIcon"), row.icon != nullptr) << row.place;
        // An unpaid row reports 0 as the last place of its bracket.
        EXPECT_EQ(item->lastRank(), row.lastRank) << row.place;
        if (row.icon != nullptr) {
            ASSERT_NE(item->itemConfig(), nullptr);
            EXPECT_EQ(item->itemConfig()->rewardres(), row.icon) << row.place;
        }
    }
    // Index 6 is place 7. The neighbouring row 6 is checked too, to show that the highlight is not
    // simply on everywhere.
    EXPECT_TRUE(panel->Rows()[6]->isself());
    EXPECT_TRUE(ActiveAt(kPanel, "Root/Scroll/rankRoot/rankItem_7/selfBg"));
    EXPECT_FALSE(ActiveAt(kPanel, "Root/Scroll/rankRoot/rankItem_6/selfBg"));
    // The template, filled with her entry, is pinned under the list.
    EXPECT_TRUE(ActiveAt(kPanel, "Root/rankItem"));
    EXPECT_EQ(TextAt(kPanel, "Root/rankItem/rank"), "7");
    EXPECT_EQ(TextAt(kPanel, "Root/rankItem/playerName"), "Ava");
    // Place 7 scores 300 - 10 * 6 = 240 in the sample group.
    EXPECT_EQ(TextAt(kPanel, "Root/rankItem/score"), "240");
    ASSERT_EQ(posted.size(), 1u) << "the view is reported on every showing";
    EXPECT_EQ(posted.front(), "PRankView 16 division 2 change 7 players 0");
    ExpectMatchesGolden(Shoot(), kScreens / "UI_PlayerRankPanel.png", "UI_PlayerRankPanel");
}

TEST_F(RankPanelScreen, ARowsRewardButtonTipsItsBracketFromWhereThePlayerStands) {
    // The tips' layer over the panels, as the game's UI canvas holds it.
    platform::GameObject* layer = m_canvas->CreateChild("Tooltips");
    // The manager has to be on the canvas before the first tap, because LastTooltip looks for the
    // tip among its children.
    layer->AddComponent<platform::ui::RectTransform>();
    layer->AddComponent<ui::TooltipManager>();
    OpenRunning(Group(30, 7));
    // The count runs from place 7 to the last place that still pays the tapped bracket. Row 1
    // gives 7 - 1 = 6; row 3 ends its bracket, so 7 - 3 = 4, and row 2 would say 4 as well. Row 5
    // shares her bracket of 4 to 10, so the tip names its place instead of a climb. Her own row
    // counts to the top: 7 - 1 = 6.
    struct Case {
        const char* row;
        const char* title;
    };
    // Rows in view, and her own row pinned under the list (place 7 of a bracket paying places 4 to 10).
    for (const Case& c : {Case{"Scroll/rankRoot/rankItem_1", "Climb 6 places to win:"},
                          Case{"Scroll/rankRoot/rankItem_3", "Climb 4 places to win:"},
                          Case{"Scroll/rankRoot/rankItem_5", "Finish in place 5 to win:"},
                          Case{"rankItem", "Keep your place for this reward, or climb 6 places to the top:"}}) {
        Tap(kPanel, std::string("Root/") + c.row + "/rewardBtn");
        ui::Tooltip* tip = LastTooltip();
        ASSERT_NE(tip, nullptr) << c.row;
        EXPECT_EQ(tip->titleText->GetText(), c.title) << c.row;
        // Closed before the next tap, so that the next LastTooltip does not find this tip again.
        ui::TooltipManager::Instance()->CloseTooltip(*tip);
        Settle(5);
    }
}

// Follows one paid settlement in order: wait, scroll, pop-up, claim, save, reward, result panel.
// The list is put into curRankData before the push, because a settlement sends no request for it.
TEST_F(RankPanelScreen, TheSettlementScrollsToThePlayerThenClaimsOnceWithTheRecordInOneSave) {
    Ladder().curRankData = Group(30, 8);
    const int32_t before = Player().GetProp(kMakeUpMoney);
    m_manager->Push(kPanel, rank::PlayerRankPanelParam{.handleResult = true, .type = 0});
    Settle(5);
    EXPECT_TRUE(server.states.empty() && server.ranks.empty()) << "the settlement shows the held list";
    EXPECT_TRUE(ActiveAt(kPanel, "Root/TrophyRoot"));
    for (const char* hidden :
         {"Root/championRoot", "Root/closeBtn", "Root/infoBtn", "Root/timerRoot", "Root/finishRoot"}) {
        EXPECT_FALSE(ActiveAt(kPanel, hidden)) << hidden;
    }
    rank::UIPlayerRankPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->SettlementOffset(), 0.0f) << "half a second before it moves";
    // The first 5 steps end within the half-second wait; these 30 carry the panel past it and
    // through the scroll.
    Settle(30);
    // Seven rows and the promotion line stand above her row.
    EXPECT_FLOAT_EQ(panel->SettlementOffset(), 7 * 146.0f + 88.0f);
    // The rows' parent itself must have moved by 7 * 146 + 88 = 1110, not just the number the
    // panel reports.
    EXPECT_FLOAT_EQ(platform::ui::RectTransform::Of(Find(kPanel, "Root/Scroll/rankRoot"))->GetAnchoredPosition().y,
                    7 * 146.0f + 88.0f);
    EXPECT_TRUE(InView(Find(kPanel, "Root/Scroll/rankRoot/rankItem_8"), Find(kPanel, "Root/Scroll")));
    EXPECT_TRUE(ActiveAt(kPanel, "Root/Scroll/rankRoot/rankItem_8/selfFx"));
    // The pop-up comes after the scroll, so the player sees her row first.
    EXPECT_FALSE(ActiveAt(kPanel, "Root/CompletePopup"));
    Settle(70);
    ASSERT_TRUE(ActiveAt(kPanel, "Root/CompletePopup"));
    EXPECT_TRUE(ActiveAt(kPanel, "Root/CompletePopup/Frame/claimButton")) << "place 8 is paid";
    EXPECT_FALSE(ActiveAt(kPanel, "Root/CompletePopup/Frame/continueButton"));
    ExpectMatchesGolden(Shoot(), kScreens / "UI_PlayerRankPanel_Claim.png", "UI_PlayerRankPanel_Claim");

    Tap(kPanel, "Root/CompletePopup/Frame/claimButton", 2);
    // The reply to the first tap is still held, so this second tap must not send another claim.
    Tap(kPanel, "Root/CompletePopup/Frame/claimButton", 2);
    ASSERT_EQ(server.takes.size(), 1u) << "one claim in flight";
    EXPECT_EQ(server.takeTypes.front(), 0);
    EXPECT_EQ(Player().GetProp(kMakeUpMoney), before) << "nothing before the server took it";
    // Set to non-zero and true just before the reply. Otherwise the zero and false expected in the
    // save would hold even if the claim reset nothing.
    Player().Data()->set_prankpoint(240);
    Player().Data()->set_prankpop(true);
    HeldRankServer::Answer(server.takes, Taken(1, 0));
    Settle(5);
    // Places 4 to 10 of division 2 pay 60 make-up money.
    EXPECT_EQ(Player().GetProp(kMakeUpMoney), before + 60);
    // The record from the reply replaces the held one, and its flag is what stops a later claim.
    EXPECT_EQ(Ladder().rankData->hascaculate(), 1);
    const auto saved = SavedRecord();
    EXPECT_EQ(saved.prankversion(), kVersion) << "the settled period";
    EXPECT_EQ(saved.prankpoint(), 0);
    EXPECT_FALSE(saved.prankpop());
    EXPECT_EQ(SavedProp(saved, kMakeUpMoney), before + 60) << "the items are in the same save as the record";
    EXPECT_TRUE(m_manager->IsLoaded("UI_Reward")) << "the reward pop-up shows them";

    Tap(kPanel, "Root/CompletePopup/Frame/continueButton", 5);
    // The answer emptied the queue, so a second claim would show here as 1.
    EXPECT_EQ(server.takes.size(), 0u) << "a taken reward is never claimed again";
    EXPECT_EQ(Player().GetProp(kMakeUpMoney), before + 60);
    CloseReward();
    EXPECT_EQ(Panel(), nullptr) << "the pop-up's close leads on to the result panel and closes the panel";
    // Comparing the whole vector also shows that the result panel was opened once and nothing else
    // was.
    EXPECT_EQ(opened, std::vector<std::string>{"UI_PlayerRankResultPanel division 2"});
}

// Covers an unpaid place far down the list, where the panel goes on without a reward pop-up.
TEST_F(RankPanelScreen, TheSettlementNearTheEndShowsTheRelegationLineAboveThePlayer) {
    Ladder().curRankData = Group(30, 24);
    m_manager->Push(kPanel, rank::PlayerRankPanelParam{.handleResult = true, .type = 0});
    Settle(50);
    rank::UIPlayerRankPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    // 23 * 146 + 88 = 3446. Only the promotion line counts: curDown stands below row 25, after her
    // row, so it adds nothing to the offset although it is in view.
    EXPECT_FLOAT_EQ(panel->SettlementOffset(), 23 * 146.0f + 88.0f);
    EXPECT_TRUE(InView(Find(kPanel, "Root/Scroll/rankRoot/rankItem_24"), Find(kPanel, "Root/Scroll")));
    EXPECT_TRUE(InView(Find(kPanel, "Root/Scroll/rankRoot/curDown"), Find(kPanel, "Root/Scroll")));
    // Either her row in the list or the pinned one may carry the effect; one of them is enough.
    EXPECT_TRUE(ActiveAt(kPanel, "Root/rankItem/selfFx") ||
                ActiveAt(kPanel, "Root/Scroll/rankRoot/rankItem_24/selfFx"));
    ExpectMatchesGolden(Shoot(), kScreens / "UI_PlayerRankPanel_Settlement.png", "UI_PlayerRankPanel_Settlement");
    Settle(60);
    EXPECT_TRUE(ActiveAt(kPanel, "Root/CompletePopup/Frame/continueButton")) << "place 24 is not paid";
    EXPECT_FALSE(ActiveAt(kPanel, "Root/CompletePopup/Frame/claimButton"));
    // Continue still takes the period from the server, then goes straight on to the result panel.
    Tap(kPanel, "Root/CompletePopup/Frame/continueButton", 2);
    // An unpaid place still sends a take, because the server has to mark the period as settled.
    ASSERT_EQ(server.takes.size(), 1u);
    const int32_t before = Player().GetProp(kMakeUpMoney);
    HeldRankServer::Answer(server.takes, Taken(1, 0));
    Settle(30);
    // The take succeeded, yet the money is unchanged, as no bracket pays place 24.
    EXPECT_EQ(Player().GetProp(kMakeUpMoney), before);
    EXPECT_FALSE(m_manager->IsLoaded("UI_Reward"));
    EXPECT_EQ(SavedRecord().prankversion(), kVersion);
    // No further tap was needed: without a reward to show, the reply alone leads to the result
    // panel and closes this one.
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"UI_PlayerRankResultPanel division 2"});
}

// Runs through both ways a claim can fail, a lost request and a refusal, before one that succeeds.
// Neither failure may change the record, the save or the items, and the button must work again
// after each.
TEST_F(RankPanelScreen, AFailedClaimLetsThePlayerLeaveOrTryAgainAndGrantsOnce) {
    Ladder().curRankData = Group(30, 2);
    // A settlement asks for no state, so the record is supplied here; the check after the failure
    // reads its flag.
    Ladder().rankData = Record(0, 0);
    m_manager->Push(kPanel, rank::PlayerRankPanelParam{.handleResult = true, .type = 0});
    Settle(100);
    ASSERT_TRUE(ActiveAt(kPanel, "Root/CompletePopup/Frame/claimButton"));
    const int32_t before = Player().GetProp(kMakeUpMoney);
    Tap(kPanel, "Root/CompletePopup/Frame/claimButton", 2);
    ASSERT_EQ(server.takes.size(), 1u);
    HeldRankServer::Fail(server.takes, "timeout");
    Settle(5);
    EXPECT_TRUE(ActiveAt(kPanel, "Root/closeBtn")) << "the player can leave";
    EXPECT_EQ(Ladder().rankData->hascaculate(), 0) << "the record stays as it was";
    EXPECT_EQ(Player().GetProp(kMakeUpMoney), before);
    // 0 is the default, so no settled period has reached the save.
    EXPECT_EQ(SavedRecord().prankversion(), 0);

    // A refusal likewise; then the third try succeeds.
    Tap(kPanel, "Root/CompletePopup/Frame/claimButton", 2);
    // Here a reply does arrive, but with a non-zero code and no record; it must grant no more than
    // the timeout did.
    HeldRankServer::Answer(server.takes, Taken(0, 0, 1007));
    Settle(5);
    EXPECT_EQ(Player().GetProp(kMakeUpMoney), before);
    Tap(kPanel, "Root/CompletePopup/Frame/claimButton", 2);
    // Both earlier claims have left the queue, so the one waiting comes from the third tap.
    ASSERT_EQ(server.takes.size(), 1u);
    HeldRankServer::Answer(server.takes, Taken(1, 0));
    Settle(5);
    // Places 2 and 3 of division 2 pay 20 diamonds and 120 make-up money.
    EXPECT_EQ(Player().GetProp(kMakeUpMoney), before + 120);
}

TEST_F(RankPanelScreen, ARewardAlreadyTakenIsNotAskedForAgain) {
    struct Case {
        int32_t type;
        int32_t hasCaculate, lastHasCaculate;
    };
    // Type 0 goes by the first flag and type 1 by the second. The other flag is 0 in each case, so
    // a panel reading the wrong one would send a claim and fail the check on takes.
    for (const Case& c : {Case{0, 1, 0}, Case{1, 0, 1}}) {
        SCOPED_TRACE(c.type);
        Ladder().curRankData = Group(30, 20); // unpaid: the pop-up offers continue
        Ladder().rankData = Record(c.hasCaculate, c.lastHasCaculate);
        m_manager->Push(kPanel, rank::PlayerRankPanelParam{.handleResult = true, .type = c.type});
        Settle(100);
        ASSERT_TRUE(ActiveAt(kPanel, "Root/CompletePopup/Frame/continueButton"));
        Tap(kPanel, "Root/CompletePopup/Frame/continueButton", 5);
        EXPECT_TRUE(server.takes.empty());
        EXPECT_TRUE(ActiveAt(kPanel, "Root/continueBtn")) << "it waits for the player";
        // With nothing to claim, the panel stays until this button is tapped and only then opens
        // the result panel.
        Tap(kPanel, "Root/continueBtn", 10);
        EXPECT_EQ(Panel(), nullptr);
        EXPECT_EQ(opened.size(), 1u);
        // The vector collects over the whole test, so it is emptied for the next case to count its
        // own opening.
        opened.clear();
        Settle(20);
    }
}

TEST_F(RankPanelScreen, APlayerMissingFromTheListHasNoRankNoPinnedRowAndNoScroll) {
    Ladder().curRankData = Group(30, 0);
    m_manager->Push(kPanel, rank::PlayerRankPanelParam{.handleResult = true, .type = 0});
    Settle(100);
    rank::UIPlayerRankPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TextAt(kPanel, "Root/Ranking"), "--");
    // 0 stands for "not listed"; real places start at 1.
    EXPECT_EQ(panel->selfIndex(), 0);
    EXPECT_EQ(panel->selfItem(), nullptr);
    EXPECT_FALSE(ActiveAt(kPanel, "Root/rankItem"));
    // Without a row to scroll to, the list stays at the top even though the settlement has run its
    // full time.
    EXPECT_FLOAT_EQ(panel->SettlementOffset(), 0.0f);
    // Rows are marked as hers by the player, not by position, so a list without her must leave all
    // 30 unmarked.
    for (const PlayerRankItem* row : panel->Rows()) {
        EXPECT_FALSE(row->isself());
    }
    EXPECT_TRUE(ActiveAt(kPanel, "Root/CompletePopup/Frame/continueButton")) << "rank 0 is never paid";
}

// Three openings in one test, each with a different state reply. The panel is closed and settled
// in between so that the next push opens it afresh, but the controller keeps what it holds from
// one round to the next.
TEST_F(RankPanelScreen, StateRepliesDecideWhatFollows) {
    // A refused state: nothing more is asked and no row is shown.
    m_manager->Push(kPanel);
    Settle(5);
    HeldRankServer::Answer(server.states, State(0, "", 1007));
    Settle(20);
    // Answer has already emptied the state queue, so a list request would be the only sign of the
    // panel going on.
    EXPECT_TRUE(server.ranks.empty());
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Panel()->Rows().empty());
    Panel()->Close();
    Settle();

    // Closed: the toast, and the held list shown with the state's end.
    Ladder().curRankData = Group(12, 3);
    m_manager->Push(kPanel);
    Settle(5);
    HeldRankServer::Answer(server.states, State(-1, R"({"GroupID": 7})"));
    Settle(20);
    // No list was requested, so the 12 rows below can only come from the held curRankData.
    EXPECT_TRUE(server.ranks.empty());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"This event has ended."});
    EXPECT_EQ(Ladder().state(), -1);
    ASSERT_EQ(Panel()->Rows().size(), 12u);
    EXPECT_TRUE(ActiveAt(kPanel, "Root/finishRoot"));
    EXPECT_FALSE(ActiveAt(kPanel, "Root/timerRoot"));
    // The relegation line needs a row at place 26, while the promotion line after row 5 still
    // fits.
    EXPECT_FALSE(ActiveAt(kPanel, "Root/Scroll/rankRoot/curDown")) << "12 rows do not reach place 26";
    EXPECT_TRUE(ActiveAt(kPanel, "Root/Scroll/rankRoot/curUp"));
    Panel()->Close();
    Settle();

    // Rewards open and untaken: the fetched list is the period's result, stored with the points reset and
    // no pop-up queued.
    Player().Data()->set_prankpoint(240);
    m_manager->Push(kPanel);
    Settle(5);
    // State 2 with HasCaculate 0 is the case in which the fetched list becomes a result; the panel
    // still has to ask for that list first.
    HeldRankServer::Answer(server.states, State(2, R"({"GroupID": 7, "HasCaculate": 0})"));
    Settle(2);
    ASSERT_EQ(server.ranks.size(), 1u);
    HeldRankServer::Answer(server.ranks, Group(30, 9));
    Settle(20);
    // Place 9 tells the fetched list from the one held before, which had her at 3.
    EXPECT_EQ(Panel()->selfIndex(), 9);
    EXPECT_EQ(Player().Data()->prankpoint(), 0);
    // The panel is already showing the result, so registering a pop-up for it would show it twice.
    EXPECT_EQ(queued, 0);
}

TEST_F(RankPanelScreen, OfflineTheRunningViewShowsASampleGroup) {
    // Set before the push, because the choice between a request and the sample falls when the
    // panel opens.
    server.offline = true;
    Player().Data()->set_prankpoint(90);
    m_manager->Push(kPanel);
    Settle(60);
    EXPECT_TRUE(server.states.empty()) << "nothing is sent offline";
    rank::UIPlayerRankPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ShowsSample());
    EXPECT_EQ(panel->Rows().size(), 30u);
    // Her 90 points stand below the sample's 100 and above its 70.
    EXPECT_EQ(panel->selfIndex(), 27);
    // The sample's scores fall by 30 from 850, so those from 850 to 100 are above her 90: (850 -
    // 100) / 30 + 1 = 26 rows, which puts her at 27.
    EXPECT_EQ(TextAt(kPanel, "Root/Ranking"), "My rank: 27");
    EXPECT_EQ(TextAt(kPanel, "Root/rankItem/score"), "90");
    EXPECT_TRUE(ActiveAt(kPanel, "Root/Scroll/rankRoot/rankItem_1/rewardBtn/rewardIcon")) << "the brackets show";
    // A sample kept here could later be settled as if it were the period's real list.
    EXPECT_FALSE(Ladder().curRankData.has_value()) << "the sample is never taken for a result";
}

// Another panel covers the settlement and closes again. On the second showing the panel must not
// replay the scroll and the claim pop-up but fall back to the running view.
TEST_F(RankPanelScreen, ACoveredSettlementComesBackAsTheRunningView) {
    Ladder().curRankData = Group(30, 20);
    m_manager->Push(kPanel, rank::PlayerRankPanelParam{.handleResult = true, .type = 0});
    Settle(10);
    ASSERT_NE(Panel(), nullptr);
    // The settlement has sent nothing so far, so the single state request counted at the end must
    // come from the second showing.
    EXPECT_TRUE(server.states.empty());
    m_manager->Push("UI_Reward");
    Settle(30);
    m_manager->Close("UI_Reward");
    Settle(30);
    ASSERT_NE(Panel(), nullptr);
    ASSERT_TRUE(Panel()->openParam().has_value());
    // The open parameter is kept, but its handleResult has been switched off; that flag is what
    // selects the settlement.
    EXPECT_FALSE(Panel()->openParam()->handleResult);
    EXPECT_EQ(server.states.size(), 1u) << "the running view asks for the state";
    // The settlement hides the champion, so seeing it again confirms the change of view.
    EXPECT_TRUE(ActiveAt(kPanel, "Root/championRoot"));
}

} // namespace
} // namespace orvel::test
