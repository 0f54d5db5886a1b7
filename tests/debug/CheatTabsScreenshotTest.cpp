// The console opened on its match props, story task and add props tabs over a loaded player, drawn headless
// at the program's window size and compared with stored pictures. Regenerate after an intended change of the
// console's look: ORVEL_UPDATE_GOLDEN=1 ctest -R CheatTabsScreenshot

#include "CheatPlayerTables.h"
#include "platform/ui/UITestSupport.h"

#include "debug/shell/UICheatController.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "support/GoldenImage.h"
#include "ui/framework/seams/UIServices.h"

#include <filesystem>

namespace orvel::test {
namespace {

constexpr int kTabsWidth = 540;
constexpr int kTabsHeight = 960;

class CheatTabsScreenshotTest : public UITest {
protected:
    CheatTabsScreenshotTest() : UITest(platform::ui::Vector2{kTabsWidth, kTabsHeight}) {
        m_ui.SetTextMeasurer({}); // real text metrics, as the renderer draws them
    }
    ~CheatTabsScreenshotTest() override {
        ui::UIServices::SetPlayer(nullptr);
        ui::UIServices::SetConfigs(nullptr);
    }
};

TEST_F(CheatTabsScreenshotTest, TheItemAndStoryTabs) {
    player::test::PlayerFixture fixture(debug::testing::LevelTables());
    player::PlayerData& player = fixture.MakeLoaded();
    player.SetProp(1, 4);
    player.SetProp(3, 12);
    player.SetProp(6, 1);
    ui::UIServices::SetPlayer(&player);
    ui::UIServices::SetConfigs(fixture.configs.get());

    debug::UICheatController console;
    console.Init();
    console.Toggle();
    console.Open();
    const struct {
        int tab;
        const char* golden;
    } tabs[] = {{1, "Cheat_MatchProps"}, {2, "Cheat_StoryTasks"}, {5, "Cheat_AddProps"}};
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.golden);
        console.Panel()->Select(t.tab);
        m_engine.RunFrame();
        m_engine.RunFrame();
        auto renderer = platform::render::Renderer::CreateHeadless(kTabsWidth, kTabsHeight);
        ASSERT_NE(renderer, nullptr);
        platform::render::DrawList list;
        m_ui.BuildDrawList(list);
        renderer->BeginFrame(platform::render::Color::Rgba(236, 232, 240));
        renderer->Draw(list);
        renderer->EndFrame();
        ExpectMatchesGolden(PixelImage{kTabsWidth, kTabsHeight, renderer->ReadPixels()},
                            std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" /
                                (std::string(t.golden) + ".png"),
                            t.golden);
    }
}

} // namespace
} // namespace orvel::test
