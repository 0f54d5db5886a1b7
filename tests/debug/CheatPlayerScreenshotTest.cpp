// The console opened on its player data tab over a loaded player, drawn headless at the program's window
// size and compared with a stored picture. Regenerate after an intended change of the console's look:
// ORVEL_UPDATE_GOLDEN=1 ctest -R CheatPlayerScreenshot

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

constexpr int kWidth = 540;
constexpr int kHeight = 960;

class CheatPlayerScreenshotTest : public UITest {
protected:
    CheatPlayerScreenshotTest() : UITest(platform::ui::Vector2{kWidth, kHeight}) {
        m_ui.SetTextMeasurer({}); // real text metrics, as the renderer draws them
    }
    ~CheatPlayerScreenshotTest() override {
        ui::UIServices::SetPlayer(nullptr);
        ui::UIServices::SetConfigs(nullptr);
    }
};

TEST_F(CheatPlayerScreenshotTest, ThePlayerDataTab) {
    player::test::PlayerFixture fixture(debug::testing::LevelTables());
    player::PlayerData& player = fixture.MakeLoaded();
    player.Data()->set_user_id("QT10086");
    player.Data()->set_level(8);
    player.SetDiamond(1250);
    player.SetStar(42);
    player.SetMakeUpMoney(300);
    player.SetTotalPayments(19.5f);
    ui::UIServices::SetPlayer(&player);
    ui::UIServices::SetConfigs(fixture.configs.get());

    debug::UICheatController console;
    console.Init();
    console.Toggle();
    console.Open();
    m_engine.RunFrame();
    m_engine.RunFrame();

    auto renderer = platform::render::Renderer::CreateHeadless(kWidth, kHeight);
    ASSERT_NE(renderer, nullptr);
    platform::render::DrawList list;
    m_ui.BuildDrawList(list);
    renderer->BeginFrame(platform::render::Color::Rgba(236, 232, 240));
    renderer->Draw(list);
    renderer->EndFrame();
    ExpectMatchesGolden(PixelImage{kWidth, kHeight, renderer->ReadPixels()},
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/Cheat_PlayerData.png",
                        "Cheat_PlayerData");
}

} // namespace
} // namespace orvel::test
