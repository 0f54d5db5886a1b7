// The views demo panel "UI_TestViews" opened by name through the panel manager from the game's built
// content, as `orvel --open UI_TestViews` shows it, and compared with a stored picture.
// Regenerate after an intended change of the panel or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R TestViewsScreen

#include "ContentScreen.h"

#include "platform/assets/AssetCatalog.h"
#include "platform/core/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UITestSupport.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/layout/CanvasScaler.h"
#include "platform/ui/prefab/AssetLoader.h"
#include "platform/ui/prefab/UIPrefabInstantiator.h"
#include "platform/ui/widgets/Text.h"
#include "support/GoldenImage.h"
#include "ui/framework/FrameworkTypes.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/demo/UITestViews.h"
#include "ui/framework/views/PageScrollview.h"
#include "ui/framework/views/UICircleScrollView.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orvel::test {
namespace {

using namespace platform::ui;
namespace assets = platform::assets;
namespace log = platform::log;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

class TestViewsScreen : public ContentScreen {
protected:
    TestViewsScreen() : ContentScreen(kWidth, kHeight) {}
};

TEST_F(TestViewsScreen, TheViewsDemoOpensByNameAndMatchesTheStoredPicture) {
    log::Capture capture;
    ASSERT_TRUE(m_manager->Open("UI_TestViews").IsValid());
    // 4.5 seconds: the ticker has moved the grid on and the pager has rolled to its second page and settled.
    m_engine.RunFrames(270);
    auto* panel = m_manager->Get<ui::UITestViews>("UI_TestViews");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetUIState(), ui::UIBase::EUIState::Opened);
    EXPECT_FALSE(capture.Contains("", log::Level::Error));
    EXPECT_EQ(capture.Count("no art"), 0u);
    auto* pager = panel->GetGameObject()->Find("Frame/Pages")->GetComponent<ui::PageScrollview>();
    EXPECT_EQ(pager->GetCurrentIndex(), 1);

    // A finger on the panel, between the pages and the wave button: the touch ring shows where it is.
    m_ui.GetTestInput().PointerDown({395, 315});
    m_engine.RunFrame();
    ExpectMatchesGolden(Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_TestViews.png",
                        "UI_TestViews");
    m_ui.GetTestInput().PointerUp({395, 315});
    m_engine.RunFrame();
    const auto* coins = panel->GetGameObject()->Find("Frame/Coins/Number")->GetComponent<Text>();
    const auto* skeleton = panel->GetGameObject()->Find("Frame/Skeleton")->GetComponent<SkeletonGraphic>();
    EXPECT_EQ(coins->GetText(), "1200");

    // The wave button: the skeleton waves (intro, then loop) and the coins count on.
    ASSERT_TRUE(m_ui.GetTestInput().Tap("Canvas/UI_TestViews/Frame/WaveBtn"));
    m_engine.RunFrame();
    EXPECT_EQ(skeleton->GetAnimationState().GetCurrent(0)->GetAnimationName(), "wave_in");
    m_engine.RunFrames(60);
    EXPECT_EQ(skeleton->GetAnimationState().GetCurrent(0)->GetAnimationName(), "wave_loop");
    EXPECT_EQ(coins->GetText(), "1450");

    // The close button closes it through the manager.
    ASSERT_TRUE(m_ui.GetTestInput().Tap("Canvas/UI_TestViews/Frame/CloseBtn"));
    m_engine.RunFrames(5);
    EXPECT_FALSE(m_manager->IsLoaded("UI_TestViews"));
}

} // namespace
} // namespace orvel::test
