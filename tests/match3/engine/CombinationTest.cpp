// Two specials swapped together: rocket+rocket, bomb+rocket, bomb+bomb, rainbow+special and rainbow+rainbow,
// each called the way the swap step calls it.

#include "SpecialsRecorder.h"
#include "match3/engine/chips/specials/ChipBomb.h"
#include "match3/engine/chips/specials/ChipRainbow.h"
#include "match3/engine/chips/specials/ChipRocket.h"
#include "match3/engine/core/runtime/Context.h"

#include <gtest/gtest.h>

#include <map>

namespace orvel::match3 {
namespace {

using test::BoardRun;
using test::BonusEvent;
using test::kBox;
using test::LevelBuilder;
using test::SpecialsRecorder;

// A square board of boxes at `grade` (boxes neither fall nor match) with the given specials put in.
LevelBuilder BoxBoard(int32_t size, int32_t grade, const std::map<std::pair<int, int>, char>& specials) {
    // Every cell starts as a box, and the entries of specials then overwrite single characters.
    // The map may also hold plain chips, such as '4', since it only decides which character a cell
    // gets.
    LevelBuilder level(size, size);
    std::vector<std::string> rows(static_cast<size_t>(size), std::string(static_cast<size_t>(size), 'B'));
    for (const auto& [pos, c] : specials) {
        // Rows are written top first while y counts upwards from the bottom, so y has to be
        // flipped. On a board of size 7, (3, 6) lands in rows[0][3] and (2, 3) in rows[3][2].
        rows[static_cast<size_t>(size - 1 - pos.second)][static_cast<size_t>(pos.first)] = c;
    }
    level.Rows(rows).Goal(5, 30);
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            config::PBCell* cell = level.FindCell(x, y);
            // Only box cells get the grade. A position named in the map holds another chip in
            // layer 0, and that chip's grade must stay as the builder set it.
            if (specials.count({x, y}) == 0) {
                cell->mutable_layers(0)->set_grade(grade);
            }
        }
    }
    return level;
}

// Returns 0 for an empty cell, which callers use as "nothing here to be destroyed". With several
// chips in a cell, only the first one's key is given.
int32_t KeyAt(BoardRun& run, int2 pos) {
    return run.At(pos.x, pos.y).Chips().empty() ? 0 : run.At(pos.x, pos.y).Chips().front().Key();
}

// Returns -1 when the cell has no box, which keeps a destroyed box apart from one that is still
// standing at grade 0.
int32_t BoxGrade(BoardRun& run, int2 pos) {
    const Chip* box = run.At(pos.x, pos.y).GetChip(config::EChipType_Block);
    return box != nullptr ? box->Grade : -1;
}

// The frame, counted from the start of a sweep, at which it hits the cell `index` steps away. The
// start cell is hit at frame 1 and later steps are interval - 1 frames apart, but at least one.
// With interval 3, index 2 gives 1 + 2 * 2 = 5; with interval 1 or 0 the sweep moves one cell per
// frame.
int StepFrame(int32_t interval, int32_t index) {
    return 1 + index * std::max(1, interval - 1);
}

