// The bomb special and the area blast: the ring delays of the area asset, what a blast passes by, the hit
// directions it uses, the locks and the move key it holds.

#include "SpecialsRecorder.h"
#include "match3/engine/chips/specials/ChipBomb.h"
#include "match3/engine/core/runtime/Context.h"

#include <gtest/gtest.h>

namespace orvel::match3 {
namespace {

using test::BoardRun;
using test::BonusEvent;
using test::kBomb;
using test::kBox;
using test::LevelBuilder;
using test::SpecialsRecorder;

// A board of boxes (they neither fall nor match, and one hit destroys them) with a bomb at `bomb`.
LevelBuilder BoxBoard(int32_t width, int32_t height, int2 bomb = {-1, -1}) {
    LevelBuilder level(width, height);
    std::vector<std::string> rows(static_cast<size_t>(height), std::string(static_cast<size_t>(width), 'B'));
    // A negative x, the default, means a board without a bomb. The rows are written from the top
    // down, so y has to be turned round: on a board of height 3, a bomb at (0, 0) goes into
    // rows[2][0].
    if (bomb.x >= 0) {
        rows[static_cast<size_t>(height - 1 - bomb.y)][static_cast<size_t>(bomb.x)] = 'O';
    }
    // Chip 5 is not on the board, so the goal cannot end the level during a blast.
    level.Rows(rows).Goal(5, 30);
    return level;
}

// A step with delay 0 runs inside the firing call; a later one is a scheduled call, which first runs on the
// tick after the one it was added in and then waits its delay.
int StepFrame(int32_t delay) {
    // With the delays of the sample area, 0 gives frame 0, 3 gives frame 4 and 6 gives frame 7.
    // The tests tick for this many frames to see a step run.
    return delay < 1 ? 0 : delay + 1;
}

// Gives the key of the first chip on the cell that can be destroyed. A test has to take it before
// the blast, since the key is what identifies the chip in the recorder once the cell is empty.
int32_t KeyAt(BoardRun& run, int2 pos) {
    ChipHandle chip;
    run.At(pos.x, pos.y).TryGetFristDestroyableChip(chip);
    return chip.Key();
}

TEST(BombTest, TheAreaAssetSpreadsTheBlastRingByRing) {
    BoardRun run;
    const Match3Config& config = run.Config();
    // The sample asset: the centre at once, the ring around it after 3 frames, the next ring after 6.
    ASSERT_EQ(config.BombAreaShape.size(), 25u);
    ASSERT_EQ(config.BombFrameShape.size(), 25u);
    for (size_t i = 0; i < config.BombAreaShape.size(); ++i) {
        const int2 offset = config.BombAreaShape[i];
        // The ring is the larger of the two distances, so rings are squares: (2, -1) lies in ring
        // 2 and waits 6 frames, just like the corner (2, 2).
        const int32_t ring = std::max(std::abs(offset.x), std::abs(offset.y));
        EXPECT_EQ(config.BombFrameShape[i], 3 * ring) << offset.x << ", " << offset.y;
    }
}

TEST(BombTest, EachAreaCellGoesAtItsDelayAndTheBombCellStaysLockedForItsOwnEntry) {
    LevelBuilder level = BoxBoard(7, 7, {3, 3});
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    const Match3Config& config = run.Config();
    std::vector<int32_t> keys;
    // The keys are collected in the order of the shape, so keys[i] belongs to entry i in the
    // checks at the end. The offsets reach 2 cells out from (3, 3), which keeps all of them on the
    // 7 x 7 board.
    for (const int2 offset : config.BombAreaShape) {
        keys.push_back(KeyAt(run, int2{3, 3} + offset));
    }

    SpecialsRecorder recorder(run);
    const DestroyParam tap = recorder.Tap(3, 3);
    const auto bombs = recorder.Of(EBonusActionType::FireBomb);
    ASSERT_EQ(bombs.size(), 1u);
    EXPECT_EQ(bombs[0].Pos, (int2{3, 3}));
    EXPECT_FALSE(bombs[0].IsRainbowBomb);
    EXPECT_TRUE(run.At(3, 3).IsLock());
    // The blast holds the key of the move that set it off, so the move does not count as over
    // while rings are still pending.
    EXPECT_TRUE(run.Board().HasSwapKeyTimes(tap.SwapKey));

    recorder.Tick();
    EXPECT_TRUE(run.At(3, 3).IsLock()) << "locked for the delay of its own entry plus one frame";
    recorder.Tick();
    EXPECT_FALSE(run.At(3, 3).IsLock());
    // This makes six ticks in all. The outer ring has a delay of 6 and runs on frame 7, so the
    // move key is still held now and is given back on the next tick.
    recorder.Tick(4);
    EXPECT_TRUE(run.Board().HasSwapKeyTimes(tap.SwapKey)) << "the outer ring is still to come";
    recorder.Tick();
    EXPECT_FALSE(run.Board().HasSwapKeyTimes(tap.SwapKey)) << "given back by the last step";

    for (size_t i = 0; i < keys.size(); ++i) {
        const int2 pos = int2{3, 3} + config.BombAreaShape[i];
        const int frame = StepFrame(config.BombFrameShape[i]);
        // Comparing with a list of one frame checks two things, that the cell flashed on the right
        // frame and that it flashed only once.
        EXPECT_EQ(recorder.HighlightFrames(pos), std::vector<int>{frame}) << pos.x << ", " << pos.y;
        EXPECT_EQ(recorder.DestroyFrame(keys[i]), frame) << pos.x << ", " << pos.y;
    }
    // The rim of the 7 x 7 board is outside the area.
    EXPECT_TRUE(run.At(0, 0).HasChip(kBox));
    // The area ends at x = 3 + 2 = 5, so x = 6 is one column beyond it even on the bomb's own row.
    EXPECT_TRUE(run.At(6, 3).HasChip(kBox));
    EXPECT_EQ(recorder.Of(EBonusActionType::FireHighlightCell).size(), 25u);
}

TEST(BombTest, EntriesOffTheBoardAreLeftOut) {
    LevelBuilder level = BoxBoard(3, 3, {0, 0});
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    SpecialsRecorder recorder(run);
    recorder.Tap(0, 0);
    recorder.Tick(7);
    // From the corner only offsets of 0 to 2 on both axes land on the board, 3 x 3 = 9 of the 25.
    // They cover it completely, so no box may be left.
    EXPECT_EQ(recorder.Of(EBonusActionType::FireHighlightCell).size(), 9u);
    for (const Cell* cell : run.Board().Cells()) {
        EXPECT_FALSE(cell->HasChip(kBox));
    }
}

TEST(BombTest, PassesThePendingSpecialsCellAndLockedCellsAndHitsABigChipOnce) {
    LevelBuilder level(5, 5);
    level.Rows({"BBB..", "BBB..", "BBOBB", "BBBBB", "BBBBB"}).Goal(5, 30);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    run.Put(3, 3, test::TestChip::FixedBig, 1); // (3..4, 3..4): one ring-1 cell, three ring-2 cells
    // (0, 0) is a corner of the outer ring, so its step comes on frame 7. The lock is still held
    // then, and it belongs to another source than the blast.
    run.At(0, 0).Lock(ELockSource::Hammer);

    SpecialsRecorder recorder(run);
    // The bomb is destroyed with a handmade param instead of a tap, because the param has to name
    // the cell where a new special is about to appear. The recorder did not see this call, so it
    // has to be read by hand afterwards.
    DestroyParam param;
    param.DestroyKey = run.Ctx().DestroyKeyGenerator.Generate();
    param.SpawnBonusData = {&run.At(1, 1), config::EBonusType_H_Rocket};
    run.At(2, 2).Destroy(param, 0);
    recorder.Read();
    recorder.Tick(7);

    EXPECT_TRUE(run.At(1, 1).HasChip(kBox)) << "the new special's cell";
    EXPECT_TRUE(run.At(0, 0).HasChip(kBox)) << "locked when its step came";
    EXPECT_EQ(recorder.HighlightFrames({1, 1}), std::vector<int>{}) << "not even selected";
    EXPECT_EQ(recorder.HighlightFrames({0, 0}), std::vector<int>{StepFrame(6)}) << "selected, then skipped";
    // The big chip is looked up from (4, 4), the cell farthest from where it was put. It started
    // with grade 1, so a second hit would have taken it below the 0 expected here.
    const Chip* big = run.At(4, 4).GetChip(config::EChipType_Block);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->Grade, 0) << "one hit for its four cells";
    // An ordinary box of the outer ring, to show that the blast did run to its end and the cells
    // above were really passed over.
    EXPECT_FALSE(run.At(4, 1).HasChip(kBox));
    // The test took this lock itself, so it gives it back with the same source.
    run.At(0, 0).Unlock(ELockSource::Hammer);
}

TEST(BombTest, ABombOnACarpetSpreadsItOverTheCellsItEmpties) {
    constexpr uint32_t kCarpet = 34;
    LevelBuilder level(5, 5);
    level.Rows({"12312", "31231", "12O12", "23123", "31231"}).Goal(5, 30);
    level.Layer(2, 2, kCarpet);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    SpecialsRecorder recorder(run);
    recorder.Tap(2, 2);
    // The board is as large as the blast area, so after the outer ring's frame every cell has been
    // reached. Only the bomb's own cell had the carpet at the start.
    recorder.Tick(StepFrame(6));
    for (const Cell* cell : run.Board().Cells()) {
        EXPECT_TRUE(cell->HasChip(kCarpet)) << cell->Pos().x << ", " << cell->Pos().y;
    }
}

TEST(BombTest, HeartsInTheAreaMakeOneCollectTipAtTheCentre) {
    LevelBuilder level(5, 5);
    level.Rows({"4BBB4", "BBBBB", "B4OBB", "BBBBB", "BBB4B"}).Goal(5, 30);
    BoardRun run;
    ContextInit init;
    init.matchActivitys = EMatchActivity::CollectHeart;
    ASSERT_TRUE(run.Start(level.level, init));
    SpecialsRecorder recorder(run);
    recorder.Tap(2, 2);
    ASSERT_EQ(recorder.CollectTips.size(), 1u);
    EXPECT_EQ(recorder.CollectTips[0].Pos, (int2{2, 2}));
    // Of the four hearts, the one at (1, 2) is in the inner ring and the other three are in the
    // outer ring. The tip already says 4 on frame 0, so it counts the whole area up front and does
    // not wait for the chips to go.
    EXPECT_EQ(recorder.CollectTips[0].CollectNum, 4);
    EXPECT_EQ(recorder.CollectTips[0].Frame, 0) << "counted when the blast starts";
    recorder.Tick(7);
    EXPECT_EQ(recorder.CollectTips.size(), 1u);
}

TEST(BombTest, ABlastThatLocksItsCellsHoldsEachUntilItsStep) {
    LevelBuilder level = BoxBoard(5, 5);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    const Match3Config& config = run.Config();
    SpecialsRecorder recorder(run);
    DestroyParam param = run.Hit(EDestroySource::KiteDestroy);
    // The last argument makes the blast lock its cells when it starts. The recorder is read right
    // after the call because the centre's step has delay 0 and runs inside it.
    ChipBomb::Destroy(param, run.Board(), ELockSource::Kite, {2, 2}, config.BombAreaShape, config.BombFrameShape, true);
    recorder.Read();
    EXPECT_FALSE(run.At(2, 2).HasChip(kBox)) << "delay 0: unlocked and destroyed at once";
    EXPECT_TRUE(run.At(0, 0).IsLock());
    // Six ticks, one short of the outer ring's step. The cell must still have both its lock and
    // its box, and both go on the seventh tick.
    recorder.Tick(StepFrame(6) - 1);
    EXPECT_TRUE(run.At(0, 0).IsLock());
    EXPECT_TRUE(run.At(0, 0).HasChip(kBox));
    recorder.Tick();
    EXPECT_FALSE(run.At(0, 0).IsLock());
    EXPECT_FALSE(run.At(0, 0).HasChip(kBox)) << "its own lock does not keep it from its step";
}

// Whatever order the delays come in, each frame's steps run in the shape's order: a step at once in the
// middle, more distinct delays than the blast keeps open, and a second blast on the same frames.
TEST(BombTest, EachFramesStepsRunInTheShapesOrder) {
    struct Case {
        const char* name;
        std::vector<int2> shape;
        std::vector<int32_t> delays;
    };
    // The shapes reach at most 3 cells sideways, 2 down and 3 up. From both centres used below
    // they stay on the 7 x 7 board, so no entry is dropped and the number of steps is known
    // exactly.
    const std::vector<Case> cases = {
        {"mixed delays around a step at once",
         {{1, 0}, {0, 1}, {-1, 0}, {0, 0}, {0, -1}, {2, 0}, {-2, 0}},
         {3, 6, 3, 0, 3, 6, 1}},
        {"ten delays, the first again last",
         {{-3, -2}, {-2, -2}, {-1, -2}, {0, -2}, {1, -2}, {2, -2}, {3, -2}, {-3, 3}, {-2, 3}, {-1, 3}, {0, 3}},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1}},
        {"a delay list shorter than the shape", {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}}, {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelBuilder level = BoxBoard(7, 7);
        BoardRun run;
        ASSERT_TRUE(run.Start(level.level));
        SpecialsRecorder recorder(run);
        const int2 first{3, 3};
        // One row below the first centre, so the two blasts overlap. A cell hit by both flashes
        // for each of them, even if its box is already gone by the second.
        const int2 second{3, 2};
        DestroyParam param = run.Hit(EDestroySource::KiteDestroy);
        ChipBomb::Destroy(param, run.Board(), ELockSource::Kite, first, c.shape, c.delays, false);
        DestroyParam next = run.Hit(EDestroySource::KiteDestroy);
        ChipBomb::Destroy(next, run.Board(), ELockSource::Kite, second, c.shape, c.delays, false);
        recorder.Read();
        // The longest delay is 10 and runs on frame 11, so twelve ticks let each step come.
        recorder.Tick(12);

        // One step per entry and blast, by frame, the first blast's before the second's, each in shape order.
        struct Step {
            int frame;
            int blast;
            size_t entry;
            int2 pos;
        };
        std::vector<Step> expected;
        for (int blast = 0; blast < 2; ++blast) {
            for (size_t i = 0; i < c.shape.size(); ++i) {
                // An entry beyond the end of the delay list counts as delay 0. In the last case
                // the third and fourth entries run at once, before the first two with delays 2 and
                // 1.
                const int32_t delay = i < c.delays.size() ? c.delays[i] : 0;
                expected.push_back({StepFrame(delay), blast, i, (blast == 0 ? first : second) + c.shape[i]});
            }
        }
        // The list was built blast by blast and in shape order, and a stable sort by frame keeps
        // that order among equal frames. A plain sort would be free to shuffle them.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const Step& a, const Step& b) { return a.frame < b.frame; });
        const auto highlights = recorder.Of(EBonusActionType::FireHighlightCell);
        ASSERT_EQ(highlights.size(), expected.size());
        for (size_t n = 0; n < expected.size(); ++n) {
            EXPECT_EQ(highlights[n].Frame, expected[n].frame) << "step " << n;
            EXPECT_EQ(highlights[n].Pos, expected[n].pos)
                << "step " << n << ": blast " << expected[n].blast << " entry " << expected[n].entry;
        }
    }
}

// A blast over a whole 9 x 9 board in two interleaved rings of 40 and 41 cells: each frame's cells still
// flash in the shape's order.
TEST(BombTest, RingsOfManyCellsKeepTheShapesOrder) {
    LevelBuilder level = BoxBoard(9, 9);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    SpecialsRecorder recorder(run);
    std::vector<int2> shape;
    std::vector<int32_t> delays;
    for (int32_t y = -4; y <= 4; ++y) {
        for (int32_t x = -4; x <= 4; ++x) {
            // The size is read before the offset is added, so it is the index of the entry. Even
            // ones get delay 2 and odd ones delay 5, which makes 41 and 40 of the 81 cells.
            delays.push_back(shape.size() % 2 == 0 ? 2 : 5);
            shape.push_back({x, y});
        }
    }
    DestroyParam param = run.Hit(EDestroySource::KiteDestroy);
    ChipBomb::Destroy(param, run.Board(), ELockSource::Kite, {4, 4}, shape, delays, false);
    recorder.Read();
    recorder.Tick(StepFrame(5));

    std::vector<int2> expected;
    // The shorter delay comes first, and within each delay the entries keep their order in the
    // shape.
    for (const int32_t delay : {2, 5}) {
        for (size_t i = 0; i < shape.size(); ++i) {
            if (delays[i] == delay) {
                expected.push_back(int2{4, 4} + shape[i]);
            }
        }
    }
    std::vector<int2> flashed;
    for (const BonusEvent& event : recorder.Of(EBonusActionType::FireHighlightCell)) {
        flashed.push_back(event.Pos);
    }
    EXPECT_EQ(flashed, expected);
    // The first and last entries have the indices 0 and 80, both even, so the two opposite corners
    // flash with the early ring on frame 3.
    EXPECT_EQ(recorder.HighlightFrames({0, 0}), std::vector<int>{StepFrame(2)});
    EXPECT_EQ(recorder.HighlightFrames({8, 8}), std::vector<int>{StepFrame(2)});
}

// A step at once that sets off a bomb puts the bomb's rings on the schedule between the steps before it and
// those after it: on their common frame the cells flash in that order.
TEST(BombTest, ABombSetOffByAStepAtOnceRunsBetweenTheStepsAroundIt) {
    LevelBuilder level = BoxBoard(7, 7, {3, 3});
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    const Match3Config& config = run.Config();
    SpecialsRecorder recorder(run);
    // The middle entry has delay 0 and hits the bomb while the blast is still being set up. By
    // then the entry for (4, 3) is scheduled and the one for (2, 3) is not.
    const std::vector<int2> shape = {{1, 0}, {0, 0}, {-1, 0}};
    const std::vector<int32_t> delays = {3, 0, 3};
    DestroyParam param = run.Hit(EDestroySource::KiteDestroy);
    ChipBomb::Destroy(param, run.Board(), ELockSource::Kite, {3, 3}, shape, delays, false);
    recorder.Read();
    recorder.Tick(StepFrame(3));

    // Frame 4 should show (4, 3), then the bomb's inner ring of eight cells, then (2, 3). Both
    // side cells belong to that ring too, so they appear twice in the list of ten.
    std::vector<int2> expected = {{4, 3}};
    for (size_t i = 0; i < config.BombAreaShape.size(); ++i) {
        if (config.BombFrameShape[i] == 3) {
            expected.push_back(int2{3, 3} + config.BombAreaShape[i]);
        }
    }
    expected.push_back({2, 3});
    std::vector<int2> flashed;
    for (const BonusEvent& event : recorder.Of(EBonusActionType::FireHighlightCell)) {
        // Only the shared frame is compared. The flashes of frame 0 would otherwise stand in front
        // of the expected list.
        if (event.Frame == StepFrame(3)) {
            flashed.push_back(event.Pos);
        }
    }
    EXPECT_EQ(flashed, expected);
}

TEST(BombTest, ABombMadeByARainbowRunLooksLikeOne) {
    LevelBuilder level = BoxBoard(3, 3, {1, 1});
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    SpecialsRecorder recorder(run);
    DestroyParam param = run.Hit(EDestroySource::RainbowBonusDestroy);
    run.At(1, 1).Destroy(param, 0);
    recorder.Read();
    const auto bombs = recorder.Of(EBonusActionType::FireBomb);
    ASSERT_EQ(bombs.size(), 1u);
    // The flag follows from the source of the hit that destroyed the bomb. A bomb set off by a tap
    // reports false.
    EXPECT_TRUE(bombs[0].IsRainbowBomb);
}

TEST(BombTest, HitDirectionsFaceTheCause) {
    using namespace DestroyDirection;
    struct Case {
        ELockSource source;
        int2 target;
        // Sides are bit flags, so several can be joined with |. A value of 0 means that no side is
        // hit.
        int32_t directions;
    };
    const int2 origin{4, 4};
    const Case cases[] = {
        // A kite blast hits from the side facing the kite; its own cell from above.
        {ELockSource::Kite, {5, 4}, Left},
        {ELockSource::Kite, {3, 4}, Right},
        {ELockSource::KiteKite, {4, 5}, Down},
        {ELockSource::Kite, {4, 3}, Up},
        {ELockSource::Kite, {4, 4}, Up},
        {ELockSource::Kite, {6, 7}, Left},
        // The ring of a bomb+rocket: every side but the one facing away.
        {ELockSource::BombRocket, {4, 5}, Right | Down | Left},
        {ELockSource::BombRocket, {4, 3}, Up | Right | Left},
        {ELockSource::BombRocket, {5, 4}, Up | Down | Left},
        {ELockSource::BombRocket, {3, 4}, Up | Right | Down},
        {ELockSource::BombRocket, {3, 5}, Right | Down},
        {ELockSource::BombRocket, {5, 3}, Left | Up},
        {ELockSource::BombRocket, {4, 4}, 0},
        {ELockSource::BombRocket, {6, 4}, 0},
        // Everything else from all sides.
        {ELockSource::Bomb, {5, 5}, All},
        {ELockSource::BombBomb, {0, 0}, All},
    };
    // The function needs no board, only the source and two positions. The kite target (6, 7) lies
    // 2 to the right and 3 up and still gives Left, so a sideways offset decides before the
    // vertical one. For a bomb+rocket, the origin itself and a cell two away such as (6, 4) give
    // no direction.
    for (const Case& c : cases) {
        EXPECT_EQ(ChipBomb::GetDirections(c.source, origin, c.target), c.directions)
            << static_cast<int>(c.source) << " at " << c.target.x << ", " << c.target.y;
    }
}

TEST(BombTest, OriginDelayIsTheEntrysDelayOrZero) {
    const std::vector<int2> shape = {{0, 0}, {1, 0}, {2, 0}};
    const std::vector<int32_t> delays = {4, 7, 9};
    EXPECT_EQ(ChipBomb::GetOriginDelayFrame(shape, delays, {0, 0}), 4);
    EXPECT_EQ(ChipBomb::GetOriginDelayFrame(shape, delays, {2, 0}), 9);
    // An offset that is not in the shape gives 0, the same answer as an entry with no delay, so a
    // caller cannot tell the two apart from the result. Empty lists are accepted as well.
    EXPECT_EQ(ChipBomb::GetOriginDelayFrame(shape, delays, {0, 1}), 0);
    EXPECT_EQ(ChipBomb::GetOriginDelayFrame({}, {}, {0, 0}), 0);
}

TEST(BombTest, TheFactoryMakesBombs) {
    LevelBuilder level(1, 1);
    level.Rows({"."}).Goal(5, 30);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    // The cast gives null for any other chip class, so this checks the class that was built for
    // the id and not merely that some chip was put on the cell.
    EXPECT_NE(dynamic_cast<ChipBomb*>(run.Put(0, 0, kBomb)), nullptr);
}

} // namespace
} // namespace orvel::match3
