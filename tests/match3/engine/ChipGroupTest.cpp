// Chip groups: continuity chains that vanish together, yoga mats and metal tubes that roll up from the
// tail one piece per destroy event, and rows of bows that burst outwards from the bow that was undone.

#include "GroupFixture.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/chips/groups/ChipBow.h"
#include "match3/engine/chips/groups/ChipBowGroup.h"
#include "match3/engine/chips/groups/ChipContinuityGroup.h"
#include "match3/engine/chips/groups/ChipYogaMatGroup.h"
#include "match3/engine/chips/roads/ChipGroupPath.h"
#include "match3/engine/core/runtime/Context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvel::match3 {
namespace {

using test::BoardRun;
using test::ChipAt;
using test::GroupLayer;
using test::Hit;
using test::HitChip;
using test::LevelBuilder;
namespace GroupChip = test::GroupChip;

// A row of `count` grouped pieces (group 1, index x at column x) on a board one row high.
LevelBuilder GroupRow(uint32_t chipId, int32_t count, int32_t grade = 0) {
    LevelBuilder level(count, 1);
    level.Rows({std::string(static_cast<size_t>(count), '.')});
    // The index equals the column, so column 0 holds the head and the rightmost column the tail.
    // The expectations about which piece goes first rest on this.
    for (int32_t x = 0; x < count; ++x) {
        GroupLayer(level, x, 0, chipId, 1, x, count, grade);
    }
    return level;
}

// Goes from the chip in row 0 to its group, so it gives null once the piece has left the cell,
// even while the board still lists the group. Ask for the group before a hit that may remove its
// chip.
ChipGroupBase* GroupAt(BoardRun& run, int32_t x, EChipType type) {
    Chip* chip = ChipAt(run, x, 0, type);
    return chip != nullptr ? run.Board().GetChipGroup(*chip) : nullptr;
}

TEST(ChipGroupTest, TheBoardMakesOneGroupPerTypeAndIdOfTheKindTheTypeNames) {
    LevelBuilder level(4, 2);
    level.Rows({"....", "...."});
    // The index 1 piece sits at column 0 and the index 0 piece at column 1. If the group kept
    // arrival order, Chips()[0] would be the piece at (0, 0) instead of the one at (1, 0).
    GroupLayer(level, 0, 0, GroupChip::YogaMat, 1, 1, 2);
    GroupLayer(level, 1, 0, GroupChip::YogaMat, 1, 0, 2);
    GroupLayer(level, 2, 0, GroupChip::YogaMat, 2, 0, 1);
    GroupLayer(level, 3, 0, GroupChip::MetalTube, 1, 0, 1);
    GroupLayer(level, 0, 1, GroupChip::Continuity, 1, 0, 1);
    GroupLayer(level, 1, 1, GroupChip::Bow, 1, 0, 1);
    GroupLayer(level, 2, 1, GroupChip::RoadPath, 1, 0, 1);
    // Shares cell (2, 1) with the road path but has another type, so it lands in a group of its
    // own; group id 0 still makes a group.
    GroupLayer(level, 2, 1, GroupChip::RoadBegin, 0, 0, 1);
    level.Goal(1, 30);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    Chessboard& board = run.Board();
    // A group is keyed by type and id together: mats 1 and 2, tube 1, chain 1, bow 1, path 1 and
    // road begin 0 make seven groups from eight layers, since the two pieces of mat 1 share one.
    ASSERT_EQ(board.ChipGroups().size(), 7u);

    ChipGroupBase* mat = GroupAt(run, 0, config::EChipType_YogaMat);
    ASSERT_NE(mat, nullptr);
    EXPECT_EQ(mat, GroupAt(run, 1, config::EChipType_YogaMat));
    EXPECT_NE(mat, GroupAt(run, 2, config::EChipType_YogaMat)) << "another group id";
    EXPECT_NE(dynamic_cast<ChipYogaMatGroup*>(mat), nullptr);
    ASSERT_EQ(mat->Chips().size(), 2u);
    EXPECT_EQ(mat->Chips()[0]->Owner, &run.At(1, 0)) << "sorted by group index, not by arrival";
    EXPECT_EQ(mat->Chips()[1]->Owner, &run.At(0, 0));

    EXPECT_NE(dynamic_cast<ChipYogaMatGroup*>(GroupAt(run, 3, config::EChipType_MetalTube)), nullptr);
    auto groupIn = [&](int32_t x, int32_t y, EChipType type) { return board.GetChipGroup(*ChipAt(run, x, y, type)); };
    EXPECT_NE(dynamic_cast<ChipContinuityGroup*>(groupIn(0, 1, config::EChipType_Continuity)), nullptr);
    EXPECT_NE(dynamic_cast<ChipBowGroup*>(groupIn(1, 1, config::EChipType_Bow)), nullptr);
    EXPECT_NE(dynamic_cast<ChipGroupPath*>(groupIn(2, 1, config::EChipType_RoadPath)), nullptr);
    EXPECT_NE(dynamic_cast<ChipGroupPath*>(groupIn(2, 1, config::EChipType_RoadBegin)), nullptr)
        << "any other grouped type makes a path group";
}

// A hit lowers a piece to grade -1 and counts for the goal at once, but the piece keeps its cell
// until no unbroken piece is left in the chain. Then the whole chain goes within the same call.
TEST(ChipGroupTest, AContinuityChainStaysUntilItsLastPieceBreaksThenLeavesAtOnceLastFirst) {
    LevelBuilder level = GroupRow(GroupChip::Continuity, 3);
    level.Goal(GroupChip::Continuity, 3);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    std::vector<int32_t> keys;
    for (int32_t x = 0; x < 3; ++x) {
        // Keys are noted while the pieces exist, because the pieces cannot be asked for them after
        // the chain has gone.
        keys.push_back(ChipAt(run, x, 0, config::EChipType_Continuity)->Key);
    }

    // The two ends break first and the middle last, so the order of breaking (0, 2, 1) differs
    // from the expected order of leaving (2, 1, 0).
    for (const int32_t x : {0, 2}) {
        ASSERT_TRUE(HitChip(run, x, 0, config::EChipType_Continuity, Hit(EDestroySource::SideDestroy)));
        Chip* piece = ChipAt(run, x, 0, config::EChipType_Continuity);
        ASSERT_NE(piece, nullptr) << "a broken piece stays in its cell";
        EXPECT_EQ(piece->Grade, -1);
        EXPECT_FALSE(piece->IsVaildFlyKiteTarget());
    }
    EXPECT_EQ(run.Board().LevelGoals()[0].Number, 1u) << "each broken piece counts";
    run.Tick();
    HitChip(run, 0, 0, config::EChipType_Continuity, Hit(EDestroySource::SideDestroy));
    EXPECT_EQ(run.Board().LevelGoals()[0].Number, 1u) << "a broken piece takes no second hit";
    EXPECT_TRUE(test::DestroyedKeys(run).empty());

    // The middle piece was the last one whole. No tick follows before the checks, so the removal
    // of all three has to happen inside this hit.
    HitChip(run, 1, 0, config::EChipType_Continuity, Hit(EDestroySource::SideDestroy));
    EXPECT_EQ(test::DestroyedKeys(run), (std::vector<int32_t>{keys[2], keys[1], keys[0]}));
    for (int32_t x = 0; x < 3; ++x) {
        EXPECT_EQ(ChipAt(run, x, 0, config::EChipType_Continuity), nullptr) << x;
    }
    EXPECT_EQ(run.Board().LevelGoals()[0].Number, 0u);
    // GroupAt finds nothing because the chips are gone, so the next checks read the board's list
    // directly to show that the group object remains, without members.
    EXPECT_TRUE(GroupAt(run, 0, config::EChipType_Continuity) == nullptr);
    EXPECT_EQ(run.Board().ChipGroups().size(), 1u) << "an empty group stays on the board's list";
    EXPECT_TRUE(run.Board().ChipGroups()[0]->Chips().empty());
}

// One hit on a five-piece mat or tube (head at column 0) and the pieces left after it.
struct MatHit {
    int32_t x;
    EDestroySource source;
    // Hits with the same non-zero key belong to one destroy event and take at most one piece
    // between them; with 0 each hit stands alone.
    int32_t destroyKey;
    bool forced;
    int32_t piecesLeft;
};

struct MatCase {
    const char* name;
    uint32_t chipId;
    std::vector<MatHit> hits;
};

class ChipGroupMatTest : public testing::TestWithParam<MatCase> {};

// Plays the hits of one case in order and checks after each that the mat has shrunk from the tail,
// whichever piece was hit. A tick passes between hits, so the memory of a spent destroy key has to
// outlast the frame in which it was used.
TEST_P(ChipGroupMatTest, EachHitTakesTheTailPieceAtMostOncePerDestroyEvent) {
    const MatCase& c = GetParam();
    LevelBuilder level = GroupRow(c.chipId, 5);
    level.Goal(c.chipId, 1);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    const EChipType type = run.Ctx().Config().GetChipType(c.chipId);
    for (size_t i = 0; i < c.hits.size(); ++i) {
        const MatHit& hit = c.hits[i];
        SCOPED_TRACE("hit " + std::to_string(i));
        DestroyParam param = Hit(hit.source, hit.destroyKey);
        if (hit.forced) {
            ASSERT_TRUE(HitChip(run, hit.x, 0, type, param, true));
        } else {
            // The way a blast reaches a cell: its top destroyable chip, not forced.
            run.At(hit.x, 0).Destroy(param, DestroyDirection::All);
        }
        for (int32_t x = 0; x < 5; ++x) {
            EXPECT_EQ(ChipAt(run, x, 0, type) != nullptr, x < hit.piecesLeft) << "column " << x;
        }
        run.Tick();
    }
    // Taking tail pieces does not move the goal. It goes from 1 to 0 when the hit that empties the
    // mat takes the head as well; a case ending with 2 pieces leaves it at 1.
    const uint32_t headsLeft = c.hits.back().piecesLeft == 0 ? 0u : 1u;
    EXPECT_EQ(run.Board().LevelGoals()[0].Number, headsLeft) << "the mat's goal counts its head";
}

// Bomb case: key 7 takes one piece however often it strikes, then keys 8 and 9 take one each and
// key 10 takes the last two together, from 2 to 0. Tube case: unforced side and match hits leave 5
// pieces, while rocket, hammer and a forced side hit take one each and the kite takes the last
// two. The final case shows that a refused hit does not spend its key: key 1 fails as a side hit
// and still works as a bomb.
INSTANTIATE_TEST_SUITE_P(ChipGroup, ChipGroupMatTest,
                         testing::Values(MatCase{"BombOnTheHeadTakesTheTailOncePerWave",
                                                 GroupChip::YogaMat,
                                                 {{0, EDestroySource::BombDestroy, 7, false, 4},
                                                  {0, EDestroySource::BombDestroy, 7, false, 4},
                                                  {3, EDestroySource::BombDestroy, 7, false, 4},
                                                  {2, EDestroySource::BombDestroy, 8, false, 3},
                                                  {0, EDestroySource::SideDestroy, 9, false, 2},
                                                  {1, EDestroySource::SideDestroy, 10, false, 0}}},
                                         MatCase{"HitsWithoutADestroyKeyEachTakeAPiece",
                                                 GroupChip::YogaMat,
                                                 {{4, EDestroySource::SideDestroy, 0, false, 4},
                                                  {0, EDestroySource::SideDestroy, 0, false, 3},
                                                  {0, EDestroySource::CascadeDestroy, 0, false, 2}}},
                                         MatCase{"ATubeTakesOnlySpecialsBoostersAndForcedHits",
                                                 GroupChip::MetalTube,
                                                 {{2, EDestroySource::SideDestroy, 1, false, 5},
                                                  {2, EDestroySource::MatchDestroy, 2, false, 5},
                                                  {2, EDestroySource::RocketDestroy, 3, false, 4},
                                                  {0, EDestroySource::HammerDestroy, 4, false, 3},
                                                  {0, EDestroySource::SideDestroy, 5, true, 2},
                                                  {1, EDestroySource::KiteDestroy, 6, false, 0}}},
                                         MatCase{"ATubeRefusesAMatchEvenBeforeItsKeyIsSpent",
                                                 GroupChip::MetalTube,
                                                 {{2, EDestroySource::SideDestroy, 1, false, 5},
                                                  {2, EDestroySource::BombDestroy, 1, false, 4}}}),
                         [](const testing::TestParamInfo<MatCase>& info) { return info.param.name; });

TEST(ChipGroupTest, ATwoPieceMatAndARowOfBowsHandOutTheirMembersCells) {
    LevelBuilder level(3, 3);
    level.Rows({"...", "...", "..."});
    for (int32_t x = 0; x < 3; ++x) {
        GroupLayer(level, x, 0, GroupChip::YogaMat, 1, x, 3);
        GroupLayer(level, x, 1, GroupChip::Bow, 1, x, 3, 2);
        GroupLayer(level, x, 2, GroupChip::Continuity, 1, x, 3);
    }
    level.Goal(1, 30);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    // Copies the cells out so that the reference to the counted list can be given back at once. An
    // invalid handle, meaning that the chip shares no cells, becomes an empty vector.
    auto ownerCells = [&](int32_t x, int32_t y, EChipType type) {
        ListHandle<Cell*> cells = run.At(x, y).GetDestroyOwnerCells(*ChipAt(run, x, y, type));
        std::vector<Cell*> copy;
        if (cells.IsVaild()) {
            copy.assign(cells.List().begin(), cells.List().end());
            cells.RemoveReference();
        }
        return copy;
    };
    EXPECT_TRUE(ownerCells(0, 0, config::EChipType_YogaMat).empty()) << "three pieces: each is its own";
    EXPECT_TRUE(ownerCells(0, 2, config::EChipType_Continuity).empty());
    EXPECT_EQ(ownerCells(2, 1, config::EChipType_Bow),
              (std::vector<Cell*>{&run.At(0, 1), &run.At(1, 1), &run.At(2, 1)}));

    DestroyParam hit = Hit(EDestroySource::SideDestroy);
    // The hit lands on the head but removes the tail at column 2, which leaves two pieces.
    run.At(0, 0).Destroy(hit, 0);
    // The last two pieces of a mat go with one hit, so the piece at column 1 now names the head's
    // cell as well as its own.
    EXPECT_EQ(ownerCells(1, 0, config::EChipType_YogaMat), (std::vector<Cell*>{&run.At(0, 0), &run.At(1, 0)}));
}

// The burst is timed by the distance from the undone bow: with an interval of d frames, a bow n
// cells away goes on tick 1 + n * d.
TEST(ChipGroupTest, AnUndoneBowBurstsTheRowOutwardsOneIntervalPerCell) {
    LevelBuilder level = GroupRow(GroupChip::Bow, 5);
    level.Goal(GroupChip::Bow, 5);
    BoardRun run;
    run.Config().BowDestroyIntervalFrame = 6;
    ASSERT_TRUE(run.Start(level.level));
    auto* group = static_cast<ChipBowGroup*>(GroupAt(run, 0, config::EChipType_Bow));
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(ChipAt(run, 0, 0, config::EChipType_Bow)->IsVaildFlyKiteTarget());
    EXPECT_FALSE(run.At(0, 0).IsCarpetSpreadTarget());

    // GroupRow lays the bows at grade 0, so one hit is enough to undo this one. The group is on
    // fire from here, but no bow leaves before the next tick.
    ASSERT_TRUE(HitChip(run, 2, 0, config::EChipType_Bow, Hit(EDestroySource::SideDestroy, 1)));
    EXPECT_TRUE(group->IsFire());
    for (int32_t x = 0; x < 5; ++x) {
        auto* bow = static_cast<ChipBow*>(ChipAt(run, x, 0, config::EChipType_Bow));
        ASSERT_NE(bow, nullptr) << "the burst starts on the next tick";
        EXPECT_TRUE(bow->IsLock);
        EXPECT_FALSE(bow->IsVaildFlyKiteTarget());
        EXPECT_TRUE(run.At(x, 0).IsCarpetSpreadTarget()) << "a bursting bow takes carpet";
        EXPECT_TRUE(run.At(x, 0).IsLock()) << "the board waits for the burst";
    }
    EXPECT_FALSE(run.Board().IsStable());

    std::vector<int> goneAt(5, 0);
    for (int frame = 1; frame <= 14; ++frame) {
        run.Tick();
        // Frame 3 falls after the middle bow has gone (1) and before its neighbours go (7), so
        // columns 0 and 1 hold bows that are still waiting.
        if (frame == 3) {
            // Hits on waiting bows change nothing.
            for (const int32_t x : {0, 1}) {
                Chip* bow = ChipAt(run, x, 0, config::EChipType_Bow);
                ASSERT_NE(bow, nullptr);
                HitChip(run, x, 0, config::EChipType_Bow, Hit(EDestroySource::RocketDestroy, 2), true);
                EXPECT_EQ(bow->Grade, 0);
                EXPECT_NE(ChipAt(run, x, 0, config::EChipType_Bow), nullptr);
            }
        }
        for (int32_t x = 0; x < 5; ++x) {
            // Keeps the first frame at which the cell reads empty; 0 stands for not gone yet and
            // cannot clash, because frames start at 1.
            if (goneAt[static_cast<size_t>(x)] == 0 && ChipAt(run, x, 0, config::EChipType_Bow) == nullptr) {
                goneAt[static_cast<size_t>(x)] = frame;
            }
        }
    }
    // The start is column 2 and the interval 6: distance 0 gives 1, distance 1 gives 1 + 6 = 7 and
    // distance 2 gives 1 + 12 = 13.
    EXPECT_EQ(goneAt, (std::vector<int>{13, 7, 1, 7, 13}));
    EXPECT_EQ(run.Board().LevelGoals()[0].Number, 0u);
    EXPECT_FALSE(run.At(0, 0).IsLock());
}

// An unbreakable bow in the middle of a row neither starts a burst nor stops one from passing: the
// burst begins at column 0 and still reaches column 2.
TEST(ChipGroupTest, ABowAtGrade1000IsLockedThroughTheBurstAndSurvivesIt) {
    LevelBuilder level(3, 1);
    level.Rows({"..."});
    GroupLayer(level, 0, 0, GroupChip::Bow, 1, 0, 3);
    GroupLayer(level, 1, 0, GroupChip::Bow, 1, 1, 3, ChipBow::kUnbreakableGrade);
    GroupLayer(level, 2, 0, GroupChip::Bow, 1, 2, 3);
    level.Goal(GroupChip::Bow, 3);
    BoardRun run;
    run.Config().BowDestroyIntervalFrame = 2;
    ASSERT_TRUE(run.Start(level.level));
    auto* fixed = static_cast<ChipBow*>(ChipAt(run, 1, 0, config::EChipType_Bow));
    EXPECT_FALSE(fixed->IsVaildFlyKiteTarget());
    HitChip(run, 1, 0, config::EChipType_Bow, Hit(EDestroySource::RocketDestroy, 1), true);
    EXPECT_FALSE(static_cast<ChipBowGroup*>(GroupAt(run, 1, config::EChipType_Bow))->IsFire())
        << "a bow at grade 1000 ignores even a forced hit";

    HitChip(run, 0, 0, config::EChipType_Bow, Hit(EDestroySource::MatchDestroy, 2));
    // With an interval of 2 the farthest bow, two cells away, goes on tick 1 + 2 * 2 = 5, so ten
    // ticks cover the whole burst.
    run.Tick(10);
    EXPECT_EQ(ChipAt(run, 0, 0, config::EChipType_Bow), nullptr);
    EXPECT_EQ(ChipAt(run, 2, 0, config::EChipType_Bow), nullptr);
    ASSERT_EQ(ChipAt(run, 1, 0, config::EChipType_Bow), fixed);
    EXPECT_EQ(fixed->Grade, ChipBow::kUnbreakableGrade);
    EXPECT_FALSE(fixed->IsLock);
    EXPECT_FALSE(run.At(1, 0).IsLock());
    EXPECT_EQ(run.Board().LevelGoals()[0].Number, 1u);
}

// One hit on a lone bow of a one-bow row.
struct BowCase {
    const char* name;
    int32_t grade;
    EDestroySource source;
    bool forced;
    int32_t gradeAfter;
    // Whether the group is on fire right after the hit. No tick is run, so an undone bow is still
    // in its cell and gone stays false.
    bool bursts;
    bool gone;
};

class ChipGroupBowTest : public testing::TestWithParam<BowCase> {};

TEST_P(ChipGroupBowTest, AHitLowersTheGradeUndoesTheBowOrIsIgnored) {
    const BowCase& c = GetParam();
    LevelBuilder level = GroupRow(GroupChip::Bow, 1, c.grade);
    level.Goal(1, 30);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    // Taken before the hit, because GroupAt needs the bow to find the group and the Self case
    // removes it.
    auto* group = static_cast<ChipBowGroup*>(GroupAt(run, 0, config::EChipType_Bow));
    ASSERT_NE(group, nullptr);
    HitChip(run, 0, 0, config::EChipType_Bow, Hit(c.source, 3), c.forced);
    EXPECT_EQ(group->IsFire(), c.bursts);
    Chip* bow = ChipAt(run, 0, 0, config::EChipType_Bow);
    EXPECT_EQ(bow == nullptr, c.gone);
    if (bow != nullptr) {
        EXPECT_EQ(bow->Grade, c.gradeAfter);
    }
}

// An unforced hit lowers the grade by one, and a bow that arrives at 0 is not yet undone; it takes
// a further hit at 0 to start the burst. A forced hit starts it from grade 2 without lowering the
// grade. Self removes the bow with no burst. At grade 1000 neither a side hit nor Self has an
// effect.
INSTANTIATE_TEST_SUITE_P(
    ChipGroup, ChipGroupBowTest,
    testing::Values(BowCase{"AMatchTakesOneGrade", 2, EDestroySource::SideDestroy, false, 1, false, false},
                    BowCase{"ABombTakesOneGradeToo", 1, EDestroySource::BombDestroy, false, 0, false, false},
                    BowCase{"AHitAtGradeZeroUndoesIt", 0, EDestroySource::SideDestroy, false, 0, true, false},
                    BowCase{"AForcedHitUndoesItAtAnyGrade", 2, EDestroySource::RainbowDestroy, true, 2, true, false},
                    BowCase{"SelfDestroysItAtOnce", 2, EDestroySource::Self, false, 0, false, true},
                    BowCase{"Grade1000IgnoresHits", 1000, EDestroySource::SideDestroy, false, 1000, false, false},
                    BowCase{"Grade1000IgnoresSelf", 1000, EDestroySource::Self, false, 1000, false, false}),
    [](const testing::TestParamInfo<BowCase>& info) { return info.param.name; });

TEST(ChipGroupTest, ABowOutsideAnyRowGoesAloneWhenUndone) {
    LevelBuilder level(2, 1);
    level.Rows({"B."});
    level.Goal(1, 30);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    ASSERT_TRUE(run.At(1, 0).Chips().empty());
    Chip* bow = run.Put(1, 0, GroupChip::Bow, 1);
    ASSERT_NE(bow, nullptr);
    HitChip(run, 1, 0, config::EChipType_Bow, Hit(EDestroySource::SideDestroy));
    EXPECT_EQ(bow->Grade, 0);
    // The first hit took the grade from 1 to 0. This one undoes the bow, and with no group to run
    // a burst it leaves within the call, without the tick that a grouped bow waits for.
    HitChip(run, 1, 0, config::EChipType_Bow, Hit(EDestroySource::SideDestroy));
    EXPECT_EQ(ChipAt(run, 1, 0, config::EChipType_Bow), nullptr);
}

TEST(ChipGroupTest, TheSampleLevelOfChainsBowsAndMatsIsWonByTheHintPlayer) {
    const test::SamplePlay play = test::PlaySampleLevel("PBLevelDef_main_31");
    EXPECT_EQ(play.result.End, test::HintBot::EEnd::Success) << play.Describe();
}

} // namespace
} // namespace orvel::match3