TEST(CombinationTest, RocketPlusRocketSweepsARowAndAColumnFromTheTargetCell) {
    // Boxes at grade 0 go with a single hit, so a destroy frame can be read for each cell on the
    // cross. The two plain chips put something other than a box on each arm: (5, 3) in the row and
    // (3, 6) in the column.
    LevelBuilder level = BoxBoard(7, 0, {{{2, 3}, 'H'}, {{3, 3}, 'V'}, {{5, 3}, '4'}, {{3, 6}, '4'}});
    BoardRun run;
    ContextInit init;
    init.matchActivitys = EMatchActivity::CollectHeart;
    ASSERT_TRUE(run.Start(level.level, init));
    const int32_t interval = run.Config().BonusRocketIntervalFame;
    // Both keys must be read before the call, because it removes the two rockets at once and their
    // cells would then give 0.
    const int32_t fromKey = KeyAt(run, {2, 3});
    const int32_t toKey = KeyAt(run, {3, 3});
    const int32_t swapKey = run.Ctx().SwapKeyGenerator.Generate();

    SpecialsRecorder recorder(run);
    ChipRocket::ExecuteRocketRocket(run.Board(), swapKey, run.At(2, 3), run.At(3, 3));
    // Read without a Tick gathers what the call itself produced, so those events carry frame 0.
    // Frames from later ticks count up from there.
    recorder.Read();
    EXPECT_EQ(recorder.DestroyFrame(fromKey), 0) << "both leave at once, without firing";
    EXPECT_EQ(recorder.DestroyFrame(toKey), 0);
    const auto rockets = recorder.Of(EBonusActionType::FireRocket);
    ASSERT_EQ(rockets.size(), 2u);
    EXPECT_EQ(rockets[0].RocketType, ERocketType::Horizontal);
    EXPECT_EQ(rockets[1].RocketType, ERocketType::Vertical);
    for (const BonusEvent& rocket : rockets) {
        EXPECT_EQ(rocket.Pos, (int2{3, 3}));
        EXPECT_EQ(rocket.RocketSource, ERocketSource::RocketRocket);
        EXPECT_EQ(rocket.IntervalFame, interval);
    }
    // The source cell stays locked and the swap key stays registered while the sweeps are still
    // running. The end of the test checks that the key is released.
    EXPECT_TRUE(run.At(2, 3).IsLock());
    EXPECT_TRUE(run.Board().HasSwapKeyTimes(swapKey));

    // Taken after the call, so (2, 3) and (3, 3) are already empty and map to 0. The other cells
    // still hold the chips that the sweeps are about to meet.
    std::map<std::pair<int, int>, int32_t> keys;
    for (const Cell* cell : run.Board().Cells()) {
        keys[{cell->Pos().x, cell->Pos().y}] = KeyAt(run, cell->Pos());
    }
    // The arms are three cells long, so the last hit comes at 1 + 3 * max(1, interval - 1). That
    // has to fit into these 30 ticks: an interval of 10 gives 28, an interval of 11 would give 31.
    recorder.Tick(30);
    for (const auto& [xy, key] : keys) {
        const int2 pos{xy.first, xy.second};
        const bool inRow = pos.y == 3;
        const bool inColumn = pos.x == 3;
        if (pos == int2{3, 3}) {
            EXPECT_EQ(recorder.HighlightFrames(pos), (std::vector<int>{1, 1})) << "both sweeps start there";
        } else if (inRow || inColumn) {
            // The distance to the centre along the arm is the step index: (5, 3) is hit at index 2
            // and (3, 6) at index 3.
            const int frame = StepFrame(interval, inRow ? std::abs(pos.x - 3) : std::abs(pos.y - 3));
            EXPECT_EQ(recorder.HighlightFrames(pos), std::vector<int>{frame}) << pos.x << ", " << pos.y;
            // The emptied source cell (2, 3) is still highlighted when the row sweep passes, but
            // it has no chip whose destruction could be checked.
            if (key != 0) {
                EXPECT_EQ(recorder.DestroyFrame(key), frame) << pos.x << ", " << pos.y;
            }
        } else {
            EXPECT_TRUE(recorder.HighlightFrames(pos).empty()) << pos.x << ", " << pos.y;
            // DestroyFrame gives -1 for a chip that was not destroyed, so this shows that the
            // sweeps leave the rest of the board alone.
            EXPECT_EQ(recorder.DestroyFrame(key), -1) << pos.x << ", " << pos.y;
        }
    }
    // Each sweep reports its own heart at the combination's cell.
    ASSERT_EQ(recorder.CollectTips.size(), 2u);
    for (const auto& tips : recorder.CollectTips) {
        EXPECT_EQ(tips.Pos, (int2{3, 3}));
        EXPECT_EQ(tips.CollectNum, 1);
        EXPECT_EQ(tips.Type, GenerateCollectType::RocketRocket);
    }
    EXPECT_FALSE(run.Board().HasSwapKeyTimes(swapKey));
    EXPECT_EQ(run.Board().UnstableCount, 0);
}

