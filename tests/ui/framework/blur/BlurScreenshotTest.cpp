// A panel with Latin and Arabic text over a blurred backdrop of the scene, beside a frozen blur image taken
// before the scene changed, drawn headless and compared with a stored picture.
// Regenerate after an intended change of the drawing: ORVEL_UPDATE_GOLDEN=1 ctest -R BlurScreenshot

#include "platform/ui/UITestSupport.h"

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "support/ImageDiff.h"
#include "ui/framework/FrameworkTypes.h"
#include "ui/framework/blur/BlurImage.h"
#include "ui/framework/blur/BlurSource.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orvel::test {
namespace {

using platform::GameObject;
using namespace platform::ui;

constexpr int kWidth = 360;
constexpr int kHeight = 640;

class BlurScreenshotTest : public UITest {
protected:
    BlurScreenshotTest() : UITest(Vector2{kWidth, kHeight}) {
        m_ui.SetTextMeasurer({}); // real text metrics, as the renderer draws them
        ui::RegisterFrameworkTypes();
    }

    Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vector2 size, Vector2 at,
                int fontSize, Color color) {
        auto* label = MakeRect(parent, name, size, at)->AddComponent<Text>();
        label->SetText(text);
        label->SetFontSize(fontSize);
        label->SetColor(color);
        label->SetAlignment(TextAnchor::MiddleCenter);
        label->SetRaycastTarget(false);
        return label;
    }
};

TEST_F(BlurScreenshotTest, PanelOverABlurredBackdropBesideAFrozenBlurMatchesTheStoredScreenshot) {
    auto renderer = platform::render::Renderer::CreateHeadless(kWidth, kHeight);
    ASSERT_NE(renderer, nullptr);

    // The scene: a camera (with the blur source) that draws a canvas of coloured bands and a title.
    GameObject* cameraObject = Scene().CreateObject("SceneCamera");
    cameraObject->AddComponent<Transform>();
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetBackgroundColor({0.12f, 0.12f, 0.18f, 1});
    auto* source = cameraObject->AddComponent<ui::BlurSource>();
    GameObject* scene = MakeCanvas("SceneCanvas");
    scene->GetComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    scene->GetComponent<Canvas>()->SetWorldCamera(camera);
    const Color bands[] = {{0.95f, 0.35f, 0.3f, 1},
                           {0.98f, 0.78f, 0.25f, 1},
                           {0.3f, 0.75f, 0.45f, 1},
                           {0.25f, 0.5f, 0.9f, 1},
                           {0.6f, 0.35f, 0.85f, 1}};
    for (int i = 0; i < 5; ++i) {
        MakeRect(scene, "Band" + std::to_string(i), {kWidth / 5.0f, kHeight},
                 {(static_cast<float>(i) - 2.0f) * kWidth / 5.0f, 0})
            ->AddComponent<Image>()
            ->SetColor(bands[i]);
    }
    GameObject* disc = MakeRect(scene, "Block", {120, 120}, {-90, 200});
    disc->AddComponent<Image>()->SetColor(Color::White());
    Label(scene, "Title", "ORVEL", {360, 120}, {0, 0}, 72, {0.1f, 0.1f, 0.15f, 1});

    // The panels: a full-screen backdrop showing the scene blurred, a panel, and a frozen blur image.
    GameObject* panels = MakeCanvas("Panels", 1);
    auto* backdrop = MakeRect(panels, "Backdrop", {kWidth, kHeight})->AddComponent<ui::BlurImage>();
    backdrop->source = source;
    backdrop->SetColor({1, 1, 1, 0.1f});
    GameObject* frozenFrame = MakeRect(panels, "FrozenFrame", {132, 132}, {100, -220});
    frozenFrame->AddComponent<Image>()->SetColor({1, 1, 1, 1});
    auto* frozen = MakeRect(frozenFrame, "Frozen", {120, 120})->AddComponent<ui::BlurImage>();
    frozen->source = source;
    frozen->useLocalCache = true;
    frozen->SetColor({1, 1, 1, 0});
    m_engine.RunFrame();
    m_engine.RunFrame();
    platform::render::DrawList list;
    m_ui.BuildDrawList(list);
    m_engine.RunFrame(); // the frozen image takes its copy of the finished blur
    ASSERT_NE(frozen->LocalCache(), nullptr);

    // The scene changes after the snapshot: the live backdrop follows, the frozen image does not.
    disc->GetComponent<RectTransform>()->SetAnchoredPosition({90, -220});
    disc->GetComponent<Image>()->SetColor({0.1f, 0.1f, 0.1f, 1});
    GameObject* panel = MakeRect(panels, "Panel", {300, 220}, {0, 60});
    panel->AddComponent<Image>()->SetColor({0.2f, 0.25f, 0.42f, 0.92f});
    Label(panel, "Latin", "Hello, world!", {280, 70}, {0, 45}, 34, Color::White());
    auto* arabic =
        Label(panel, "Arabic", "\uFE8E\uFE92\uFEA3\uFEAE\uFEE3", {280, 70}, {0, -40}, 40, {1, 0.9f, 0.6f, 1});
    arabic->SetRightToLeft(true);
    m_engine.RunFrame();
    m_engine.RunFrame();

    list.Clear();
    m_ui.BuildDrawList(list);
    renderer->BeginFrame(platform::render::Color::Rgba(24, 24, 32));
    renderer->Draw(list);
    renderer->EndFrame();

    const PixelImage shot{kWidth, kHeight, renderer->ReadPixels()};
    const std::filesystem::path golden = std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/ui/BlurBackdrop.png";
    if (UpdateGolden(shot, golden)) {
        GTEST_SKIP() << "golden image written to " << golden;
    }
    EXPECT_EQ(MatchesGolden(shot, golden, "BlurBackdrop"), "");

    // The frozen image still shows the bright bands where the live backdrop shows the dark block that
    // moved there after the snapshot.
    const std::vector<uint32_t>& pixels = shot.argb;
    const auto brightness = [&](int x, int y) {
        const uint32_t p = pixels[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)];
        return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
    };
    const int centreX = kWidth / 2 + 100;
    const int centreY = kHeight / 2 + 220;
    EXPECT_GT(brightness(centreX, centreY), brightness(centreX - 72, centreY) + 60);
}

} // namespace
} // namespace orvel::test
