// The rocket special and the rocket sweep: step timing, the cells each step reaches, what a sweep passes
// by, the falling it holds, the one-way sweeps of the tools and drills.

#include "SpecialsRecorder.h"
#include "match3/engine/chips/base/ChipFactory.h"
#include "match3/engine/chips/specials/ChipRocket.h"
#include "match3/engine/core/runtime/Context.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace orvel::match3 {
namespace {

using test::BoardRun;
using test::kBox;
using test::LevelBuilder;
using test::SpecialsRecorder;

// The frame of step `index` of a sweep started at frame 0: the first on the next tick, the later ones
// interval - 1 frames apart (every frame for an interval up to 2).
int StepFrame(int32_t interval, int32_t index) {
    // Interval 3 gives frames 1, 3, 5 and interval 4 gives 1, 4, 7. The lower bound of 1 keeps an
    // interval of 1 from putting all steps on the same frame.
    return 1 + index * std::max(1, interval - 1);
}

struct SweepCase {
    const char* name;
    std::vector<std::string> rows;
    int2 origin;
    int32_t interval;
};

class RocketSweepTest : public ::testing::TestWithParam<SweepCase> {};

TEST_P(RocketSweepTest, EachCellIsReachedAtItsStepAndDestroyedThen) {
    const SweepCase& c = GetParam();
    const auto width = static_cast<int32_t>(c.rows[0].size());
    const auto height = static_cast<int32_t>(c.rows.size());
    LevelBuilder level(width, height);
    level.Rows(c.rows).Goal(5, 30);
    BoardRun run;
    // The interval is set before the level starts, so the rocket's sweep runs with the case's
    // value from its first step.
    run.Config().BonusRocketIntervalFame = c.interval;
    ASSERT_TRUE(run.Start(level.level));
    const bool horizontal = run.At(c.origin.x, c.origin.y).HasChip(config::EChipType_H_Rocket);

    // The keys are noted before the tap, since the sweep takes these chips away and the recorder
    // is asked by key later.
    std::vector<std::pair<int2, int32_t>> line; // every cell of the line with its chip key
    for (int32_t i = 0; i < (horizontal ? width : height); ++i) {
        const int2 pos = horizontal ? int2{i, c.origin.y} : int2{c.origin.x, i};
        ChipHandle chip;
        run.At(pos.x, pos.y).TryGetFristDestroyableChip(chip);
        line.emplace_back(pos, chip.Key());
    }

    SpecialsRecorder recorder(run);
    const DestroyParam tap = recorder.Tap(c.origin.x, c.origin.y);
    const auto rockets = recorder.Of(EBonusActionType::FireRocket);
    ASSERT_EQ(rockets.size(), 1u);
    EXPECT_EQ(rockets[0].Pos, c.origin);
    EXPECT_EQ(rockets[0].RocketType, horizontal ? ERocketType::Horizontal : ERocketType::Vertical);
    EXPECT_EQ(rockets[0].RocketSource, ERocketSource::Rocket);
    EXPECT_EQ(rockets[0].IntervalFame, c.interval);
    // From the tap on, the sweep holds one unstable count and the move's swap key; both must be
    // back once the board has settled.
    EXPECT_EQ(run.Board().UnstableCount, 1);
    EXPECT_TRUE(run.Board().HasSwapKeyTimes(tap.SwapKey));

    // The longer arm decides how long the sweep runs. In "123H12341" the rocket at 3 has 3 cells
    // on one side and 5 on the other, so at interval 3 the last step is at 1 + 5 * 2 = 11.
    const int32_t lastIndex =
        horizontal ? std::max(c.origin.x, width - 1 - c.origin.x) : std::max(c.origin.y, height - 1 - c.origin.y);
    recorder.Tick(StepFrame(c.interval, lastIndex));
    for (const auto& [pos, key] : line) {
        const int32_t index = std::abs(horizontal ? pos.x - c.origin.x : pos.y - c.origin.y);
        // Comparing the whole list also proves that the cell was highlighted just once.
        EXPECT_EQ(recorder.HighlightFrames(pos), std::vector<int>{StepFrame(c.interval, index)})
            << "cell " << pos.x << ", " << pos.y;
        // The rocket's own cell is highlighted in step 0, but its chip is not checked here: it is
        // the one the tap itself fired.
        if (index != 0) {
            EXPECT_EQ(recorder.DestroyFrame(key), StepFrame(c.interval, index)) << "cell " << pos.x << ", " << pos.y;
        }
    }
    // Nothing outside the line.
    EXPECT_EQ(recorder.Of(EBonusActionType::FireHighlightCell).size(), line.size());
    EXPECT_EQ(run.Board().UnstableCount, 1) << "completes on the run after its last step";

    // Done once the passed cells have waited: falling, the unstable count and the move's key are given back.
    ASSERT_TRUE(run.TickUntilSettled());
    EXPECT_EQ(run.Board().UnstableCount, 0);
    EXPECT_FALSE(run.Board().HasSwapKeyTimes(tap.SwapKey));
    for (const Cell* cell : run.Board().Cells()) {
        EXPECT_EQ(cell->LockFallingTimes(), 0);
    }
}

// The rows run from the top down, so the V in the second of five rows lies at y = 3. With three
// cells below it and interval 4, that sweep's last step comes at frame 1 + 3 * 3 = 10.
INSTANTIATE_TEST_SUITE_P(Sweeps, RocketSweepTest,
                         ::testing::Values(SweepCase{"EveryFrame", {"123H12341"}, {3, 0}, 1},
                                           SweepCase{"IntervalTwoIsStillEveryFrame", {"123H12341"}, {3, 0}, 2},
                                           SweepCase{"IntervalThreeStepsTwoFramesApart", {"123H12341"}, {3, 0}, 3},
                                           SweepCase{"FromTheEdge", {"H12341234"}, {0, 0}, 2},
                                           SweepCase{"Vertical", {"1", "2", "3", "V", "1", "2", "4"}, {0, 3}, 2},
                                           SweepCase{"VerticalLongInterval", {"1", "V", "3", "1", "2"}, {0, 3}, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// A row of boxes (they neither fall nor match) with the rocket somewhere in it.
LevelBuilder BoxRow(const std::string& row, int32_t height = 1) {
    // The given row becomes y = 0 with full rows of boxes above it. The height must be at least 1,
    // since height - 1 is turned into an unsigned count.
    LevelBuilder level(static_cast<int32_t>(row.size()), height);
    std::vector<std::string> rows(static_cast<size_t>(height - 1), std::string(row.size(), 'B'));
    rows.push_back(row);
    level.Rows(rows).Goal(5, 30);
    return level;
}

TEST(RocketTest, SkipsTheCellOfTheNewSpecialLockedCellsAndHitsABigChipOnce) {
    LevelBuilder level(9, 2);
    level.Rows({"BBBB..BBB", "BH.B..BBB"}).Goal(5, 30);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    // Grade 1 lets the big chip take one hit and stay. The sweep crosses it in columns 4 and 5, so
    // two counted hits would leave none of it.
    run.Put(4, 0, test::TestChip::FixedBig, 1); // covers (4..5, 0..1)
    Chip* pending = run.Put(2, 0, kBox, 0);
    run.At(7, 0).Lock(ELockSource::Hammer);

    SpecialsRecorder recorder(run);
    DestroyParam param;
    // The rocket is hit with a hand-made parameter, because only this way can it name (2, 0) as
    // the cell where a bomb is about to spawn.
    param.DestroyKey = run.Ctx().DestroyKeyGenerator.Generate();
    param.SpawnBonusData = {&run.At(2, 0), config::EBonusType_Bomb};
    run.At(1, 0).Destroy(param, 0);
    // The farthest cell is seven columns away, so at interval 2 the sweep reaches it in frame 8,
    // well within the twelve ticks.
    recorder.Tick(12);

    EXPECT_EQ(recorder.DestroyFrame(pending->Key), -1) << "the cell of the special about to spawn";
    Chip* big = run.At(4, 0).GetChip(config::EChipType_Block);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->Grade, 0) << "one hit for both of its cells";
    EXPECT_TRUE(run.At(7, 0).HasChip(kBox)) << "locked";
    EXPECT_FALSE(run.At(8, 0).HasChip(kBox));
    EXPECT_FALSE(run.At(3, 0).HasChip(kBox));
    // The sweep still passes the skipped cells.
    EXPECT_EQ(recorder.HighlightFrames({7, 0}).size(), 1u);
    run.At(7, 0).Unlock(ELockSource::Hammer);
}

TEST(RocketTest, FallingIntoSweptCellsWaitsUntilTheSweepHasLeftTheBoard) {
    LevelBuilder level(7, 2);
    level.Rows({"1231231", "23H2312"}).Goal(5, 30);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    // The key identifies the very chip above the swept cell, so the last check can tell a chip
    // that fell from a new one.
    const int32_t aboveKey = run.At(0, 1).Chips().front().Key();
    SpecialsRecorder recorder(run);
    recorder.Tap(2, 0);
    // Steps at frames 1..5 (interval 2); the cell below (0, 1) is emptied at frame 3.
    recorder.Tick(5);
    // The cell was emptied two frames ago and still holds a falling lock, which the sweep gives
    // back only when it is done.
    EXPECT_GE(run.At(0, 0).LockFallingTimes(), 1);
    EXPECT_EQ(run.At(0, 1).Chips().front().Key(), aboveKey) << "nothing falls while the sweep lives";
    ASSERT_TRUE(run.TickUntilSettled());
    EXPECT_EQ(run.At(0, 0).LockFallingTimes(), 0);
    ASSERT_FALSE(run.At(0, 0).Chips().empty());
    EXPECT_EQ(run.At(0, 0).Chips().front().Key(), aboveKey) << "fell once the sweep was done";
}

TEST(RocketTest, CarpetSpreadsOutwardFromACarpetCellOnEachSideOnItsOwn) {
    constexpr uint32_t kCarpet = 34;
    struct Case {
        const char* what;
        std::vector<int32_t> carpets; // x of the cells with carpet at the start
        std::string expected;         // 'c' where carpet lies after the sweep
    };
    // The sweep starts at column 3, and each arm begins to lay carpet once it has met some. With
    // carpet at 1, the lower arm covers 1 and 0, while column 2, passed earlier, and the upper arm
    // stay bare.
    const Case cases[] = {
        {"under the rocket", {3}, "ccccccc"},
        {"on the lower side", {1}, "cc....."},
        {"on both sides", {1, 5}, "cc...cc"},
        {"none", {}, "......."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelBuilder level(7, 1);
        level.Rows({"124H312"}).Goal(5, 30);
        for (const int32_t x : c.carpets) {
            level.Layer(x, 0, kCarpet);
        }
        BoardRun run;
        ASSERT_TRUE(run.Start(level.level));
        SpecialsRecorder recorder(run);
        recorder.Tap(3, 0);
        // The arms are three cells long, so the last step comes at frame 4 and eight ticks cover
        // the sweep.
        recorder.Tick(8);
        std::string carpets;
        for (int32_t x = 0; x < 7; ++x) {
            carpets += run.At(x, 0).HasChip(kCarpet) ? 'c' : '.';
        }
        EXPECT_EQ(carpets, c.expected);
    }
}

TEST(RocketTest, HeartsOfOneSweepMakeOneCollectTipAtTheOriginWhenItCompletes) {
    LevelBuilder level(7, 1);
    level.Rows({"4B4HB4B"}).Goal(5, 30);
    BoardRun run;
    ContextInit init;
    // The activity is part of the start settings, so it goes in with Start and not through the
    // config.
    init.matchActivitys = EMatchActivity::CollectHeart;
    ASSERT_TRUE(run.Start(level.level, init));
    SpecialsRecorder recorder(run);
    recorder.Tap(3, 0);
    recorder.Tick(20);
    ASSERT_EQ(recorder.CollectTips.size(), 1u);
    EXPECT_EQ(recorder.CollectTips[0].Pos, (int2{3, 0}));
    EXPECT_EQ(recorder.CollectTips[0].CollectNum, 3);
    EXPECT_EQ(recorder.CollectTips[0].Type, GenerateCollectType::Default);
    // The last step is at 1 + 3 * 1 = 4. The tip has to come later, as one sum for the sweep and
    // not one tip per chip.
    EXPECT_GT(recorder.CollectTips[0].Frame, StepFrame(2, 3)) << "once the last step is done";
}

TEST(RocketTest, OneWaySweepsGoOneWayAndDrillsTakeEveryLayer) {
    struct Case {
        ERocketType type;
        int2 origin;
        int2 step;
        bool takesAll;
    };
    const Case cases[] = {
        {ERocketType::Dart, {0, 1}, {1, 0}, false},      {ERocketType::Bowling, {2, 0}, {0, 1}, false},
        {ERocketType::LeftDrill, {4, 1}, {-1, 0}, true}, {ERocketType::RightDrill, {0, 1}, {1, 0}, true},
        {ERocketType::UpDrill, {2, 0}, {0, 1}, true},    {ERocketType::DownDrill, {2, 3}, {0, -1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        LevelBuilder level(5, 4);
        level.Rows({"BBBBB", "BBBBB", "BBBBB", "BBBBB"}).Goal(5, 30);
        // Each box is raised to grade 1, so that one hit leaves it at 0 and only a drill, which
        // takes the whole box, makes it disappear.
        for (int32_t y = 0; y < 4; ++y) {
            for (int32_t x = 0; x < 5; ++x) {
                level.FindCell(x, y)->mutable_layers(0)->set_grade(1);
            }
        }
        BoardRun run;
        ASSERT_TRUE(run.Start(level.level));
        SpecialsRecorder recorder(run);
        // The same source is used for all types, so a difference in the result comes from the
        // rocket type alone.
        DestroyParam param = run.Hit(EDestroySource::DartDestroy);
        ChipRocket::ExecuteRocket(param, run.Board(), c.origin, c.type, 2);
        // The sweep was started by a direct call and not through the recorder, so the messages it
        // has already sent are read before the first tick.
        recorder.Read();
        recorder.Tick(6);
        std::vector<int2> reached;
        for (const auto& event : recorder.Of(EBonusActionType::FireHighlightCell)) {
            reached.push_back(event.Pos);
        }
        std::vector<int2> expected;
        // Walks from the origin to the edge in the expected direction. The origin is included, and
        // comparing the lists in order also fixes that near cells are reached first.
        for (int2 pos = c.origin; run.Board().IsVaildPos(pos); pos = pos + c.step) {
            expected.push_back(pos);
            const Chip* box = run.At(pos.x, pos.y).GetChip(config::EChipType_Block);
            if (c.takesAll) {
                EXPECT_EQ(box, nullptr) << "a drill takes the whole box";
            } else {
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(box->Grade, 0) << "one hit";
            }
        }
        EXPECT_EQ(reached, expected);
    }
}

TEST(RocketTest, DelayedSweepStartsAfterItsDelay) {
    LevelBuilder level = BoxRow("BBBBB");
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    SpecialsRecorder recorder(run);
    DestroyParam param = run.Hit(EDestroySource::DartDestroy);
    // A pooled, counted list. The handle kept in param shows later whether the list is still held
    // by someone.
    param.HasDestroyOwnerCells = run.Ctx().GetPool().Get<RecycleList<Cell*>>();
    ChipRocket::DelayExecuteRocket(4, param, run.Board(), {0, 0}, ERocketType::Dart, 2);
    // The delayed call holds the list; the caller lets go of its own at once.
    param.HasDestroyOwnerCells.RemoveReference();
    EXPECT_TRUE(param.HasDestroyOwnerCells.IsVaild());
    recorder.Read();
    recorder.Tick(7);
    const auto rockets = recorder.Of(EBonusActionType::FireRocket);
    ASSERT_EQ(rockets.size(), 1u);
    // A delay of 4 fires the rocket in tick 5, and its first step follows one tick later, in frame
    // 6.
    EXPECT_EQ(rockets[0].Frame, 5);
    EXPECT_EQ(rockets[0].RocketType, ERocketType::Dart);
    EXPECT_EQ(recorder.HighlightFrames({0, 0}), std::vector<int>{6});
    // The boxes' cells wait after their destroy; the sweep is done on the run after the last wait ended.
    recorder.Tick(20);
    EXPECT_EQ(run.Board().UnstableCount, 0);
    // The test gave up its own reference before the first tick, so the handle turns invalid only
    // when the sweep has let go of the list.
    EXPECT_FALSE(param.HasDestroyOwnerCells.IsVaild()) << "released by the sweep";
}

TEST(RocketTest, TypesWithoutASweepAreRefusedBeforeAnythingIsHeld) {
    LevelBuilder level = BoxRow("BBB");
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    for (const int32_t bits : {0, 7, 10, 18, 36, 48}) {
        DestroyParam param;
        // A swap key is set so that a hold taken before the refusal would show up afterwards. One
        // run serves all the values, so a count left by any of them would remain.
        param.SwapKey = 5;
        EXPECT_THROW(ChipRocket::Destroy(param, run.Board(), ELockSource::Rocket, {0, 0}, {0, 0},
                                         static_cast<ERocketType>(bits), ERocketSource::Rocket, 2, {}),
                     std::logic_error)
            << bits;
    }
    EXPECT_EQ(run.Board().UnstableCount, 0);
    EXPECT_FALSE(run.Board().HasSwapKeyTimes(5));
}

TEST(RocketTest, RocketChipsSweepAlongTheirOwnLine) {
    LevelBuilder level(1, 1);
    level.Rows({"."}).Goal(5, 30);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    auto* h = dynamic_cast<ChipRocket*>(run.Put(0, 0, 10));
    ASSERT_NE(h, nullptr) << "the factory makes rockets of their own class";
    EXPECT_EQ(h->RocketType(), ERocketType::Horizontal);
    // This rocket comes straight from the factory and is not put on the board, so the test itself
    // has to drop the reference when it is done.
    auto* v = dynamic_cast<ChipRocket*>(run.Ctx().GetChipFactory().Get(11, 0, 0, nullptr, 0).GetChip());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->RocketType(), ERocketType::Vertical);
    v->RemoveReference();
}

} // namespace
} // namespace orvel::match3
