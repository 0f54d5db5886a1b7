/*
 * Pins down how GPUTextureScaler resamples textures: which source pixel a target pixel takes, how
 * neighbours blend, and in what state the textures and the graphics device are left. The first
 * fixture runs the scaler on a CPU device and expects exact pixel values; the second runs it on
 * the render targets of a headless renderer and also compares its pictures with the CPU device.
 * Both check that the caller's render target comes back and that no target of the scaler stays
 * alive. The scaler's default device and renderer are process-wide, so tests that set them put
 * them back to null.
 */
#include "shell/common/TextureScaler.h"

#include "platform/core/Log.h"
#include "platform/render/RenderTargets.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoftwareGraphicsDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace orvel::shell {

using platform::render::SoftwareGraphicsDevice;
namespace {

using ::testing::Each;
using ::testing::ElementsAreArray;

// Pixels are packed as 0xAARRGGBB, with full alpha here, so swapped red and blue channels would
// show up as wrong values.
constexpr uint32_t R = 0xFFFF0000u;
constexpr uint32_t G = 0xFF00FF00u;
constexpr uint32_t B = 0xFF0000FFu;
constexpr uint32_t W = 0xFFFFFFFFu;

// Pixels run row by row from the top: {R, G, B, W} at 2 x 2 has R and G on the top row.
// EXPECT_TRUE is used because the ASSERT macros return without a value and cannot stand in a
// function that returns a texture.
Texture2D Make(int width, int height, std::vector<uint32_t> pixels) {
    Texture2D texture(width, height);
    EXPECT_TRUE(texture.SetPixels(pixels));
    return texture;
}

// GoogleTest builds a new fixture for each test, so the live-target counts below start from an
// unused device.
class TextureScalerTest : public ::testing::Test {
protected:
    SoftwareGraphicsDevice m_device;
};

TEST_F(TextureScalerTest, PointScalingRepeatsOrPicksPixels) {
    struct Case {
        int sw, sh;
        std::vector<uint32_t> source;
        int w, h;
        std::vector<uint32_t> expected;
    };
    // Expected values follow from sampling at (i + 0.5) * source width / target width, rounded
    // down. From 4 to 2 pixels that is 1.0 and 3.0, hence G and W rather than R and B. From 2 to 4
    // it is 0.25, 0.75, 1.25 and 1.75, so each pixel comes twice.
    const std::vector<Case> cases = {
        // Upright: the top row stays on top.
        {2, 2, {R, G, B, W}, 4, 4, {R, R, G, G, R, R, G, G, B, B, W, W, B, B, W, W}},
        {4, 1, {R, G, B, W}, 2, 1, {G, W}},
        {1, 1, {B}, 3, 2, {B, B, B, B, B, B}},
        {2, 1, {R, G}, 2, 1, {R, G}},
    };
    for (const Case& c : cases) {
        Texture2D source = Make(c.sw, c.sh, c.source);
        const auto scaled = GPUTextureScaler::Scaled(source, c.w, c.h, FilterMode::Point, m_device);
        ASSERT_NE(scaled, nullptr);
        EXPECT_EQ(scaled->Width(), c.w);
        EXPECT_EQ(scaled->Height(), c.h);
        EXPECT_THAT(scaled->GetPixels(), ElementsAreArray(c.expected))
            << c.sw << "x" << c.sh << " to " << c.w << "x" << c.h;
    }
}

TEST_F(TextureScalerTest, BilinearScalingBlendsNeighboursAndClampsEdges) {
    // Halving: each target pixel centre lies between two source pixels.
    Texture2D row = Make(4, 1, {0xFF000000u, 0xFF0000FFu, 0x00FFFFFFu, 0xFFFFFFFFu});
    // Blue 0 and 255 average to 127.5 and are stored as 0x80, so the half rounds up. In the second
    // pair alpha becomes 0x80 while the colour stays white, because colour is not weighted by
    // alpha.
    const auto half = GPUTextureScaler::Scaled(row, 2, 1, FilterMode::Bilinear, m_device);
    ASSERT_NE(half, nullptr);
    EXPECT_THAT(half->GetPixels(), ElementsAreArray({0xFF000080u, 0x80FFFFFFu}));

    // Doubling: the outer pixels clamp to the edge, the inner ones take 3/4 and 1/4.
    Texture2D pair = Make(2, 1, {0xFF000000u, 0xFF0000C8u});
    // 0xC8 is 200, so the inner pixels are 50 (0x32) and 150 (0x96). Trilinear is expected to give
    // plain bilinear values here.
    const auto twice = GPUTextureScaler::Scaled(pair, 4, 1, FilterMode::Trilinear, m_device);
    ASSERT_NE(twice, nullptr);
    EXPECT_THAT(twice->GetPixels(), ElementsAreArray({0xFF000000u, 0xFF000032u, 0xFF000096u, 0xFF0000C8u}));
}

TEST_F(TextureScalerTest, ScaleResizesInPlaceAndUploadsWithMipmaps) {
    Texture2D texture = Make(2, 2, {R, G, B, W});
    // Scale works on the texture passed in and leaves it uploaded with the filter mode of the
    // call, so the caller needs no separate upload.
    EXPECT_TRUE(GPUTextureScaler::Scale(texture, 1, 4, FilterMode::Point, m_device));
    EXPECT_EQ(texture.Width(), 1);
    EXPECT_EQ(texture.Height(), 4);
    EXPECT_THAT(texture.GetPixels(), ElementsAreArray({G, G, W, W})); // the centre of the one column is x = 1
    EXPECT_EQ(texture.GetFilterMode(), FilterMode::Point);
    EXPECT_TRUE(texture.IsApplied());
    EXPECT_TRUE(texture.MipmapsApplied());
}

TEST_F(TextureScalerTest, ScaledLeavesTheNewTextureNotUploaded) {
    Texture2D source = Make(2, 2, {R, G, B, W});
    const auto scaled = GPUTextureScaler::Scaled(source, 8, 8, FilterMode::Bilinear, m_device);
    ASSERT_NE(scaled, nullptr);
    EXPECT_FALSE(scaled->IsApplied());
    // A size of 8 x 8 has the levels 8, 4, 2 and 1. The count is known although nothing has been
    // uploaded yet.
    EXPECT_EQ(scaled->MipmapCount(), 4);
    EXPECT_EQ(source.Width(), 2) << "the source keeps its size";
    // The source is touched even though a new texture is returned: it ends up uploaded and with
    // the filter mode of the call.
    EXPECT_EQ(source.GetFilterMode(), FilterMode::Bilinear);
    EXPECT_TRUE(source.IsApplied()) << "the source is uploaded before it is drawn";
}

TEST_F(TextureScalerTest, ThePreviousTargetIsActiveAgainAndTheScalersOwnIsReleased) {
    // This target plays the caller's own rendering. It is the one live target expected after the
    // loop, so a count of 1 shows that all six calls released what they created.
    const RenderTargetId mine = m_device.CreateRenderTarget(16, 16, 0);
    m_device.SetActiveRenderTarget(mine);
    m_device.Clear(G);
    Texture2D texture = Make(2, 2, {R, G, B, W});
    // Widths 4, 5 and 6 make each round ask for another size, so targets kept per size would raise
    // the count.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(GPUTextureScaler::Scale(texture, 4 + i, 4, FilterMode::Point, m_device));
        ASSERT_NE(GPUTextureScaler::Scaled(texture, 2, 2, FilterMode::Point, m_device), nullptr);
    }
    EXPECT_EQ(m_device.GetActiveRenderTarget(), mine);
    EXPECT_EQ(m_device.LiveTargetCount(), 1u);
    std::vector<uint32_t> corner(1);
    // ReadPixels takes no target id, so this reads the target that is active now, which has to be
    // the caller's again.
    ASSERT_TRUE(m_device.ReadPixels(0, 0, 1, 1, corner));
    EXPECT_EQ(corner[0], G) << "the caller's target was not drawn into";

