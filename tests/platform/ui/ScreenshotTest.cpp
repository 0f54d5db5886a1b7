// The sample prefab content/UI/UI_Test.json drawn headless and compared with a stored picture.
// Regenerate after an intended change of the prefab or of the drawing: ORVEL_UPDATE_GOLDEN=1 ctest -R Screenshot

#include "UITestSupport.h"

#include "platform/core/AtomicFile.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/ui/layout/CanvasScaler.h"
#include "platform/ui/prefab/Prefab.h"
#include "platform/ui/widgets/Button.h"
#include "support/ImageDiff.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orvel::test {
namespace {

using platform::GameObject;
using namespace platform::ui;

// Both sides are a third of 1080 x 1920. With the proportions kept, width and height give the same
// scale factor, so the scaler's match setting has no influence on the picture.
constexpr int kScreenWidth = 360;
constexpr int kScreenHeight = 640;

class ScreenshotTest : public UITest {
protected:
    ScreenshotTest() : UITest(Vector2{kScreenWidth, kScreenHeight}) {
        // Real text metrics, as the renderer draws them.
        m_ui.SetTextMeasurer({});
    }
};

// A small checkered picture, written as PNG and loaded the way an image from content is.
std::string CheckerPng(const TempDir& dir) {
    PixelImage image{16, 16, std::vector<uint32_t>(256)};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Squares of 4 x 4 pixels alternate: pixel (0, 0) has an even sum and takes the first
            // colour, pixel (5, 0) has 1 + 0 and takes the second.
            image.argb[static_cast<size_t>(y * 16 + x)] = ((x / 4) + (y / 4)) % 2 == 0 ? 0xFFFFD040u : 0xFF2060A0u;
        }
    }
    const auto path = dir / "checker.png";
    EXPECT_TRUE(SavePng(image, path));
    return platform::ReadWholeFile(path).value_or(std::string());
}

TEST_F(ScreenshotTest, TestPanelMatchesTheStoredScreenshot) {
    TempDir dir;
    auto renderer = platform::render::Renderer::CreateHeadless(kScreenWidth, kScreenHeight);
    ASSERT_NE(renderer, nullptr);
    const std::string png = CheckerPng(dir);
    ASSERT_TRUE(renderer->LoadImage("UI/Icon_Test", std::as_bytes(std::span(png))));
    // Layout asks the same renderer that draws the picture for image sizes, so measured and drawn
    // sizes agree.
    m_ui.SetImageSizeProvider([&](std::string_view name) {
        const platform::render::SizeF size = renderer->ImageSize(name);
        return Vector2{size.w, size.h};
    });

    // The game's root canvas: authored at 1080 x 1920, shown here at a third of that.
    GameObject* canvas = MakeCanvas();
    canvas->AddComponent<CanvasScaler>();
    const auto prefab = platform::ReadWholeFile(std::filesystem::path(ORVEL_SOURCE_DIR) / "content/UI/UI_Test.json");
    ASSERT_TRUE(prefab.has_value());
    const PrefabResult result = PrefabBuilder::Instantiate("UI/UI_Test", *prefab, canvas);
    ASSERT_NE(result.root, nullptr);
    // The message is built only on failure, when the list has at least one entry.
    EXPECT_TRUE(result.errors.empty()) << result.errors.front();
    m_engine.RunFrame();

    // The panel answers a tap on its button.
    int clicks = 0;
    result.root->Find("Panel/Button")->GetComponent<Button>()->OnClick().AddListener([&] { ++clicks; });
    // The tap comes before the picture is taken, so whatever it changes in the panel's look is
    // part of the stored picture too. Moving it behind the drawing could make the comparison fail.
    ASSERT_TRUE(m_ui.GetTestInput().Tap("Canvas/UI_Test/Panel/Button"));
    m_engine.RunFrame();
    EXPECT_EQ(clicks, 1);

    platform::render::DrawList list;
    m_ui.BuildDrawList(list);
    renderer->BeginFrame(platform::render::Color::Rgba(24, 24, 32));
    renderer->Draw(list);
    renderer->EndFrame();

    const PixelImage shot{kScreenWidth, kScreenHeight, renderer->ReadPixels()};
    const std::filesystem::path golden = std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/ui/UI_Test.png";
    // When the stored picture has just been written, the test ends as skipped: comparing the shot
    // with its own copy would pass whatever it shows.
    if (UpdateGolden(shot, golden)) {
        GTEST_SKIP() << "golden image written to " << golden;
    }
    // The result is a text that is empty on a match, so a failure prints what differs.
    EXPECT_EQ(MatchesGolden(shot, golden, "UI_Test"), "");
}

// Guards the comparison itself: if its limits were loose enough to accept a panel without its
// button, the test above would prove little. It needs no stored picture, since both shots come
// from the same renderer and scene and differ only in the button. The icon isn't loaded here,
// which affects both shots alike.
TEST_F(ScreenshotTest, TheComparisonCatchesAMissingButton) {
    TempDir dir;
    auto renderer = platform::render::Renderer::CreateHeadless(kScreenWidth, kScreenHeight);
    GameObject* canvas = MakeCanvas();
    canvas->AddComponent<CanvasScaler>();
    const auto prefab = platform::ReadWholeFile(std::filesystem::path(ORVEL_SOURCE_DIR) / "content/UI/UI_Test.json");
    ASSERT_TRUE(prefab.has_value());
    const PrefabResult result = PrefabBuilder::Instantiate("UI/UI_Test", *prefab, canvas);
    ASSERT_NE(result.root, nullptr);
    m_engine.RunFrame();
    // Builds a new draw list on each call, so the second shot reflects the button being switched
    // off without another engine frame in between.
    const auto shoot = [&] {
        platform::render::DrawList list;
        m_ui.BuildDrawList(list);
        renderer->BeginFrame(platform::render::Color::Rgba(24, 24, 32));
        renderer->Draw(list);
        renderer->EndFrame();
        return PixelImage{kScreenWidth, kScreenHeight, renderer->ReadPixels()};
    };
    const PixelImage full = shoot();
    result.root->Find("Panel/Button")->SetActive(false);
    const PixelImage without = shoot();
    EXPECT_FALSE(CompareImages(without, full, 24).Matches(0.002, full.argb.size()));
}

} // namespace
} // namespace orvel::test
