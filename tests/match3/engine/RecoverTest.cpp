// The level's resume snapshot: pooled records written into one reused record, equal to what the plain fill
// writes, allocation-free once warm, and a resumed level that continues the interrupted one.

#include "match3/engine/core/runtime/Recover.h"
#include "match3/engine/board/birth/BirthPattern.h"
#include "match3/support/BoardFixture.h"
#include "schema/MessageCodec.h"
#include "schema/MessageEquality.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace orvel::match3 {
namespace {

using test::BoardRun;
using test::LevelBuilder;

// Writes the state into a fresh record without going through Recover. The tests use it as the
// reference for the pooled snapshot, so both paths have to stay in step when a field is added.
PBLevelRecoverDef PlainFill(const Context& context) {
    PBLevelRecoverDef record;
    context.FillRecoverData(record);
    return record;
}

// Knocks out the bottom row so that chips fall and spawn.
void ClearBottomRow(BoardRun& run) {
    DestroyParam param;
    param.Source = EDestroySource::RocketDestroy;
    for (int32_t x = 0; x < run.Board().Width(); ++x) {
        // A null cell is skipped, so the helper also works on boards with gaps in the bottom row.
        if (Cell* cell = run.Board().GetCell(int2{x, 0})) {
            cell->Destroy(param, 0);
        }
    }
}

// A small board with a record of every pooled kind: birth points with spawn state, a mark, an initial
// random marker, a linked pouch that remembers its draw, a drop cap and a birth rule.
LevelBuilder EveryKindLevel() {
    LevelBuilder level(4, 4);
    // The r in the second string stands at (1, 2), since rows are given from the top, y3, down.
    // The last resume test looks for its marker there.
    level.Rows({"1234", "2r41", "3412", "4123"}).BirthRow(3).Goal(1, 30);
    level.Pattern(10, 0, {{1, 10}, {2, 10}, {3, 10}, {4, 10}});
    level.Pattern(22, 1, {{2, 10}, {3, 10}});
    // Of the three patterns only this one is the linked pouch; the check that exactly one
    // BirthPatternDatas record is created depends on that.
    level.Pattern(73, 1, {{1, 10}, {2, 10}}, 1);
    level.Layer(2, 2, test::TestChip::Mark, 3, 4);
    auto* block = level.level.add_birth_blocks();
    block->set_chip_id(4);
    block->set_max_drop(50);
    auto* rule = level.level.add_birth_rules();
    rule->add_chips()->set_chip_id(1);
    rule->set_number(5);
    rule->set_to_steps(99);
    return level;
}

TEST(RecoverTest, PooledSnapshotsOfEverySampleLevelEqualThePlainFillAndTheSecondAllocatesNothing) {
    for (const std::string& name : test::SampleLevelNames()) {
        SCOPED_TRACE(name);
        BoardRun run;
        ASSERT_TRUE(run.Start(test::LoadLevel(name)));
        Recover& recover = run.Ctx().GetRecover();
        const PBLevelRecoverDef& first = recover.GetRecoverData(run.Ctx());
        EXPECT_TRUE(schema::MessageEquals(first, PlainFill(run.Ctx()))) << schema::ToJson(first);
        const size_t created = recover.CreatedRecords();
        // The second snapshot overwrites the same record, so the first has to be copied; otherwise
        // the record would be compared with itself.
        const PBLevelRecoverDef copy = first;
        std::vector<const config::PBCell*> cells;
        for (const config::PBCell& cell : first.level_data().chessboard().cells()) {
            cells.push_back(&cell);
        }

        size_t allocations = 0;
        const PBLevelRecoverDef* second = nullptr;
        {
            // The counter covers the snapshot alone, and its count is read before any assertion
            // runs, because comparisons and their messages may allocate too.
            test::AllocationCounter counter;
            second = &recover.GetRecoverData(run.Ctx());
            allocations = counter.Count();
        }
        EXPECT_EQ(second, &first) << "one record, overwritten in place";
        EXPECT_EQ(allocations, 0u);
        EXPECT_EQ(recover.CreatedRecords(), created) << "the second snapshot hands out the same records";
        EXPECT_TRUE(schema::MessageEquals(*second, copy));
        ASSERT_EQ(second->level_data().chessboard().cells_size(), static_cast<int>(cells.size()));
        // Cell records must keep their addresses as well; equal contents alone would also pass if
        // cells were freed and created again.
        for (size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(&second->level_data().chessboard().cells(static_cast<int>(i)), cells[i]) << "cell " << i;
        }
    }
}

TEST(RecoverTest, EveryPooledKindIsWrittenAndReusedWhileTheBoardChanges) {
    LevelBuilder level = EveryKindLevel();
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    // One draw from the linked pouch gives it something to remember, so the snapshot needs a
    // record for it.
    run.Ctx().GetBirthPatternGroup().GetBirthPattern(73, 1)->GetBirthChipInfo(run.Ctx());
    Recover& recover = run.Ctx().GetRecover();
    const PBLevelRecoverDef& snapshot = recover.GetRecoverData(run.Ctx());
    EXPECT_GT(recover.Layers().Created(), 0u);
    EXPECT_GT(recover.BirthPatterns().Created(), 0u) << "birth points and pattern copies";
    EXPECT_GT(recover.PatternGroups().Created(), 0u);
    EXPECT_GT(recover.ChipInfos().Created(), 0u);
    EXPECT_EQ(recover.BirthPatternDatas().Created(), 1u) << "the linked pouch";
    EXPECT_EQ(snapshot.level_data().birth_blocks_size(), 1);
    EXPECT_EQ(snapshot.level_data().birth_rules_size(), 1);

    // Chips fall and spawn: the layers move between cells and the birth points gain spawn state, while
    // every snapshot stays equal to the plain fill.
    for (int round = 0; round < 3; ++round) {
        ClearBottomRow(run);
        for (int tick = 0; tick < 40; ++tick) {
            run.Tick();
            // Each snapshot is written over the one of the tick before, so a field left from an
            // earlier state shows up as a difference from the fresh plain fill. Three rounds of 40
            // ticks give 120 such comparisons.
            const PBLevelRecoverDef& now = recover.GetRecoverData(run.Ctx());
            ASSERT_TRUE(schema::MessageEquals(now, PlainFill(run.Ctx())))
                << "round " << round << " tick " << tick << "\n"
                << schema::ToJson(now);
        }
    }
    EXPECT_GT(recover.BirthDatas().HandedOut(), 0u) << "the birth points have spawned";
    // Equal numbers mean that all the records created are in use in the last snapshot: the
    // rewrites took records back instead of creating more each time.
    EXPECT_EQ(recover.BirthDatas().Created(), recover.BirthDatas().HandedOut());
}

TEST(RecoverTest, ClearDatasEmptiesTheSnapshotButKeepsItsCellRecords) {
    LevelBuilder level = EveryKindLevel();
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    ClearBottomRow(run);
    run.Tick(30);
    Recover& recover = run.Ctx().GetRecover();
    // The reference stays valid through ClearDatas and shows the emptied record, so the cell count
    // has to be saved first.
    const PBLevelRecoverDef& snapshot = recover.GetRecoverData(run.Ctx());
    const int cells = snapshot.level_data().chessboard().cells_size();
    // Without spawn data before the call, finding none after it would prove nothing.
    ASSERT_GT(snapshot.birth_datas_size(), 0);
    recover.ClearDatas();
    EXPECT_EQ(snapshot.level_data().chessboard().cells_size(), cells);
    for (const config::PBCell& cell : snapshot.level_data().chessboard().cells()) {
        EXPECT_EQ(cell.layers_size(), 0);
        EXPECT_FALSE(cell.has_birth_point());
    }
    EXPECT_EQ(snapshot.level_data().pattern_group_size(), 0);
    EXPECT_EQ(snapshot.level_data().birth_blocks_size(), 0);
    EXPECT_EQ(snapshot.level_data().birth_rules_size(), 0);
    EXPECT_EQ(snapshot.birth_datas_size(), 0);
    EXPECT_EQ(snapshot.birth_pattern_datas_size(), 0);
    EXPECT_EQ(recover.Layers().HandedOut(), 0u);
}

TEST(RecoverTest, EnsureSizeKeepsTheEntriesThatStay) {
    google::protobuf::RepeatedPtrField<config::PBCell> cells;
    Recover::EnsureSize(cells, 3);
    ASSERT_EQ(cells.size(), 3);
    const config::PBCell* first = &cells.Get(0);
    // The value 7 marks the first entry. Its address must survive growing from 3 to 5, and address
    // and value must survive shrinking to 1, so entries have to be added and removed at the end.
    cells.Mutable(0)->mutable_pos()->set_x(7);
    Recover::EnsureSize(cells, 5);
    EXPECT_EQ(cells.size(), 5);
    EXPECT_EQ(&cells.Get(0), first);
    Recover::EnsureSize(cells, 1);
    EXPECT_EQ(cells.size(), 1);
    EXPECT_EQ(&cells.Get(0), first);
    EXPECT_EQ(cells.Get(0).pos().x(), 7);
    Recover::EnsureSize(cells, 0);
    EXPECT_TRUE(cells.empty());
}

TEST(RecoverTest, ACallersRecordOwnsWhatItHoldsAfterTheLevelIsGone) {
    PBLevelRecoverDef mine;
    PBLevelRecoverDef pooledCopy;
    {
        LevelBuilder level = EveryKindLevel();
        BoardRun run;
        ASSERT_TRUE(run.Start(level.level));
        ClearBottomRow(run);
        run.Tick(30);
        // Protobuf assignment copies the nested messages too, so this record keeps no pointer into
        // the pools, which end with the block.
        pooledCopy = run.Ctx().GetRecover().GetRecoverData(run.Ctx());
        run.Ctx().FillRecoverData(mine);
        MatchActionParam::SaveRecover(run.Ctx(), run.Ctx().GetRecover().GetRecoverData(run.Ctx()));
    }
    // Read after the level, its Recover and its pools are gone (the sanitizer checks every access).
    EXPECT_TRUE(schema::MessageEquals(mine, pooledCopy));
    EXPECT_GT(mine.birth_datas_size(), 0);
}

TEST(RecoverTest, AResumedLevelContinuesTheRandomStreamAndTheSnapshot) {
    PBLevelDef level = test::LoadLevel("PBLevelDef_main_8");
    BoardRun first;
    ASSERT_TRUE(first.Start(level));
    ClearBottomRow(first);
    first.Board().UseSteps();
    ASSERT_TRUE(first.TickUntilSettled());
    // This is a copy, because the next snapshot of this level would overwrite the record, and it
    // has to outlive the start of the resumed level, which gets a pointer to it.
    const PBLevelRecoverDef saved = first.Ctx().GetRecover().GetRecoverData(first.Ctx());

    BoardRun resumed;
    ContextInit init;
    init.recoverData = &saved;
    ASSERT_TRUE(resumed.Start(saved.level_data(), init));
    // The snapshot comes before the draws below, since a draw raises the use count that the
    // snapshot records.
    const PBLevelRecoverDef& again = resumed.Ctx().GetRecover().GetRecoverData(resumed.Ctx());
    EXPECT_TRUE(schema::MessageEquals(again, saved)) << "a resumed level snapshots as the level it resumed";
    EXPECT_EQ(resumed.Ctx().GetRandom().NextInt(0, 1 << 30), first.Ctx().GetRandom().NextInt(0, 1 << 30))
        << "its first draw is the draw the interrupted level would have taken next";
}

TEST(RecoverTest, AResumedInitialRandomCellKeepsItsChipAndDrawsNothing) {
    LevelBuilder level = EveryKindLevel();
    BoardRun first;
    ASSERT_TRUE(first.Start(level.level));
    ASSERT_NE(first.At(1, 2).InitBirthPattern, nullptr);
    // Taken right after the start, when the random chip has already been drawn and the marker is
    // still set.
    const PBLevelRecoverDef saved = first.Ctx().GetRecover().GetRecoverData(first.Ctx());

    BoardRun resumed;
    ContextInit init;
    init.recoverData = &saved;
    ASSERT_TRUE(resumed.Start(saved.level_data(), init));
    ASSERT_EQ(resumed.At(1, 2).Chips().size(), first.At(1, 2).Chips().size());
    EXPECT_EQ(resumed.At(1, 2).Chips()[0].ChipId(), first.At(1, 2).Chips()[0].ChipId());
    EXPECT_NE(resumed.At(1, 2).InitBirthPattern, nullptr) << "the marker stays for the next snapshot";
    // A new draw for the marked cell would put the resumed use count ahead of the first level's.
    EXPECT_EQ(resumed.Ctx().GetRandom().UseTimes(), first.Ctx().GetRandom().UseTimes());
}

} // namespace
} // namespace orvel::match3
