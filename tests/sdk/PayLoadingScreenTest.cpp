// The store's waiting panel from the game's built content, opened through the panel manager as the
// purchase flow opens it, compared with a stored picture.
// Regenerate after an intended change of the prefab or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R PayLoadingScreen

#include "platform/core/Log.h"
#include "support/GoldenImage.h"
#include "ui/framework/ContentPanelTest.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

namespace log = platform::log;

class PayLoadingScreen : public ContentPanelTest {};

TEST_F(PayLoadingScreen, TheWaitingOverlayCoversTheScreenAndClosesAgain) {
    log::Capture capture;
    platform::assets::InstantiateHandle screen = m_catalog.InstantiateAsync("UI/UI_Test", m_canvas);
    screen.WaitForCompletion();
    m_manager->Open("UI_PayLoading");
    m_engine.RunFrames(10);
    ASSERT_TRUE(m_manager->IsLoaded("UI_PayLoading"));
    EXPECT_FALSE(capture.Contains("", log::Level::Error));
    ExpectMatchesGolden(Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_PayLoading.png",
                        "UI_PayLoading");
    m_manager->Close("UI_PayLoading");
    m_engine.RunFrames(30);
    EXPECT_FALSE(m_manager->IsLoaded("UI_PayLoading"));
}

} // namespace
} // namespace orvel::test
