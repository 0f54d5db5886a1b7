// The purchase result panel and the pay refusal prompt from the game's built content: the result's modes
// and item layouts, its buttons' sounds and close hooks, the prompt's buttons; stored pictures of both.
// Regenerate after an intended change of the prefabs or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R ShopPacksScreen

#include "shop/ShopScreenFixture.h"

#include "shop/packs/UIKxGetPanel.h"
#include "shop/packs/UIKxOneDollarRefusePanel.h"
#include "support/GoldenImage.h"
#include "ui/framework/widgets/UIPropWidet.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orvel::test {
namespace {

using shop::packs::UIKxGetPanel;
using shop::packs::UIKxOneDollarRefusePanel;
using EResult = UIKxGetPanel::EResult;
using Packs = std::vector<UIKxGetPanel::RecordCurrentPacks>;

// Names under which the manager opens and finds the panels; the stored pictures are named after
// them.
constexpr std::string_view kGet = "ui_getpanel";
constexpr std::string_view kRefuse = "UI_RefuseToPay";
// Built from the source directory, so the pictures are found whatever directory the tests run in.
const std::filesystem::path kScreens = std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens";

class ShopPacksScreen : public ShopScreen {
protected:
    // Settling comes before the lookup so that the panel is up when it is read. The pointer is
    // null if the panel did not open, and it must not be used once a tap has closed the panel.
    UIKxGetPanel* OpenGet(UIKxGetPanel::OpenParam param) {
        m_manager->Push(kGet, std::move(param));
        Settle();
        return m_manager->Get<UIKxGetPanel>(kGet);
    }
    static std::vector<int32_t> CellItems(const UIKxGetPanel& panel) {
        std::vector<int32_t> ids;
        for (ui::UIPropWidet* cell : panel.Cells()) {
            // A cell without a config is listed as -1 instead of being skipped, so a blank cell
            // breaks the comparison with the expected ids.
            ids.push_back(cell->cfg() != nullptr ? cell->cfg()->id() : -1);
        }
        return ids;
    }
};

TEST_F(ShopPacksScreen, TheResultShowsOneItemARowOrAGrid) {
    const struct {
        const char* name;
        std::optional<Packs> packs;
        bool single, row, grid;
        std::vector<int32_t> cells;
        const char* singleCount;
    } cases[] = {
        {"NoList", std::nullopt, true, false, false, {}, "120"},
        {"ListOfOne", Packs{{12, 30}}, true, false, false, {}, "30"},
        {"ThreeInARow", Packs{{11, 50}, {12, 3}, {1, 2}}, false, true, false, {11, 12, 1}, ""},
        {"FourInTheGrid", Packs{{11, 50}, {12, 0}, {1, 2}, {2, 1}}, false, false, true, {11, 1, 2}, ""},
    };
    // The length of the list picks the layout: one entry gives the single item, three the row,
    // four the grid. In "FourInTheGrid" item 12 has a count of 0 and gets no cell, yet the grid is
    // still used, so the four entries decide and not the three cells. In "ListOfOne" the list wins
    // over Id and Count: 30 is shown, not 120.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UIKxGetPanel* panel = OpenGet({.Result = EResult::Success, .Id = 11, .Count = 120, .Packs = c.packs});
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(ActiveAt(kGet, "Root/PropItem"), c.single);
        EXPECT_EQ(ActiveAt(kGet, "Root/GiftsRootCenter"), c.row);
        EXPECT_EQ(ActiveAt(kGet, "Root/GiftsRoot"), c.grid);
        EXPECT_FALSE(ActiveAt(kGet, "Root/FailText"));
        EXPECT_EQ(CellItems(*panel), c.cells);
        if (c.single) {
            EXPECT_EQ(TextAt(kGet, "Root/PropItem/PropNum"), c.singleCount);
        }
        if (c.row) {
            ExpectMatchesGolden(Shoot(), kScreens / "ui_getpanel.png", "ui_getpanel");
        }
        // Closing the panel in each case also keeps the next case from finding the old one under
        // the same name.
        Tap(kGet, "Root/Surebutton");
        EXPECT_EQ(m_manager->Get<UIKxGetPanel>(kGet), nullptr);
    }
}

