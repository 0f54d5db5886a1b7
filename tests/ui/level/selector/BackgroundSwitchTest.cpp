// The background selector over a running level, with the real level screen and board: Exit gives the board its
// touches back; Apply of another owned background closes the selector and loads it behind the board, and the
// board takes touches again only once the new background's enter animation has faded it in.

#include "../LevelScreenTest.h"

#include "player/Grants.h"
#include "player/ItemEnums.h"
#include "ui/level/LevelPanelTypes.h"
#include "ui/level/selector/UIMatch3BGSelector.h"
#include "ui/level/selector/UIMatch3BGSelectorBGWidget.h"

#include <gtest/gtest.h>

namespace orvel::ui::level::test {
namespace {

constexpr std::string_view kSelector = "ui_checkerboard_Main";

class BackgroundSwitchTest : public LevelScreenTest {
protected:
    BackgroundSwitchTest() { RegisterLevelPanelTypes(); }

    // Taps the level screen's icon; the selector once it has opened.
    UIMatch3BGSelector* OpenSelector() {
        EXPECT_TRUE(m_ui.GetTestInput().Tap("Canvas/UI_Match3/BGSelectorIcon/Btn"));
        m_engine.RunFrames(40);
        return m_manager->Get<UIMatch3BGSelector>();
    }
    void TapInSelector(std::string_view path) {
        ASSERT_TRUE(m_ui.GetTestInput().Tap("Canvas/" + std::string(kSelector) + "/" + std::string(path))) << path;
        m_engine.RunFrames(2);
    }
};

TEST_F(BackgroundSwitchTest, ExitGivesTheBoardItsTouchesBack) {
    m_player->SetLevel(12);
    ASSERT_TRUE(EnterAndStart());
    ASSERT_NE(OpenSelector(), nullptr);
    EXPECT_FALSE(Screen()->BoardInput()) << "the board takes no touches under the selector";
    TapInSelector("Root/Exit");
    m_engine.RunFrames(40);
    EXPECT_FALSE(m_manager->IsLoaded<UIMatch3BGSelector>());
    EXPECT_TRUE(Screen()->BoardInput());
    EXPECT_EQ(m_player->Data()->match_bg_id(), 0) << "nothing chosen";
}

TEST_F(BackgroundSwitchTest, ApplyLoadsTheBackgroundBehindTheBoardAndTheFadeGivesTouchesBack) {
    m_player->SetLevel(12);
    player::Grants(*m_player).AddProp(65, 1, player::EItemReason::Level);
    ASSERT_TRUE(EnterAndStart());
    platform::GameObject* before = Screen()->Background();
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->GetName(), "BG_Salon");
    UIMatch3BGSelector* selector = OpenSelector();
    ASSERT_NE(selector, nullptr);
    UIMatch3BGSelectorBGWidget* studio = nullptr;
    for (UIMatch3BGSelectorBGWidget* cell : selector->AllBgs()) {
        if (cell->ItemId() == 65) {
            studio = cell;
        }
    }
    ASSERT_NE(studio, nullptr);
    ASSERT_TRUE(m_ui.GetTestInput().Tap(*studio->GetGameObject()->FindChild("Select")));
    m_engine.RunFrames(2);
    TapInSelector("Root/Apply");
    EXPECT_EQ(m_player->Data()->match_bg_id(), 65);
    EXPECT_FALSE(Screen()->BoardInput());

    // The new background replaces the old one; its enter animation fades the board in at 0.2 s.
    bool loaded = false;
    for (int frame = 0; frame < 120 && !loaded; ++frame) {
        m_engine.RunFrame();
        loaded = Screen()->Background() != nullptr && Screen()->Background()->GetName() == "BG_Studio";
    }
    ASSERT_TRUE(loaded) << "the chosen background loaded";
    EXPECT_FALSE(m_manager->IsLoaded<UIMatch3BGSelector>()) << "the selector closed";
    EXPECT_FALSE(Screen()->BoardInput()) << "no touches until the fade";
    m_engine.RunFrames(60);
    EXPECT_TRUE(Screen()->BoardInput()) << "the fade gave the touches back";
    EXPECT_EQ(Screen()->GetUIState(), UIBase::EUIState::Opened);
}

} // namespace
} // namespace orvel::ui::level::test