    // The screen has to be restored as well, not just a target created through the device.
    m_device.SetActiveRenderTarget(kScreenTarget);
    ASSERT_TRUE(GPUTextureScaler::Scale(texture, 2, 2, FilterMode::Point, m_device));
    EXPECT_EQ(m_device.GetActiveRenderTarget(), kScreenTarget);
}

TEST_F(TextureScalerTest, SizesBelowOneAreRefused) {
    Texture2D texture = Make(2, 1, {R, G});
    platform::log::Capture capture;
    EXPECT_FALSE(GPUTextureScaler::Scale(texture, 0, 4, FilterMode::Point, m_device));
    EXPECT_EQ(GPUTextureScaler::Scaled(texture, 4, -1, FilterMode::Point, m_device), nullptr);
    EXPECT_TRUE(capture.Contains("size 0 x 4 refused", platform::log::Level::Error));
    // A refusal comes before any change to the texture, and leaves no render target behind.
    EXPECT_THAT(texture.GetPixels(), ElementsAreArray({R, G}));
    EXPECT_EQ(m_device.LiveTargetCount(), 0u);
}

TEST_F(TextureScalerTest, TheFormsWithoutADeviceUseTheProcessDevice) {
    Texture2D texture = Make(1, 1, {W});
    ASSERT_TRUE(GPUTextureScaler::Scale(texture, 2, 2, FilterMode::Point));
    EXPECT_THAT(texture.GetPixels(), ElementsAreArray({W, W, W, W}));
    GPUTextureScaler::SetDevice(&m_device);
    ASSERT_NE(GPUTextureScaler::Scaled(texture, 1, 1, FilterMode::Point), nullptr);
    // The scaler keeps the device by pointer, and m_device dies with the fixture, so the setting
    // must not outlive the test.
    GPUTextureScaler::SetDevice(nullptr);
    EXPECT_NE(&GPUTextureScaler::Device(), static_cast<IGraphicsDevice*>(&m_device));
}

