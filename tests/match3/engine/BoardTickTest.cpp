// The board tick: cascades that falling produces, how a match result is executed, the inputs the tick
// consumes, and a level that runs deterministically.

#include "match3/engine/board/birth/BirthPattern.h"
#include "match3/engine/board/birth/BirthRule.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/support/BoardFixture.h"
#include "match3/support/TouchScript.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace orvel::match3 {
namespace {

using test::BoardRun;
using test::LevelBuilder;

// The tick (schedule frame) of every chip destroy, in order.
struct DestroyLog {
    // One entry per destroyed chip rather than per tick, so the size is the number of chips and a
    // frame repeats for chips that went together.
    std::vector<int32_t> frames;
    std::vector<int32_t> goalReports;
    // The messages are stamped with the schedule's frame at the moment of reading. Callers
    // therefore read after each single tick; after several ticks at once the earlier frames could
    // not be told apart.
    void Read(BoardRun& run) {
        for (size_t i = 0; i < run.Messages(EActionType::ChipDestroy).size(); ++i) {
            frames.push_back(run.Ctx().GetTickSchedule().Frame());
        }
        for (IActionParam* param : run.Messages(EActionType::GoalAction)) {
            goalReports.push_back(static_cast<GoalActionParam*>(param)->GoalIndex);
        }
    }
};

TEST(BoardTickTest, ADroppedChipThatCompletesALineResolvesAsOneWaveCountsTheGoalAndSpendsNoMove) {
    // The 1 at (0, 1) falls into (0, 0) and completes the bottom row.
    LevelBuilder level(3, 3);
    level.Rows({"454", "123", ".11"}).Goal(1, 5);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    const uint32_t steps = run.Board().LeftSteps();

    DestroyLog log;
    int32_t matchTick = 0;
    int32_t keysDrawn = 0;
    // The loop stops at the first tick that destroys something. The key count is overwritten on
    // every pass, so afterwards it belongs to that tick alone. The limit of 100 keeps a board that
    // never matches from hanging the test, and the ASSERT below then reports it.
    for (int i = 0; i < 100 && log.frames.empty(); ++i) {
        const int32_t before = run.Ctx().DestroyKeyGenerator.Peek();
        run.Tick();
        keysDrawn = run.Ctx().DestroyKeyGenerator.Peek() - before;
        log.Read(run);
        matchTick = run.Ctx().GetTickSchedule().Frame();
    }
    ASSERT_EQ(log.frames.size(), 3u) << "the three chips of the line, in the tick the falling chip settled";
    EXPECT_EQ(keysDrawn, 1) << "one destroy key for the whole line";
    // One report per chip, each naming goal index 0. The goal asked for five ones, so three leave
    // 2.
    EXPECT_EQ(log.goalReports, (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(run.Board().LevelGoals()[0].Number, 2u);
    // No tick has run since the loop ended, so the messages of the destroying tick can still be
    // read here. Running the board on has to wait until these checks are done.
    const auto destroyed = run.Messages(EActionType::ChipDestroy);
    for (IActionParam* param : destroyed) {
        EXPECT_EQ(static_cast<ChipDestroyParam*>(param)->ChipId, 1u);
    }
    EXPECT_EQ(run.MatchActions(EMatchActionType::DestroyChip).size(), 3u);
    EXPECT_TRUE(run.MatchActions(EMatchActionType::UseStep).empty());
    EXPECT_EQ(run.Board().LeftSteps(), steps) << "a cascade spends no move";
    EXPECT_EQ(run.Board().UseStepCount, 0u);
    EXPECT_GT(matchTick, 1) << "the line matched only once the falling chip had settled";

    // The emptied row takes the chips above it; nothing else matches.
    ASSERT_TRUE(run.TickUntilSettled());
    // In column 0 the 1 has already dropped into the line, so the next chip above is the 4 from
    // the top row. In column 1 it is the 2 from the middle row.
    EXPECT_EQ(run.At(0, 0).Chips()[0].ChipId(), 4u);
    EXPECT_EQ(run.At(1, 0).Chips()[0].ChipId(), 2u);
}

TEST(BoardTickTest, MatchesOfOneStepShareTheirDestroyKeyAndTheWaveFinishesAGoalTogether) {
    // Two chips drop side by side and complete two lines in the same tick: one wave. The goal of 2 ones
    // counts two and reports all three pieces of its line; the other line counts for nothing.
    LevelBuilder level(6, 3);
    // The 1 at (1, 1) drops between the ones at x = 0 and 2, and the 2 at (4, 1) between the twos
    // at x = 3 and 5. Both fall one row, so they settle in the same tick.
    level.Rows({"343434", "415425", "1.12.2"}).Goal(1, 2);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    DestroyLog log;
    int32_t keysBefore = 0;
    int32_t keysAfter = 0;
    for (int i = 0; i < 100 && log.frames.empty(); ++i) {
        keysBefore = run.Ctx().DestroyKeyGenerator.Peek();
        run.Tick();
        keysAfter = run.Ctx().DestroyKeyGenerator.Peek();
        log.Read(run);
    }
    ASSERT_EQ(log.frames.size(), 6u);
    EXPECT_EQ(log.frames.front(), log.frames.back()) << "both lines in one tick";
    EXPECT_EQ(keysAfter - keysBefore, 1) << "one destroy key for the step";
    // The goal needs two ones but the line has three. The number stops at 0, while the third chip
    // still gets its report, so that the count of reports may exceed what the goal had left.
    EXPECT_EQ(log.goalReports.size(), 3u) << "the finishing wave's third piece still flies to the goal";
    EXPECT_EQ(run.Board().LevelGoals()[0].Number, 0u);
    EXPECT_TRUE(run.Board().IsGoalCompleted());
    EXPECT_TRUE(run.TickUntilSettled());
}

TEST(BoardTickTest, ALineOfFourMakesARocketAndALineOfFiveARainbow) {
    struct Case {
        std::vector<std::string> rows;
        EChipType special;
        int2 where;
    };
    const Case cases[] = {
        // A horizontal line of four (the 1 drops into (0, 0)): a vertical rocket on a middle cell.
        {{"3434", "1243", ".111"}, config::EChipType_V_Rocket, {2, 0}},
        // Five: a rainbow in the middle.
        {{"34343", "12435", ".1111"}, config::EChipType_Rainbow, {2, 0}},
    };
    // The bottom row's first place is empty and the 1 above it falls in, so the line spans the
    // whole width. A line of four has two middle cells, x = 1 and 2, and the special goes to 2. A
    // line of five has its middle at 2 as well.
    for (const Case& c : cases) {
        LevelBuilder level(static_cast<int32_t>(c.rows[0].size()), 3);
        // Thirty of chip 5 are far out of reach of these boards, so the goal cannot finish the
        // level while the special is being checked.
        level.Rows(c.rows).Goal(5, 30);
        BoardRun run;
        ASSERT_TRUE(run.Start(level.level));
        bool spawned = false;
        for (int i = 0; i < 100 && !spawned; ++i) {
            run.Tick();
            for (IActionParam* param : run.Messages(EActionType::BonusAction)) {
                auto& bonus = *static_cast<BonusActionParam*>(param);
                EXPECT_EQ(bonus.BonusActionType, EBonusActionType::SpawnBonus);
                EXPECT_EQ(bonus.Pos, c.where);
                // Every cell of the line held a plain colour chip.
                EXPECT_EQ(static_cast<SpawnBonusParam*>(bonus.BonusParam)->ChipKeys.size(), c.rows[2].size());
                spawned = true;
            }
        }
        ASSERT_TRUE(spawned);
        // The special is looked up by type on the cell where the line was. The message alone would
        // not show that a chip was really placed there.
        const Chip* special = run.At(c.where.x, c.where.y).GetChip(c.special);
        ASSERT_NE(special, nullptr) << static_cast<int>(c.special);
        EXPECT_EQ(run.Messages(EActionType::ChipBirth).size(), 1u);
        EXPECT_EQ(run.MatchActions(EMatchActionType::SpawnChip).size(), 1u);
        EXPECT_TRUE(run.TickUntilSettled());
    }
}

TEST(BoardTickTest, ARainbowMadeAfterTheLastMoveEndsTheLastMoveRuleAndTurnsTheDefaultRuleOn) {
    for (const bool rainbow : {true, false}) {
        // The third argument is the number of moves, so this level begins with none left. The
        // second board serves as the counterpart: it has just three ones, too few for the line of
        // five a rainbow takes.
        LevelBuilder level(5, 3, 0);
        level.Rows(rainbow ? std::vector<std::string>{"34343", "12435", ".1111"}
                           : std::vector<std::string>{"34343", "12435", ".11.2"});
        level.Pattern(10, 0, {{4, 100}, {5, 100}}).Goal(5, 30);
        BoardRun run;
        ASSERT_TRUE(run.Start(level.level));
        BirthPattern* pattern = run.Ctx().GetBirthPatternGroup().GetBirthPattern(10, 0);
        ASSERT_NE(pattern, nullptr);
        // Without moves the settled board fails the level.
        ASSERT_TRUE(test::TickUntilState(run, Chessboard::EState::Fail, 600));
        // One flag drives both checks. With the rainbow the pattern's rule is disabled and the
        // default rule is on; without it both stay as they were, which shows that running out of
        // moves is not enough to switch them.
        EXPECT_EQ(pattern->IsFuuuRuleDisabled(), rainbow);
        EXPECT_EQ(run.Ctx().GetBirthRuleGroup().GetDefaultBirthRule().IsVaild, rainbow);
    }
}

TEST(BoardTickTest, CollectedHeartsShowOneTipAtTheFirstOfThem) {
    // The 4 at (0, 1) drops and completes 444 in the bottom row. The goal asks for ones, so the
    // tip cannot come from goal counting.
    LevelBuilder level(3, 3);
    level.Rows({"121", "434", ".44"}).Goal(1, 9);
    BoardRun run;
    ContextInit init;
    // The activity is handed over with the start data, so it has to be set before Start.
    init.matchActivitys = EMatchActivity::CollectHeart;
    ASSERT_TRUE(run.Start(level.level, init));
    std::vector<MatchActionParam*> tips;
    for (int i = 0; i < 100 && tips.empty(); ++i) {
        run.Tick();
        tips = run.MatchActions(EMatchActionType::CollectTips);
    }
    ASSERT_EQ(tips.size(), 1u);
    const auto& tip = *static_cast<CollectTipsParam*>(tips[0]->Param);
    EXPECT_EQ(tip.CollectNum, 3);
    EXPECT_EQ(tip.Pos, (int2{0, 0})) << "a cascade has no swap cell: the first counted chip's cell";
    EXPECT_EQ(tip.CollectType, GenerateCollectType::Default);
}

TEST(BoardTickTest, TheTickConsumesItsInputs) {
    LevelBuilder level(3, 3);
    // No line stands in these rows and nothing has to fall, so the ticks below show the effect of
    // the inputs alone.
    level.Rows({"123", "231", "312"}).Goal(1, 3);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    Context& ctx = run.Ctx();

    ctx.FlyGoalCountThisFrame = 3;
    run.Tick();
    EXPECT_EQ(run.Board().FlyGoalCount(), 3);
    // The change is added to what the board already counts: 3 - 5 would be -2 and is held at 0.
    // The input is then cleared, or it would be added again on the next tick.
    ctx.FlyGoalCountThisFrame = -5;
    run.Tick();
    EXPECT_EQ(run.Board().FlyGoalCount(), 0) << "never below 0";
    EXPECT_EQ(ctx.FlyGoalCountThisFrame, 0);
    for (int i = 0; i < 2; ++i) {
        // The first pass takes the count from 0 to INT32_MAX, and the second would overflow if it
        // were simply added. The negative extreme afterwards gives INT32_MAX + INT32_MIN = -1,
        // which is held at 0.
        ctx.FlyGoalCountThisFrame = INT32_MAX; // a hostile replay
        run.Tick();
    }
    EXPECT_EQ(run.Board().FlyGoalCount(), INT32_MAX) << "stops at the top instead of wrapping";
    ctx.FlyGoalCountThisFrame = INT32_MIN;
    run.Tick();
    EXPECT_EQ(run.Board().FlyGoalCount(), 0);

    // These inputs are set together and must be gone after one tick, including the touch far off
    // the board, which has no cell to act on. An input that stayed set would act again on every
    // later tick.
    ctx.WinningStreakCompetedThisFrame = true;
    ctx.IsSkipTutorialThisFrame = true;
    ctx.TouchCells.push_back({0, 0, -10000, -10000});
    ctx.CheatCells.push_back({1, 1, 1});
    ctx.IsTouchThisFrame = true;
    ctx.UseProp = EPropId::Hammer;
    ctx.ReleaseUseProp = true;
    ctx.IsClickMaskThisFrame = true;
    run.Tick();
    EXPECT_EQ(run.Board().WinningStreakState(), Chessboard::EWinningStreakState::OpenCompleted);
    EXPECT_FALSE(ctx.WinningStreakCompetedThisFrame);
    EXPECT_FALSE(ctx.IsSkipTutorialThisFrame);
    EXPECT_TRUE(ctx.TouchCells.empty());
    EXPECT_TRUE(ctx.CheatCells.empty());
    EXPECT_FALSE(ctx.IsTouchThisFrame);
    EXPECT_EQ(ctx.UseProp, EPropId::None);
    EXPECT_FALSE(ctx.ReleaseUseProp);
    EXPECT_FALSE(ctx.IsClickMaskThisFrame);

    // Bought moves arrive with a move message that charges no life.
    ctx.AddStep = 5;
    run.Tick();
    // The builder's default of 20 moves plus the 5 bought. The message reports both figures, the
    // added 5 and the new total of 25.
    EXPECT_EQ(run.Board().LeftSteps(), 25u);
    EXPECT_EQ(run.Board().Add5StepsTimes, 1);
    const auto moves = run.MatchActions(EMatchActionType::UseStep);
    ASSERT_EQ(moves.size(), 1u);
    const auto& detail = *static_cast<MatchUseStepActionParam*>(moves[0]->Param);
    EXPECT_EQ(detail.AddSteps, 5u);
    EXPECT_FALSE(detail.NeedCostLife);
    EXPECT_EQ(detail.Steps, 25u);
    EXPECT_EQ(ctx.AddStep, 0u);

    // The debug cheats: one move left, then every goal done.
    ctx.CheatState = 2;
    run.Tick();
    EXPECT_EQ(run.Board().LeftSteps(), 1u);
    EXPECT_EQ(ctx.CheatState, 0);
    // Goals that are done take the board to Settlement within the same tick, so this cheat has to
    // be the last input tried.
    ctx.CheatState = 1;
    run.Tick();
    EXPECT_TRUE(run.Board().IsGoalCompleted());
    EXPECT_TRUE(run.Board().IsState(Chessboard::EState::Settlement));
}

TEST(BoardTickTest, ABoardOfAnUnplayableShapeIsRefusedWithOneLine) {
    struct Case {
        const char* name;
        std::function<void(PBLevelDef&)> spoil;
        const char* line;
    };
    const Case cases[] = {
        {"too wide", [](PBLevelDef& l) { l.mutable_chessboard()->set_width(50000); }, "each side runs from 1 to 32"},
        {"too tall", [](PBLevelDef& l) { l.mutable_chessboard()->set_height(50000); }, "each side runs from 1 to 32"},
        {"no width", [](PBLevelDef& l) { l.mutable_chessboard()->set_width(0); }, "each side runs from 1 to 32"},
        {"two cells at one position",
         [](PBLevelDef& l) { *l.mutable_chessboard()->add_cells() = l.chessboard().cells(4); }, "two cells at"},
        {"offset that would overflow", [](PBLevelDef& l) { l.mutable_chessboard()->set_offset_x(INT32_MIN); },
         "lies outside the 3 x 3 board"},
    };
    // Each case spoils one thing in a fresh valid level, so a refusal can only come from that
    // change. For the offset case, 0 - INT32_MIN is 2147483648, one more than an int32 holds, so
    // the subtraction needs a wider type to see that the cell is outside.
    for (const Case& c : cases) {
        LevelBuilder level(3, 3);
        level.Rows({"123", "231", "312"}).Goal(1, 3);
        c.spoil(level.level);
        platform::log::Capture capture;
        BoardRun run;
        EXPECT_FALSE(run.Start(level.level)) << c.name;
        EXPECT_TRUE(capture.Contains(c.line, platform::log::Level::Error)) << c.name;
    }
}

TEST(BoardTickTest, ALevelRunsTheSameTicksFromTheSameSeed) {
    auto play = [](uint32_t seed) {
        BoardRun run;
        PBLevelDef level = test::LoadLevel("PBLevelDef_main_7");
        // The sample's own seeds are removed first, which leaves the given one as the only choice.
        level.clear_seeds();
        level.add_seeds(seed);
        EXPECT_TRUE(run.Start(level));
        // Knock chips out of the bottom rows every few ticks so that falls, births and cascades run.
        DestroyParam param;
        param.Source = EDestroySource::RocketDestroy;
        // Twelve rounds hit every second column, with the row cycling through 0, 1 and 2. The 25
        // ticks between rounds let falls and births get under way before the next hits, and places
        // without a cell are skipped.
        for (int round = 0; round < 12; ++round) {
            for (int32_t x = 0; x < run.Board().Width(); x += 2) {
                if (Cell* cell = run.Board().GetCell(int2{x, round % 3})) {
                    cell->Destroy(param, 0);
                }
            }
            run.Tick(25);
        }
        EXPECT_TRUE(run.TickUntilSettled());
        std::vector<uint32_t> board;
        for (const Cell* cell : run.Board().Cells()) {
            // A cell without chips is written as 0, so the list keeps one entry per cell in scan
            // order and two boards can be compared entry by entry.
            board.push_back(cell->Chips().empty() ? 0 : cell->Chips()[0].ChipId());
        }
        // Both results are returned as a pair because the run ends with the lambda. The log
        // catches a difference in order or timing, even where the final boards look alike.
        return std::make_pair(run.Log(), board);
    };
    const auto first = play(12345);
    const auto again = play(12345);
    const auto other = play(54321);
    EXPECT_EQ(first.first, again.first) << "same messages in the same ticks";
    EXPECT_EQ(first.second, again.second);
    EXPECT_NE(first.first, other.first) << "another seed plays another game";
}

} // namespace
} // namespace orvel::match3
