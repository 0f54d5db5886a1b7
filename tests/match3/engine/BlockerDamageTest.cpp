// Blockers with damage rules of their own: the jelly that takes its cherries along, the chain that keeps its
// cell locked after it breaks, the bowling and lipstick boxes whose top grades behave differently, the
// shooting duck that takes one grade per blast at low grades, the duck that pins its cell at full grade,
// the tin that opens to one side, and the polar bear that falls as one block.

#include "match3/engine/board/level/LevelGoal.h"
#include "match3/engine/chips/blockers/ChipDuck.h"
#include "match3/engine/chips/blockers/ChipTin.h"
#include "match3/engine/chips/groups/ChipPolarBear.h"
#include "match3/engine/chips/specials/ChipBomb.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/support/BoardFixture.h"
#include "match3/support/SamplePlay.h"

#include <gtest/gtest.h>

namespace orvel::match3 {
namespace {

using test::BoardRun;
using test::LevelBuilder;

// Puts blockers on small boards as extra layers, hits them and reads back their grade, the cell's
// flags and the goal number. Hits come from a real match during a tick, from a bomb blast, or from
// a direct Destroy call on a cell. A direct hit carries a DestroyParam whose key marks the blast
// it belongs to: passing the same param again means the same blast, and a new one from Hit means a
// new blast. Chips that lose one grade per blast depend on this. The last test plays a whole
// sample level instead.
constexpr uint32_t kJelly = 120;
constexpr uint32_t kCherries = 121;
constexpr uint32_t kBowlingBox = 122;
constexpr uint32_t kLipstick = 123;
constexpr uint32_t kDuckShooting = 124;
constexpr uint32_t kDuck = 125;
constexpr uint32_t kTin = 126;
constexpr uint32_t kPolarBear = 127;
constexpr uint32_t kCollectPoint = 23;

// Five by five without a line: every row is the one below shifted by one.
const std::vector<std::string> kNoLines = {"23452", "34523", "45234", "52345", "23452"};

// The constructor already starts the level, so a test that must change the config beforehand has
// to use BoardRun directly, as the chain test does.
struct Blockers {
    BoardRun run;
    explicit Blockers(const LevelBuilder& level) { EXPECT_TRUE(run.Start(level.level)); }
    // A bomb blast centred on the cell, as a fired bomb runs it; ticks until every ring has gone off.
    void Bomb(int2 origin) {
        // One param serves the whole blast, so its hits on different cells share a key. A chip
        // covering several cells can tell from it that they belong together.
        DestroyParam param = run.Hit(EDestroySource::BombDestroy);
        ChipBomb::ExecuteBomb(param, run.Board(), origin);
        run.Tick(8);
    }
    Chip* Get(int32_t x, int32_t y, EChipType type) { return run.At(x, y).GetChip(type); }
    LevelGoal& Goal() { return run.Board().LevelGoals().at(0); }
};

// --- jelly and chain ---

TEST(BlockerDamageTest, AJellyTakesTheCherriesInItsCellWithIt) {
    struct Case {
        const char* what;
        bool cherries;
    };
    for (const Case& c : {Case{"jelly over cherries", true}, Case{"jelly alone", false}}) {
        SCOPED_TRACE(c.what);
        LevelBuilder level(4, 2);
        level.Rows({"2323", "111."}).Goal(kCherries, 3);
        if (c.cherries) {
            level.Layer(3, 0, kCherries);
        }
        // The jelly goes in after the cherries so that it lies on top of them. The match hits the
        // cell from the side, and breaking the jelly takes the cherries along.
        level.Layer(3, 0, kJelly);
        Blockers f(level);
        f.run.Tick(); // the line of ones resolves and hits its neighbour
        EXPECT_EQ(f.Get(3, 0, config::EChipType_Jelly), nullptr) << "a match beside it";
        EXPECT_EQ(f.Get(3, 0, config::EChipType_Cherries), nullptr);
        size_t destroyed = 0;
        for (IActionParam* param : f.run.Messages(EActionType::ChipDestroy)) {
            const auto type = static_cast<ChipDestroyParam*>(param)->ChipType;
            destroyed += type == config::EChipType_Jelly || type == config::EChipType_Cherries ? 1 : 0;
        }
        EXPECT_EQ(destroyed, c.cherries ? 2u : 1u) << "both in the same step";
        // Only cherries count towards this goal: 3 becomes 2 when they are there and stays 3 for a
        // jelly alone.
        EXPECT_EQ(f.Goal().Number, c.cherries ? 2u : 3u);
    }
}

TEST(BlockerDamageTest, ABrokenChainKeepsItsCellLockedForItsFrames) {
    LevelBuilder level(3, 2);
    level.Rows({"313", "C22"}).Goal(5, 10);
    BoardRun run;
    const int32_t frames = 10;
    run.Config().ChainDestroyLockCellFrame = frames;
    ASSERT_TRUE(run.Start(level.level));
    run.Tick();
    Cell& cell = run.At(0, 0);
    ASSERT_EQ(cell.GetChip(config::EChipType_Chain), nullptr) << "the match broke the chain, not the piece";
    ASSERT_NE(cell.GetChip(config::EChipType_Color), nullptr);
    int32_t locked = 0;
    // The bound of 100 ends the loop with a failed count if the lock should never be lifted.
    while (cell.IsLock() && locked < 100) {
        // The piece is still in the cell during the lock but reports no colour, so it cannot join
        // a new match. Its colour 2 shows again once the lock has ended.
        EXPECT_EQ(cell.MatchColor(), config::EColor_None);
        EXPECT_FALSE(cell.IsSwapable());
        EXPECT_FALSE(cell.IsDestroyable());
        run.Tick();
        ++locked;
    }
    // Locked through the next `frames` board ticks; the tick after those unlocks it before the board runs.
    EXPECT_EQ(locked, frames + 1);
    EXPECT_EQ(cell.MatchColor(), config::EColor_Color2);
}

// --- graded boxes ---

TEST(BlockerDamageTest, ABowlingBoxAtItsTopGradeIgnoresMatchesAndItsFirstStepDoesNotCount) {
    LevelBuilder level(4, 2);
    level.Rows({"2323", "111."}).Layer(3, 0, kBowlingBox, 2).Goal(kBowlingBox, 5);
    Blockers f(level);
    // The box's goal counts grades here, so that every step shows.
    f.Goal().Type = config::EGoalType_MinusGrade;
    Chip* box = f.Get(3, 0, config::EChipType_BowlingBox);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->CouldDestroyByMatch);
    f.run.Tick();
    EXPECT_EQ(box->Grade, 2) << "the match beside it does nothing";

