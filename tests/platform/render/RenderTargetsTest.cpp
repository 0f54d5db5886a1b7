// Render targets on the headless (software) renderer.

#include "platform/render/RenderTargets.h"

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace orvel::platform::render {
namespace {

using ::testing::Each;
using ::testing::ElementsAreArray;

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;
// The constructor's BeginFrame colour (0x20, 0x40, 0x60) packed as 0xAARRGGBB with full alpha. The
// two must change together, since tests compare every screen pixel with this value to show that
// nothing was drawn there.
constexpr uint32_t kClearScreen = 0xFF204060u;

// Each test starts inside an open frame on a 32 x 24 screen that has just been given its clear
// colour, with the screen as the current target.
class RenderTargetsTest : public ::testing::Test {
protected:
    RenderTargetsTest() : m_renderer(Renderer::CreateHeadless(32, 24)), m_targets(m_renderer->Targets()) {
        m_renderer->BeginFrame(Color::Rgba(0x20, 0x40, 0x60));
    }

    // Reads from the top left corner of whichever target is current, so a test must call SetTarget
    // first.
    std::vector<uint32_t> Read(int width, int height) {
        // The filler matches no expected pixel, so one that ReadPixels reports as read but never
        // writes fails the comparison.
        std::vector<uint32_t> out(static_cast<size_t>(width) * height, 0xDEADBEEFu);
        EXPECT_TRUE(m_targets.ReadPixels(0, 0, width, height, out));
        return out;
    }

    std::unique_ptr<Renderer> m_renderer;
    // Refers into the renderer, so it must be declared after m_renderer to be initialised from it,
    // and it dangles once the renderer is reset.
    RenderTargets& m_targets;
};

TEST_F(RenderTargetsTest, ATargetIsDrawnReadAndReleasedWithoutTouchingTheScreen) {
    EXPECT_EQ(m_targets.GetTarget(), kScreenTarget);
    const TargetId target = m_targets.Create(4, 2);
    ASSERT_NE(target, kScreenTarget);
    EXPECT_EQ(m_targets.GetTarget(), kScreenTarget) << "making a target does not switch to it";
    EXPECT_EQ(m_targets.LiveCount(), 1u);

    ASSERT_TRUE(m_targets.SetTarget(target));
    EXPECT_EQ(m_targets.GetTarget(), target);
    EXPECT_THAT(Read(4, 2), Each(0x00000000u)) << "a new target is transparent black";

    // Drawing replaces what was there, alpha included: no blending with the clear colour.
    m_targets.Clear(0xFF00FF00u);
    // The 2 x 1 picture stretches over the whole 4 x 2 target, so each source pixel covers a 2 x 2
    // block. The second is translucent over green: blending would change its value, replacing
    // keeps 0x40112233.
    const std::vector<uint32_t> picture = {kRed, 0x40112233u};
    ASSERT_TRUE(m_targets.DrawPixels(picture, 2, 1, ScaleFilter::Nearest));
    EXPECT_THAT(Read(4, 2),
                ElementsAreArray({kRed, kRed, 0x40112233u, 0x40112233u, kRed, kRed, 0x40112233u, 0x40112233u}));

    ASSERT_TRUE(m_targets.SetTarget(kScreenTarget));
    EXPECT_THAT(m_renderer->ReadPixels(), Each(kClearScreen));
    m_targets.Release(target);
    EXPECT_EQ(m_targets.LiveCount(), 0u);
    EXPECT_FALSE(m_targets.SetTarget(target)) << "a released id is gone";
    EXPECT_EQ(m_targets.GetTarget(), kScreenTarget);
}

TEST_F(RenderTargetsTest, ReleasingTheCurrentTargetMakesTheScreenCurrent) {
    const TargetId first = m_targets.Create(2, 2);
    const TargetId second = m_targets.Create(3, 3);
    ASSERT_TRUE(m_targets.SetTarget(second));
    m_targets.Release(first);
    EXPECT_EQ(m_targets.GetTarget(), second) << "another target's release leaves the current one";
    m_targets.Release(second);
    EXPECT_EQ(m_targets.GetTarget(), kScreenTarget);
    m_targets.Release(second); // unknown: ignored
    m_targets.Clear(kBlue);
    EXPECT_THAT(m_renderer->ReadPixels(), Each(kBlue)) << "drawing goes to the screen again";
}

TEST_F(RenderTargetsTest, LinearScalingBlendsNeighbours) {
    const TargetId target = m_targets.Create(8, 1);
    ASSERT_TRUE(m_targets.SetTarget(target));
    const std::vector<uint32_t> ramp = {0xFF000000u, 0xFFFFFFFFu};
    ASSERT_TRUE(m_targets.DrawPixels(ramp, 2, 1, ScaleFilter::Linear));
    const std::vector<uint32_t> row = Read(8, 1);
    // Pixel centres: the outer quarter clamps to the source pixels, the middle ramps up evenly.
    const int expected[8] = {0, 0, 32, 96, 159, 223, 255, 255};
    // Target pixel x samples the source at (x + 0.5) * 2 / 8 - 0.5. For x = 2 that is 0.125, and
    // 0.125 * 255 is about 32; for x = 0 it is -0.375, which clamps to the black pixel.
    for (int x = 0; x < 8; ++x) {
        const int blue = static_cast<int>(row[x] & 0xFF);
        EXPECT_NEAR(blue, expected[x], 2) << "x = " << x;
        EXPECT_EQ(row[x] >> 24, 0xFFu) << "x = " << x;
        if (x > 0) {
            EXPECT_GE(blue, static_cast<int>(row[x - 1] & 0xFF)) << "x = " << x;
        }
    }
    m_targets.SetTarget(kScreenTarget);
    m_targets.Release(target);
}

TEST_F(RenderTargetsTest, ReadsOutsideTheTargetLeaveTheBufferAsItWas) {
    const TargetId target = m_targets.Create(2, 2);
    ASSERT_TRUE(m_targets.SetTarget(target));
    m_targets.Clear(kRed);
    constexpr uint32_t S = 0x12345678u;
    std::vector<uint32_t> out(9, S);
    // The 3 x 3 area starts one column left of the 2 x 2 target and on its last row. Only x = 0
    // and 1 at y = 1 exist, which land in out[1] and out[2]; the call still succeeds.
    ASSERT_TRUE(m_targets.ReadPixels(-1, 1, 3, 3, out));
    EXPECT_THAT(out, ElementsAreArray({S, kRed, kRed, S, S, S, S, S, S}));
    std::vector<uint32_t> small(3);
    EXPECT_FALSE(m_targets.ReadPixels(0, 0, 2, 2, small)) << "no room for the pixels";
    m_targets.SetTarget(kScreenTarget);
    m_targets.Release(target);
}

TEST_F(RenderTargetsTest, BadSizesAndPicturesAreRefused) {
    // Has to exist before the first Create, whose error line is checked below.
    log::Capture capture;
    // The screen's id doubles as the failure result, and the screen is not counted by LiveCount.
    EXPECT_EQ(m_targets.Create(0, 4), kScreenTarget);
    EXPECT_EQ(m_targets.Create(4, -1), kScreenTarget);
    EXPECT_EQ(m_targets.LiveCount(), 0u);
    const std::vector<uint32_t> three = {kRed, kRed, kRed};
    EXPECT_FALSE(m_targets.DrawPixels(three, 2, 2, ScaleFilter::Nearest));
    EXPECT_TRUE(capture.Contains("no render target of 0 x 4", log::Level::Error));
    EXPECT_THAT(m_renderer->ReadPixels(), Each(kClearScreen)) << "nothing drawn";
}

TEST_F(RenderTargetsTest, TargetsLeftAliveGoWithTheRenderer) {
    // Leaves one current and one non-current target alive, so the renderer's destruction meets
    // both.
    m_targets.SetTarget(m_targets.Create(16, 16));
    m_targets.Create(8, 8);
    m_renderer.reset(); // ASan reports what leaks or is destroyed twice
}

} // namespace
} // namespace orvel::platform::render
