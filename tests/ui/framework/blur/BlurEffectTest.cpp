// The camera blur pass: its offsets per pass count, its temporaries, and where the result goes.

#include "BlurTestSupport.h"

#include "platform/render/RenderTextures.h"
#include "ui/framework/blur/BlurEffect.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using platform::render::BlurBlit;
using platform::render::PixelSize;
using ui::BlurEffect;

// The first blit samples at 1.5, blit i in between at i + 0.5, and the last at passes - 0.5. With
// 5 passes that is 1.5, then 1.5, 2.5 and 3.5, then 4.5. The first and last blit are made in any
// case, so a single pass still gives two blits, the second at 0.5.
TEST(BlurEffectTest, PassesSampleFartherOutEachTime) {
    struct Case {
        int passes;
        std::vector<float> offsets;
    };
    const Case cases[] = {
        {1, {1.5f, 0.5f}},
        {2, {1.5f, 1.5f}},
        {3, {1.5f, 1.5f, 2.5f}},
        {5, {1.5f, 1.5f, 2.5f, 3.5f, 4.5f}},
    };
    for (const Case& c : cases) {
        BlurEffect::CustomRenderPass pass;
        pass.passes = c.passes;
        const platform::render::BlurPlan plan = pass.Plan({100, 100});
        std::vector<float> offsets;
        for (const BlurBlit& blit : plan.blits) {
            offsets.push_back(blit.offset);
        }
        EXPECT_EQ(offsets, c.offsets) << c.passes << " passes";
        // The camera picture first, then the two temporaries in turn, the output last.
        EXPECT_EQ(plan.blits.front().from, BlurBlit::kSource);
        EXPECT_EQ(plan.blits.back().to, BlurBlit::kTarget);
        // Checks the blits between the first and the last: each reads what the one before it wrote
        // and writes to the other temporary, as a blit cannot read the texture it draws into.
        // Plans of two blits have none in between.
        for (size_t i = 1; i + 1 < plan.blits.size(); ++i) {
            EXPECT_EQ(plan.blits[i].from, plan.blits[i - 1].to);
            EXPECT_NE(plan.blits[i].to, plan.blits[i].from);
        }
    }
}

// The size is divided in whole numbers: 100 x 50 over 3 gives 33 x 16. Counting 0 as 1 keeps the
// division defined.
TEST(BlurEffectTest, TemporariesAreTheCameraSizeOverDownsample) {
    struct Case {
        int downsample;
        PixelSize camera;
        PixelSize temporary;
    };
    const Case cases[] = {
        {2, {1080, 1920}, {540, 960}},
        {1, {1080, 1920}, {1080, 1920}},
        {3, {100, 50}, {33, 16}},  // whole pixels
        {0, {100, 50}, {100, 50}}, // below 1 counts as 1
    };
    for (const Case& c : cases) {
        BlurEffect::CustomRenderPass pass;
        pass.downsample = c.downsample;
        pass.Configure(c.camera);
        EXPECT_EQ(pass.TemporarySize(), c.temporary) << c.downsample;
        // Plan works out the size from its own argument, so it has to agree with what Configure
        // stored. There are two temporaries because the blits swap between them.
        EXPECT_EQ(pass.Plan(c.camera).temporaries, (std::vector<PixelSize>{c.temporary, c.temporary}));
    }
}

TEST(BlurEffectTest, CreateCopiesTheSettingsIntoThePass) {
    BlurEffect effect;
    effect.effectSettings.blurPasses = 3;
    effect.effectSettings.downsample = 2;
    effect.effectSettings.targetName = "_behind";
    effect.effectSettings.copyToFramebuffer = true;
    // The settings reach the pass here, so they have to be filled in before this call; Install
    // below keeps the same order.
    effect.Create();
    // Not among the settings above: the effect brings this tag itself.
    EXPECT_EQ(effect.scriptablePass.profilerTag, "CustomBlurPass");
    EXPECT_EQ(effect.scriptablePass.passes, 3);
    EXPECT_EQ(effect.scriptablePass.downsample, 2);
    EXPECT_EQ(effect.scriptablePass.targetName, "_behind");
    EXPECT_TRUE(effect.scriptablePass.copyToFramebuffer);
}

// Gives the effect a camera with a picture of its own, so that a test can compare the camera's
// picture with the published blur.
class BlurEffectSceneTest : public BlurTest {
protected:
    BlurEffectSceneTest() {
        platform::GameObject* canvas = MakeCanvas();
        // Half the width, centred a quarter of the width left of the middle, covers exactly the
        // left half. The right half stays empty and shows the camera's blue background.
        Fill(canvas, "Left", {kWidth / 2.0f, kHeight}, {-kWidth / 4.0f, 0}, platform::ui::Color::Red());
        // A camera that sees the screen into its own picture.
        platform::GameObject* object = Scene().CreateObject("Cam");
        object->AddComponent<platform::ui::Transform>();
        m_camera = object->AddComponent<platform::ui::Camera>();
        m_camera->SetTargetTexture("CamPicture");
        m_camera->SetCaptureMode(platform::ui::Camera::CaptureMode::Screen);
        m_camera->SetBackgroundColor({0, 0, 1, 1});
    }
    BlurEffect* Install(bool copyToFramebuffer) {
        auto effect = std::make_unique<BlurEffect>();
        effect->effectSettings.blurMaterial = {.name = "Blur/Kawase"};
        effect->effectSettings.downsample = 2;
        effect->effectSettings.copyToFramebuffer = copyToFramebuffer;
        effect->Create();
        // The UI takes over the effect; the returned pointer is a plain view of it.
        return static_cast<BlurEffect*>(m_ui.AddRenderFeature(std::move(effect)));
    }
    platform::ui::Camera* m_camera = nullptr;
};

TEST_F(BlurEffectSceneTest, PublishesTheBlurredPictureUnderItsName) {
    Install(false);
    Frame();
    // Install sets no target name, so this is the name the effect uses by default.
    const auto published = platform::render::RenderTextures::Get("_blurTexture");
    ASSERT_NE(published, nullptr);
    EXPECT_EQ(published->Width(), kWidth / 2);
    EXPECT_EQ(published->Height(), kHeight / 2);
    // Red left, blue right, mixed at the border.
    const uint32_t border = published->GetPixel(kWidth / 4, kHeight / 4);
    // A sharp pixel would be pure red or pure blue, with 0 in the other channel. The published
    // picture is half size, so the border lies at a quarter of the screen width.
    EXPECT_GT(Red(border), 40);
    EXPECT_GT(Blue(border), 40);
    const auto picture = platform::render::RenderTextures::Get("CamPicture");
    // The last column before the border, where even a slight blur would mix in some blue.
    EXPECT_EQ(picture->GetPixel(kWidth / 2 - 1, 10), 0xFFFF0000u) << "the camera's own picture stays sharp";
}

TEST_F(BlurEffectSceneTest, CopyToFramebufferReplacesTheCamerasPicture) {
    Install(true);
    Frame();
    const auto picture = platform::render::RenderTextures::Get("CamPicture");
    ASSERT_NE(picture, nullptr);
    // The temporaries are half size, but the result is drawn back at the full size of the camera's
    // picture, so the border is at half the screen width again.
    EXPECT_EQ(picture->Width(), kWidth);
    const uint32_t border = picture->GetPixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(Red(border), 40);
    EXPECT_GT(Blue(border), 40);
}

} // namespace
} // namespace orvel::test
