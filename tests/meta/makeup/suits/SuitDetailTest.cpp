// The suit detail view and pop-up from the game's built content: the tiles and preview of each Show, the
// theme icons and today's mark, the description key, the where-to-get button, and the stored picture.
// Regenerate after an intended change of the prefab or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R SuitDetail

#include "meta/makeup/suits/SuitsScreenFixture.h"

#include "meta/makeup/looks/MakeUpLoader.h"
#include "meta/makeup/looks/MakeUpTool.h"
#include "meta/makeup/suits/SuitDetailPanel.h"
#include "meta/makeup/suits/SuitPieceItem.h"
#include "meta/makeup/suits/UISuitDetailPanel.h"
#include "platform/ui/input/TestInput.h"
#include "platform/ui/widgets/Text.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using meta::makeup::suits::SuitDetailPanel;
using meta::makeup::suits::SuitPieceItem;
using meta::makeup::suits::SuitsServices;
using meta::makeup::suits::UISuitDetailPanel;

constexpr std::string_view kPanel = "UI_SuitDetailPanel";
// Child paths are built by appending to this, such as /Desc or /CloseButton. The access button and
// its tips hang directly under Root, beside the view, so they are addressed without it.
constexpr const char* kView = "Root/SuitDetailPanel";

class SuitDetailScreen : public SuitsScreen {
protected:
    // Push already settles the frames, so the panel can be looked up straight after. std::any
    // keeps the exact type, so the parameter has to be an OpenParam itself and not something
    // convertible to it. The result is null when the panel is not open.
    UISuitDetailPanel* Open(UISuitDetailPanel::OpenParam param) {
        Push(kPanel, std::any(std::move(param)));
        return m_manager->Get<UISuitDetailPanel>(kPanel);
    }
    // Returns a reference into the shared config table, so a test that wants to change a suit has
    // to copy it first. An unknown id records a failure and falls back to the first row, because a
    // reference has to refer to something.
    const cfg::PBKxMakeUpSuit& Suit(int32_t id) {
        for (const cfg::PBKxMakeUpSuit& suit : m_configs->Get<cfg::PBKxMakeUpSuits>()->suits()) {
            if (suit.id() == id) {
                return suit;
            }
        }
        ADD_FAILURE() << "no suit " << id;
        return m_configs->Get<cfg::PBKxMakeUpSuits>()->suits(0);
    }
    // The item ids of the live tiles, in row order.
    static std::vector<int32_t> Tiles(SuitDetailPanel& view) {
        std::vector<int32_t> ids;
        // The tiles are siblings of the view's tile prefab, so the prefab's parent is the row to
        // walk.
        platform::GameObject* row = view.prefab.Get()->GetGameObject()->GetParent();
        for (size_t i = 0; i < row->GetChildCount(); ++i) {
            platform::GameObject* child = row->GetChild(i);
            // Destruction is deferred, so tiles replaced by a second Show can still be children of
            // the row in the same frame. Skipping the pending ones lets a test read the new row
            // without running a frame first.
            if (child->IsActiveSelf() && !child->IsDestroyPending()) {
                ids.push_back(child->GetComponent<SuitPieceItem>()->Item()->id());
            }
        }
        return ids;
    }
    // The layers of the preview that show a picture, by key.
    static std::vector<std::string> Dressed(SuitDetailPanel& view) {
        std::vector<std::string> keys;
        meta::makeup::looks::MakeUpTool* tool = view.makeUpTool.Get();
        // The result follows the order of this list and not the order in which layers were
        // dressed, so expected values must be written in the same order. A key left out here would
        // go unnoticed by the tests.
        for (const char* key : {"hair", "top", "shoes", "lips", "bottom"}) {
            if (meta::makeup::looks::MakeUpLoader* layer = tool->Layer(key);
                layer != nullptr && layer->CurrentMakeUp() != nullptr) {
                keys.push_back(key);
            }
        }
        return keys;
    }
};