TEST(CombinationTest, BombPlusRocketClearsThreeRowsAndThreeColumnsHittingEachCellOnce) {
    // Grade 1 makes the number of hits visible: one hit leaves a box at grade 0, while a second
    // would remove it and BoxGrade would return -1.
    LevelBuilder level = BoxBoard(9, 1, {{{4, 5}, 'O'}, {{4, 4}, 'H'}});
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    const Match3Config& config = run.Config();
    const int32_t swapKey = run.Ctx().SwapKeyGenerator.Generate();
    const int32_t bombKey = KeyAt(run, {4, 5});
    const int32_t rocketKey = KeyAt(run, {4, 4});

    SpecialsRecorder recorder(run);
    ChipRocket::ExecuteBombRocket(run.Board(), swapKey, run.At(4, 5), run.At(4, 4));
    recorder.Read();
    EXPECT_EQ(recorder.DestroyFrame(bombKey), 0);
    EXPECT_EQ(recorder.DestroyFrame(rocketKey), 0);
    // The call announces the combination at the target cell straight away; the rockets themselves
    // follow after the configured delay.
    ASSERT_EQ(recorder.Of(EBonusActionType::FireBeforeBombRocket).size(), 1u);
    EXPECT_EQ(recorder.Of(EBonusActionType::FireBeforeBombRocket)[0].Pos, (int2{4, 4}));
    EXPECT_TRUE(run.Board().HasSwapKeyTimes(swapKey));

    // The delay is counted in whole ticks after the call, so a delay of 10 would fire in tick 11.
    // Ticking to fire - 1 and then once more pins the exact frame from both sides.
    const int fire = config.BonusBombRocketDelayFrame + 1;
    recorder.Tick(fire - 1);
    EXPECT_TRUE(recorder.Of(EBonusActionType::FireBombRocket).empty());
    recorder.Tick();
    const auto fires = recorder.Of(EBonusActionType::FireBombRocket);
    ASSERT_EQ(fires.size(), 1u);
    EXPECT_EQ(fires[0].Frame, fire);
    std::vector<std::pair<int2, ERocketType>> starts;
    for (const BonusEvent& rocket : recorder.Of(EBonusActionType::FireRocket)) {
        EXPECT_EQ(rocket.Frame, fire);
        EXPECT_EQ(rocket.RocketSource, ERocketSource::BombRocket);
        starts.emplace_back(rocket.Pos, rocket.RocketType);
    }
    // The vectors are compared element by element, so the order in which the rockets start is part
    // of the check: three rows, then three columns, with the line through the centre last in each
    // group.
    const std::vector<std::pair<int2, ERocketType>> expected = {
        {{4, 5}, ERocketType::Horizontal}, {{4, 3}, ERocketType::Horizontal}, {{4, 4}, ERocketType::Horizontal},
        {{3, 4}, ERocketType::Vertical},   {{5, 4}, ERocketType::Vertical},   {{4, 4}, ERocketType::Vertical}};
    EXPECT_EQ(starts, expected);

    recorder.Tick(40);
    for (const Cell* cell : run.Board().Cells()) {
        const int2 pos = cell->Pos();
        // These two cells held the specials, not boxes, so BoxGrade has nothing to compare there.
        if (pos == int2{4, 5} || pos == int2{4, 4}) {
            continue;
        }
        // A cell is hit if it lies in columns 3 to 5 or in rows 3 to 5. For example (3, 7) is
        // inside and (2, 7) is not. The middle 3 x 3 cells lie on both a row and a column, and
        // still must show a single highlight and a single lost grade.
        const bool inCross = std::abs(pos.x - 4) <= 1 || std::abs(pos.y - 4) <= 1;
        EXPECT_EQ(BoxGrade(run, pos), inCross ? 0 : 1) << pos.x << ", " << pos.y;
        EXPECT_EQ(recorder.HighlightFrames(pos).size(), inCross ? 1u : 0u) << pos.x << ", " << pos.y;
    }
    // The columns start hitting two cells away from the centre, one step after the rows' centre.
    EXPECT_EQ(recorder.HighlightFrames({3, 6}), std::vector<int>{fire + StepFrame(config.BonusRocketIntervalFame, 2)});
    EXPECT_EQ(recorder.HighlightFrames({3, 5}), std::vector<int>{fire + StepFrame(config.BonusRocketIntervalFame, 1)})
        << "a row's cell";
    EXPECT_FALSE(run.Board().HasSwapKeyTimes(swapKey));
    EXPECT_EQ(run.Board().UnstableCount, 0);
}

