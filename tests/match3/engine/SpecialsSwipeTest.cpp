// Specials fired end to end through the player's touches: a swipe between two specials runs their
// combination after the swap's delay, a tap on a special fires it and costs a move.

#include "SpecialsRecorder.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/support/TouchScript.h"

#include <gtest/gtest.h>

namespace orvel::match3 {
namespace {

using test::BoardRun;
using test::BonusEvent;
using test::LevelBuilder;
using test::SpecialsRecorder;

// Plays whole moves on a 5 by 5 board: each test waits for a stable board, sends a swipe or a tap,
// then ticks through a SpecialsRecorder until the expected message shows up. SwipeCase gives the
// parameterised test the two letters to place at (2, 2) and (3, 2) and the first message their
// combination sends. The tests tick through the recorder and not the run, since it collects the
// messages of one tick at a time.
struct SwipeCase {
    const char* name;
    char from;
    char to;
    EBonusActionType first;
};

class SpecialsSwipeTest : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(SpecialsSwipeTest, ASwipeBetweenTwoSpecialsRunsTheirCombinationAfterTheSwapDelay) {
    const SwipeCase& c = GetParam();
    LevelBuilder level(5, 5, 5);
    level.Rows({"12341", "34123", std::string("12") + c.from + c.to + "1", "34123", "12341"}).Goal(5, 30);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    ASSERT_TRUE(test::TickUntilState(run, Chessboard::EState::Stable, 100));
    test::Swipe(run, {2, 2}, {3, 2});
    SpecialsRecorder recorder(run);
    int frame = -1;
    for (int i = 0; i < 40 && frame < 0; ++i) {
        recorder.Tick();
        if (!recorder.Of(c.first).empty()) {
            frame = recorder.Frame();
        }
    }
    // Rejects two outcomes at once: -1, when no message came in 40 ticks, and 1, when the
    // combination ran in the very tick that took the swipe.
    ASSERT_GT(frame, 1) << "after the swap's delay";
    const BonusEvent first = recorder.Of(c.first)[0];
    EXPECT_TRUE(first.Pos == (int2{2, 2}) || first.Pos == (int2{3, 2}));
    EXPECT_EQ(run.Board().LeftSteps(), 4u);
}

// Bomb and rocket come in both orders, to show that the first message does not depend on which
// special is swiped: O onto H and V onto O both begin with FireBeforeBombRocket.
INSTANTIATE_TEST_SUITE_P(Swipes, SpecialsSwipeTest,
                         ::testing::Values(SwipeCase{"RocketRocket", 'H', 'V', EBonusActionType::FireRocket},
                                           SwipeCase{"BombRocket", 'O', 'H', EBonusActionType::FireBeforeBombRocket},
                                           SwipeCase{"RocketBomb", 'V', 'O', EBonusActionType::FireBeforeBombRocket},
                                           SwipeCase{"BombBomb", 'O', 'O', EBonusActionType::FireBeforeBombBomb},
                                           SwipeCase{"RainbowBomb", 'W', 'O', EBonusActionType::FireRainbowBegin},
                                           SwipeCase{"RocketRainbow", 'H', 'W', EBonusActionType::FireRainbowBegin},
                                           SwipeCase{"RainbowRainbow", 'W', 'W', EBonusActionType::FireRainbowRainbow}),
                         [](const auto& info) { return std::string(info.param.name); });

// The board of the swipes: rows never match; the two cells in the middle row are (2, 2) and (3, 2).
LevelBuilder SwipeBoard(char left, char right) {
    LevelBuilder level(5, 5, 5);
    level.Rows({"12341", "34123", std::string("12") + left + right + "1", "34123", "12341"}).Goal(5, 30);
    return level;
}

TEST(SpecialsTouchTest, ATapOnABombFiresItWhereItStandsAndCostsAMove) {
    BoardRun run;
    ASSERT_TRUE(run.Start(SwipeBoard('O', '4').level));
    ASSERT_TRUE(test::TickUntilState(run, Chessboard::EState::Stable, 100));
    SpecialsRecorder recorder(run);
    test::Tap(run, {2, 2});
    // A tap has no swap to wait for, so a single tick must already bring the blast.
    recorder.Tick();
    const auto bombs = recorder.Of(EBonusActionType::FireBomb);
    ASSERT_EQ(bombs.size(), 1u);
    EXPECT_EQ(bombs[0].Pos, (int2{2, 2}));
    EXPECT_EQ(run.Board().LeftSteps(), 4u);
}

TEST(SpecialsTouchTest, APlainChipSwipedOntoARocketFiresTheRocketFromThePlainChipsOldCell) {
    BoardRun run;
    ASSERT_TRUE(run.Start(SwipeBoard('3', 'V').level));
    ASSERT_TRUE(test::TickUntilState(run, Chessboard::EState::Stable, 100));
    SpecialsRecorder recorder(run);
    test::Swipe(run, {2, 2}, {3, 2});
    // Stops at the tick of the first rocket; a swap that never fires one ends the loop after 30
    // ticks and fails the size check.
    for (int i = 0; i < 30 && recorder.Of(EBonusActionType::FireRocket).empty(); ++i) {
        recorder.Tick();
    }
    const auto rockets = recorder.Of(EBonusActionType::FireRocket);
    ASSERT_EQ(rockets.size(), 1u);
    // In the row 1 2 3 V 1 the 3 starts at (2, 2) and the rocket at (3, 2), so a rocket fired at
    // (2, 2) shows that the exchange came first.
    EXPECT_EQ(rockets[0].Pos, (int2{2, 2}));
    EXPECT_EQ(rockets[0].RocketType, ERocketType::Vertical);
    EXPECT_GT(rockets[0].Frame, 1) << "after the swap's delay";
}

TEST(SpecialsTouchTest, ARainbowSwipedWithAPlainChipStrikesThatChipsColourFromEitherSide) {
    for (const bool rainbowFirst : {true, false}) {
        SCOPED_TRACE(rainbowFirst);
        BoardRun run;
        ASSERT_TRUE(run.Start(SwipeBoard(rainbowFirst ? 'W' : '4', rainbowFirst ? '4' : 'W').level));
        ASSERT_TRUE(test::TickUntilState(run, Chessboard::EState::Stable, 100));
        SpecialsRecorder recorder(run);
        test::Swipe(run, {2, 2}, {3, 2});
        for (int i = 0; i < 30 && recorder.Of(EBonusActionType::FireRainbowBegin).empty(); ++i) {
            recorder.Tick();
        }
        const auto begins = recorder.Of(EBonusActionType::FireRainbowBegin);
        ASSERT_EQ(begins.size(), 1u);
        // Every colour-4 cell, the swapped chip in the rainbow's old cell included.
        const int2 swapped = rainbowFirst ? int2{2, 2} : int2{3, 2};
        // The comparison includes the order, which runs from the top row down: the rows 12341 and
        // 34123 give (3, 4) and (1, 3), then comes the swapped chip at y=2, then (1, 1) and (3,
        // 0).
        EXPECT_EQ(begins[0].SelectCells, (std::vector<int2>{{3, 4}, {1, 3}, swapped, {1, 1}, {3, 0}}));
    }
}

} // namespace
} // namespace orvel::match3