TEST_F(SuitDetailScreen, ASecondShowReplacesTheFirstSuitsTilesAndLook) {
    UISuitDetailPanel* panel = Open({.SuitId = 3100});
    ASSERT_NE(panel, nullptr);
    SuitDetailPanel& view = *panel->View();
    EXPECT_EQ(Tiles(view), (std::vector<int32_t>{3001, 3002, 3003}));
    // Taken before the second Show, because the same view and the same layers are reused and the
    // first look is gone afterwards.
    const std::vector<std::string> first = Dressed(view);
    EXPECT_FALSE(first.empty());
    view.Show(Suit(3200));
    // No frame has run since Show, so this checks that the old tiles are already out of the row.
    // The same check after Settle catches tiles that arrive or return late.
    EXPECT_EQ(Tiles(view), (std::vector<int32_t>{3011, 3012})) << "the first suit's tiles are gone at once";
    EXPECT_EQ(view.Items().size(), 2u);
    Settle(5);
    EXPECT_EQ(Tiles(view), (std::vector<int32_t>{3011, 3012}));
    // Shows that the shoes really were on for suit 3100; without this, their absence from the
    // second look would prove nothing.
    EXPECT_EQ(first, (std::vector<std::string>{"hair", "top", "shoes"}));
    EXPECT_EQ(Dressed(view), (std::vector<std::string>{"hair", "top"})) << "the first suit's shoes went";
    EXPECT_EQ(TextAt(kPanel, std::string(kView) + "/Header/Title"), "Velvet Evening");
}

TEST_F(SuitDetailScreen, ThemeIconsAndTodaysMarkFollowTheSuitsThemes) {
    struct Case {
        const char* name;
        std::vector<int32_t> themes;
        // Zero stands for a day without a theme, so the mark stays off even for a suit that has
        // themes.
        int32_t today;
        bool first, second, ootd;
    };
    // All cases run on one open view, so each Show also has to undo the one before it. After {1,
    // 2} has lit both icons, {1, 99} must switch the second off again, since 99 has no theme row
    // to take an icon from.
    const Case cases[] = {
        {"no theme", {}, 0, false, false, false},
        {"one theme", {1}, 0, true, false, false},
        {"two themes", {1, 2}, 0, true, true, false},
        {"a second theme the rows lack", {1, 99}, 0, true, false, false},
        {"today's theme is the second", {1, 2}, 2, true, true, true},
        {"today's theme is another", {1, 2}, 3, true, true, false},
        {"no theme today", {3}, 0, true, false, false},
    };
    UISuitDetailPanel* panel = Open({.SuitId = 3100});
    ASSERT_NE(panel, nullptr);
    SuitDetailPanel& view = *panel->View();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Captured by value below, because the installed service outlives this pass of the loop.
        const int32_t today = c.today;
        SuitsServices::Install({.todayThemeId = [today] { return today; }});
        // A copy, so that clearing and adding themes leaves the table's row as it was for the next
        // case.
        cfg::PBKxMakeUpSuit suit = Suit(3100);
        suit.clear_theme();
        for (const int32_t theme : c.themes) {
            suit.add_theme(theme);
        }
        view.Show(suit);
        EXPECT_EQ(ActiveAt(kPanel, std::string(kView) + "/Themes/Theme1"), c.first);
        EXPECT_EQ(ActiveAt(kPanel, std::string(kView) + "/Themes/Theme2"), c.second);
        EXPECT_EQ(ActiveAt(kPanel, std::string(kView) + "/Themes/Today"), c.ootd);
    }
}

