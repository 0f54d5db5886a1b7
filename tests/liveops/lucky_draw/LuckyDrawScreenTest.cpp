// The lucky draw panel from the game's built content over a server that answers when the test says, tapped
// through its prefab: the opening request, the tabs' lucky players (asked once a tab), a ten-draw shown in
// two rows of five with its stored picture (a double tap on its continue buys nothing), and the offline
// notice of a draw that gets no reply.
// Regenerate after an intended change of the prefabs or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R LuckyDrawScreen

#include "ui/level/LevelPanelContentTest.h"

#include "liveops/lucky_draw/LuckyDrawComposition.h"
#include "liveops/lucky_draw/LuckyDrawController.h"
#include "liveops/lucky_draw/UILuckyDrawPanel.h"
#include "platform/ui/input/TestInput.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Image.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace orvel::test {
namespace {

using liveops::lucky_draw::LuckyDrawController;
using liveops::lucky_draw::LuckyDrawPanelMenu;
using liveops::lucky_draw::UILuckyDrawPanel;

constexpr std::string_view kPanel = "UI_LuckyDrawPanel";
// A fixed clock, used both as the server time and as the last free draw in the records. The time
// between them is zero, which is why the free draw countdown can be compared with an exact
// "24:00:00".
constexpr int64_t kNow = 1'800'000'000;

::pb::Lottery Record(int32_t freeTimes) {
    ::pb::Lottery lottery;
    auto* normal = lottery.add_lotterybytype();
    normal->set_freetimes(freeTimes);
    normal->set_lastfreetime(kNow);
    lottery.add_lotterybytype()->set_lastfreetime(kNow);
    return lottery;
}

// Holds every request; the test answers the draws. Data requests are answered at once.
class HeldLottery final : public liveops::lucky_draw::ILuckyDrawServer {
public:
    // Reports a connection at all times, so the notice in the last test has to come from waiting
    // for a reply and not from this flag.
    bool IsOffline() const override { return false; }
    void GetLotteryData(liveops::activity::OnReply<::pb::GetLotteryDataReply> onReply,
                        liveops::activity::OnError) override {
        ++dataRequests;
        ::pb::GetLotteryDataReply reply;
        reply.mutable_commonreply()->set_code(0);
        *reply.mutable_lottery() = Record(0);
        onReply(reply);
    }
    // Stores the request and returns without answering. The controller stays in its drawing state
    // until a test calls the stored reply.
    void DrawLottery(int32_t type, int32_t times, const std::string&,
                     liveops::activity::OnReply<::pb::DrawLotteryReply> onReply, liveops::activity::OnError) override {
        draws.push_back({type, times, std::move(onReply)});
    }
    void GetLuckyGuys(int32_t type, liveops::activity::OnReply<::pb::LotteryLuckyGuysReply> onReply,
                      liveops::activity::OnError) override {
        luckyRequests.push_back(type);
        ::pb::LotteryLuckyGuysReply reply;
        reply.mutable_commonreply()->set_code(0);
        auto* guy = reply.add_rankdata()->mutable_base();
        // The tags are there to be shown literally; the first test checks that the row does not
        // treat them as markup.
        guy->set_name("<b>Mia</b>");
        guy->set_score(3041);
        onReply(reply);
    }

    struct Draw {
        int32_t type, times;
        liveops::activity::OnReply<::pb::DrawLotteryReply> reply;
    };
    int dataRequests = 0;
    std::vector<int32_t> luckyRequests;
    // Entries stay after they are answered, so the size is the total number of draws requested and
    // a tap that bought nothing leaves it unchanged.
    std::vector<Draw> draws;
};

class LuckyDrawScreen : public LevelPanelContentTest {
protected:
    // The base constructor runs before the server member is constructed, so only its address may
    // be taken here; no request may be made before the constructor body. Every task counts as
    // complete, which keeps task conditions out of these tests.
    LuckyDrawScreen()
        : LevelPanelContentTest([this](player::FeatureFactories& factories, shell::ConfigManager& configs,
                                       platform::prefs::Preferences&) {
              LuckyDrawController::Install(
                  factories, {.configs = configs, .taskComplete = [](int32_t) { return true; }, .server = &server});
          }) {
        liveops::lucky_draw::RegisterLuckyDrawTypes();
        // The clock is set before the record is loaded, so the controller's times start from kNow
        // and not from the machine's clock.
        Player().RefreshServerTime(kNow);
        Player().SetLevel(20);
        Player().SetMakeUpMoney(500);
        // The starting amount the last test subtracts the price from.
        SetDiamonds(2000);
        draw = LuckyDrawController::Of(Player());
        const ::pb::Lottery record = Record(0);
        draw->InitLuckyDraw(record);
    }

