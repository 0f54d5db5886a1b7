// Level goals and moves: counting down and up, the destroy-wave rule, the move counter and the live numbers
// the level records read.

#include "match3/engine/board/level/LevelGoal.h"
#include "match3/engine/chips/base/ChipFactory.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/support/BoardFixture.h"

#include <gtest/gtest.h>

namespace orvel::match3 {
namespace {

using test::BoardRun;
using test::LevelBuilder;

// Starts a 2 x 2 board of four different chips with goals given as pairs of chip id and number.
// Most tests then call the goal or the board directly, without running a tick.
struct GoalFixture {
    BoardRun run;
    explicit GoalFixture(std::vector<std::pair<uint32_t, uint32_t>> goals, ContextInit init = {}, uint32_t steps = 20) {
        LevelBuilder level(2, 2, steps);
        level.Rows({"12", "34"});
        for (const auto& [chipId, number] : goals) {
            level.Goal(chipId, number);
        }
        EXPECT_TRUE(run.Start(level.level, init));
        // Gives back the messages of the start, so that the counts below hold only what the test
        // itself causes.
        run.ReturnMessages();
    }
    LevelGoal& Goal(int i = 0) { return run.Board().LevelGoals()[i]; }
    // The chip comes straight from the factory and is not placed on the board, so collecting it
    // affects the goal alone.
    ChipHandle Chip(uint32_t id) { return run.Ctx().GetChipFactory().Get(id, 0, 0, nullptr, 0); }
    size_t Reports() const { return run.Messages(EActionType::GoalAction).size(); }
};

TEST(GoalTest, TheWaveThatFinishesAGoalIsReportedWholeAndLaterWavesNot) {
    GoalFixture f({{1, 3}});
    ChipHandle chip = f.Chip(1);
    DestroyParam wave;
    wave.DestroyKey = 4;
    // The number goes 3, 2, 1, 0 and stays at 0 for the last two pieces. They are still reported
    // because they carry key 4, the key of the wave that finished the goal.
    for (int i = 0; i < 5; ++i) {
        f.Goal().Collect(*chip, wave, 0, -1);
    }
    EXPECT_EQ(f.Goal().Number, 0u);
    EXPECT_TRUE(f.Goal().IsCompleted());
    EXPECT_EQ(f.Reports(), 5u) << "every piece of the finishing wave flies";
    DestroyParam later;
    later.DestroyKey = 5;
    f.Goal().Collect(*chip, later, 0, -1);
    EXPECT_EQ(f.Reports(), 5u);

    const auto& report = *static_cast<GoalActionParam*>(f.run.Messages(EActionType::GoalAction)[0]);
    EXPECT_EQ(report.ChipKey, chip->Key);
    EXPECT_EQ(report.ChipId, 1u);
    EXPECT_EQ(report.GoalIndex, 0);
    EXPECT_EQ(report.GoalType, config::EGoalType_Destroy);
}

TEST(GoalTest, AGoalFinishedWithoutADestroyKeyTakesNoMorePieces) {
    GoalFixture f({{1, 1}});
    ChipHandle chip = f.Chip(1);
    DestroyParam settlement; // key 0
    f.Goal().Collect(*chip, settlement, 0, -1);
    // Key 0 stands for no wave. Both calls carry it, yet equal zeros must not count as the same
    // wave, so the second piece is refused.
    f.Goal().Collect(*chip, settlement, 0, -1);
    EXPECT_EQ(f.Reports(), 1u);
    EXPECT_TRUE(f.run.Board().IsAllKiteDataDirty()) << "kites stop aiming at a finished goal";
}

TEST(GoalTest, AGoldGoalCountsUpAndNeverCompletes) {
    GoalFixture f({{35, 0}});
    ASSERT_TRUE(f.Goal().IsCollectGoalIncrease);
    ChipHandle gold = f.Chip(35);
    DestroyParam param;
    for (int i = 0; i < 3; ++i) {
        // A new key for each piece: a goal that counts up has no finishing wave, so pieces from
        // any number of waves go on counting.
        param.DestroyKey = 10 + i;
        f.Goal().Collect(*gold, param, 0, -1);
    }
    EXPECT_EQ(f.Goal().Number, 3u);
    EXPECT_FALSE(f.Goal().IsCompleted());
    f.Goal().Complete();
    EXPECT_EQ(f.Goal().Number, 3u) << "the cheat leaves a goal that counts up alone";
    f.Goal().Increase();
    EXPECT_EQ(f.Goal().Number, 4u);
    EXPECT_EQ(f.run.MatchActions(EMatchActionType::IncreaseGoal).size(), 1u);
    EXPECT_FALSE(f.run.Board().IsGoalCompleted());
}

TEST(GoalTest, TheFirstMoveChargesALifeAndMovesOfAWonBoardAreNotCounted) {
    GoalFixture f({{1, 3}});
    Chessboard& board = f.run.Board();
    board.UseSteps();
    board.UseSteps();
    const auto moves = f.run.MatchActions(EMatchActionType::UseStep);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_TRUE(static_cast<MatchUseStepActionParam*>(moves[0]->Param)->NeedCostLife);
    EXPECT_FALSE(static_cast<MatchUseStepActionParam*>(moves[1]->Param)->NeedCostLife);
    // Each message carries the values after its move: 20 - 2 = 18 left and 2 used.
    EXPECT_EQ(static_cast<MatchUseStepActionParam*>(moves[1]->Param)->Steps, 18u);
    EXPECT_EQ(static_cast<MatchUseStepActionParam*>(moves[1]->Param)->useSetps, 2u);
    EXPECT_EQ(board.UseStepCount, 2u);

    board.EnterState(Chessboard::EState::Settlement);
    // The move is still taken from the supply, 18 to 17, but the count of used moves stays at 2.
    board.UseSteps();
    EXPECT_EQ(board.LeftSteps(), 17u);
    EXPECT_EQ(board.UseStepCount, 2u) << "settlement moves are not the player's";

    // With a supply of 0 the call must stop early; the counter is unsigned and would wrap around
    // if it were lowered.
    GoalFixture none({{1, 3}}, {}, 0);
    none.run.Board().UseSteps();
    EXPECT_TRUE(none.run.MatchActions(EMatchActionType::UseStep).empty()) << "no move left to take";
}

TEST(GoalTest, TheEndlessModeIsNeverCompleteAndALevelWithoutGoalsAlways) {
    ContextInit endless;
    endless.levelMode = 3;
    GoalFixture f({{1, 1}}, endless);
    // The goal itself does finish, so it is the level mode that keeps the board from being
    // complete.
    f.Goal().Complete();
    EXPECT_TRUE(f.Goal().IsCompleted());
    EXPECT_FALSE(f.run.Board().IsGoalCompleted());
    GoalFixture empty({});
    EXPECT_TRUE(empty.run.Board().IsGoalCompleted());
}

TEST(GoalTest, AResumedGoalKeepsItsOriginNumberAndGoesOnFromWhereItStood) {
    GoalFixture f({{1, 9}});
    config::PBCollection data;
    data.set_chip_id(2);
    data.set_number(4);
    PBLevelRecoverDef recover;
    // One entry only, for goal index 0. The goal built with index 1 finds none and falls back to
    // the number in its own data, 4.
    recover.add_orign_goals(12);
    LevelGoal resumed(f.run.Ctx(), data, 0, &recover);
    EXPECT_EQ(resumed.Number, 4u);
    EXPECT_EQ(resumed.OriginNumber, 12u);
    LevelGoal fresh(f.run.Ctx(), data, 1, &recover);
    EXPECT_EQ(fresh.OriginNumber, 4u) << "no origin entry at its index";
    PBLevelRecoverDef written;
    config::PBCollection out;
    // The remaining number goes into the goal's data and the origin number is appended to the
    // recovery data, the same two places the constructor reads, so saving and resuming keeps both.
    resumed.FillRecoverData(out, written);
    EXPECT_EQ(out.number(), 4u);
    ASSERT_EQ(written.orign_goals_size(), 1);
    EXPECT_EQ(written.orign_goals(0), 12u);
}

TEST(GoalTest, TheLevelRecordsReadTheLiveNumbers) {
    ContextInit gold;
    gold.levelType = ELevelType::Gold;
    GoalFixture f({{1, 6}, {35, 0}}, gold);
    ChipHandle chip = f.Chip(1);
    ChipHandle coin = f.Chip(35);
    DestroyParam param;
    f.Goal(0).Collect(*chip, param, 0, -1);
    f.Goal(1).Collect(*coin, param, 0, -1);
    f.Goal(1).Collect(*coin, param, 0, -1);
    f.run.Board().UseSteps();
    // Only a request until the tick below applies it. The moves left are then 20 - 1 + 3 = 22,
    // while the moves used stay at 1.
    f.run.Ctx().AddStep = 3;
    f.run.Tick();
    const LevelProgress progress = f.run.Ctx().GetProgress();
    EXPECT_EQ(progress.StepsLeft, 22);
    EXPECT_EQ(progress.StepsUsed, 1);
    EXPECT_EQ(progress.AddStepTimes, 1);
    // The first goal counts down, 6 - 1 = 5, and the gold goal counts up, 0 + 2 = 2, which is also
    // the gold number.
    EXPECT_EQ(progress.Goals[0], 5);
    EXPECT_EQ(progress.Goals[1], 2);
    EXPECT_EQ(progress.GoldNumber, 2);
}

} // namespace
} // namespace orvel::match3
