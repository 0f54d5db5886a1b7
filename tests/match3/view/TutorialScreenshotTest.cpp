// A tutorial step on a board, drawn headless with the built art and compared with a stored picture: the
// dark mask, the lifted chips inside their frame, the swipe hand and the text box.
// Regenerate after an intended change of the art or the drawing: ORVEL_UPDATE_GOLDEN=1 ctest -R TutorialScreenshot

#include "ScreenshotFixture.h"

#include <gtest/gtest.h>

namespace orvel::match3::view::test {
namespace {

class TutorialScreenshotTest : public ScreenshotFixture {};

TEST_F(TutorialScreenshotTest, ASwapStepDimsTheBoardAndFramesItsCells) {
    // A 7 x 7 board of the five plain colours, with a three-in-a-row waiting for one swap.
    constexpr int kSize = 7;
    ColourBoard(kSize, [](int x, int y) {
        if (((x == 2 || x == 3) && y == 2) || (x == 4 && y == 3)) {
            return 2u;
        }
        return Colour(x, y);
    });

    const auto keyAt = [&](int x, int y) { return 1 + x + y * kSize; };
    TutorialActionParam step;
    step.TutorialActionType = ETutorialActionType::Fire;
    step.HighlightChipKeys = {keyAt(2, 2), keyAt(3, 2), keyAt(4, 2), keyAt(4, 3)};
    step.HighlightCells = {{2, 2}, {3, 2}, {4, 2}, {4, 3}};
    step.SwapTipPoses = {{4, 3}, {4, 2}};
    step.TextOffset = {0, -330};
    step.TextKey = "Tutorial_Level1_Swap";
    m_Controller->ExecuteActions({&step});
    for (int i = 0; i < 30; ++i) {
        RunFrame();
        m_Controller->OnAnimationStateUpdate();
    }
    EXPECT_TRUE(m_Controller->IsTutorialMaskVisible());
    ExpectMatchesStored("board_tutorial_swap_step");
}

} // namespace
} // namespace orvel::match3::view::test
