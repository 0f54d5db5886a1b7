/*
 * Feeds frame lengths to a static counter that publishes frames divided by elapsed time once a
 * window reaches one second. The counter's state is shared by the whole process, so the fixture
 * resets it around each test.
 */
#include "shell/time/Fps.h"

#include <gtest/gtest.h>

namespace orvel::shell {
namespace {

class FpsTest : public ::testing::Test {
protected:
    void SetUp() override { Fps::Reset(); }
    void TearDown() override { Fps::Reset(); }

    // Binary fractions, so the float sums land on 1.0 exactly.
    static void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) {
            Fps::OnUpdate(seconds);
        }
    }
};

TEST_F(FpsTest, FiftyNineFramesOverOneSecondGiveFiftyNine) {
    EXPECT_EQ(Fps::FPS(), 0.0f) << "nothing before the first window closes";
    Frames(58, 1.0 / 64);
    EXPECT_EQ(Fps::FPS(), 0.0f);
    // The remainder, 0.09375 s, brings the sum to exactly 1.0, so the 59th frame closes the
    // window.
    Fps::OnUpdate(1.0 - 58.0 / 64);
    EXPECT_EQ(Fps::FPS(), 59.0f);
}

TEST_F(FpsTest, AWindowShorterThanASecondLeavesTheLastRate) {
    Frames(32, 1.0 / 32);
    EXPECT_EQ(Fps::FPS(), 32.0f);
    Frames(63, 1.0 / 64); // the next window starts from nothing
    EXPECT_EQ(Fps::FPS(), 32.0f);
    Fps::OnUpdate(1.0 / 64);
    EXPECT_EQ(Fps::FPS(), 64.0f);
}

TEST_F(FpsTest, ALongFrameClosesTheWindowWithItsOwnLength) {
    Frames(3, 0.25);
    // The window stands at 0.75 s, still open; dividing by its real length gives about 2.29, not
    // 4.
    Fps::OnUpdate(1.0); // 4 frames over 1.75 s
    EXPECT_FLOAT_EQ(Fps::FPS(), 4.0f / 1.75f);
}

} // namespace
} // namespace orvel::shell