    struct Step {
        EDestroySource source;
        int32_t grade;
        uint32_t goal;
    };
    const Step steps[] = {
        {EDestroySource::BombDestroy, 1, 5}, // the step from the top grade does not count
        {EDestroySource::SideDestroy, 0, 4},
        {EDestroySource::SideDestroy, -1, 3},
    };
    for (const Step& step : steps) {
        DestroyParam hit = f.run.Hit(step.source);
        f.run.At(3, 0).Destroy(hit, DestroyDirection::All);
        EXPECT_EQ(box->Grade, step.grade);
        EXPECT_EQ(f.Goal().Number, step.goal) << "after grade " << step.grade;
        // The last step takes the grade to -1, which finishes the box, so its match flag no longer
        // matters there.
        EXPECT_TRUE(box->CouldDestroyByMatch || box->Grade < 0) << "below the top grade matches reach it";
    }
}

TEST(BlockerDamageTest, ALipstickBoxTakesOneHitPerBlastAboveGradeNineAndCountsFromNineDown) {
    LevelBuilder level(5, 5);
    // The four dots leave room for the box, which covers (1, 1) to (2, 2) counted from its lower
    // left cell.
    level.Rows({"23452", "34523", "4..34", "5..45", "23452"}).Layer(1, 1, kLipstick, 12).Goal(kLipstick, 20);
    Blockers f(level);
    Chip* box = f.Get(1, 1, config::EChipType_LipstickBox);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->CouldDestroyOnce);
    f.Bomb({0, 0});
    EXPECT_EQ(box->Grade, 11) << "a blast over its four cells";
    EXPECT_EQ(f.Goal().Number, 20u);
    // Starting from 11, the box goes to 10, 9 and 8, with a new key for each hit. Steps that end
    // at 9 or higher leave the goal alone, so 20 drops to 19 only on the last one.
    for (const int32_t grade : {10, 9, 8}) {
        DestroyParam hit = f.run.Hit(EDestroySource::RocketDestroy);
        f.run.At(1, 1).Destroy(hit, DestroyDirection::All);
        ASSERT_EQ(box->Grade, grade);
    }
    EXPECT_EQ(f.Goal().Number, 19u) << "only the step from 9 to 8 counts";
    EXPECT_FALSE(box->CouldDestroyOnce) << "a new key at grade 9 ended the once-per-blast phase";
    f.Bomb({0, 0});
    // Four covered cells now give four hits from one blast: 8 - 4 = 4, and the goal follows with
    // 19 - 4 = 15.
    EXPECT_EQ(box->Grade, 4) << "now every covered cell is a hit";
    EXPECT_EQ(f.Goal().Number, 15u);
}