    UILuckyDrawPanel* Open() {
        m_manager->Push(kPanel);
        Settle();
        return m_manager->Get<UILuckyDrawPanel>(kPanel);
    }
    // A successful reply with ten prizes. The two arrays are read in parallel: index 3, for
    // example, gives id 11 with a count of 20. Keep their lengths equal to the loop's 10 when
    // changing them.
    static ::pb::DrawLotteryReply TenPrizes() {
        ::pb::DrawLotteryReply reply;
        reply.mutable_commonreply()->set_code(0);
        *reply.mutable_lottery() = Record(0);
        const int32_t ids[] = {3032, 3031, 1, 11, 2, 1, 11, 2, 3031, 1};
        const int32_t nums[] = {1, 1, 2, 20, 1, 2, 20, 1, 1, 2};
        for (int i = 0; i < 10; ++i) {
            auto* reward = reply.add_rewards();
            reward->set_id(ids[i]);
            reward->set_num(nums[i]);
        }
        return reply;
    }

    HeldLottery server;
    LuckyDrawController* draw = nullptr;
};

TEST_F(LuckyDrawScreen, OpeningAsksTheRecordAndTheOpenTabsLuckyPlayersOnceATab) {
    UILuckyDrawPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(server.dataRequests, 1);
    // Just type 0 is asked: the second tab's players are not requested until that tab is opened.
    EXPECT_EQ(server.luckyRequests, std::vector<int32_t>{0});
    EXPECT_TRUE(ActiveAt(kPanel, "Root/cheapRoot"));
    EXPECT_FALSE(ActiveAt(kPanel, "Root/expensiveRoot"));
    EXPECT_EQ(TextAt(kPanel, "Root/cheapRoot/cheapOnceBtn/cheapOnceCostRoot/cheapOnceCost"), "x1");
    // Ten draws cost nine tokens, the same 9 the ten-draw test expects to be paid.
    EXPECT_EQ(TextAt(kPanel, "Root/cheapRoot/cheapTenBtn/cheaptenCostRoot/cheaptenCost"), "x9");
    EXPECT_EQ(TextAt(kPanel, "Root/cheapRoot/cheapOnceFreeTime"), "24:00:00");
    Tap(kPanel, "Root/expensiveBtn");
    EXPECT_EQ(panel->Menu(), LuckyDrawPanelMenu::Expensive);
    EXPECT_TRUE(ActiveAt(kPanel, "Root/expensiveRoot"));
    // Going back and forth visits both tabs a second time, yet the list must still hold one
    // request for each.
    Tap(kPanel, "Root/cheapBtn");
    Tap(kPanel, "Root/expensiveBtn");
    EXPECT_EQ(server.luckyRequests, (std::vector<int32_t>{0, 1})) << "each tab asks once";
    // A winner's name is shown as written, tags and all.
    const platform::GameObject* content = Find(kPanel, "Root/expensiveRoot/rareCircleView/Viewport/Content");
    // Asserted before GetChild(1), which needs the second child: index 0 is the template, index 1
    // the winner's row.
    ASSERT_EQ(content->GetChildCount(), 2u) << "the row template and one winner";
    const auto* row = content->GetChild(1);
    EXPECT_EQ(row->GetComponent<liveops::lucky_draw::LuckyDrawCircleItem>()->ShownName(), "<b>Mia</b>");
}

// Each machine's wheel carries the prizes of its showcase on its wedges, with their pictures (the boosters'
// 90-pixel icons among them), on either tab.
TEST_F(LuckyDrawScreen, EachWheelShowsItsPrizesOnItsWedges) {
    ASSERT_NE(Open(), nullptr);
    for (const char* machine : {"Root/cheapRoot/cheapMachineAnima", "Root/expensiveRoot/expensiveMachineAnima"}) {
        SCOPED_TRACE(machine);
        const platform::GameObject* wedges = Find(kPanel, std::string(machine) + "/wedgePrizes");
        ASSERT_NE(wedges, nullptr);
        int shown = 0;
        for (size_t i = 0; i < wedges->GetChildCount(); ++i) {
            const platform::GameObject* wedge = wedges->GetChild(i);
            // The wedge's own flag is checked and not its visibility on screen, because the
            // expensive machine sits under a tab root that is inactive here. A check through the
            // parents would count 0 wedges on it.
            if (wedge->IsActiveSelf()) {
                ++shown;
                const auto* image = wedge->GetComponent<platform::ui::Image>();
                EXPECT_TRUE(image != nullptr && image->GetSprite() != nullptr)
                    << wedge->GetName() << " has its picture";
            }
        }
        // Counted for each machine separately, since the counter starts again inside the loop.
        EXPECT_EQ(shown, 8) << "every wedge, the showcase's prizes round again";
    }
    // No tab was tapped, so the stored picture shows the cheap machine.
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_LuckyDrawPanel.png",
                        "UI_LuckyDrawPanel");
}

