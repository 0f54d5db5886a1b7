/*
 * Scales tiny hand-made textures through GPUTextureScaler on a software device and compares the
 * resulting pixels exactly. Scaled hands back a new texture and leaves the source's size alone,
 * while Scale changes the texture it is given. Each test builds its sources with Make and passes
 * the fixture's device, except the last, which goes through the process-wide device. Besides
 * pixels, the tests pin the side effects: which render target is active afterwards, how many
 * targets stay alive, and whether the result is uploaded.
 */
#include "app/TextureScaler.h"

#include "app/SoftwareGraphicsDevice.h"
#include "platform/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace orvel::app {
namespace {

using ::testing::ElementsAreArray;

// Pixels are packed with alpha in the top byte, then red, green and blue, so all four are opaque.
constexpr uint32_t R = 0xFFFF0000u;
constexpr uint32_t G = 0xFF00FF00u;
constexpr uint32_t B = 0xFF0000FFu;
constexpr uint32_t W = 0xFFFFFFFFu;

Texture2D Make(int width, int height, std::vector<uint32_t> pixels) {
    Texture2D texture(width, height);
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(texture.SetPixels(pixels));
    return texture;
}

class TextureScalerTest : public ::testing::Test {
protected:
    // Built anew for each test, so the live-target counts below start from this test's own work.
    SoftwareGraphicsDevice m_device;
};

TEST_F(TextureScalerTest, PointScalingRepeatsOrPicksPixels) {
    struct Case {
        int sw, sh;
        std::vector<uint32_t> source;
        int w, h;
        std::vector<uint32_t> expected;
    };
    // A target pixel takes the source pixel under its centre: from 4 wide to 2, the centres 0.5
    // and 1.5 map to x = 1 and 3, which gives G and W.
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
    // The first centre falls midway between blue 0 and 255, and 127.5 rounds up to 0x80. In the
    // second pair only alpha differs, so it becomes 0x80 while the colour stays 0xFF: colour is
    // not weighted by alpha.
    const auto half = GPUTextureScaler::Scaled(row, 2, 1, FilterMode::Bilinear, m_device);
    ASSERT_NE(half, nullptr);
    EXPECT_THAT(half->GetPixels(), ElementsAreArray({0xFF000080u, 0x80FFFFFFu}));

    // Doubling: the outer pixels clamp to the edge, the inner ones take 3/4 and 1/4.
    Texture2D pair = Make(2, 1, {0xFF000000u, 0xFF0000C8u});
    // Blue runs from 0 to 200, so the inner pixels are 50 (0x32) and 150 (0x96). Trilinear gives
    // plain bilinear values here.
    const auto twice = GPUTextureScaler::Scaled(pair, 4, 1, FilterMode::Trilinear, m_device);
    ASSERT_NE(twice, nullptr);
    EXPECT_THAT(twice->GetPixels(), ElementsAreArray({0xFF000000u, 0xFF000032u, 0xFF000096u, 0xFF0000C8u}));
}

TEST_F(TextureScalerTest, ScaleResizesInPlaceAndUploadsWithMipmaps) {
    Texture2D texture = Make(2, 2, {R, G, B, W});
    // Width and height change independently: the four rows map to source y = 0.25, 0.75, 1.25 and
    // 1.75, so each source row appears twice.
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
    // 8, 4, 2 and 1 pixels make four levels; the chain is sized although nothing has been uploaded
    // yet.
    EXPECT_EQ(scaled->MipmapCount(), 4);
    EXPECT_EQ(source.Width(), 2) << "the source keeps its size";
    EXPECT_EQ(source.GetFilterMode(), FilterMode::Bilinear);
    EXPECT_TRUE(source.IsApplied()) << "the source is uploaded before it is drawn";
}

TEST_F(TextureScalerTest, ThePreviousTargetIsActiveAgainAndTheScalersOwnIsReleased) {
    const RenderTargetId mine = m_device.CreateRenderTarget(16, 16, 0);
    m_device.SetActiveRenderTarget(mine);
    m_device.Clear(G);
    Texture2D texture = Make(2, 2, {R, G, B, W});
    // Each round scales the previous round's result, at widths 4, 5 and 6, so a target left behind
    // by either call would raise the live count above one.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(GPUTextureScaler::Scale(texture, 4 + i, 4, FilterMode::Point, m_device));
        ASSERT_NE(GPUTextureScaler::Scaled(texture, 2, 2, FilterMode::Point, m_device), nullptr);
    }
    EXPECT_EQ(m_device.GetActiveRenderTarget(), mine);
    EXPECT_EQ(m_device.LiveTargetCount(), 1u);
    std::vector<uint32_t> corner(1);
    // Reads from the active target, so this relies on the restore checked above.
    ASSERT_TRUE(m_device.ReadPixels(0, 0, 1, 1, corner));
    EXPECT_EQ(corner[0], G) << "the caller's target was not drawn into";

    m_device.SetActiveRenderTarget(kScreenTarget);
    ASSERT_TRUE(GPUTextureScaler::Scale(texture, 2, 2, FilterMode::Point, m_device));
    EXPECT_EQ(m_device.GetActiveRenderTarget(), kScreenTarget);
}

TEST_F(TextureScalerTest, SizesBelowOneAreRefused) {
    Texture2D texture = Make(2, 1, {R, G});
    platform::log::Capture capture;
    EXPECT_FALSE(GPUTextureScaler::Scale(texture, 0, 4, FilterMode::Point, m_device));
    EXPECT_EQ(GPUTextureScaler::Scaled(texture, 4, -1, FilterMode::Point, m_device), nullptr);
    // Capture must already exist when Scale is called, since it is what records the error line.
    EXPECT_TRUE(capture.Contains("size 0 x 4 refused", platform::log::Level::Error));
    EXPECT_THAT(texture.GetPixels(), ElementsAreArray({R, G}));
    EXPECT_EQ(m_device.LiveTargetCount(), 0u);
}

TEST_F(TextureScalerTest, TheFormsWithoutADeviceUseTheProcessDevice) {
    Texture2D texture = Make(1, 1, {W});
    ASSERT_TRUE(GPUTextureScaler::Scale(texture, 2, 2, FilterMode::Point));
    EXPECT_THAT(texture.GetPixels(), ElementsAreArray({W, W, W, W}));
    // The process device is borrowed by pointer; it has to be reset before the fixture destroys
    // m_device, and the last check confirms that the reset took effect.
    GPUTextureScaler::SetDevice(&m_device);
    ASSERT_NE(GPUTextureScaler::Scaled(texture, 1, 1, FilterMode::Point), nullptr);
    GPUTextureScaler::SetDevice(nullptr);
    EXPECT_NE(&GPUTextureScaler::Device(), static_cast<IGraphicsDevice*>(&m_device));
}

} // namespace
} // namespace orvel::app