TEST(CombinationTest, BombPlusBombBlastsTheLargeAreaAfterItsDelay) {
    LevelBuilder level = BoxBoard(9, 0, {{{3, 4}, 'O'}, {{4, 4}, 'O'}});
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    const Match3Config& config = run.Config();
    const int32_t swapKey = run.Ctx().SwapKeyGenerator.Generate();
    // Here the keys are taken before the call so that the map also holds the two bombs, which are
    // gone right after it.
    std::map<std::pair<int, int>, int32_t> keys;
    for (const Cell* cell : run.Board().Cells()) {
        keys[{cell->Pos().x, cell->Pos().y}] = KeyAt(run, cell->Pos());
    }

    SpecialsRecorder recorder(run);
    ChipBomb::ExecuteBombBomb(run.Board(), swapKey, run.At(3, 4), run.At(4, 4));
    recorder.Read();
    ASSERT_EQ(recorder.Of(EBonusActionType::FireBeforeBombBomb).size(), 1u);
    EXPECT_EQ(recorder.Of(EBonusActionType::FireBeforeBombBomb)[0].Pos, (int2{4, 4}));
    EXPECT_EQ(recorder.DestroyFrame(keys[{3, 4}]), 0);
    EXPECT_EQ(recorder.DestroyFrame(keys[{4, 4}]), 0);
    EXPECT_TRUE(recorder.Of(EBonusActionType::FireBomb).empty()) << "neither bomb fires on its own";
    EXPECT_TRUE(run.At(3, 4).IsLock());
    EXPECT_TRUE(run.At(4, 4).IsLock());

    const int fire = config.BonusBombBombDelayFrame + 1;
    // Runs through the delay and the whole blast in one go. The blast frames below reach delay + 1
    // after firing, so entries of BombBombFrameShape up to 13 are covered.
    recorder.Tick(fire + 14);
    const auto blasts = recorder.Of(EBonusActionType::FireBombBomb);
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0].Frame, fire);
    EXPECT_EQ(blasts[0].Pos, (int2{4, 4}));
    // BombBombAreaShape and BombBombFrameShape are parallel: entry i of the first is an offset
    // from the target cell and entry i of the second is the delay of that same cell.
    for (size_t i = 0; i < config.BombBombAreaShape.size(); ++i) {
        const int2 pos = int2{4, 4} + config.BombBombAreaShape[i];
        // Offsets may point off the board, and the two bomb cells were already emptied at frame 0.
        if (!run.Board().IsVaildPos(pos) || pos == int2{3, 4} || pos == int2{4, 4}) {
            continue;
        }
        const int32_t delay = config.BombBombFrameShape[i];
        // A delay below 1 hits in the firing frame itself, and a positive one adds an extra frame.
        // So 0 gives fire, 1 gives fire + 2 and 3 gives fire + 4; nothing lands on fire + 1.
        const int frame = fire + (delay < 1 ? 0 : delay + 1);
        EXPECT_EQ(recorder.DestroyFrame(keys[{pos.x, pos.y}]), frame) << pos.x << ", " << pos.y;
    }
    // The area reaches four cells out: the whole 9 x 9 board.
    for (const Cell* cell : run.Board().Cells()) {
        // This does not depend on the shape table: a cell that the table left out would be passed
        // over by the loop above, but its box would still be standing here.
        EXPECT_FALSE(cell->HasChip(kBox)) << cell->Pos().x << ", " << cell->Pos().y;
    }
    EXPECT_FALSE(run.Board().HasSwapKeyTimes(swapKey));
    EXPECT_FALSE(run.At(3, 4).IsLock());
}

