// The accumulated-purchase panels from the game's built content over the sample event (version 1): stage
// rows by the score, a claim by tap, the showcase carousel and its suit detail, the explanation panel;
// the stored picture of the event panel.
// Regenerate after an intended change of the prefabs or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R AccumulateChargeScreen

#include "shop/ShopScreenFixture.h"

#include "shop/accumulate/AccumulateChargeComposition.h"
#include "shop/accumulate/AccumulateChargeControler.h"
#include "shop/accumulate/AccumulateChargePanel.h"
#include "shop/accumulate/AccumulateChargeRewardItem.h"
#include "shop/accumulate/UIAccumulateChargeInfo.h"
#include "shop/token/UIPurchaseItem.h"
#include "shop/token/UITokenPurchaseView.h"
#include "support/GoldenImage.h"
#include "ui/framework/widgets/UIPropWidet.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using shop::accumulate::AccumulateChargeControler;
using shop::accumulate::AccumulateChargePanel;
using shop::accumulate::AccumulateChargeRewardItem;
using shop::accumulate::UIAccumulateChargeInfo;

constexpr std::string_view kPanel = "UI_RechargeRebate";
// The run lasts one second less than 396 whole days, so the fixture's default time, one day after
// kStart, lies well inside it.
constexpr int64_t kStart = 1'796'083'200;
constexpr int64_t kEnd = 1'830'297'599;

class AccumulateChargeScreen : public ShopScreen {
protected:
    // The clock lambda captures this and reads now on each call, so assigning now moves the
    // controller's time without rebuilding it. charge is fetched in the body because its nullptr
    // initialiser runs after the base constructor and would overwrite a value stored from the
    // factory.
    AccumulateChargeScreen()
        : ShopScreen([this](player::FeatureFactories& factories, shell::ConfigManager& configs,
                            platform::prefs::Preferences&) {
              factories.Set(player::FeatureSlot::AccumulateChargeControler, [this, &configs](player::PlayerData& p) {
                  return std::make_unique<AccumulateChargeControler>(AccumulateChargeControler::Context{
                      .player = p, .configs = configs, .serverNow = [this] { return now; }});
              });
          }) {
        shop::accumulate::RegisterAccumulateChargeTypes();
        // Level 10 passes the event's gate, while level 1 does not, as the selling-row test shows.
        Player().Data()->set_level(10);
        charge = AccumulateChargeControler::Of(Player());
    }

    // Hands the controller the entry of a running event. It is not part of the constructor, so
    // that a test can also look at the screens while no event is known.
    void Reload() {
        ::pb::ActivityEntry entry;
        entry.set_aid(AccumulateChargeControler::kActivityId);
        entry.set_stime(kStart);
        entry.set_etime(kEnd);
        entry.set_version(1);
        charge->Reload(entry);
    }
    // The panel is fetched only after Settle has let the push finish. Tests set the score and the
    // claims before this call, because the rows are checked as they stand after opening.
    AccumulateChargePanel* OpenPanel() {
        m_manager->Push(kPanel);
        Settle();
        return m_manager->Get<AccumulateChargePanel>(kPanel);
    }
    // Writes the stored score directly, past the purchase path, so a test can pick any score
    // without matching products to it.
    void SetScore(int32_t score) { Player().Data()->mutable_accumulatechargedata()->set_scores(score); }

    int64_t now = kStart + 86400;
    AccumulateChargeControler* charge = nullptr;
};

