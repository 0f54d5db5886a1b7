// The background selector "ui_checkerboard_Main" from the game's built content over a fresh player, tapped
// through its prefab: which cell opens highlighted, the lock covers and the in-use mark, the ways of obtaining
// a locked background, Apply outside a level, and the icon's refusal before levels with a fixed background.

#include "../LevelPanelContentTest.h"

#include "platform/ui/layout/RectTransform.h"
#include "player/Grants.h"
#include "player/ItemEnums.h"
#include "support/GoldenImage.h"
#include "ui/framework/UIManager.h"
#include "ui/level/background/UIMatch3BG.h"
#include "ui/level/selector/UIMatch3BGSelector.h"
#include "ui/level/selector/UIMatch3BGSelectorBGWidget.h"
#include "ui/level/selector/UIMatch3BGSelectorDetailWidget.h"
#include "ui/level/start/UIMatch3StartPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace orvel::test::selector {
namespace {

using ui::level::UIMatch3BG;
using ui::level::UIMatch3BGSelector;
using ui::level::UIMatch3BGSelectorBGWidget;

// Each test grants items to a fresh player, pushes the selector through the panel manager, taps
// named children of its prefab, and reads the outcome from which children are active, from shown
// texts and from the stored match_bg_id. Open and TapCell let the UI settle before they return, so
// the checks after them see the finished state. Showing, UnlockLines and Toast turn the screen
// into plain values that can be compared whole. Tests that loop over cases keep one player,
// manager and catalogue throughout, so every pass must undo or overwrite what the next one would
// otherwise inherit.
constexpr std::string_view kSelector = "ui_checkerboard_Main";
constexpr std::string_view kStart = "UI_Match3StartPanel";

class BackgroundSelector : public LevelPanelContentTest {
protected:
    // UIMatch3BG is reset through a static call, so what it holds would outlive one test. Clearing
    // it on both sides keeps a test from starting with an earlier one's state and from leaving its
    // own behind.
    BackgroundSelector() { UIMatch3BG::Reset(); }
    ~BackgroundSelector() override { UIMatch3BG::Reset(); }