// Rows never match; the rainbow at (2, 2), the other special beside it at (3, 2). Colour 1 is the most
// frequent (eight cells).
LevelBuilder RainbowAndSpecial(char special) {
    LevelBuilder level(5, 5);
    // The std::string is needed for the concatenation: adding a char to a plain literal would move
    // the pointer instead of appending. From the top row down, colours 1 to 4 appear 8, 5, 6 and 4
    // times.
    level.Rows({"12341", "34123", std::string("12W") + special + "1", "34123", "12341"});
    // An open goal keeps the level in play after the blast.
    level.Goal(5, 30);
    return level;
}

TEST(CombinationTest, RainbowPlusSpecialTurnsTheMostFrequentColourIntoItAndFiresThemAllTogether) {
    // Both rocket directions share one fire event, so a case names the bonus passed in and the
    // event expected from it separately.
    struct Case {
        char special;
        EBonusType bonusType;
        EBonusActionType fire;
    };
    const Case cases[] = {
        {'H', config::EBonusType_H_Rocket, EBonusActionType::FireRocket},
        {'V', config::EBonusType_V_Rocket, EBonusActionType::FireRocket},
        {'O', config::EBonusType_Bomb, EBonusActionType::FireBomb},
    };
    // The eight colour-1 cells, from the top row down and left to right within a row. The order
    // matters: it is compared with SelectCells, and the index decides when each bolt leaves.
    const std::vector<int2> targets = {{0, 4}, {4, 4}, {2, 3}, {0, 2}, {4, 2}, {2, 1}, {0, 0}, {4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.special);
        BoardRun run;
        ASSERT_TRUE(run.Start(RainbowAndSpecial(c.special).level));
        const Match3Config& config = run.Config();
        const int32_t rainbowKey = KeyAt(run, {2, 2});
        const int32_t swapKey = run.Ctx().SwapKeyGenerator.Generate();

        SpecialsRecorder recorder(run);
        ChipRainbow::ExecuteRainbowBonus(run.Board(), swapKey, run.At(2, 2), run.At(3, 2), c.bonusType);
        recorder.Read();
        const auto begins = recorder.Of(EBonusActionType::FireRainbowBegin);
        ASSERT_EQ(begins.size(), 1u);
        EXPECT_EQ(begins[0].ChipKey, rainbowKey);
        EXPECT_EQ(begins[0].SelectCells, targets);
        EXPECT_EQ(recorder.DestroyFrame(rainbowKey), 0) << "the rainbow leaves without firing";
        const auto reaches = recorder.Of(EBonusActionType::FireRainbowLightningReach);
        ASSERT_EQ(reaches.size(), 1u);
        EXPECT_EQ(reaches[0].Pos, (int2{3, 2})) << "the swapped special is reached at once";
        EXPECT_EQ(reaches[0].ChipKey, 0);
        EXPECT_TRUE(recorder.Of(c.fire).empty());

        // Bolt i leaves i lightning intervals after the first and then travels MoveFrames[i]
        // frames. With interval 3 and a travel time of 10, bolt 7 arrives at 10 + 21 = 31. The
        // maximum is taken because a long early bolt can land after a short later one.
        int32_t maxFrame = 0;
        for (size_t i = 0; i < targets.size(); ++i) {
            maxFrame = std::max(maxFrame, begins[0].MoveFrames[i] +
                                              static_cast<int32_t>(i) * config.BonusRainbowLightningIntervalFrame);
        }
        // The end waits for the last arrival plus the fire delay, but not less than the minimum
        // length, and comes one tick later. With a last arrival of 31 and a delay of 5, a minimum
        // of 20 gives 37 and a minimum of 40 gives 41.
        const int end = std::max(maxFrame + config.BonusRainbowDelayFireFrame, config.BonusRainbowMinFrame) + 1;
        recorder.Tick(end - 1);
        // Eight bolts, plus the reach reported for the swapped special at the start.
        EXPECT_EQ(recorder.Of(EBonusActionType::FireRainbowLightningReach).size(), targets.size() + 1);
        for (const int2 pos : targets) {
            const Cell& cell = run.At(pos.x, pos.y);
            // A converted rocket may point either way whichever rocket was swapped, so only its
            // being a rocket is checked.
            if (c.fire == EBonusActionType::FireRocket) {
                EXPECT_TRUE(cell.HasChip(config::EBonusType_H_Rocket) || cell.HasChip(config::EBonusType_V_Rocket))
                    << pos.x << ", " << pos.y;
            } else {
                EXPECT_TRUE(cell.HasChip(c.bonusType)) << pos.x << ", " << pos.y;
            }
            EXPECT_TRUE(cell.IsLock());
        }
        EXPECT_TRUE(recorder.Of(c.fire).empty()) << "nothing fires before the end";

        recorder.Tick();
        const auto ends = recorder.Of(EBonusActionType::FireRainbowEnd);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0].Frame, end);
        EXPECT_EQ(ends[0].BonusType, c.bonusType);
        // Read straight after the one tick that reaches the end, before the longer run below can
        // add other events.
        const auto fired = recorder.Of(c.fire);
        EXPECT_EQ(fired.size(), targets.size() + 1) << "every converted special and the swapped one";
        for (const BonusEvent& event : fired) {
            EXPECT_EQ(event.Frame, end);
            if (c.fire == EBonusActionType::FireBomb) {
                EXPECT_TRUE(event.IsRainbowBomb);
            }
        }
        // Gives the blasts and the falling that follows time to finish, after which no swap key,
        // lock or unstable count may be left over.
        recorder.Tick(60);
        EXPECT_FALSE(run.Board().HasSwapKeyTimes(swapKey));
        EXPECT_EQ(run.Board().UnstableCount, 0);
        for (const Cell* cell : run.Board().Cells()) {
            EXPECT_FALSE(cell->IsLock()) << cell->Pos().x << ", " << cell->Pos().y;
        }
    }
}

