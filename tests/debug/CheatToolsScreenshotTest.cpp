// The console's SDK test and function settings tabs, and a tip over the canvas, drawn headless at the
// program's window size and compared with stored pictures. Regenerate after an intended change of the look:
// ORVEL_UPDATE_GOLDEN=1 ctest -R CheatToolsScreenshot

#include "CheatScreenshot.h"
#include "platform/ui/UITestSupport.h"
#include "player/PlayerFixture.h"

#include "debug/shell/UICheatController.h"
#include "sdk/GoogleSDK.h"
#include "sdk/core/SDK.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxPay.pb.h"

#include <string>

namespace orvel::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;

constexpr size_t kSdkTestTab = 3;
constexpr size_t kFunctionTab = 6;

// Seven store products, as the SDK tab lists them in rows of five.
std::vector<FixtureAsset> PayTable() {
    cfg::PBKxPays pays;
    for (int id : {1001, 1002, 1003, 1004, 777, 701, 102}) {
        cfg::PBKxPay* pay = pays.add_pays();
        pay->set_id(id);
        pay->set_product_id("orvel.pay." + std::to_string(id));
        pay->set_price(4.99f);
    }
    return {player::test::Table("PBKxPays", pays)};
}

class CheatToolsScreenshotTest : public UITest {
protected:
    CheatToolsScreenshotTest()
        : UITest(platform::ui::Vector2{kConsoleShotWidth, kConsoleShotHeight}), m_fixture(PayTable()) {
        m_ui.SetTextMeasurer({}); // real text metrics, as the renderer draws them
        player::PlayerData& player = m_fixture.MakeLoaded();
        player.SetToggleTutorial(true);
        ui::UIServices::SetPlayer(&player);
        ui::UIServices::SetConfigs(m_fixture.configs.get());
        sdk::SDK::Register<sdk::GoogleSDK>(sdk::GoogleSDKOptions{
            .engine = &m_engine, .signatureSha1 = "5E:8F:16:06:2E:A3:CD:2C:4A:0D:54:78:76:BA:A6:F3:8C:AB:F6:25"});
    }
    ~CheatToolsScreenshotTest() override {
        sdk::SDK::ResetForTests();
        ui::UIServices::SetPlayer(nullptr);
        ui::UIServices::SetConfigs(nullptr);
    }

    void OpenTab(size_t tab) {
        m_console.Init();
        m_console.Toggle();
        m_console.Open();
        m_console.Panel()->Select(static_cast<int>(tab));
        m_engine.RunFrame();
        m_engine.RunFrame();
    }

    ConsoleFonts m_fonts;
    player::test::PlayerFixture m_fixture;
    debug::UICheatController m_console;
};

TEST_F(CheatToolsScreenshotTest, TheSdkTestTab) {
    OpenTab(kSdkTestTab);
    ExpectConsoleMatchesGolden(m_ui, "Cheat_SDKTest");
    ExpectReadableLabels(m_console);
}

TEST_F(CheatToolsScreenshotTest, TheFunctionSettingsTab) {
    OpenTab(kFunctionTab);
    ExpectConsoleMatchesGolden(m_ui, "Cheat_FunctionSettings");
    ExpectReadableLabels(m_console);
}

TEST_F(CheatToolsScreenshotTest, ATipHalfwayThroughItsFade) {
    m_console.Init();
    m_console.Toggle();
    m_console.OnShowTips("Swap two pieces to match three");
    for (int f = 0; f < 20; ++f) {
        m_engine.RunFrame();
    }
    ExpectConsoleMatchesGolden(m_ui, "Cheat_Tips");
}

} // namespace
} // namespace orvel::test