TEST_F(AccumulateChargeScreen, EachStageRowFollowsTheScore) {
    ASSERT_NE(charge, nullptr);
    Reload();
    SetScore(30); // stages of 10, 30, 60, 100 and 150 points; 30 reaches the second exactly
    // Claims the 10-point stage ahead of the panel, so the first row opens as finished while the
    // second still waits for its claim.
    ASSERT_TRUE(charge->TakenReward(0));
    AccumulateChargePanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    const auto& rows = panel->Rows();
    ASSERT_EQ(rows.size(), 5u);
    // One state flag is set in each row. A reached row shows its own threshold on both sides, so
    // 30 points read 10/10 in the first row and not 30/10. An unreached row keeps the real score
    // in markup.
    const struct {
        const char* value;
        bool go, claim, finished;
        size_t icons;
    } expected[] = {{"10/10", false, false, true, 1},
                    {"30/30", false, true, false, 2},
                    {"<color=#E53F06><b>30</b></color>/60", true, false, false, 1},
                    {"<color=#E53F06><b>30</b></color>/100", true, false, false, 1},
                    {"<color=#E53F06><b>30</b></color>/150", true, false, false, 2}};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i]->ValueText(), expected[i].value);
        EXPECT_EQ(rows[i]->GoShown(), expected[i].go);
        EXPECT_EQ(rows[i]->ClaimShown(), expected[i].claim);
        EXPECT_EQ(rows[i]->FinishedShown(), expected[i].finished);
        EXPECT_EQ(rows[i]->Icons().size(), expected[i].icons);
    }
    EXPECT_EQ(TextAt(kPanel, "Root/desc"), "Every shop purchase earns points, offers start at $0.99.");
    EXPECT_FALSE(charge->OpenReminder()) << "opening clears the open red dot";
    // The picture depends on the score of 30 and the claimed first stage set above, so a change to
    // that setup also changes what the stored image must hold.
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_RechargeRebate.png",
                        "UI_RechargeRebate");
}

// The value is capped at the threshold: 120 of 100 gives 100, and an equal score already counts as
// reached. Only a lower score, such as 80, gets the markup.
TEST_F(AccumulateChargeScreen, TheProgressValueIsRedBoldUntilReached) {
    EXPECT_EQ(AccumulateChargeRewardItem::ProgressValue(120, 100), "100");
    EXPECT_EQ(AccumulateChargeRewardItem::ProgressValue(100, 100), "100");
    EXPECT_EQ(AccumulateChargeRewardItem::ProgressValue(80, 100), "<color=#E53F06><b>80</b></color>");
}

TEST_F(AccumulateChargeScreen, AClaimByTapGrantsOnceAndShowsTheRewards) {
    Reload();
    SetScore(10);
    AccumulateChargePanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    AccumulateChargeRewardItem* row = panel->Rows().at(0);
    // The balance is read after opening, so the difference of 50 comes from the claim alone.
    const int32_t diamonds = Player().Diamond();
    row->OnClaimClick();
    Settle();
    EXPECT_EQ(Player().Diamond(), diamonds + 50);
    EXPECT_TRUE(row->FinishedShown());
    EXPECT_FALSE(row->ClaimShown());
    const std::vector<std::string> stack = Stack();
    EXPECT_NE(std::find(stack.begin(), stack.end(), "UI_Reward"), stack.end());
    // The row is still reachable through its pointer under the reward window. A second click on
    // the claimed stage must leave the balance at 50 above the start, not 100.
    row->OnClaimClick();
    EXPECT_EQ(Player().Diamond(), diamonds + 50);
}

TEST_F(AccumulateChargeScreen, TheCarouselWrapsStepsByItselfAndStopsForTheSuitDetail) {
    Reload();
    AccumulateChargePanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    // The showcase has two rows, 0 and 1, and starts on the last one, so the first step to the
    // right wraps at once.
    EXPECT_EQ(panel->showindex(), 1);
    panel->OnRightButtonClick();
    EXPECT_EQ(panel->showindex(), 0) << "past the last row";
    EXPECT_EQ(panel->FrontSlot(), 1) << "row 0 is a suit";
    panel->OnLeftButtonClick();
    EXPECT_EQ(panel->showindex(), 1) << "before the first row";
    EXPECT_EQ(panel->FrontSlot(), 2) << "row 1 is a picture";

    // A picture row has no detail: its button hides.
    Tap(kPanel, "Root/Showcase/Slots/slot2/DetailButton2");
    // The tap goes to a button that is already hidden on a picture row, and it must not open the
    // detail.
    EXPECT_FALSE(ActiveAt(kPanel, "Root/Showcase/Slots/slot2/DetailButton2"));
    EXPECT_FALSE(panel->DetailShown());

    Settle(6 * 60); // more than 5 seconds
    // One automatic step falls into this wait and moves 1 to 0. With two rows a second step would
    // bring back 1, so the length of the wait matters.
    EXPECT_EQ(panel->showindex(), 0);
    Tap(kPanel, "Root/Showcase/Slots/slot1/DetailButton1");
    ASSERT_TRUE(panel->DetailShown());
    std::vector<int32_t> pieces;
    for (ui::UIPropWidet* cell : panel->DetailCells()) {
        // A cell without an item becomes -1, so an empty cell shows up as a difference in the list
        // below instead of a null access.
        pieces.push_back(cell->cfg() != nullptr ? cell->cfg()->id() : -1);
    }
    EXPECT_EQ(pieces, (std::vector<int32_t>{3031, 3032}));
    Settle(6 * 60);
    // The same wait moved the carousel by one row before, so an index that is still 0 shows that
    // the open detail holds it.
    EXPECT_EQ(panel->showindex(), 0) << "stands still while the detail shows";
    Tap(kPanel, "Root/SuitDetail/Frame/DetailCloseButton");
    EXPECT_FALSE(panel->DetailShown());
}

