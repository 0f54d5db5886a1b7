// The main road through the real prefabs, engine and board: the start panel's lives gate, boosters chosen
// on it and taken by the level, and the quit road from the level screen's settings menu back to the start
// panel with the goals of the run.

#include "LevelScreenTest.h"

#include "platform/core/Log.h"
#include "player/ItemEnums.h"
#include "ui/level/LevelPanelTypes.h"
#include "ui/level/quit/UIMatch3QuitPanel.h"
#include "ui/level/quit/UISettingWidget.h"
#include "ui/level/start/UIMatch3StartPanel.h"

#include <gtest/gtest.h>

namespace orvel::ui::level::test {
namespace {

class LevelRoadTest : public LevelScreenTest {
protected:
    LevelRoadTest() { RegisterLevelPanelTypes(); }

    void Tap(std::string_view path, int frames = 30) {
        ASSERT_TRUE(m_ui.GetTestInput().Tap("Canvas/" + std::string(path))) << path;
        m_engine.RunFrames(frames);
    }
    bool RunUntil(const std::function<bool()>& done, int frames = 600) {
        for (int frame = 0; frame < frames; ++frame) {
            if (done()) {
                return true;
            }
            m_engine.RunFrame();
        }
        return done();
    }
    UIMatch3StartPanel* StartPanel() const { return m_manager->Get<UIMatch3StartPanel>(); }
};

TEST_F(LevelRoadTest, BoostersChosenOnTheStartPanelAreTakenByTheLevel) {
    m_player->SetLevel(12);
    m_player->SetLife(9);
    UIMatch3StartPanel::Enter();
    m_engine.RunFrames(30);
    EXPECT_EQ(StartPanel(), nullptr) << "9 lives: the lives purchase instead";
    m_player->SetLife(10);
    m_player->SetProp(3, 2);
    m_player->SetProp(1, 1);
    UIMatch3StartPanel::Enter();
    ASSERT_TRUE(RunUntil([this] { return StartPanel() != nullptr; }));
    m_engine.RunFrames(30);
    Tap("UI_Match3StartPanel/Root/Boosters/BombProp");
    Tap("UI_Match3StartPanel/Root/Boosters/HRocketProp");
    Tap("UI_Match3StartPanel/Root/StartButton");
    ASSERT_TRUE(RunUntil(
        [this] { return Screen() != nullptr && Screen()->IsLoaded() && View() != nullptr && View()->IsStart(); }));
    EXPECT_FALSE(m_manager->IsLoaded<UIMatch3StartPanel>());
    EXPECT_EQ(m_player->GetProp(3), 1);
    EXPECT_EQ(m_player->GetProp(1), 0);
}

TEST_F(LevelRoadTest, QuittingFromTheSettingsMenuGoesBackToTheRetryPanel) {
    platform::log::Capture capture;
    m_player->SetLevel(4);
    ASSERT_TRUE(EnterAndStart());
    auto* setting = Child("SettingWidget")->GetComponent<UISettingWidget>();
    ASSERT_NE(setting, nullptr);
    Tap("UI_Match3/SettingWidget/SettingButton");
    ASSERT_TRUE(setting->IsOn()) << "the gear opens the menu";
    Tap("UI_Match3/SettingWidget/Menu/BackButton");
    EXPECT_FALSE(setting->IsOn()) << "leaving closes the menu";
    ASSERT_TRUE(RunUntil([this] { return m_manager->IsLoaded<UIMatch3QuitPanel>(); }));
    EXPECT_TRUE(Screen()->IsPause);
    m_engine.RunFrames(30);
    const auto goals = Screen()->GoalChipIds();
    const int32_t lives = m_player->Life();
    Tap("UI_Match3QuitPanel/Root/QuitButton");
    ASSERT_TRUE(RunUntil([this] { return StartPanel() != nullptr; }));
    EXPECT_TRUE(StartPanel()->IsRetryPanel());
    EXPECT_TRUE(capture.Contains("[UIMatch3QuitPanel] quit"));
    for (size_t i = 0; i < goals.size(); ++i) {
        EXPECT_TRUE(
            StartPanel()->GetGameObject()->Find("Root/Goals/Layout/Slot" + std::to_string(i + 1))->IsActiveSelf());
    }
    EXPECT_EQ(m_player->Life(), lives) << "quitting takes no life";
}

} // namespace
} // namespace orvel::ui::level::test