TEST_F(ShopPacksScreen, AFailureShowsItsLocalizedText) {
    UIKxGetPanel* panel = OpenGet({.Result = EResult::Failed, .FailTable = "Match3", .FailKey = "UI_Purchase_Fail"});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TextAt(kGet, "Root/FailText"), "The purchase did not go through.");
    // A failure must hide both the item layouts and the texts of the other modes, since they all
    // sit under the same root.
    for (const char* hidden : {"Root/PropItem", "Root/GiftsRoot", "Root/SuccessText", "Root/CommonTips"}) {
        EXPECT_FALSE(ActiveAt(kGet, hidden)) << hidden;
    }
    ExpectMatchesGolden(Shoot(), kScreens / "ui_getpanel_failed.png", "ui_getpanel_failed");
    Tap(kGet, "Root/Surebutton");
    EXPECT_EQ(m_manager->Get<UIKxGetPanel>(kGet), nullptr);
}

TEST_F(ShopPacksScreen, ClosingRunsTheCallbackAndLetsAWaitingLevelGoOn) {
    int closed = 0;
    // Drops the calls recorded while the screen was set up, so the exact comparison below covers
    // this panel's closing only.
    m_screen.calls.clear();
    // The callback refers to a local counter; the panel is closed further down, while that counter
    // is still alive.
    OpenGet({.Result = EResult::SuccessWithoutItem, .closeCallBack = [&closed] { ++closed; }});
    EXPECT_TRUE(ActiveAt(kGet, "Root/SuccessText"));
    Tap(kGet, "Root/CloseButton");
    EXPECT_EQ(closed, 1);
    // One call carrying the panel's name is what lets a level that waits for this panel continue.
    EXPECT_EQ(m_screen.calls, std::vector<std::string>{"ExecuteSuccessQuitCommand ui_getpanel"});

    // This panel stays open when the test ends. It is given no callback, so nothing in it points
    // at the test's locals.
    OpenGet({.Result = EResult::CommonTips, .commonTips = "Mail taken"});
    EXPECT_EQ(TextAt(kGet, "Root/CommonTips"), "Mail taken");
    EXPECT_FALSE(ActiveAt(kGet, "Root/SuccessText"));
}

TEST_F(ShopPacksScreen, TheRefusalPromptOffersLeavingOrPaying) {
    const struct {
        const char* name;
        bool costed;
        const char* tap;
        int quits, costs;
    } cases[] = {{"Leave", false, "Root/quitBtn", 1, 0},
                 {"PayAfterAll", false, "Root/costBtn", 0, 1},
                 {"PaidAlready", true, "Root/onlyQuitBtn", 1, 0},
                 {"Close", false, "Root/closeBtn", 0, 0}};
    // Each button has one effect besides closing: the two quit buttons run quitAction, the cost
    // button runs costAction, and the close button runs neither. With costed set, the cost button
    // gives way to the single quit button.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int quits = 0;
        int costs = 0;
        m_manager->Push(kRefuse, UIKxOneDollarRefusePanel::OpenParam{.upValue = 3,
                                                                     .costed = c.costed,
                                                                     .quitAction = [&quits] { ++quits; },
                                                                     .costAction = [&costs] { ++costs; }});
        Settle();
        EXPECT_EQ(ActiveAt(kRefuse, "Root/costBtn"), !c.costed);
        EXPECT_EQ(ActiveAt(kRefuse, "Root/onlyQuitBtn"), c.costed);
        // upValue 3 is filled into the text in every case, including the one that is already paid.
        EXPECT_EQ(TextAt(kRefuse, "Root/content"), "Leave now and miss out on 3 times the value?");
        // Compared as a string_view because name is a plain char pointer, and == on two pointers
        // would compare addresses.
        if (std::string_view(c.name) == "Leave") {
            ExpectMatchesGolden(Shoot(), kScreens / "UI_RefuseToPay.png", "UI_RefuseToPay");
        }
        Tap(kRefuse, c.tap);
        EXPECT_EQ(quits, c.quits);
        EXPECT_EQ(costs, c.costs);
        EXPECT_EQ(m_manager->Get<UIKxOneDollarRefusePanel>(kRefuse), nullptr);
    }
}

TEST_F(ShopPacksScreen, ARefusalPromptWithoutParameterNamesNoNumberAndOnlyCloses) {
    m_manager->Push(kRefuse);
    Settle();
    EXPECT_EQ(TextAt(kRefuse, "Root/content"), "Leave now and miss out on this offer?") << "no raw placeholder";
    EXPECT_TRUE(ActiveAt(kRefuse, "Root/quitBtn"));
    // No quitAction was given, so the tap has nothing to run and must still close the panel.
    Tap(kRefuse, "Root/quitBtn");
    EXPECT_EQ(m_manager->Get<UIKxOneDollarRefusePanel>(kRefuse), nullptr);
}

} // namespace
} // namespace orvel::test