TEST(CombinationTest, PlainChipsTurnedIntoSpecialsCountForTheirGoal) {
    LevelBuilder level = RainbowAndSpecial('O');
    // The builder function has already added a goal for 5, so this one is the second and is found
    // at index 1 below.
    level.Goal(1, 30);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    ChipRainbow::ExecuteRainbowBonus(run.Board(), 0, run.At(2, 2), run.At(3, 2), config::EBonusType_Bomb);
    // Every bolt has arrived (the last after about 36 frames), the end is still to come.
    run.Tick(45);
    ASSERT_EQ(run.Board().LevelGoals().size(), 2u);
    // The goal starts at 30, and 30 - 8 = 22. Stopping before the end keeps chips destroyed by the
    // bombs or by later falls out of the number, so it shows the conversions alone.
    EXPECT_EQ(run.Board().LevelGoals()[1].Number, 22u) << "eight colour-1 chips became bombs";
}

TEST(CombinationTest, RainbowPlusRocketChoosesEachConvertedDirectionFromTheLevelsGenerator) {
    // Plays the combination on a new board and returns one character per cell in board order: 'H'
    // or 'V' for a rocket, '.' for anything else. The swapped rocket adds the same 'H' to each
    // pattern.
    auto directions = [](uint32_t seed) {
        BoardRun run;
        ContextInit init;
        EXPECT_TRUE(run.Start(RainbowAndSpecial('H').level, init));
        // Seeding after Start makes the directions depend on this seed alone, whatever was drawn
        // while the board was set up.
        run.Ctx().GetRandom().Init(seed);
        ChipRainbow::ExecuteRainbowBonus(run.Board(), 0, run.At(2, 2), run.At(3, 2), config::EBonusType_H_Rocket);
        run.Tick(40);
        std::string pattern;
        for (const Cell* cell : run.Board().Cells()) {
            pattern += cell->HasChip(config::EBonusType_H_Rocket)   ? 'H'
                       : cell->HasChip(config::EBonusType_V_Rocket) ? 'V'
                                                                    : '.';
        }
        return pattern;
    };
    EXPECT_EQ(directions(7), directions(7));
    bool differs = false;
    // Eight two-way choices give 256 patterns, so two seeds can agree by chance. Up to five pairs,
    // (1, 101) to (5, 105), are tried and one difference is enough.
    for (uint32_t seed = 1; seed < 6 && !differs; ++seed) {
        differs = directions(seed) != directions(seed + 100);
    }
    EXPECT_TRUE(differs);
}