// --- on the renderer's render targets (SDL's software renderer here) ---

class RendererTextureScalerTest : public ::testing::Test {
protected:
    RendererTextureScalerTest()
        : m_renderer(platform::render::Renderer::CreateHeadless(16, 16)), m_device(m_renderer->Targets()) {}

    // Every channel of every pixel within `tolerance` of the CPU device's result.
    void ExpectLikeTheCpu(Texture2D& source, int width, int height, FilterMode mode, int tolerance) {
        const auto gpu = GPUTextureScaler::Scaled(source, width, height, mode, m_device);
        const auto cpu = GPUTextureScaler::Scaled(source, width, height, mode, m_cpu);
        // An ASSERT leaves just this helper, not the calling test. The sizes are compared first so
        // that one index is valid in both pictures.
        ASSERT_NE(gpu, nullptr);
        ASSERT_NE(cpu, nullptr);
        ASSERT_EQ(gpu->GetPixels().size(), cpu->GetPixels().size());
        for (size_t i = 0; i < gpu->GetPixels().size(); ++i) {
            for (int shift = 0; shift < 32; shift += 8) {
                // Signed values are needed for the difference, which can be negative. The shifts
                // 0, 8, 16 and 24 pick blue, green, red and alpha.
                const int g = static_cast<int>((gpu->GetPixels()[i] >> shift) & 0xFF);
                const int c = static_cast<int>((cpu->GetPixels()[i] >> shift) & 0xFF);
                EXPECT_LE(std::abs(g - c), tolerance)
                    << "pixel " << i << ", bits " << shift << " to " << width << "x" << height;
            }
        }
    }

    // The order of these members matters: m_device is built from the renderer's targets, so the
    // renderer has to be built before it and destroyed after it.
    std::unique_ptr<platform::render::Renderer> m_renderer;
    RendererGraphicsDevice m_device;
    SoftwareGraphicsDevice m_cpu;
};

