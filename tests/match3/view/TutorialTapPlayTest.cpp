// Level 1's tutorial through the engine's runner and the real view: its text steps wait for a tap, and a tap
// whose press and release land in one frame (a quick click, a scripted tap) counts like a slower one.

#include "BoardPlayFixture.h"

#include "match3/engine/board/chessboard/Chessboard.h"
#include "platform/ui/input/TestInput.h"

#include <gtest/gtest.h>

namespace orvel::match3::view::test {
namespace {

class TutorialTapPlayTest : public BoardPlayFixture {
protected:
    Tutorial& Steps() { return Board().GetTutorial(); }
    // Frames until the tutorial shows step `index`.
    bool WaitForStep(int32_t index, int cap = 900) {
        for (int frame = 0; frame < cap; ++frame) {
            if (Board().HasTutorial() && Steps().IsRunning() && Steps().StepIndex() == index) {
                return true;
            }
            Frame();
        }
        return false;
    }
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            Frame();
        }
    }
};

TEST_F(TutorialTapPlayTest, TextStepsGoOnWithATapPressedAndReleasedInOneFrame) {
    ASSERT_TRUE(Start("PBLevelDef_main_1"));
    ASSERT_TRUE(WaitForStep(0));
    Drag({4, 3}, {4, 2});
    ASSERT_TRUE(WaitForStep(1)) << "the swap step ends with its swap";

    auto& input = m_UI.GetTestInput();
    input.TapAt(ScreenOfBoardCell({0, 0}));
    Frames(3);
    ASSERT_TRUE(Board().HasTutorial());
    EXPECT_EQ(Steps().StepIndex(), 2) << "a one-frame tap ends the text step";

    // A press held over frames ends the last one.
    input.PointerDown(ScreenOfBoardCell({0, 0}));
    Frames(2);
    input.PointerUp(ScreenOfBoardCell({0, 0}));
    Frames(3);
    EXPECT_FALSE(Board().HasTutorial());
}

} // namespace
} // namespace orvel::match3::view::test