TEST(BlockerDamageTest, AShootingDuckTakesOneGradePerBlastAtGradeFourAndBelow) {
    struct Case {
        int32_t grade;
        int32_t after;
        bool byMatch;
    };
    // Above grade 4 the hits of one blast add up; at 4 and below a key counts once. From 6 the
    // four covered cells give 5, then 4, and the two remaining hits are ignored. From 3 only the
    // first hit counts, which leaves 2.
    const Case cases[] = {
        {3, 2, false},
        {5, 4, true}, // the first hit takes it to 4: the blast's later hits carry the same key
        {6, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        LevelBuilder level(5, 5);
        level.Rows({"23452", "34523", "4..34", "5..45", "23452"}).Layer(1, 1, kDuckShooting, c.grade);
        Blockers f(level);
        Chip* duck = f.Get(1, 1, config::EChipType_DuckShooting);
        ASSERT_NE(duck, nullptr);
        EXPECT_EQ(duck->CouldDestroyByMatch, c.byMatch);
        f.Bomb({0, 0});
        EXPECT_EQ(duck->Grade, c.after);
        EXPECT_FALSE(duck->CouldDestroyByMatch) << "at grade 4 and below only other sources reach it";
        // This one param is used on two of the duck's four cells, so the second hit brings a key
        // the duck already knows and changes nothing.
        DestroyParam again = f.run.Hit(EDestroySource::RocketDestroy);
        f.run.At(2, 2).Destroy(again, DestroyDirection::All);
        f.run.At(1, 2).Destroy(again, DestroyDirection::All);
        EXPECT_EQ(duck->Grade, c.after - 1) << "one rocket, one grade";
    }
}

// --- duck ---

TEST(BlockerDamageTest, ADuckAtFullGradePinsItsCellUntilItsFirstStep) {
    LevelBuilder level(3, 3);
    level.Rows({"123", "2.1", "312"}).Layer(1, 1, kDuck, 3);
    Blockers f(level);
    Cell& cell = f.run.At(1, 1);
    auto* duck = static_cast<ChipDuck*>(cell.GetChip(config::EChipType_Duck));
    ASSERT_NE(duck, nullptr);
    EXPECT_TRUE(duck->IsNeedBlockInteractive());
    EXPECT_TRUE(cell.HasFlags(ECellFlags::BlockFalling));
    EXPECT_TRUE(cell.HasFlags(ECellFlags::BlockSwapable));
    EXPECT_FALSE(cell.IsSwapable());
    // Another cause of the same blocks outlives the duck's.
    cell.AddBlockSwapable();
    // The cell counts its blocks instead of keeping a plain flag. The swap count is 2 here, one
    // from the duck and one from the call above. The hit takes back only the duck's, so 1 remains
    // and the cell cannot be swapped until that one is removed as well.
    DestroyParam hit = f.run.Hit(EDestroySource::SideDestroy);
    cell.Destroy(hit, DestroyDirection::Up);
    EXPECT_EQ(duck->Grade, 2);
    EXPECT_FALSE(duck->IsBlockInteractive());
    EXPECT_EQ(cell.BlockFallingTimes(), 0);
    EXPECT_EQ(cell.BlockSwapableTimes(), 1);
    cell.RemoveBlockSwapable();
    EXPECT_TRUE(cell.IsSwapable());

    // Placed below full grade it never blocks; taken off at full grade it lets go of its blocks.
    f.run.ReturnMessages();
    DestroyParam clear;
    cell.Remove(clear);
    Chip* low = f.run.Put(1, 1, kDuck, 2);
    EXPECT_EQ(cell.BlockFallingTimes(), 0);
    cell.Remove(ChipHandle(*low), clear);
    f.run.Put(1, 1, kDuck, 3);
    EXPECT_EQ(cell.BlockFallingTimes(), 1);
    // Removal has to give back the block taken when the duck was placed, since no grade step has
    // done so. A count left behind would go on blocking an empty cell.
    cell.Remove(clear);
    EXPECT_EQ(cell.BlockFallingTimes(), 0);
    EXPECT_EQ(cell.BlockSwapableTimes(), 0);
}

// --- tin ---

TEST(BlockerDamageTest, ATinIsHitOnlyFromItsOpenSide) {
    // A line of ones beside the tin at (2, 2): above (Up 0), right (Right 1), below (Down 2), left (Left 3).
    struct Line {
        const char* side;
        int32_t direction;
        std::vector<int2> cells;
    };
    const Line lines[] = {
        {"above", 0, {{1, 3}, {2, 3}, {3, 3}}},
        {"right", 1, {{3, 1}, {3, 2}, {3, 3}}},
        {"below", 2, {{1, 1}, {2, 1}, {3, 1}}},
        {"left", 3, {{1, 1}, {1, 2}, {1, 3}}},
    };
    // Four open sides against four lines give 16 levels, and the tin may open only in the four
    // where the two numbers agree.
    for (uint32_t pattern = 0; pattern < 4; ++pattern) {
        for (const Line& line : lines) {
            SCOPED_TRACE(testing::Message() << "open side " << pattern << ", line " << line.side);
            std::vector<std::string> rows = kNoLines;
            for (const int2 pos : line.cells) {
                // Rows are listed from the top, so in a board five high y = 3 is rows[1]. No 1
                // occurs in kNoLines, so the line written here is the only match on the board.
                rows[4 - pos.y][pos.x] = '1';
            }
            rows[2][2] = '.';
            LevelBuilder level(5, 5);
            level.Rows(rows).Layer(2, 2, kTin, 0, pattern);
            Blockers f(level);
            f.run.Tick();
            const bool hit = f.Get(2, 2, config::EChipType_Tin) == nullptr;
            EXPECT_EQ(hit, static_cast<int32_t>(pattern) == line.direction);
        }
    }
}

TEST(BlockerDamageTest, ATinIgnoresHitsWithoutItsSideEvenWhenForced) {
    LevelBuilder level(5, 5);
    std::vector<std::string> rows = kNoLines;
    rows[2][2] = '.';
    level.Rows(rows).Layer(2, 2, kTin, 0, 1);
    Blockers f(level);
    Cell& cell = f.run.At(2, 2);
    auto* tin = static_cast<ChipTin*>(cell.GetChip(config::EChipType_Tin));
    ASSERT_NE(tin, nullptr);
    EXPECT_EQ(tin->DestroyDirectionFlag(), DestroyDirection::Right);
    // One shared side is enough: Right is in the set, and the extra Up does not spoil it.
    EXPECT_TRUE(cell.IsDestroyable(DestroyDirection::Right | DestroyDirection::Up));
    EXPECT_FALSE(cell.IsDestroyable(DestroyDirection::Left));
    DestroyParam hammer = f.run.Hit(EDestroySource::HammerDestroy);
    cell.Destroy(hammer, 0);
    // Forcing a hit does not skip the side check: Left and Down both miss the open Right side, so
    // the tin stays.
    cell.Destroy(ChipHandle(*tin), hammer, DestroyDirection::Left | DestroyDirection::Down, true);
    EXPECT_EQ(cell.GetChip(config::EChipType_Tin), tin) << "no side flags, or the wrong ones";
    // All includes Right, so even an unforced hit goes through. The refused hits before it used
    // the same param and have not used up its key.
    cell.Destroy(ChipHandle(*tin), hammer, DestroyDirection::All, false);
    EXPECT_EQ(cell.GetChip(config::EChipType_Tin), nullptr) << "a kite landing carries every side";
}

// --- polar bear ---

TEST(BlockerDamageTest, APolarBearFallsAsOneBlockOnlyOntoEmptyFreeCells) {
    struct Case {
        const char* what;
        const char* below; // row y = 1 under the bear
        int32_t anchorY;   // where the bear settles
    };
    // The bear fills two columns and two rows from its anchor at (0, 2). In the second case only
    // (0, 1) is occupied, yet that holds up the whole bear although (1, 1) is free.
    const Case cases[] = {
        {"both cells under it empty", "..", 1},
        {"one of them holding a piece", "1.", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelBuilder level(2, 4);
        level.Rows({"..", "..", c.below, "12"}).Layer(0, 2, kPolarBear, 1);
        Blockers f(level);
        ASSERT_TRUE(f.run.TickUntilSettled());
        auto* bear = static_cast<ChipPolarBear*>(f.Get(0, c.anchorY, config::EChipType_PolarBear));
        ASSERT_NE(bear, nullptr);
        EXPECT_EQ(bear->Owner, &f.run.At(0, c.anchorY));
        EXPECT_TRUE(bear->IsBlockFalling()) << "it rests on pieces";
        // The two columns, taken at the anchor row and the row above it, make up the bear's four
        // cells. The flag has to be on all four, wherever the bear has settled.
        for (const int2 pos : {int2{0, 0}, int2{1, 0}}) {
            const int2 cell = pos + int2{0, c.anchorY};
            EXPECT_TRUE(f.run.At(cell.x, cell.y).HasFlags(ECellFlags::MultiGridBlockFalling));
            EXPECT_TRUE(f.run.At(cell.x, cell.y + 1).HasFlags(ECellFlags::MultiGridBlockFalling));
        }
        EXPECT_FALSE(f.run.At(0, c.anchorY - 1).HasFlags(ECellFlags::MultiGridBlockFalling));
    }
}

TEST(BlockerDamageTest, APolarBearWearsDownToZeroAndLeavesOnlyThroughACollectPoint) {
    struct Case {
        const char* what;
        bool onCollectPoint;
        int32_t grade;
        bool forced;
        int32_t after; // -1: collected
    };
    const Case cases[] = {
        {"a hit on an exit", true, 1, false, -1},
        {"a hit elsewhere", false, 1, false, 0},
        {"a forced hit", false, 2, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelBuilder level(2, 4);
        level.Rows({"..", "..", "12", "21"}).Layer(0, 2, kPolarBear, c.grade).Goal(kPolarBear, 2);
        if (c.onCollectPoint) {
            level.Layer(0, 2, kCollectPoint);
        }
        Blockers f(level);
        auto* bear = static_cast<ChipPolarBear*>(f.Get(0, 2, config::EChipType_PolarBear));
        ASSERT_NE(bear, nullptr);
        Cell& anchor = f.run.At(0, 2);
        DestroyParam hit = f.run.Hit(EDestroySource::RocketDestroy);
        // A forced hit takes grade 2 straight to 0, but it stops there: without a collect point
        // the bear stays in its cell. On a collect point, the hit that uses up grade 1 also
        // collects it.
        anchor.Destroy(ChipHandle(*bear), hit, DestroyDirection::All, c.forced);
        const bool gone = f.Get(0, 2, config::EChipType_PolarBear) == nullptr;
        EXPECT_EQ(gone, c.after < 0) << "collected in the same step";
        if (gone) {
            EXPECT_EQ(f.Goal().Number, 1u);
            // The checks below need a bear that is still on the board.
            continue;
        }
        EXPECT_EQ(bear->Grade, c.after) << "never below 0 without its exit";
        EXPECT_FALSE(bear->IsVaildFlyKiteTarget()) << "no kite aims at a bear that only waits for its exit";
        DestroyParam other = f.run.Hit(EDestroySource::BombDestroy);
        anchor.Destroy(ChipHandle(*bear), other, DestroyDirection::All, true);
        EXPECT_EQ(f.Get(0, 2, config::EChipType_PolarBear), bear) << "a grade-0 bear waits for its exit";
        // This hit names no side and is not forced, unlike the bomb that has just failed, so it is
        // the Self source that lets the bear go and count towards the goal.
        DestroyParam self = f.run.Hit(EDestroySource::Self);
        anchor.Destroy(ChipHandle(*bear), self, 0, false);
        EXPECT_EQ(f.Get(0, 2, config::EChipType_PolarBear), nullptr) << "the exit's own hit";
        EXPECT_EQ(f.Goal().Number, 1u);
    }
}

// --- the sample level ---

TEST(BlockerDamageTest, TheSampleLevelIsWonByTheHintPlayer) {
    // Jellies over cherries, bowling boxes, ducks, tins and chains.
    const test::SamplePlay play = test::PlaySampleLevel("PBLevelDef_main_33");
    EXPECT_EQ(play.result.End, test::HintBot::EEnd::Success) << play.Describe();
    EXPECT_EQ(play.goalsLeft, 0u) << "goals left" << play.goals;
}

} // namespace
} // namespace orvel::match3
