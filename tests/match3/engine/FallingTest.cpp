// Falling: the four-state cycle of a cell, the pull rules and their tie-breaks, the motion numbers, birth
// points, crossings and multi-cell chips.

#include "match3/engine/board/chessboard/ChessboardStates.h"
#include "match3/engine/board/chessboard/GravityUtils.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/support/BoardFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace orvel::match3 {
namespace {

using test::BoardRun;
using test::LevelBuilder;
using CellState = Cell::EState;

// Small numbers that make the motion easy to follow.
void SlowFall(Match3Config& config) {
    // From rest these give speeds of 10, 12, 14 and then 14 again, so the distance runs 10, 22,
    // 36. A straight step of 30 ends on the third moving tick with 6 over, and a diagonal one of
    // 42 needs a fourth. The expected values in the tests below are worked out from these numbers,
    // so a change here changes them too.
    config.FallSpeed = 10;
    config.FallAcceleration = 2;
    config.FallMaxSpeed = 14;
    config.FallStraigntDistance = 30;
    config.FallDiagonalDistance = 42;
    config.FallInterval = 3;
}

// The cast is unchecked, so the type must be one that carries a ChipFallingParam: begin, falling
// or end. ChipFallStable has a parameter type of its own and must not be passed. Messages holds
// one tick's messages, so the tests read the result before they tick again.
std::vector<ChipFallingParam*> Falls(const BoardRun& run, EActionType type) {
    std::vector<ChipFallingParam*> falls;
    for (IActionParam* param : run.Messages(type)) {
        falls.push_back(static_cast<ChipFallingParam*>(param));
    }
    return falls;
}

// Up is y + 1. Left and right are taken facing along the gravity, one step ahead and one to the
// side: facing Up from (5, 5) the left one is (4, 6), but facing Down it is (6, 4), where x grows.
TEST(FallingTest, GravitySteps) {
    struct Case {
        EDirection gravity;
        int2 next, prev, nextLeft, nextRight;
    };
    const Case cases[] = {
        {EDirection::Up, {5, 6}, {5, 4}, {4, 6}, {6, 6}},
        {EDirection::Right, {6, 5}, {4, 5}, {6, 6}, {6, 4}},
        {EDirection::Down, {5, 4}, {5, 6}, {6, 4}, {4, 4}},
        {EDirection::Left, {4, 5}, {6, 5}, {4, 4}, {4, 6}},
    };
    const int2 pos{5, 5};
    for (const Case& c : cases) {
        EXPECT_EQ(GravityUtils::GetNextPos(pos, c.gravity), c.next);
        EXPECT_EQ(GravityUtils::GetPrevPos(pos, c.gravity), c.prev);
        EXPECT_EQ(GravityUtils::GetNextLeftPos(pos, c.gravity), c.nextLeft);
        EXPECT_EQ(GravityUtils::GetNextRightPos(pos, c.gravity), c.nextRight);
    }
    // A direction outside the table must be refused with an exception, so that a bad gravity value
    // can't pass for a real step.
    EXPECT_THROW(GravityUtils::GetNextPos(pos, static_cast<EDirection>(4)), std::invalid_argument);
}

// Rows are given top down, so the chip starts at (0, 2) and has two empty cells to fall through.
// Two steps in a row are needed to see what is carried from one into the next.
TEST(FallingTest, AChipFromRestSpeedsUpToItsCapAndRollsOnKeepingSpeedAndOvershoot) {
    LevelBuilder level(1, 3);
    level.Rows({"1", ".", "."});
    BoardRun run;
    SlowFall(run.Config());
    ASSERT_TRUE(run.Start(level.level));

    run.Tick(); // the middle cell pulls the chip: the step starts at 0
    Cell& middle = run.At(0, 1);
    ASSERT_TRUE(middle.IsState(CellState::Falling));
    const auto begins = Falls(run, EActionType::ChipBeginFalling);
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_EQ(begins[0]->From, (int2{0, 2}));
    EXPECT_EQ(begins[0]->To, (int2{0, 1}));
    EXPECT_FALSE(begins[0]->IsCross);
    EXPECT_FALSE(begins[0]->IsDiagonal);
    EXPECT_EQ(run.At(0, 2).GetWaitFrame(), 3) << "a chip that left from rest makes its cell wait";

    // Each pair is the state after one more tick. The distance grows by the old speed before the
    // speed itself grows: 0 + 10 = 10 with speed 12, then 10 + 12 = 22 with speed 14.
    const struct {
        int32_t dist;
        int32_t speed;
    } steps[] = {{10, 12}, {22, 14}};
    for (const auto& step : steps) {
        run.Tick();
        EXPECT_EQ(middle.FallingDist(), step.dist);
        EXPECT_EQ(middle.FallingSpeed(), step.speed);
        const auto moves = Falls(run, EActionType::ChipFalling);
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_FLOAT_EQ(moves[0]->Percent, static_cast<float>(step.dist) / 30.0f);
    }

    // 36 >= 30: it arrives with 6 over and speed 14, and the empty cell below pulls it on in the same tick.
    run.Tick();
    EXPECT_EQ(Falls(run, EActionType::ChipEndFallling).size(), 1u);
    Cell& bottom = run.At(0, 0);
    ASSERT_TRUE(bottom.IsState(CellState::Falling));
    EXPECT_EQ(bottom.FallingDist(), 6);
    // Another 2 would make 16, so the cap holds it at 14. A speed of 10 here would mean that the
    // chip had started again from rest.
    EXPECT_EQ(bottom.FallingSpeed(), 14);
    const auto carried = Falls(run, EActionType::ChipFalling);
    ASSERT_EQ(carried.size(), 1u) << "the over-distance is shown at once";
    EXPECT_FLOAT_EQ(carried[0]->Percent, 6.0f / 30.0f);
    EXPECT_EQ(middle.GetWaitFrame(), 0) << "a cell that only passed a rolling chip waits 0 frames";
    // The stable message belongs to a landing. The chip ended a step in the middle cell but was
    // pulled on within the same tick, so no landing may be reported there.
    EXPECT_TRUE(run.Messages(EActionType::ChipFallStable).empty());

    // 6 + 14 = 20, then 34: it lands at the end of that fall tick.
    run.Tick(2);
    ASSERT_TRUE(bottom.IsState(CellState::Stable));
    const auto stable = run.Messages(EActionType::ChipFallStable);
    ASSERT_EQ(stable.size(), 1u);
    EXPECT_EQ(static_cast<ChipFallStableParam*>(stable[0])->Pos, (int2{0, 0}));
    EXPECT_EQ(bottom.FallingSpeed(), 10) << "landing resets the speed";
    EXPECT_TRUE(run.TickUntilSettled());
}

TEST(FallingTest, BirthPointsRefillAClearedColumnFromOneCellAbove) {
    LevelBuilder level(1, 4);
    // Three chips loop over four births, so the fourth one shows the wrap back to 3. The goal of
    // 50 stays out of reach: a completed board would draw from the completion set instead of this
    // pattern, as the last test of this file shows.
    level.Rows({"1", "2", "1", "2"}).BirthRow(3, 12).Pattern(12, 0, {{3, 100}, {4, 100}, {5, 100}}).Goal(1, 50);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    DestroyParam param;
    for (int32_t y = 0; y < 4; ++y) {
        run.At(0, y).Remove(param);
    }
    for (int32_t y = 0; y < 4; ++y) {
        EXPECT_TRUE(run.At(0, y).Chips().empty());
    }
    std::vector<ChipInfo> births;
    // The limit of 400 ticks ends the loop when births stop coming, and the size check after it
    // then fails. The infos are copied out because the next tick brings a new set of messages.
    for (int i = 0; i < 400 && births.size() < 4; ++i) {
        run.Tick();
        for (IActionParam* param : run.Messages(EActionType::ChipBirth)) {
            births.push_back(static_cast<ChipBirthParam*>(param)->Info);
        }
    }
    ASSERT_EQ(births.size(), 4u);
    const uint32_t loop[] = {3, 4, 5, 3};
    for (size_t i = 0; i < births.size(); ++i) {
        EXPECT_EQ(births[i].Pos, (int2{0, 4})) << "a new chip appears one cell above the birth point";
        EXPECT_EQ(births[i].ChipId, loop[i]) << "the loop pattern's order";
    }
    ASSERT_TRUE(run.TickUntilSettled());
    const uint32_t column[] = {3, 4, 5, 3}; // bottom up: the first chip born fell furthest
    for (int32_t y = 0; y < 4; ++y) {
        ASSERT_EQ(run.At(0, y).Chips().size(), 1u);
        EXPECT_EQ(run.At(0, y).Chips()[0].ChipId(), column[y]);
    }
}

TEST(FallingTest, ABoardNobodyWatchesBuildsNoFallMessagesAndFallsTheSame) {
    // A refilled column with a slide beside a box: straight steps, a diagonal one, births and landings.
    LevelBuilder level(2, 4);
    level.Rows({"12", "21", "B2", "12"}).BirthRow(3, 12).Pattern(12, 0, {{3, 100}, {4, 100}, {5, 100}}).Goal(1, 50);
    BoardRun watched;
    BoardRun quiet;
    SlowFall(watched.Config());
    SlowFall(quiet.Config());
    ASSERT_TRUE(watched.Start(level.level));
    ASSERT_TRUE(quiet.Start(level.level));
    // The flag may silence only the four fall messages. Births are still reported, and the motion
    // itself must not depend on it, which is why both boards run from the same level and config
    // and are compared after each tick.
    quiet.Ctx().WantsFallMessages = false;
    DestroyParam param;
    // Four cells are emptied on both boards: (1, 0), (1, 2), (1, 3) and (0, 0). The chip left at
    // (1, 1) can drop straight down, the right column refills from above, and (0, 0) lies under
    // the box at (0, 1), so only a diagonal step from (1, 1) can fill it.
    for (BoardRun* run : {&watched, &quiet}) {
        for (int32_t y = 0; y < 4; ++y) {
            if (y != 1) {
                run->At(1, y).Remove(param);
            }
        }
        run->At(0, 0).Remove(param);
    }
    const EActionType fallTypes[] = {EActionType::ChipBeginFalling, EActionType::ChipFalling,
                                     EActionType::ChipEndFallling, EActionType::ChipFallStable};
    std::map<EActionType, size_t> shown;
    for (int tick = 0; tick < 200; ++tick) {
        watched.Tick();
        quiet.Tick();
        for (const EActionType type : fallTypes) {
            shown[type] += watched.Messages(type).size();
            EXPECT_TRUE(quiet.Messages(type).empty()) << "type " << static_cast<int>(type) << ", tick " << tick;
        }
        EXPECT_EQ(quiet.Messages(EActionType::ChipBirth).size(), watched.Messages(EActionType::ChipBirth).size());
        for (int32_t x = 0; x < 2; ++x) {
            for (int32_t y = 0; y < 4; ++y) {
                const Cell& a = watched.At(x, y);
                const Cell& b = quiet.At(x, y);
                // These are assertions, so the first difference ends the test and names its cell
                // and tick instead of flooding the output with what follows from it. The size
                // check also has to come before the loop, which indexes both chip lists with one
                // counter.
                ASSERT_EQ(a.GetState(), b.GetState()) << x << "," << y << " tick " << tick;
                ASSERT_EQ(a.FallingDist(), b.FallingDist()) << x << "," << y << " tick " << tick;
                ASSERT_EQ(a.Chips().size(), b.Chips().size()) << x << "," << y << " tick " << tick;
                for (size_t i = 0; i < a.Chips().size(); ++i) {
                    EXPECT_EQ(a.Chips()[i].ChipId(), b.Chips()[i].ChipId());
                }
            }
        }
    }
    // Without this check the test would also pass if neither board reported a fall. The watched
    // board must have produced all four kinds at least once.
    for (const EActionType type : fallTypes) {
        EXPECT_GT(shown[type], 0u) << "the watched board shows type " << static_cast<int>(type);
    }
}

TEST(FallingTest, DiagonalSlidesTakeTheRightHandFeederFirstAndOnlyOverASettledCell) {
    // (1, 0) lies under a box: only the diagonals can feed it. (x + 1, y + 1) is tried first.
    LevelBuilder level(3, 3);
    level.Rows({"123", "4B5", "1.2"});
    BoardRun run;
    SlowFall(run.Config());
    ASSERT_TRUE(run.Start(level.level));
    // Both feeders qualify here, since (0, 0) and (2, 0) below them hold settled chips. One tick
    // is enough to see which of them is chosen.
    run.Tick();
    Cell& hole = run.At(1, 0);
    ASSERT_TRUE(hole.IsState(CellState::Falling));
    const auto begins = Falls(run, EActionType::ChipBeginFalling);
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_EQ(begins[0]->From, (int2{2, 1}));
    EXPECT_TRUE(begins[0]->IsDiagonal);
    EXPECT_EQ(run.At(1, 0).FallDistance(), 42) << "a diagonal step has its own length";
    ASSERT_TRUE(run.TickUntilSettled());

    // A feeder whose own lower cell is not settled does not slide: the right-hand one is left alone while
    // the cell under it waits, and the left-hand one goes instead.
    LevelBuilder second(3, 3);
    second.Rows({"123", "4B5", "1.."});
    BoardRun run2;
    SlowFall(run2.Config());
    ASSERT_TRUE(run2.Start(second.level));
    run2.Tick();
    const auto slides = Falls(run2, EActionType::ChipBeginFalling);
    // It starts as false, so the test fails both when nothing falls into (1, 0) and when the chip
    // there comes from (2, 1). The straight fall into (2, 0) is in the same list and is passed
    // over by its target.
    bool leftSlide = false;
    for (const ChipFallingParam* fall : slides) {
        if (fall->To == int2{1, 0}) {
            leftSlide = fall->From == int2{0, 1};
        }
    }
    EXPECT_TRUE(leftSlide) << "(0, 1) feeds (1, 0) while (2, 1)'s chip falls straight down";
    EXPECT_TRUE(run2.TickUntilSettled());
}

// With a single column there are no diagonal feeders, so the box at (0, 1) cuts the bottom cell
// off completely. Start alone already settles and marks it. The mark has to go again with the box,
// or the cell would stay empty under a free chip.
TEST(FallingTest, AnUnreachableCellSettlesMarkedAndWakesWhenItsBlockerGoes) {
    LevelBuilder level(1, 3);
    level.Rows({"1", "B", "."});
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    Cell& bottom = run.At(0, 0);
    EXPECT_TRUE(bottom.IsState(CellState::Stable));
    EXPECT_TRUE(bottom.HasFlags(ECellFlags::PreCellBlockFalling));
    run.Tick(3);
    EXPECT_TRUE(bottom.Chips().empty());

    DestroyParam param;
    param.Source = EDestroySource::RocketDestroy;
    // The loop allows up to four hits and stops as soon as the box is gone. The assertion after it
    // catches a box that outlives them, before the fall is judged.
    for (int i = 0; i < 4 && !run.At(0, 1).Chips().empty(); ++i) {
        run.At(0, 1).Destroy(param, 0); // a box of grade 0 takes one hit
    }
    ASSERT_TRUE(run.At(0, 1).Chips().empty());
    ASSERT_TRUE(run.TickUntilSettled());
    EXPECT_FALSE(bottom.HasFlags(ECellFlags::PreCellBlockFalling));
    ASSERT_EQ(bottom.Chips().size(), 1u);
    EXPECT_EQ(bottom.Chips()[0].ChipId(), 1u) << "the chip above fell two cells";
}

TEST(FallingTest, AChipCrossesAMarkedGapInOneStraightStep) {
    LevelBuilder level(1, 5);
    // From the bottom up the column is chip 2, an empty cell, two gaps marked as crossings, and
    // chip 1 at (0, 4).
    level.Rows({"1", "#", "#", ".", "2"}).Cross(0, 2).Cross(0, 3);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    run.Tick();
    const auto begins = Falls(run, EActionType::ChipBeginFalling);
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_EQ(begins[0]->From, (int2{0, 4}));
    EXPECT_EQ(begins[0]->To, (int2{0, 1}));
    EXPECT_TRUE(begins[0]->IsCross);
    EXPECT_FALSE(begins[0]->IsDiagonal);
    // The chip passes three rows, from y = 4 to y = 1, yet the step has the length of one ordinary
    // straight step, so crossing a wider gap takes no longer.
    EXPECT_EQ(run.At(0, 1).FallDistance(), run.Config().FallStraigntDistance);
    ASSERT_TRUE(run.TickUntilSettled());
    EXPECT_EQ(run.At(0, 1).Chips()[0].ChipId(), 1u);
}

TEST(FallingTest, ABigChipMovesWholeAndNeverSlides) {
    // A 2 x 2 falling chip with its anchor at (0, 2) over an empty row.
    LevelBuilder level(2, 4);
    level.Rows({"..", "..", "..", ".."});
    BoardRun run;
    SlowFall(run.Config());
    ASSERT_TRUE(run.Start(level.level));
    Chip* big = run.Put(0, 2, test::TestChip::FallingBig);
    ASSERT_NE(big, nullptr);
    // The chip covers (0, 2) to (1, 3). Those cells were empty when the board started, so all four
    // are made stable by hand before the board is checked and ticked.
    for (int32_t x = 0; x < 2; ++x) {
        run.At(x, 2).EnterStableState();
        run.At(x, 3).EnterStableState();
    }
    EXPECT_TRUE(test::BoardIsValid(run.Board()));
    ASSERT_TRUE(run.TickUntilSettled());
    EXPECT_EQ(big->Owner, &run.At(0, 0)) << "the anchor fell to the bottom row";
    // After two rows of falling the chip covers (0, 0) to (1, 1). Each covered cell must list it,
    // not just the anchor, and the row it passed through must have let go of it.
    for (int32_t x = 0; x < 2; ++x) {
        for (int32_t y = 0; y < 2; ++y) {
            EXPECT_EQ(run.At(x, y).Chips().size(), 1u);
        }
        EXPECT_TRUE(run.At(x, 2).Chips().empty());
    }

    // Over a blocked column a big chip does not slide sideways.
    LevelBuilder blocked(3, 3);
    // The box is at (0, 0), under the left half of the chip, while (1, 0) and (2, 0) are free. One
    // blocked column must hold the whole chip, and the free cells beside it must not draw it
    // sideways.
    blocked.Rows({"...", "...", "B.."});
    BoardRun run2;
    ASSERT_TRUE(run2.Start(blocked.level));
    Chip* stuck = run2.Put(0, 1, test::TestChip::FallingBig);
    ASSERT_NE(stuck, nullptr);
    for (int32_t x = 0; x < 2; ++x) {
        run2.At(x, 1).EnterStableState();
        run2.At(x, 2).EnterStableState();
    }
    // Nothing is expected to happen, so a fixed number of ticks gives the chip time to move if it
    // were going to.
    run2.Tick(30);
    EXPECT_EQ(stuck->Owner, &run2.At(0, 1));
}

TEST(FallingTest, NoChipFallsInTheStatesThatStopTheBoardButFallingCellsKeepMoving) {
    for (const auto state : {Chessboard::EState::Fail, Chessboard::EState::Success, Chessboard::EState::Reshuffle,
                             Chessboard::EState::FrontProp}) {
        SCOPED_TRACE(static_cast<int>(state));
        LevelBuilder level(1, 4);
        level.Rows({"1", ".", "2", "."});
        BoardRun run;
        SlowFall(run.Config());
        // The states are held: the reshuffle in its delay, the boosters' state waiting for the view to open
        // a winning-streak booster.
        ContextInit init;
        if (state == Chessboard::EState::FrontProp) {
            init.winningStreak = 1;
            init.winningStreakProps = {EPropId::Bomb};
        }
        ASSERT_TRUE(run.Start(level.level, init));
        run.Tick(); // both empty cells start pulling; the cells they emptied wait
        ASSERT_TRUE(run.At(0, 0).IsState(CellState::Falling));
        // The delay is far longer than the 20 ticks below, so the reshuffle can't run and leave
        // its state in the middle of the check. It is set on each pass, though only the Reshuffle
        // case depends on it.
        run.Board().GetReshuffleState().Delay = 1000;
        run.Board().EnterState(state);
        run.Tick(20);
        ASSERT_TRUE(run.Board().IsState(state));
        // Two chips were in motion: the 2 to (0, 0) and the 1 to (0, 2). With these speeds a step
        // ends well within 20 ticks, and so does the wait of 3 frames at (0, 1). That cell is
        // still waiting and empty, so it is the board's state that holds it back, not its own
        // timer.
        EXPECT_TRUE(run.At(0, 0).IsState(CellState::FallEnd)) << "it arrived, but nothing lands or pulls";
        EXPECT_TRUE(run.At(0, 2).IsState(CellState::FallEnd));
        EXPECT_TRUE(run.At(0, 1).IsState(CellState::Wait));
        EXPECT_TRUE(run.At(0, 1).Chips().empty());
        if (state == Chessboard::EState::FrontProp) {
            // The opening ends: the booster lands and the state hands the board back.
            run.Ctx().WinningStreakCompetedThisFrame = true;
            run.Tick();
            EXPECT_TRUE(run.Board().IsState(Chessboard::EState::Unstable));
        } else {
            // The other three states are held by the test, so it puts the board back by hand.
            // Settling afterwards shows that the held cells pick up their cycle where it stopped.
            run.Board().EnterState(Chessboard::EState::Unstable);
        }
        EXPECT_TRUE(run.TickUntilSettled());
    }
}

TEST(FallingTest, AWonBoardDrawsTheCompletionChipsAndNeverRepeatsAColour) {
    LevelBuilder level(1, 6);
    // All six chips are removed below, so what stands in the column at the end comes from births.
    // Neighbours in it were born one after the other, which makes comparing each cell with the one
    // below a check of successive draws.
    level.Rows({"1", "2", "1", "2", "1", "2"}).BirthRow(5).Pattern(10, 0, {{1, 100}});
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    ASSERT_TRUE(run.Board().IsCompleted()) << "a level without goals is done";
    DestroyParam param;
    for (int32_t y = 0; y < 6; ++y) {
        run.At(0, y).Remove(param);
    }
    ASSERT_TRUE(run.TickUntilSettled());
    for (int32_t y = 1; y < 6; ++y) {
        EXPECT_NE(run.At(0, y).Chips()[0].ChipId(), run.At(0, y - 1).Chips()[0].ChipId())
            << "the pattern offers only colour 1, the completion set never the same colour twice";
    }
}

} // namespace
} // namespace orvel::match3
