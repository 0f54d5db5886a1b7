// Cells: chip lists, block counters, flags and locks, queries, set-up from level data and resume records,
// the board's chip registries; and every hit that ends in a cell.

#include "match3/engine/board/birth/BirthRule.h"
#include "match3/engine/chips/base/ChipFactory.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/interface/LevelEvent.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/support/BoardFixture.h"
#include "schema/MessageCodec.h"

#include <gtest/gtest.h>

namespace orvel::match3 {
namespace {

using test::BoardRun;
using test::kBox;
using test::kChain;
using test::kIce;
using test::kRibbon;
using test::LevelBuilder;
using test::TestChip::Cauldron;
using test::TestChip::FallingBig;
using test::TestChip::FixedBig;
using test::TestChip::MagicHat;
using test::TestChip::Shield;

constexpr uint32_t kCarpet = 34;

// A settled board of colour chips whose rows never match.
LevelBuilder Plain(int32_t width, int32_t height) {
    // Six rows of eight characters, so width may be at most 8 and height at most 6; a larger value
    // reads past the strings or the array. Side by side the colours always differ, and each row is
    // the one before shifted by two, so a column alternates too: the first runs 1, 3, 1, 3.
    static const char* rows[] = {"12341234", "34123412", "12341234", "34123412", "12341234", "34123412"};
    LevelBuilder level(width, height);
    std::vector<std::string> lines;
    for (int32_t y = 0; y < height; ++y) {
        lines.emplace_back(rows[y], static_cast<size_t>(width));
    }
    level.Rows(lines);
    return level;
}

// Collects the chip keys of the MinusGrade actions in message order, so a comparison checks the
// order of the hits as well as which chips were hit. The messages of the other chip actions are
// passed over.
std::vector<int32_t> MinusGradeKeys(const BoardRun& run) {
    std::vector<int32_t> keys;
    for (IActionParam* param : run.Messages(EActionType::ChipAction)) {
        auto& action = *static_cast<ChipActionParam*>(param);
        if (action.ChipActionType == EChipActionType::MinusGrade) {
            keys.push_back(action.Key);
        }
    }
    return keys;
}

// --- chips, counters and flags ---

TEST(CellTest, ALockedCellAnswersNoColourNoDestroyNoSwapNoFall) {
    LevelBuilder level = Plain(2, 2);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    Cell& cell = run.At(0, 0);
    EXPECT_NE(cell.MatchColor(), config::EColor_None);
    cell.Lock(ELockSource::Bomb);
    EXPECT_EQ(cell.MatchColor(), config::EColor_None);
    EXPECT_FALSE(cell.IsDestroyable());
    EXPECT_FALSE(cell.IsSwapable());
    EXPECT_FALSE(cell.IsFallingable());
    ChipHandle top;
    EXPECT_TRUE(cell.TryGetFristDestroyableChip(top)) << "locks do not hide the top chip";
    cell.Unlock(ELockSource::Bomb);
    // One Lock against two Unlocks: the count goes 1, 0 and stays at 0. At -1 it would swallow the
    // next Lock.
    cell.Unlock(ELockSource::Bomb);
    EXPECT_EQ(cell.LockTimes(), 0) << "never below 0";

    // Unlike a lock, the shield's flag does hide the top chip. `top` still holds the chip found in
    // the first cell, so the last check proves that a failed query clears the handle instead of
    // leaving the old chip in it.
    run.Put(1, 1, Shield);
    EXPECT_TRUE(run.At(1, 1).HasFlags(ECellFlags::BlockDestroyable));
    EXPECT_FALSE(run.At(1, 1).TryGetFristDestroyableChip(top));
    EXPECT_FALSE(top.IsVaild());
}

TEST(CellTest, BlockCountersFollowTheChipsAndIgnoreAChipTheCellDoesNotHold) {
    LevelBuilder level = Plain(2, 2);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    Cell& cell = run.At(0, 0);
    // The references from the factory are held until the last lines, so `box` can still be handed
    // to RemoveChip after it has left the cell.
    ChipHandle box = run.Ctx().GetChipFactory().Get(kBox, 0, 0, nullptr, 0);
    ChipHandle chain = run.Ctx().GetChipFactory().Get(kChain, 0, 0, nullptr, 0);
    cell.AddChip(box);
    cell.AddChip(chain);
    // Box and chain add one each and the colour chip none. The count then runs 2, 1 without the
    // box, still 1 after the refused second removal, and 0 without the chain; the flag drops only
    // at that 0.
    EXPECT_EQ(cell.BlockFallingTimes(), 2);
    EXPECT_TRUE(cell.HasFlags(ECellFlags::BlockFalling));
    EXPECT_TRUE(cell.RemoveChip(box));
    EXPECT_TRUE(cell.HasFlags(ECellFlags::BlockFalling)) << "the chain still blocks";

    // A chip this cell does not hold changes nothing, counters included.
    const int32_t falling = cell.BlockFallingTimes();
    const int32_t swapping = cell.BlockSwapableTimes();
    const size_t chips = cell.Chips().size();
    EXPECT_FALSE(cell.RemoveChip(box));
    EXPECT_EQ(cell.BlockFallingTimes(), falling);
    EXPECT_EQ(cell.BlockSwapableTimes(), swapping);
    EXPECT_EQ(cell.Chips().size(), chips);
    EXPECT_TRUE(cell.HasFlags(ECellFlags::BlockFalling));

    EXPECT_TRUE(cell.RemoveChip(chain));
    EXPECT_FALSE(cell.HasFlags(ECellFlags::BlockFalling));
    EXPECT_EQ(cell.BlockFallingTimes(), 0);
    // No chip is left to account for this call, so the counter has to stop at 0 by itself.
    cell.RemoveBlockFalling();
    EXPECT_EQ(cell.BlockFallingTimes(), 0) << "never below 0";
    box.RemoveReference();
    chain.RemoveReference();
}

TEST(CellTest, DestroyableChipsAreKeptCoversFirstGroundLast) {
    LevelBuilder level(1, 1);
    // Layers are added from the bottom up: ice, colour 2, chain. The destroyable list runs the
    // other way, so a hit that takes its first entry meets the chain before the colour chip and
    // the ice last.
    level.Rows({"I"}).Layer(0, 0, 2).Layer(0, 0, kChain);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    const auto& destroyable = run.At(0, 0).DestroyableChips();
    ASSERT_EQ(destroyable.size(), 3u);
    EXPECT_EQ(destroyable[0].ChipId(), kChain);
    EXPECT_EQ(destroyable[1].ChipId(), 2u);
    EXPECT_EQ(destroyable[2].ChipId(), kIce);
    EXPECT_EQ(run.At(0, 0).GetCascadeChip(), nullptr) << "the colour chip cannot be reached by a cascade";
}

TEST(CellTest, ABigChipOfTheLevelLiesInItsFootprintAndIsWrittenOnceByItsAnchor) {
    LevelBuilder level = Plain(6, 6);
    // Board position (3, 4): the level cell (3, 4) takes the layer, the chip covers up to (4, 5).
    for (int32_t y = 4; y < 6; ++y) {
        for (int32_t x = 3; x < 5; ++x) {
            // The four cells under the 2x2 footprint lose their colour chips, so the big chip is
            // the only thing laid there. Only the anchor gets a layer afterwards; the other three
            // are filled from it.
            level.FindCell(x, y)->clear_layers();
        }
    }
    level.Layer(3, 4, FixedBig);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    const Chip* big = run.At(3, 4).GetChip(config::EChipType_Block);
    ASSERT_NE(big, nullptr);
    // Owner is the anchor alone, while all four cells list the same chip object. Code that walks
    // the cells therefore meets this chip four times and has to compare Owner to handle it once.
    EXPECT_EQ(big->Owner, &run.At(3, 4));
    for (const int2 pos : {int2{3, 4}, int2{4, 4}, int2{3, 5}, int2{4, 5}}) {
        EXPECT_EQ(run.At(pos.x, pos.y).GetChip(config::EChipType_Block), big);
    }
    ASSERT_TRUE(big->GridOwners.IsVaild());
    EXPECT_EQ(big->GridOwners.Item->Count(), 4);
    EXPECT_EQ(run.Board().GetExistChipNumber(FixedBig), 1) << "one chip, whatever its footprint";

    // Saving walks cells that share one chip. Written from each of them, the record would hold
    // four big chips instead of one, so only the cell at (3, 4) may write it.
    PBLevelRecoverDef recover;
    run.Ctx().FillRecoverData(recover);
    int written = 0;
    for (const config::PBCell& cell : recover.level_data().chessboard().cells()) {
        for (const PBCellLayer& layer : cell.layers()) {
            if (layer.chip_id() == FixedBig) {
                ++written;
                EXPECT_EQ(cell.pos().x(), 3);
                EXPECT_EQ(cell.pos().y(), 4);
            }
        }
    }
    EXPECT_EQ(written, 1);
}

TEST(CellTest, MarkLayersMakeNoChipAndComeBackUnchanged) {
    LevelBuilder level = Plain(3, 3);
    level.Layer(1, 1, test::TestChip::Mark, 7, 12);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    // The one chip is the colour chip from Plain. The mark lives only in the board's list of
    // marks, with its cell as Owner, so nothing that walks a cell's chips will see it.
    EXPECT_EQ(run.At(1, 1).Chips().size(), 1u);
    const auto* marks = run.Board().GetMarks(config::EChipType_MatchableMark);
    ASSERT_NE(marks, nullptr);
    ASSERT_EQ(marks->size(), 1u);
    EXPECT_EQ((*marks)[0].Owner, &run.At(1, 1));

    PBLevelRecoverDef recover;
    // Since no chip stands for the mark, saving has to add its layer separately, with grade 7 and
    // pattern 12 as the level gave them; otherwise a resumed level would lose it.
    run.Ctx().FillRecoverData(recover);
    bool found = false;
    for (const config::PBCell& cell : recover.level_data().chessboard().cells()) {
        for (const PBCellLayer& layer : cell.layers()) {
            if (layer.chip_id() == test::TestChip::Mark) {
                found = true;
                EXPECT_EQ(layer.grade(), 7);
                EXPECT_EQ(layer.pattern_id(), 12u);
            }
        }
    }
    EXPECT_TRUE(found);
}

TEST(CellTest, CarpetSpreadsFromColourAndSpecialCellsOnly) {
    LevelBuilder level(4, 1);
    // Cell 2 gets its carpet first and the box on top, which stops it from spreading. Cell 3 gets
    // a special with no carpet beneath, so it can receive carpet but has none to give.
    level.Rows({"P..."}).Layer(1, 0, kCarpet).Layer(2, 0, kCarpet).Layer(2, 0, kBox).Layer(3, 0, 10);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    EXPECT_TRUE(run.Board().IsCarpetLevel);
    EXPECT_TRUE(run.At(0, 0).IsCarpetSpreadSource()) << "carpet under a colour chip";
    EXPECT_TRUE(run.At(1, 0).IsCarpetSpreadSource()) << "a carpet alone";
    EXPECT_FALSE(run.At(2, 0).IsCarpetSpreadSource()) << "carpet under a box";
    EXPECT_FALSE(run.At(2, 0).IsCarpetSpreadTarget());
    EXPECT_TRUE(run.At(3, 0).IsCarpetSpreadTarget()) << "a special";
    EXPECT_FALSE(run.At(3, 0).IsCarpetSpreadSource());
}

TEST(CellTest, RegistriesKeepOrDropTheirChipsByKind) {
    LevelBuilder level = Plain(2, 2);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    // A registry is null until a chip of its type has been on the board, so callers must check
    // before using it. The size checks below can dereference it only because Put has run by then.
    EXPECT_EQ(run.Board().GetRegistry(config::EChipType_MagicHat), nullptr) << "created with the first chip";
    DestroyParam clear;
    run.At(0, 1).Remove(clear);
    run.At(1, 1).Remove(clear);
    Chip* hat = run.Put(0, 1, MagicHat);
    Chip* cauldron = run.Put(1, 1, Cauldron);
    ASSERT_EQ(run.Board().GetRegistry(config::EChipType_MagicHat)->size(), 1u);
    ASSERT_EQ(run.Board().GetRegistry(config::EChipType_Cauldron)->size(), 1u);
    DestroyParam param;
    // Hats never leave by a hit: they go through the remove path.
    run.At(0, 1).Remove(ChipHandle(*hat), param);
    run.At(1, 1).Remove(ChipHandle(*cauldron), param);
    // A hat's entry outlives its removal, so being in this registry does not prove that the hat is
    // still in a cell. The cauldron's entry goes with its chip.
    EXPECT_EQ(run.Board().GetRegistry(config::EChipType_MagicHat)->size(), 1u) << "a hat stays registered";
    EXPECT_EQ(run.Board().GetRegistry(config::EChipType_Cauldron)->size(), 0u);
}

// --- hits ---

TEST(CellTest, ACascadeHitsEachLowerLayerOncePerEvent) {
    LevelBuilder level(1, 1);
    level.Rows({"i"});
    level.FindCell(0, 0)->mutable_layers(0)->set_grade(2); // ice of three hits under colour 1
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    Cell& cell = run.At(0, 0);
    // Grade 2 stands for three hits, and only two of the hits below count, so the ice is still in
    // the cell at grade 0 and this pointer stays good to the end.
    const Chip* ice = cell.GetChip(config::EChipType_GroundIce);

    DestroyParam match;
    match.Source = EDestroySource::MatchDestroy;
    match.DestroyKey = 7;
    cell.Destroy(match, 0);
    EXPECT_EQ(ice->Grade, 1) << "the colour chip went and the ice took one cascade hit";
    EXPECT_EQ(ice->CascadeIgnoreDestroyKey, 7);

    // The ice is now the top chip, yet it is skipped because this hit carries the key 7 it stored
    // during the cascade. Grades run 2, 1, 1, and then 0 once key 8 arrives.
    cell.Destroy(match, 0);
    EXPECT_EQ(ice->Grade, 1) << "a second hit of the same event passes it by";
    DestroyParam later = match;
    later.DestroyKey = 8;
    cell.Destroy(later, 0);
    EXPECT_EQ(ice->Grade, 0) << "the next event hits it again";
}

TEST(CellTest, AMatchedColourChipHitsItsFourNeighboursLeftRightBelowAbove) {
    LevelBuilder level(3, 3);
    level.Rows({".B.", "B1B", ".B."});
    for (const int2 pos : {int2{1, 2}, int2{0, 1}, int2{2, 1}, int2{1, 0}}) {
        // At grade 3 each box outlives its side hit.
        level.FindCell(pos.x, pos.y)->mutable_layers(0)->set_grade(3);
    }
    for (const EDestroySource source : {EDestroySource::RocketDestroy, EDestroySource::MatchDestroy}) {
        // A fresh board for each source, since the first hit uses up the centre chip.
        BoardRun run;
        ASSERT_TRUE(run.Start(level.level));
        const int32_t left = run.At(0, 1).Chips()[0].Key();
        const int32_t right = run.At(2, 1).Chips()[0].Key();
        const int32_t below = run.At(1, 0).Chips()[0].Key();
        const int32_t above = run.At(1, 2).Chips()[0].Key();
        // Keys are read before the hit, because the centre chip is gone afterwards. Messages from
        // the start of the level are then returned, leaving only those of the hit to compare.
        const int32_t center = run.At(1, 1).Chips()[0].Key();
        run.ReturnMessages();
        DestroyParam param;
        param.Source = source;
        param.DestroyKey = 3;
        run.At(1, 1).Destroy(param, 0);
        if (source == EDestroySource::RocketDestroy) {
            EXPECT_EQ(MinusGradeKeys(run), (std::vector<int32_t>{center})) << "a rocket makes no side hits";
        } else {
            EXPECT_EQ(MinusGradeKeys(run), (std::vector<int32_t>{center, left, right, below, above}));
        }
    }
}

TEST(CellTest, ABigOnceOnlyBlockerTakesOneSideHitPerEvent) {
    LevelBuilder level(2, 3);
    level.Rows({"..", "..", "11"});
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    // The chip covers x 0 to 1 and y 1 to 2, so it lies directly above both colour chips and each
    // of them reaches it through a different cell.
    Chip* big = run.Put(0, 1, FixedBig, 3);
    ASSERT_NE(big, nullptr);
    DestroyParam param;
    param.Source = EDestroySource::MatchDestroy;
    param.DestroyKey = 11;
    // Both hits share this list and the same DestroyKey, as two chips of one match do. Grade goes
    // from 3 to 2; counted per neighbour it would be 1. The list comes from the pool and goes back
    // after the last hit.
    param.HasDestroyOwnerCells = run.Ctx().GetPool().Get<RecycleList<Cell*>>();
    run.At(0, 0).Destroy(param, 0);
    run.At(1, 0).Destroy(param, 0);
    param.HasDestroyOwnerCells.RemoveReference();
    EXPECT_EQ(big->Grade, 2) << "two matched chips beside it, one hit";
}

TEST(CellTest, AProtectedChipIgnoresUnforcedHitsUntilItsFrame) {
    LevelBuilder level = Plain(2, 2);
    // An open goal keeps the level out of its settlement, which would fire the bomb.
    level.Goal(5, 10);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    run.Tick(100);
    Cell& cell = run.At(0, 0);
    DestroyParam remove;
    cell.Remove(remove);
    SpawnParam spawn;
    spawn.ChipId = 12;
    spawn.ProtectFrame = 10;
    Chip* bomb = cell.Spawn(spawn);
    ASSERT_NE(bomb, nullptr);
    // Protection is stored as an absolute frame: spawned at frame 100 with 10 frames of protection
    // gives 110.
    EXPECT_EQ(bomb->DestroyProtectFrame, 110);
    const ChipHandle handle(*bomb);
    DestroyParam hit;
    // Hits land on frames 100 to 108, each before its tick, so the loop ends on frame 109. The
    // forced hit below thus comes while protection still holds, and shows that force overrides it.
    for (int i = 0; i < 9; ++i) {
        cell.Destroy(hit, 0);
        run.Tick();
        ASSERT_TRUE(handle.IsVaild()) << "frame " << run.Ctx().GetTickSchedule().Frame();
    }
    cell.Destroy(handle, hit, 0, true);
    EXPECT_FALSE(handle.IsVaild()) << "a forced hit destroys it";
}

TEST(CellTest, AnEmptiedCellWaitsItsDestroyFramesUnlessSomethingStillFillsIt) {
    LevelBuilder level(2, 1);
    level.Rows({"2i"});
    BoardRun run;
    // Keyed by chip id, with only id 1 filled in, and set before Start.
    run.Config().DestroyWaitFrames = {{1, 6}};
    ASSERT_TRUE(run.Start(level.level));
    DestroyParam param;
    run.At(0, 0).Destroy(param, 0);
    EXPECT_TRUE(run.At(0, 0).IsState(Cell::EState::Wait));
    EXPECT_EQ(run.At(0, 0).GetWaitFrame(), 6) << "colour 2 has no entry of its own: id 1's applies";

    Cell& covered = run.At(1, 0);
    ChipHandle ice(*covered.GetChip(config::EChipType_GroundIce));
    // The ice is hit directly beneath colour chip 1. The wait depends on the cell being left
    // empty, not on a chip having been destroyed.
    covered.Destroy(ice, param, 0, true);
    EXPECT_TRUE(covered.IsState(Cell::EState::Stable)) << "the colour chip still fills the cell";
}

TEST(CellTest, TheTwentiethChipOfOneCounterTurnsTheDefaultRuleOnOnce) {
    LevelBuilder level = Plain(2, 2);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    Handle<DestroyCounter> counter = run.Ctx().GetPool().Get<DestroyCounter>();
    DefaultBirthRule& rule = run.Ctx().GetBirthRuleGroup().GetDefaultBirthRule();
    for (int i = 0; i < 19; ++i) {
        counter.Item->Add(run.Ctx());
    }
    EXPECT_FALSE(rule.IsVaild);
    counter.Item->Add(run.Ctx());
    EXPECT_TRUE(rule.IsVaild);
    // Resetting the group turns the rule off but leaves the counter at 20. The next 20 calls pass
    // 21 to 40, so the rule starts on reaching 20 exactly, not on every multiple of it.
    run.Ctx().GetBirthRuleGroup().Reset();
    for (int i = 0; i < 20; ++i) {
        counter.Item->Add(run.Ctx());
    }
    EXPECT_FALSE(rule.IsVaild) << "the 40th does nothing more";
    counter.RemoveReference();
}

TEST(CellTest, RemoveTakesTheTopChipWhateverLocksAndBlocksSayAndRunsNoRule) {
    LevelBuilder level(2, 2);
    level.Rows({"BB", "12"});
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    Cell& locked = run.At(0, 0);
    locked.Lock(ELockSource::Hammer);
    DestroyParam param;
    // A match source would give side hits under Destroy, so the untouched box above shows that
    // Remove skips them. The ChipDestroy message is still sent.
    param.Source = EDestroySource::MatchDestroy;
    locked.Remove(param);
    EXPECT_TRUE(locked.Chips().empty());
    EXPECT_TRUE(MinusGradeKeys(run).empty()) << "no destroy rule, no side hits";
    EXPECT_EQ(run.At(0, 1).Chips().size(), 1u) << "the box above was not hit";
    EXPECT_EQ(run.Messages(EActionType::ChipDestroy).size(), 1u);
    locked.Unlock(ELockSource::Hammer);

    Cell& shielded = run.At(1, 0);
    run.Put(1, 0, Shield);
    // The shield's flag stops Destroy, so both chips stay. Remove ignores the flag and also passes
    // over the shield itself, taking colour chip 2 from beneath it.
    shielded.Destroy(param, 0);
    EXPECT_EQ(shielded.Chips().size(), 2u) << "the cell blocks destroying";
    shielded.Remove(param);
    EXPECT_FALSE(shielded.HasChip(2u)) << "the top destroyable chip came off all the same";
}

TEST(CellTest, DelayedHitsLockTheCellUntilTheyRun) {
    LevelBuilder level = Plain(3, 1);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    DestroyParam param;
    run.At(0, 0).DelayDestroy(ELockSource::Settlement, 3, param, 0);
    run.At(1, 0).DelayRemove(ELockSource::Settlement, 3, param);
    SpawnParam spawn;
    spawn.ChipId = 12;
    // Two delayed jobs overlap on one cell: the removal is due first, so the cell is empty when
    // the spawn runs. Each must give back its own lock for the cell to end unlocked.
    run.At(2, 0).DelayRemove(ELockSource::Settlement, 1, param);
    run.At(2, 0).DelaySpawn(ELockSource::Settlement, 3, spawn);
    // A delay of 3 leaves the cell locked and unchanged through three ticks; the action and the
    // unlock both happen in the fourth.
    for (int i = 0; i < 3; ++i) {
        run.Tick();
        EXPECT_TRUE(run.At(0, 0).IsLock());
        EXPECT_EQ(run.At(0, 0).Chips().size(), 1u);
        EXPECT_EQ(run.At(1, 0).Chips().size(), 1u);
    }
    run.Tick();
    EXPECT_FALSE(run.At(0, 0).IsLock());
    EXPECT_TRUE(run.At(0, 0).Chips().empty());
    EXPECT_TRUE(run.At(1, 0).Chips().empty());
    ASSERT_EQ(run.At(2, 0).Chips().size(), 1u);
    EXPECT_EQ(run.At(2, 0).Chips()[0].ChipType(), config::EChipType_Bomb);
    EXPECT_FALSE(run.At(2, 0).IsLock());
}

TEST(CellTest, ASpawnedChipIsAnnouncedToTheViewTheLevelScreenAndTheAnalytics) {
    LevelBuilder level = Plain(2, 1);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    DestroyParam param;
    run.At(0, 0).Remove(param);
    // Drops the messages of the removal, so the count of three below belongs to the spawn alone.
    // The indexes also fix their order, with ChipBirth ahead of the Spawn action for the same
    // chip.
    run.ReturnMessages();
    SpawnParam spawn;
    spawn.ChipId = 10;
    Chip* rocket = run.At(0, 0).Spawn(spawn);
    ASSERT_NE(rocket, nullptr);
    const auto& messages = run.Messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0]->ActionType(), EActionType::ChipBirth);
    EXPECT_EQ(static_cast<ChipBirthParam*>(messages[0])->Info.Pos, (int2{0, 0}));
    EXPECT_EQ(messages[1]->ActionType(), EActionType::ChipAction);
    EXPECT_EQ(static_cast<ChipActionParam*>(messages[1])->ChipActionType, EChipActionType::Spawn);
    EXPECT_EQ(static_cast<MatchActionParam*>(messages[2])->MatchActionType, EMatchActionType::SpawnChip);
    EXPECT_EQ(run.Ctx().GetLevelEvent()->SpawnBonuses[static_cast<int32_t>(config::EBonusType_H_Rocket)], 1);
    EXPECT_EQ(run.Board().GetExistChipNumber(10), 1);