TEST_F(LuckyDrawScreen, EachTabsInfoButtonOpensItsRulesPage) {
    ASSERT_NE(Open(), nullptr);
    // The order of the rows matters: the panel opens on the cheap tab, so that row comes first and
    // needs no tab tap.
    const struct {
        const char *tab, *button, *page;
    } pages[] = {{"Root/cheapBtn", "Root/cheapRoot/cheapInfoBtn", "UI_LuckyDrawNormal_Info"},
                 {"Root/expensiveBtn", "Root/expensiveRoot/expensiveInfoBtn", "UI_LuckyDrawExpensive_Info"}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        // Wrapping one side in a string_view compares the text; two plain char pointers would
        // compare addresses.
        if (std::string_view(p.tab) != "Root/cheapBtn") {
            Tap(kPanel, p.tab);
        }
        Tap(kPanel, p.button);
        ASSERT_NE(m_manager->GetPanel(p.page), nullptr);
        ExpectMatchesGolden(Shoot(),
                            std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" /
                                (std::string(p.page) + ".png"),
                            p.page);
        // Closes the page before the next row, so that the next tab tap reaches the lucky draw
        // panel again.
        Tap(p.page, "Root/closeBtn");
        EXPECT_EQ(m_manager->GetPanel(p.page), nullptr);
    }
}

TEST_F(LuckyDrawScreen, ATenDrawShowsItsPrizesInTwoRowsOfFive) {
    UILuckyDrawPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    const int32_t tokens = Player().GetProp(94);
    // Twenty tokens cover two ten-draws at 9 each: 11 are left after the first, so the last tap of
    // this test can still buy and its result is not decided by lack of tokens.
    Player().SetProp(94, 20);
    platform::GameObject* ten = Find(kPanel, "Root/cheapRoot/cheapTenBtn");
    ASSERT_NE(ten, nullptr);
    // The position is taken while the button is visible. The result hides the button later, and
    // the test must then tap this same spot by coordinates, not by name.
    const auto tenAt = platform::ui::TestInput::ScreenCenterOf(*ten);
    ASSERT_TRUE(tenAt.has_value());
    Tap(kPanel, "Root/cheapRoot/cheapTenBtn");
    ASSERT_EQ(server.draws.size(), 1u);
    EXPECT_EQ(server.draws[0].type, 0);
    EXPECT_EQ(server.draws[0].times, 10);
    EXPECT_FALSE(panel->CanDraw());
    // Tries the other button while the reply is outstanding; the request count must not move.
    Tap(kPanel, "Root/cheapRoot/cheapOnceBtn");
    EXPECT_EQ(server.draws.size(), 1u) << "one draw at a time";
    server.draws[0].reply(TenPrizes());
    // Checked right after the callback, with no settle between, so the payment belongs to the
    // reply and not to the end of the animation.
    EXPECT_EQ(Player().GetProp(94), 20 - 9) << "paid on the reply";
    // Long enough for the wheel and the reveal of the prizes to finish; drawing is possible again
    // only after that.
    Settle(60 * 8);
    EXPECT_TRUE(panel->CanDraw());
    ASSERT_EQ(panel->ResultCells().size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const auto at = panel->ResultCells()[i]->GetComponent<platform::ui::RectTransform>()->GetAnchoredPosition();
        // Columns are 300 apart and centred on 0. For i = 7 the column is 7 % 5 = 2, so x = -600 +
        // 600 = 0, and y is -150 because it is in the second row.
        EXPECT_FLOAT_EQ(at.x, -600.0f + 300.0f * static_cast<float>(i % 5)) << i;
        EXPECT_FLOAT_EQ(at.y, i < 5 ? 150.0f : -150.0f) << i;
    }
    EXPECT_EQ(panel->LastMachineClip(), "expensive_Machine_glow01") << "rarity 1 is not one of the classic clips";
    // The result shows "Tap to continue" and no draw: neither its own nor the machine's under it.
    EXPECT_TRUE(ActiveAt(kPanel, "uireward/tapContinueBtn"));
    // The loop variable hides the fixture's controller of the same name; inside this loop it is a
    // button's path.
    for (const char* draw :
         {"uireward/continueNormalTenBtn", "uireward/continuenormalFreeTenBtn", "uireward/continueNormalOnceBtn",
          "Root/cheapRoot/cheapTenBtn", "Root/cheapRoot/cheapOnceBtn", "Root/cheapRoot/cheapOnceFreeBtn"}) {
        EXPECT_FALSE(ActiveAt(kPanel, draw)) << draw;
    }
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_LuckyDrawPanel_ten.png",
                        "UI_LuckyDrawPanel_ten");
    m_ui.GetTestInput().TapAt(*tenAt); // a tap to continue where the machine's ten draw sits
    // Enough steps for the result to close and the machine's button to return under the same spot,
    // which is what makes the second tap risky.
    Settle(10);
    EXPECT_EQ(server.draws.size(), 1u) << "no draw from a tap on the result";
    EXPECT_EQ(Player().GetProp(94), 20 - 9);
    EXPECT_FALSE(ActiveAt(kPanel, "uireward")) << "the tap continued";
    EXPECT_TRUE(ActiveAt(kPanel, "Root/cheapRoot/cheapTenBtn")) << "back once the result is closed";
    Settle(4);
    m_ui.GetTestInput().TapAt(*tenAt); // the second tap of a double tap, 250 ms after the first
    Settle(1);
    EXPECT_EQ(server.draws.size(), 1u) << "a double tap on the result buys nothing";
    // These further steps carry the clock past the quiet time. The same tap must now buy, which
    // shows the block is temporary.
    Settle(30);
    m_ui.GetTestInput().TapAt(*tenAt);
    Settle(1);
    EXPECT_EQ(server.draws.size(), 2u) << "past the quiet time the machine's ten draw buys as before";
    (void)tokens;
}