TEST_F(AccumulateChargeScreen, TheInfoPanelShowsTheVersionsPictureAndThePrice) {
    Reload();
    OpenPanel();
    Tap(kPanel, "Root/infoButton");
    auto* info = m_manager->Get<UIAccumulateChargeInfo>("UI_Recharge_info");
    ASSERT_NE(info, nullptr);
    // The picture's name ends in the version of the loaded entry, here 1.
    EXPECT_EQ(info->Picture(), "UI/AccumulateInfo_1");
    // Only the price is searched for, so the wording around it may change.
    EXPECT_NE(TextAt("UI_Recharge_info", "Root/desc").find("$0.99"), std::string::npos);
}

TEST_F(AccumulateChargeScreen, ASellingRowShowsItsProductsPointsWhileTheEventShows) {
    const struct {
        const char* name;
        bool entry;
        int32_t level;
        // The order of the cases matters: the entry loaded for the second case stays for the
        // third, so the case without an event has to run first.
        bool shown;
    } cases[] = {{"NoEvent", false, 10, false}, {"BelowTheGate", true, 1, false}, {"Shown", true, 10, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.entry) {
            Reload();
        }
        // The level is set before the view is pushed, so the rows are built for this case's gate.
        Player().Data()->set_level(c.level);
        shop::UITokenPurchaseView::SetupMakeupToken();
        m_manager->Push(shop::UITokenPurchaseView::kUIName);
        Settle();
        auto* view = m_manager->Get<shop::UITokenPurchaseView>(shop::UITokenPurchaseView::kUIName);
        ASSERT_NE(view, nullptr);
        const std::vector<shop::UIPurchaseItem*> rows = view->Rows();
        // Rows without pay data are skipped; the first one that has them stands for the products
        // sold in the store.
        const auto store = std::find_if(rows.begin(), rows.end(), [](auto* row) { return row->HasPayData(); });
        ASSERT_NE(store, rows.end());
        platform::ui::Text* points = (*store)->acculumateChargeDesc.Get();
        ASSERT_NE(points, nullptr);
        EXPECT_EQ(points->GetGameObject()->IsActiveSelf(), c.shown);
        // IsActiveSelf reads only an object's own flag, so the text and its parent are checked
        // separately.
        EXPECT_EQ(points->GetGameObject()->GetParent()->IsActiveSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(points->GetText(), "+40 points");
        }
        // Closes the view so that the next case opens it again under its own level and event.
        view->OnExitButtonClick();
        Settle();
    }
}

// No entry is loaded here. With no rows there is no index to wrap to, so both arrows leave the
// initial 1 in place.
TEST_F(AccumulateChargeScreen, WithoutAnEventThePanelIsEmptyAndItsArrowsDoNothing) {
    AccumulateChargePanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->Rows().empty());
    panel->OnRightButtonClick();
    panel->OnLeftButtonClick();
    EXPECT_EQ(panel->showindex(), 1);
}

} // namespace
} // namespace orvel::test
