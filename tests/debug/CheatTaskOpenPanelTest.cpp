// The story task tab's "小游戏" row opens any panel by its name through the panel manager, over the game's
// built content, with an empty plot as the open parameter (which a panel of another parameter ignores).

#include "ui/framework/ContentPanelTest.h"

#include "debug/pages/UICheatKxTaskContent.h"
#include "ui/framework/prompts/UIKxMakeSurePanel.h"

namespace orvel::test {
namespace {

class CheatTaskOpenPanel : public ContentPanelTest {};

TEST_F(CheatTaskOpenPanel, ThePanelNamedInTheRowOpensAndTheConsoleCloses) {
    int closes = 0;
    debug::UICheatKxTaskContent page(
        [&closes] { ++closes; }, debug::UICheatKxTaskContent::Sources{.panels = [this] { return m_manager.get(); }});
    page.m_GameModel->String = "UI_MakeSurePanel";
    page.OnEnterGame();
    m_engine.RunFrames(30);
    EXPECT_NE(m_manager->Get<ui::UIKxMakeSurePanel>(), nullptr);
    EXPECT_EQ(closes, 1);
}

} // namespace
} // namespace orvel::test