    // Callers check the result against null before using it. Case loops close the panel and call
    // this again on each pass instead of keeping the pointer.
    UIMatch3BGSelector* Open() {
        m_manager->Push(kSelector);
        Settle();
        return m_manager->Get<UIMatch3BGSelector>();
    }
    // Grants one piece straight to the player without touching the UI. The tests call it before
    // Open, so the panel opens with ownership already decided.
    void Own(int32_t id) { player::Grants(Player()).AddProp(id, 1, player::EItemReason::Level); }
    UIMatch3BGSelectorBGWidget* Cell(UIMatch3BGSelector& selector, int32_t itemId) {
        for (UIMatch3BGSelectorBGWidget* cell : selector.AllBgs()) {
            if (cell->ItemId() == itemId) {
                return cell;
            }
        }
        return nullptr;
    }
    // The child picks the part of the cell to hit: "Select" by default, or "Lock" for the cover of
    // a background not owned. A failed ASSERT here returns only from this helper; the calling test
    // goes on to its next line.
    void TapCell(UIMatch3BGSelector& selector, int32_t itemId, std::string_view child = "Select") {
        UIMatch3BGSelectorBGWidget* cell = Cell(selector, itemId);
        ASSERT_NE(cell, nullptr) << itemId;
        platform::GameObject* target = cell->GetGameObject()->FindChild(child);
        ASSERT_NE(target, nullptr) << child;
        ASSERT_TRUE(m_ui.GetTestInput().Tap(*target)) << itemId << " " << child;
        Settle();
    }
    // The ids whose cell shows the child, in list order.
    std::vector<int32_t> Showing(UIMatch3BGSelector& selector, std::string_view child) {
        std::vector<int32_t> ids;
        for (UIMatch3BGSelectorBGWidget* cell : selector.AllBgs()) {
            // A cell that has no such child counts as not showing it.
            if (platform::GameObject* target = cell->GetGameObject()->FindChild(child);
                target != nullptr && target->IsActiveSelf()) {
                ids.push_back(cell->ItemId());
            }
        }
        return ids;
    }
    // The texts of the shown unlock lines.
    std::vector<std::string> UnlockLines() {
        std::vector<std::string> lines;
        platform::GameObject* list = Find(kSelector, "Root/Detail/Conditions");
        // A missing list yields no lines instead of dereferencing null.
        for (size_t i = 0; list != nullptr && i < list->GetChildCount(); ++i) {
            platform::GameObject* line = list->GetChild(i);
            auto* text = line->FindChild("Desc") != nullptr
                             ? line->FindChild("Desc")->GetComponent<platform::ui::Text>()
                             : nullptr;
            // Lines that exist but are switched off are skipped, so the result holds what the
            // selection shows now.
            if (line->IsActiveSelf() && text != nullptr) {
                lines.push_back(text->GetText());
            }
        }
        return lines;
    }
    // The text of the toast on screen.
    std::string Toast() {
        for (size_t i = 0; i < m_canvas->GetChildCount(); ++i) {
            platform::GameObject* child = m_canvas->GetChild(i);
            if (child->GetName() == "UI_ShowTip" && child->IsActiveSelf()) {
                platform::GameObject* root = child->FindChild("Root");
                platform::GameObject* text = root != nullptr ? root->FindChild("Text") : nullptr;
                auto* label = text != nullptr ? text->GetComponent<platform::ui::Text>() : nullptr;
                return label != nullptr ? label->GetText() : std::string("(no text)");
            }
        }
        return "(no toast)";
    }
};

// The list comes in item order: 64 to 67 (the level backgrounds), then 60 to 63 (the special levels').
TEST_F(BackgroundSelector, OpensOnTheOwnedChoiceElseTheFirstBackground) {
    struct Case {
        std::vector<int32_t> owned; // besides the starting background 64
        int32_t choice;
        int32_t highlighted;
        std::vector<int32_t> inUse;
    };
    const std::vector<Case> cases = {
        {{}, 0, 64, {}},
        {{65}, 65, 65, {65}},
        {{}, 66, 64, {66}}, // a choice no longer owned: the first of the list, still marked as the choice
        {{65, 66}, 66, 66, {66}},
    };
    for (const Case& c : cases) {
        // Granted again on every pass and never taken back, so 64 is owned in all cases and is
        // missing from the expected locks below.
        Own(64);
        for (const int32_t id : c.owned) {
            Own(id);
        }
        // Written directly to the player's data, not through Apply, which refuses a locked
        // background; this is how the third case gets 66 as its choice without owning it.
        Player().Data()->set_match_bg_id(c.choice);
        UIMatch3BGSelector* selector = Open();
        ASSERT_NE(selector, nullptr);
        ASSERT_NE(selector->CurrentSelect(), nullptr);
        EXPECT_EQ(selector->CurrentSelect()->ItemId(), c.highlighted) << "choice " << c.choice;
        // Comparing the whole list also proves that no second cell is highlighted.
        EXPECT_EQ(Showing(*selector, "SelectEffect"), std::vector<int32_t>{c.highlighted}) << "choice " << c.choice;
        EXPECT_EQ(Showing(*selector, "CurrUsing"), c.inUse) << "choice " << c.choice;
        std::vector<int32_t> locked = {65, 66, 67, 60, 61, 62, 63};
        // Erasing keeps the list order that Showing reports: with 65 and 66 owned, 67, 60, 61, 62,
        // 63 remain.
        std::erase_if(locked, [&](int32_t id) { return std::ranges::find(c.owned, id) != c.owned.end(); });
        EXPECT_EQ(Showing(*selector, "Lock"), locked) << "choice " << c.choice;
        m_manager->Close(kSelector);
        Settle();
        // Without this the third case would still own 65 from the second, and its expected lock on
        // 65 would be absent.
        for (const int32_t id : c.owned) {
            player::Grants(Player()).MinusProp(id, player::EItemReason::Level);
        }
    }
}

TEST_F(BackgroundSelector, ALockedBackgroundListsItsWaysOfObtainingAndAnOwnedOneNone) {
    Own(64);
    UIMatch3BGSelector* selector = Open();
    ASSERT_NE(selector, nullptr);
    EXPECT_TRUE(UnlockLines().empty()) << "the owned starting background";
    EXPECT_EQ(TextAt(kSelector, "Root/Header/Title"), "Beauty Salon");

    TapCell(*selector, 66, "Lock");
    EXPECT_EQ(selector->CurrentSelect()->ItemId(), 66) << "a locked cell's cover selects it too";
    EXPECT_EQ(UnlockLines(), (std::vector<std::string>{"Reach a higher level", "Take part in an event"}));
    EXPECT_EQ(TextAt(kSelector, "Root/Header/Title"), "Rose Garden");
    EXPECT_EQ(Showing(*selector, "SelectEffect"), std::vector<int32_t>{66}) << "one highlight";

    TapCell(*selector, 67, "Lock");
    EXPECT_EQ(UnlockLines(), std::vector<std::string>{"Buy a gift pack"}) << "the lines are rebuilt";
    auto* detail = selector->GetGameObject()
                       ->FindChild("Root")
                       ->FindChild("Detail")
                       ->GetComponent<ui::level::UIMatch3BGSelectorDetailWidget>();
    ASSERT_NE(detail, nullptr);
    // The taps went to 66 and then 67, so the key still belongs to 66's first line although the
    // panel now lists 67's. Swapping the taps would change the expected key.
    EXPECT_EQ(detail->FirstUnlockTipsKey(), "GetWay_ReachLevel") << "the first key it ever listed";
    // The picture is taken with 67 selected, so the taps above are part of what the stored image
    // shows.
    ExpectMatchesGolden(
        Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (std::string(kSelector) + ".png"),
        std::string(kSelector));
}

TEST_F(BackgroundSelector, ApplyStoresAnOwnedChoiceAndRefusesALockedOne) {
    Own(64);
    Own(65);
    UIMatch3BGSelector* selector = Open();
    ASSERT_NE(selector, nullptr);
    // This taps "Select" on a locked cell, not its cover, so Apply has a locked background to
    // refuse.
    TapCell(*selector, 66);
    Tap(kSelector, "Root/Apply");
    EXPECT_EQ(Player().Data()->match_bg_id(), 0) << "a locked background is not applied";
    EXPECT_EQ(Toast(), "You don't own this background yet.");

    TapCell(*selector, 65);
    Tap(kSelector, "Root/Apply");
    EXPECT_EQ(Player().Data()->match_bg_id(), 65);
    EXPECT_EQ(Showing(*selector, "CurrUsing"), std::vector<int32_t>{65});
    EXPECT_TRUE(m_manager->IsLoaded<UIMatch3BGSelector>()) << "no level screen: the selector stays open";
    EXPECT_EQ(UIMatch3BG::GetBGRes(), "Match3BG/BG_Studio") << "the next level loads the choice";

    Tap(kSelector, "Root/Exit");
    EXPECT_FALSE(m_manager->IsLoaded<UIMatch3BGSelector>());
}

// The sample catalogue has eight backgrounds; items taken out of the background type leave four or five.
TEST_F(BackgroundSelector, RowsOfFourAreCentredAndLongerRowsStartAtTheLeft) {
    auto* items = m_configs->Get<::Orvel::Match3::Config::PBItems>();
    ASSERT_NE(items, nullptr);
    struct Case {
        std::vector<int32_t> removed;
        size_t cells;
        float pivotX;
    };
    // Of the eight ids 60 to 67, removing four leaves 4 cells and pivot 0.5; removing three leaves
    // 5 and pivot 0.
    for (const Case& c : {Case{{60, 61, 62, 63}, 4, 0.5f}, Case{{61, 62, 63}, 5, 0.0f}, Case{{}, 8, 0.0f}}) {
        for (auto& entry : *items->mutable_items()) {
            const bool removed = std::ranges::find(c.removed, entry.value().id()) != c.removed.end();
            // Every id in the range gets its type set on each pass, which also restores what the
            // pass before removed: 60 is a token in the first case and a background again in the
            // second.
            if (entry.value().id() >= 60 && entry.value().id() <= 67) {
                entry.mutable_value()->set_type(removed ? ::Orvel::Match3::Config::EItemType_Token
                                                        : ::Orvel::Match3::Config::EItemType_Match3BG);
            }
        }
        // Comes after the catalogue edit and before Open, so nothing kept from the previous pass
        // reaches the new list.
        UIMatch3BG::Reset();
        UIMatch3BGSelector* selector = Open();
        ASSERT_NE(selector, nullptr);
        EXPECT_EQ(selector->AllBgs().size(), c.cells);
        auto* row = platform::ui::RectTransform::Of(Find(kSelector, "Root/Cells/Content"));
        ASSERT_NE(row, nullptr);
        EXPECT_FLOAT_EQ(row->GetPivot().x, c.pivotX) << c.cells << " cells";
        m_manager->Close(kSelector);
        Settle();
    }
}

// Main levels 10 (hard), 12, 25 (super hard); 41 is past the last main level: a gold level, or once that is
// played, an infinity level.
TEST_F(BackgroundSelector, TheIconRefusesLevelsWithABackgroundOfTheirOwn) {
    struct Case {
        int32_t level;
        bool goldPlayed;
        bool opens;
    };
    for (const Case& c : {Case{10, false, false}, Case{12, false, true}, Case{25, false, false}, Case{41, false, false},
                          Case{41, true, true}}) {
        Player().SetLevel(c.level);
        // Set in every case, since the same player runs through them all; the two cases at level
        // 41 differ in this flag alone.
        Player().Data()->set_goldlevelused(c.goldPlayed);
        ui::level::UIMatch3StartPanel::Enter();
        Settle();
        ASSERT_TRUE(m_manager->IsLoaded(kStart)) << c.level;
        Tap(kStart, "Root/BGSelectorIcon/Btn");
        EXPECT_EQ(m_manager->IsLoaded<UIMatch3BGSelector>(), c.opens) << "level " << c.level;
        if (c.opens) {
            EXPECT_TRUE(m_manager->IsLoaded(kStart)) << "opened over the start panel, which stays";
            m_manager->Close(kSelector);
        } else {
            EXPECT_EQ(Toast(), "This level has a background of its own.") << "level " << c.level;
        }
        // Takes the start panel down too, so the next Enter does not find the one from this level.
        m_manager->CloseAll();
        Settle();
    }
}

} // namespace
} // namespace orvel::test::selector