    spawn.ChipId = 999;
    // Callers must expect null from Spawn.
    EXPECT_EQ(run.At(1, 0).Spawn(spawn), nullptr) << "an unknown chip id makes nothing";
}

TEST(CellTest, ARibbonThatReachesItsExitIsCollectedAndCountsItsGoal) {
    LevelBuilder level(1, 3);
    // The first string is the top row, so the ribbon starts at y 2 and falls two cells to the
    // exit. Layer 23 marks cell (0, 0) as a collect point and leaves no chip there, which is why
    // the cell can end up empty.
    level.Rows({"R", ".", "."}).Layer(0, 0, 23).Goal(kRibbon, 1);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    ASSERT_TRUE(run.At(0, 0).IsCollectPoint);
    bool collected = false;
    // Stops at the first goal message; the cap of 200 ticks turns a ribbon that never arrives into
    // a failure instead of an endless loop. By the end of that same tick the cell, the goal and
    // the registry must all be up to date.
    for (int i = 0; i < 200 && !collected; ++i) {
        run.Tick();
        collected = !run.Messages(EActionType::GoalAction).empty();
    }
    ASSERT_TRUE(collected);
    EXPECT_TRUE(run.At(0, 0).Chips().empty());
    EXPECT_TRUE(run.Board().IsGoalCompleted());
    EXPECT_EQ(run.Board().ChipCollections()->size(), 0u) << "a collected ribbon leaves its registry";
}

} // namespace
} // namespace orvel::match3