TEST_F(RendererTextureScalerTest, PicturesComeOutAsOnTheCpuWithinRounding) {
    Texture2D quad = Make(2, 2, {R, G, B, W});
    // Point scaling copies pixels and must match exactly, while blended pictures may differ by 2
    // or 3 steps of 255 through rounding.
    ExpectLikeTheCpu(quad, 4, 4, FilterMode::Point, 0);
    ExpectLikeTheCpu(quad, 1, 4, FilterMode::Point, 0);
    Texture2D row = Make(4, 1, {0xFF000000u, 0xFF0000FFu, 0x00FFFFFFu, 0xFFFFFFFFu});
    ExpectLikeTheCpu(row, 2, 1, FilterMode::Bilinear, 2);
    Texture2D ramp = Make(2, 2, {0xFF000000u, 0xFF0000C8u, 0x80FF0000u, 0xFF00FF00u});
    ExpectLikeTheCpu(ramp, 8, 8, FilterMode::Trilinear, 3);

    // In place: resized, read back and uploaded.
    EXPECT_TRUE(GPUTextureScaler::Scale(quad, 4, 2, FilterMode::Point, m_device));
    // ExpectLikeTheCpu made new textures only, so quad was still 2 x 2 and each pixel now appears
    // twice along its row.
    EXPECT_EQ(quad.Width(), 4);
    EXPECT_THAT(quad.GetPixels(), ElementsAreArray({R, R, G, G, B, B, W, W}));
    EXPECT_TRUE(quad.IsApplied());
}

TEST_F(RendererTextureScalerTest, ThePreviousTargetIsActiveAgainAndTheScalersOwnIsReleased) {
    platform::render::RenderTargets& targets = m_renderer->Targets();
    const RenderTargetId mine = m_device.CreateRenderTarget(8, 8, 0);
    ASSERT_NE(mine, kScreenTarget);
    m_device.SetActiveRenderTarget(mine);
    m_device.Clear(G);
    Texture2D texture = Make(2, 2, {R, G, B, W});
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(GPUTextureScaler::Scale(texture, 4 + i, 4, FilterMode::Bilinear, m_device));
        ASSERT_NE(GPUTextureScaler::Scaled(texture, 2, 2, FilterMode::Point, m_device), nullptr);
    }
    // Asks the renderer's own target table rather than the device wrapped around it.
    EXPECT_EQ(targets.GetTarget(), mine);
    EXPECT_EQ(targets.LiveCount(), 1u);
    std::vector<uint32_t> pixels(64);
    ASSERT_TRUE(m_device.ReadPixels(0, 0, 8, 8, pixels));
    EXPECT_THAT(pixels, Each(G)) << "the caller's target was not drawn into";

    // The screen is made active first, so that the target being released is not the active one.
    // Without it the count has to fall to 0.
    m_device.SetActiveRenderTarget(kScreenTarget);
    m_device.ReleaseRenderTarget(mine);
    ASSERT_TRUE(GPUTextureScaler::Scale(texture, 2, 2, FilterMode::Point, m_device));
    EXPECT_EQ(targets.GetTarget(), kScreenTarget);
    EXPECT_EQ(targets.LiveCount(), 0u);
}

TEST_F(RendererTextureScalerTest, WithARendererSetTheFormsWithoutADeviceDrawOnIt) {
    GPUTextureScaler::SetRenderer(m_renderer.get());
    EXPECT_NE(dynamic_cast<RendererGraphicsDevice*>(&GPUTextureScaler::Device()), nullptr);
    Texture2D texture = Make(1, 1, {B});
    ASSERT_TRUE(GPUTextureScaler::Scale(texture, 3, 1, FilterMode::Point));
    EXPECT_THAT(texture.GetPixels(), ElementsAreArray({B, B, B}));
    // The renderer is still set at this point, which is what shows that a device takes priority
    // over it.
    GPUTextureScaler::SetDevice(&m_cpu);
    EXPECT_EQ(&GPUTextureScaler::Device(), static_cast<IGraphicsDevice*>(&m_cpu)) << "a device set wins";
    GPUTextureScaler::SetDevice(nullptr);
    GPUTextureScaler::SetRenderer(nullptr);
    EXPECT_NE(dynamic_cast<SoftwareGraphicsDevice*>(&GPUTextureScaler::Device()), nullptr) << "the CPU again";
}

} // namespace
} // namespace orvel::shell
