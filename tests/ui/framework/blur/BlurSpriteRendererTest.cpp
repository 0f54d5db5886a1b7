// Blurred 2D sprites: drawn in the sprite renderer's place over the blurred scene, their material values
// both ways, and how they find their source.

#include "BlurTestSupport.h"

#include "platform/render/Texture2D.h"
#include "platform/ui/scene/WorldRenderer.h"
#include "platform/ui/widgets/Sprite.h"
#include "ui/framework/blur/BlurSpriteRenderer.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using platform::GameObject;
using platform::ui::Color;

class BlurSpriteRendererTest : public BlurTest {
protected:
    BlurSpriteRendererTest() {
        // The scene camera draws red and blue halves and carries the blur source (a picture of its own view).
        GameObject* sceneCamera = Scene().CreateObject("SceneCamera");
        sceneCamera->AddComponent<platform::ui::Transform>();
        auto* camera = sceneCamera->AddComponent<platform::ui::Camera>();
        camera->SetOrthographicSize(kHeight / 200.0f); // 100 pixels a unit
        m_source = sceneCamera->AddComponent<ui::BlurSource>();
        GameObject* canvas = MakeCanvas("SceneCanvas");
        canvas->GetComponent<platform::ui::Canvas>()->SetRenderMode(
            platform::ui::Canvas::RenderMode::ScreenSpaceCamera);
        canvas->GetComponent<platform::ui::Canvas>()->SetWorldCamera(camera);
        Fill(canvas, "Left", {kWidth / 2.0f, kHeight}, {-kWidth / 4.0f, 0}, Color::Red());
        Fill(canvas, "Right", {kWidth / 2.0f, kHeight}, {kWidth / 4.0f, 0}, Color{0, 0, 1, 1});
        // A white 0.6 x 0.6 unit sprite over the border, seen by a second camera on top.
        auto white = std::make_shared<platform::render::Texture2D>(4, 4, false, "Test/White");
        for (uint32_t& p : white->EditPixels()) {
            p = 0xFFFFFFFFu;
        }
        white->Apply();
        m_white = white;
        GameObject* top = Scene().CreateObject("TopCamera");
        top->AddComponent<platform::ui::Transform>();
        auto* topCamera = top->AddComponent<platform::ui::Camera>();
        topCamera->SetOrthographicSize(kHeight / 200.0f);
        topCamera->SetDepth(1);
        topCamera->SetClearFlags(platform::ui::Camera::ClearFlags::DepthOnly);
        topCamera->SetCullingMask(1u << 5);
        m_object = Scene().CreateObject("Frame");
        m_object->SetLayer(5);
        m_object->AddComponent<platform::ui::Transform>();
        m_sprite = m_object->AddComponent<platform::ui::SpriteRenderer>();
        m_sprite->SetSprite(platform::ui::Sprite::Create("Test/White", {0, 0, 4, 4}, {0.5f, 0.5f}, 4.0f / 0.6f));
        m_sprite->SetColor({1, 1, 1, 0}); // the blur bare
        camera->SetCullingMask(~(1u << 5));
    }
    ui::BlurSource* m_source = nullptr;
    GameObject* m_object = nullptr;
    platform::ui::SpriteRenderer* m_sprite = nullptr;
    std::shared_ptr<platform::render::Texture2D> m_white;
};

TEST_F(BlurSpriteRendererTest, DrawsTheBlurredSceneInTheSpritesPlace) {
    auto* blurred = m_object->AddComponent<ui::BlurSpriteRenderer>();
    blurred->source = m_source;
    blurred->flatten = 0;
    EXPECT_EQ(m_sprite->GetSharedMaterial().name, "UI/BlurImage") << "the blur material by default";
    Frame();
    Frame();
    // The sprite's centre sits on the border: the blur mixes red and blue there.
    const uint32_t centre = ScreenPixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(Red(centre), 60) << std::hex << centre;
    EXPECT_GT(Blue(centre), 60) << std::hex << centre;
    EXPECT_LT(Green(centre), 40) << "the sprite's white is not drawn over it at alpha 0";
    // Outside the sprite the scene stays sharp.
    EXPECT_EQ(ScreenPixel(kWidth / 2 - 1, 5), 0xFFFF0000u);
}

TEST_F(BlurSpriteRendererTest, MaterialValuesIncludingSpriteBlendingGoBothWays) {
    auto* blurred = m_object->AddComponent<ui::BlurSpriteRenderer>();
    blurred->source = m_source;
    m_sprite->EditSharedMaterial().SetFloat("_SpriteBlending", 0.65f);
    m_sprite->EditSharedMaterial().SetFloat("_Vibrancy", 1.0f);
    Frame();
    m_sprite->EditSharedMaterial().SetFloat("_SpriteBlending", 0.2f); // an animation of the material
    Frame();
    EXPECT_FLOAT_EQ(blurred->spriteBlending, 0.2f);
    blurred->vibrancy = 1.4f; // the component changed: it wins
    Frame();
    EXPECT_FLOAT_EQ(m_sprite->GetSharedMaterial().GetFloat("_Vibrancy"), 1.4f);
}

TEST_F(BlurSpriteRendererTest, TakesTheScenesFirstSourceAndLeavesItAsItIs) {
    ui::BlurSource* later = MakeSource("Later", "LaterPicture");
    EXPECT_EQ(ui::BlurSource::LastBlurSource(), later);
    m_source->SetEnabled(false);
    auto* blurred = m_object->AddComponent<ui::BlurSpriteRenderer>();
    Frame();
    EXPECT_EQ(blurred->source.Get(), m_source) << "the scene's first, not the last enabled";
    EXPECT_FALSE(m_source->IsEnabled()) << "a sprite does not switch its source on";
}

} // namespace
} // namespace orvel::test
