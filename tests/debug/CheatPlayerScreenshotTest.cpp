// The console opened on its player data tab (and its item, story, time and prop tabs) over a loaded player,
// drawn headless at the program's window size and compared with stored pictures, every label readable. Regenerate after
// an intended change of the console's look: ORVEL_UPDATE_GOLDEN=1 ctest -R CheatPlayerScreenshot

#include "CheatPlayerTables.h"
#include "platform/ui/UITestSupport.h"

#include "CheatScreenshot.h"
#include "debug/shell/UICheatController.h"
#include "ui/framework/seams/UIServices.h"

namespace orvel::test {
namespace {

class CheatPlayerScreenshotTest : public UITest {
protected:
    CheatPlayerScreenshotTest() : UITest(platform::ui::Vector2{kConsoleShotWidth, kConsoleShotHeight}) {
        m_ui.SetTextMeasurer({}); // real text metrics, as the renderer draws them
    }
    ~CheatPlayerScreenshotTest() override {
        ui::UIServices::SetPlayer(nullptr);
        ui::UIServices::SetConfigs(nullptr);
    }
    ConsoleFonts m_fonts;
    // The console over the player, shown with its panel open on the first tab.
    static void ShowConsole(player::test::PlayerFixture& fixture, player::PlayerData& player,
                            debug::UICheatController& console) {
        ui::UIServices::SetPlayer(&player);
        ui::UIServices::SetConfigs(fixture.configs.get());
        console.Init();
        console.Toggle();
        console.Open();
    }
};

TEST_F(CheatPlayerScreenshotTest, ThePlayerDataTab) {
    player::test::PlayerFixture fixture(debug::console_test::LevelTables());
    player::PlayerData& player = fixture.MakeLoaded();
    player.Data()->set_user_id("QT10086");
    player.Data()->set_level(8);
    player.SetDiamond(1250);
    player.SetStar(42);
    player.SetMakeUpMoney(300);
    player.SetTotalPayments(19.5f);
    debug::UICheatController console;
    ShowConsole(fixture, player, console);
    m_engine.RunFrame();
    m_engine.RunFrame();

    ExpectConsoleMatchesGolden(m_ui, "Cheat_PlayerData");
    ExpectReadableLabels(console);
}

TEST_F(CheatPlayerScreenshotTest, TheItemStoryTimeAndPropTabs) {
    player::test::PlayerFixture fixture(debug::console_test::LevelTables());
    player::PlayerData& player = fixture.MakeLoaded();
    player.SetProp(1, 4);
    player.SetProp(3, 12);
    player.SetProp(6, 1);
    debug::UICheatController console;
    ShowConsole(fixture, player, console);
    const struct {
        int tab;
        const char* golden;
    } tabs[] = {{1, "Cheat_MatchProps"}, {2, "Cheat_StoryTasks"}, {4, "Cheat_TimeShift"}, {5, "Cheat_AddProps"}};
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.golden);
        console.Panel()->Select(t.tab);
        m_engine.RunFrame();
        m_engine.RunFrame();
        ExpectConsoleMatchesGolden(m_ui, t.golden);
        ExpectReadableLabels(console);
    }
}

} // namespace
} // namespace orvel::test