TEST(CombinationTest, RainbowPlusRainbowHitsEveryOtherCellOnceAtOnce) {
    LevelBuilder level(5, 3);
    level.Rows({"12B..", "B12..", "3WW43"}).Goal(5, 30);
    // One grade above the lowest, so that a single hit leaves the box at 0 and a double hit would
    // remove it.
    level.FindCell(2, 2)->mutable_layers(0)->set_grade(1);
    level.FindCell(0, 1)->mutable_layers(0)->set_grade(1);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    run.Put(3, 1, test::TestChip::FixedBig, 1); // (3..4, 1..2)
    // Looked up through (4, 2) although the block was put at (3, 1), as it covers four cells. The
    // pointer is read again after the hit, which relies on the block surviving at grade 0.
    const Chip* big = run.At(4, 2).GetChip(config::EChipType_Block);
    ASSERT_NE(big, nullptr);
    std::vector<int32_t> plainKeys;
    for (const int2 pos : {int2{0, 2}, int2{1, 2}, int2{1, 1}, int2{2, 1}, int2{0, 0}, int2{3, 0}, int2{4, 0}}) {
        plainKeys.push_back(KeyAt(run, pos));
    }
    const int32_t swapKey = run.Ctx().SwapKeyGenerator.Generate();

    SpecialsRecorder recorder(run);
    ChipRainbow::ExecuteRainbowRainbow(run.Board(), swapKey, run.At(1, 0), run.At(2, 0));
    // No tick is run in this test: the whole effect must have happened inside the call, unlike the
    // other rainbow and bomb combinations, which wait for a delay.
    recorder.Read();
    const auto pairs = recorder.Of(EBonusActionType::FireRainbowRainbow);
    ASSERT_EQ(pairs.size(), 1u);
    // The event sits at the first cell passed in, whereas the rocket and bomb pairs report at the
    // second.
    EXPECT_EQ(pairs[0].Pos, (int2{1, 0}));
    EXPECT_TRUE(recorder.Of(EBonusActionType::FireRainbowBegin).empty()) << "neither rainbow fires on its own";
    for (const int32_t key : plainKeys) {
        EXPECT_EQ(recorder.DestroyFrame(key), 0);
    }
    EXPECT_EQ(BoxGrade(run, {2, 2}), 0) << "one hit each";
    EXPECT_EQ(BoxGrade(run, {0, 1}), 0);
    EXPECT_EQ(big->Grade, 0) << "one hit for all four cells";
    EXPECT_TRUE(run.At(1, 0).Chips().empty());
    EXPECT_TRUE(run.At(2, 0).Chips().empty());
}

} // namespace
} // namespace orvel::match3