TEST_F(SuitDetailScreen, ADescriptionKeyShowsOnACopyAndTheNextOpeningShowsTheSuitsOwn) {
    Open({.SuitId = 3100, .SuitDescKey = "SuitDetail_AccessTips"});
    EXPECT_EQ(TextAt(kPanel, std::string(kView) + "/Desc"), "Collect every piece to complete the suit.");
    // The key given on opening replaces the description for that opening alone. Had it been
    // written into the row, the second opening below would show the access tips too.
    EXPECT_EQ(Suit(3100).content(), "Suit_Desc_3100") << "the table's row is unchanged";
    m_manager->Close(kPanel);
    Settle();
    Open({.SuitId = 3100});
    EXPECT_EQ(TextAt(kPanel, std::string(kView) + "/Desc"), "Fresh florals for a sunny afternoon in the garden.");
}

TEST_F(SuitDetailScreen, TheAccessButtonNamesTheSourceAndClosesOnlyWhenItNavigated) {
    struct Case {
        const char* name;
        int32_t suit;
        bool offered;
        bool navigates;
        bool button, tips;
        // A null text means the label is not checked, as for the hidden button and the suit
        // without a row.
        const char* text;
        bool closes;
    };
    // The button and the tips are alternatives: offering access shows the button, and not offering
    // it shows the tips. Closing depends on what directToAccess returns, so suit 3100 closes on
    // true and stays open on false.
    const Case cases[] = {
        {"not offered", 3100, false, true, false, true, nullptr, false},
        {"offered, story source", 3100, true, true, true, false, "Get it from story tasks", true},
        {"offered, the source is closed", 3100, true, false, true, false, "Get it from story tasks", false},
        {"offered, an unknown suit", 9999, true, true, true, false, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int jumps = 0;
        const bool navigates = c.navigates;
        SuitsServices::Install({.directToAccess = [&jumps, navigates](const cfg::PBItem&) {
            ++jumps;
            return navigates;
        }});
        Open({.SuitId = c.suit, .accessBtn = c.offered});
        EXPECT_EQ(ActiveAt(kPanel, "Root/accessBtn"), c.button);
        EXPECT_EQ(ActiveAt(kPanel, "Root/accessTips"), c.tips);
        if (c.text != nullptr) {
            EXPECT_EQ(TextAt(kPanel, "Root/accessBtn/accessText"), c.text);
        }
        // A hidden button is not tapped, so the first case only checks that the panel stays open.
        if (c.button) {
            Tap(kPanel, "Root/accessBtn");
            // Suit 9999 has no row and so no piece to take a source from; the service is not
            // called and the panel stays, although navigates is true.
            EXPECT_EQ(jumps, c.suit == 9999 ? 0 : 1) << "an unknown suit's button does nothing";
        }
        EXPECT_EQ(m_manager->Get<UISuitDetailPanel>(kPanel) == nullptr, c.closes);
        // Three of the four cases leave the panel open, and the next case has to start from a
        // fresh opening.
        m_manager->CloseAll();
        Settle();
    }
}

TEST_F(SuitDetailScreen, ATilePressShowsThePiecesWayAndTheCloseControlClosesThePanel) {
    Open({.SuitId = 3200});
    UISuitDetailPanel* panel = m_manager->Get<UISuitDetailPanel>(kPanel);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->View()->Items().size(), 2u);
    // Presses the first tile, piece 3011, through the real input path. The panel has to survive
    // the press, since its close control is tapped afterwards.
    ASSERT_TRUE(m_ui.GetTestInput().Tap(*panel->View()->Items()[0].Get()->GetGameObject()));
    Settle(5);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Buy a gift pack"}));
    Tap(kPanel, std::string(kView) + "/CloseButton");
    EXPECT_EQ(m_manager->Get<UISuitDetailPanel>(kPanel), nullptr);
}

TEST_F(SuitDetailScreen, StoredPicture) {
    // Fixes today's theme so that the picture does not depend on the day's theme, and the offered
    // access button puts that button into the picture as well.
    SuitsServices::Install({.todayThemeId = [] { return 1; }});
    Open({.SuitId = 3100, .accessBtn = true});
    ExpectMatchesGolden(Shoot(), Golden("UI_SuitDetailPanel"), "UI_SuitDetailPanel");
}

} // namespace
} // namespace orvel::test