TEST_F(LuckyDrawScreen, ADrawWithoutAReplyShowsTheOfflineNoticeAndALateReplyStillPays) {
    // A reference object instead of a raw pointer, because the panel may be destroyed while the
    // test waits; Get is called again before each use.
    platform::ObjectRef<UILuckyDrawPanel> panel = Open();
    ASSERT_NE(panel.Get(), nullptr);
    Tap(kPanel, "Root/expensiveBtn");
    Tap(kPanel, "Root/expensiveRoot/expensiveOnceBtn");
    ASSERT_EQ(server.draws.size(), 1u);
    // The first wait is short enough that the loading cover is still up and no new draw is
    // allowed. The second brings the total to 420 steps, by which time the notice must be there.
    Settle(60 * 3);
    ASSERT_NE(panel.Get(), nullptr);
    EXPECT_FALSE(panel.Get()->CanDraw());
    EXPECT_TRUE(ActiveAt(kPanel, "netLoading"));
    Settle(60 * 4);
    EXPECT_EQ(Player().Diamond(), 2000) << "nothing paid yet";
    const std::vector<std::string> stack = Stack();
    // Needed before back(), which is undefined on an empty vector.
    ASSERT_FALSE(stack.empty());
    EXPECT_NE(stack.back(), kPanel) << "a notice came over the panel";
    // The reply comes after all (the panel may be gone by now): the draw is paid and granted once.
    ::pb::DrawLotteryReply reply = TenPrizes();
    // Removes nine prizes from index 1 on and leaves the first, id 3032 with a count of 1, to
    // match a single draw. With no other prize granted, the diamond total shows the price alone.
    reply.mutable_rewards()->DeleteSubrange(1, 9);
    // Calls the callback kept since the tap, so payment must not depend on the panel still being
    // open.
    server.draws[0].reply(reply);
    Settle();
    // Exactly one price: 2000 - 100 = 1900. Paying twice would give 1800.
    EXPECT_EQ(Player().Diamond(), 2000 - 100);
    // The late reply also has to end the drawing state, or the player could not draw again.
    EXPECT_FALSE(draw->IsDrawing());
}

} // namespace
} // namespace orvel::test
