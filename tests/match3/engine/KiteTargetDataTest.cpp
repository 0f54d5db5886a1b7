// The cells' kite-target cache: which chip a kite would hit on a cell and what it is worth, when a cache goes
// stale (one cell or the whole board), and the board's target and collector tests.

#include "KiteFixture.h"

namespace orvel::match3 {
namespace {

using namespace test;

TEST(KiteTargetDataTest, TheCellOffersItsMostExposedChipByLayerThenPriority) {
    struct Case {
        const char* what;
        char cell;
        int32_t priority;
        EChipType chipType; // None for no chip
    };
    // Colours 1, specials 2, box 10/12/14 by grade, ice 6/7, chain 9 (upper layer), carpet 5 (lower), gold 4.
    const Case cases[] = {
        {"a colour chip", '1', 1, config::EChipType_Color},
        {"a special", 'K', 2, config::EChipType_Kite},
        {"a box", 'B', 10, config::EChipType_Block},
        {"a chain over a colour: the upper layer wins over a higher priority below", 'C', 9, config::EChipType_Chain},
        {"a colour over carpet: the carpet is no target and lies lower", 'P', 1, config::EChipType_Color},
        {"ice under an empty cell", 'I', 6, config::EChipType_GroundIce},
        {"ice under a colour: the ground layer lies lower", 'i', 1, config::EChipType_Color},
        {"an empty cell", '.', 0, config::EChipType_None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KiteBoard board({std::string(1, c.cell)});
        const FlyKiteData& data = board.Data(0, 0);
        EXPECT_EQ(data.Priority, c.priority);
        EXPECT_EQ(data.Chip.IsVaild() ? data.Chip.Item->ChipType() : config::EChipType_None, c.chipType);
        EXPECT_EQ(data.ChipKey, data.Chip.IsVaild() ? data.Chip.Item->Key : 0);
        EXPECT_FALSE(data.IsDirty(board.run.Board().AllKiteDataVersion()));
    }
}

TEST(KiteTargetDataTest, AnOpenColourGoalRaisesItsChipsByTheCollectPriority) {
    KiteBoard open({"12"}, {}, [](LevelBuilder& level) { level.Goal(kColor1, 5); });
    const int32_t collect = open.run.Config().CollectKitePriority;
    ASSERT_GT(collect, 0);
    EXPECT_EQ(open.Data(0, 0).Priority, 1 + collect) << "a goal colour";
    EXPECT_EQ(open.Data(1, 0).Priority, 1) << "another colour";

    LevelGoal& goal = open.run.Board().LevelGoals()[0];
    goal.Number = 0;
    open.run.Board().SetAllKiteDataDirty();
    EXPECT_EQ(open.Data(0, 0).Priority, 1) << "a finished goal adds nothing";
}

TEST(KiteTargetDataTest, ACellWhoseBestChipHasANegativePriorityReadsEmpty) {
    KiteBoard board({"G"}, [](FakeConfigProvider& p) { SetKitePriority(p, kGold, {-3}); });
    const FlyKiteData& data = board.Data(0, 0);
    EXPECT_EQ(data.Priority, 0);
    EXPECT_FALSE(data.Chip.IsVaild());
    EXPECT_EQ(data.ChipKey, 0);
    EXPECT_EQ(data.ChipLayerPriority, 0);
    EXPECT_FALSE(data.DestroyOnce);
}

TEST(KiteTargetDataTest, AChipNoFurtherKiteMayTakeIsWorthNothingButStaysTheCellsChip) {
    KiteBoard board({"B"});
    Chip* box = board.Top(0, 0);
    box->FlyKiteLockCount = box->GetNeedDestroyTimes();
    board.run.Board().SetAllKiteDataDirty();
    const FlyKiteData& data = board.Data(0, 0);
    EXPECT_EQ(data.Priority, 0);
    EXPECT_EQ(data.Chip.Item, box);
}

// A cache that was not recomputed still shows a lock count the chip took without telling its cell.
TEST(KiteTargetDataTest, AddingATargetChipMarksOnlyItsCellAndANonTargetMarksTheWholeBoard) {
    KiteBoard board({"1.."});
    Chessboard& chessboard = board.run.Board();
    ASSERT_EQ(board.Data(0, 0).Priority, 1);
    ASSERT_EQ(board.Data(1, 0).Priority, 0);
    board.Top(0, 0)->FlyKiteLockCount = 1; // silently: no cell is told
    const int32_t version = chessboard.AllKiteDataVersion();

    ASSERT_NE(board.run.Put(1, 0, kColor1), nullptr);
    EXPECT_FALSE(chessboard.IsAllKiteDataDirty());
    EXPECT_EQ(chessboard.AllKiteDataVersion(), version);
    EXPECT_EQ(board.Data(1, 0).Priority, 1) << "the changed cell is recomputed";
    EXPECT_EQ(board.Data(0, 0).Priority, 1) << "the other cell keeps its cache";

    ASSERT_NE(board.run.Put(2, 0, kCarpet), nullptr);
    EXPECT_TRUE(chessboard.IsAllKiteDataDirty()) << "a carpet is never a target";
    EXPECT_EQ(board.Data(0, 0).Priority, 0) << "every cell is recomputed on its next read";
    EXPECT_FALSE(chessboard.IsAllKiteDataDirty()) << "reading the version clears the mark";
    EXPECT_GT(chessboard.AllKiteDataVersion(), version);
}

TEST(KiteTargetDataTest, OnlyTheChangedCellGoesStaleWhileTheBoardIsClean) {
    KiteBoard board({"11"});
    ASSERT_EQ(board.Data(0, 0).Priority, 1);
    ASSERT_EQ(board.Data(1, 0).Priority, 1);
    board.Top(0, 0)->FlyKiteLockCount = 1;
    board.Top(1, 0)->FlyKiteLockCount = 1;
    board.run.At(0, 0).SetFlyKiteDataDirty();
    EXPECT_EQ(board.Data(0, 0).Priority, 0);
    EXPECT_EQ(board.Data(1, 0).Priority, 1);
}

// A destroyed plain chip that leaves its cell changes no other cell's entry, but every entry whose cell's
// chips changed since it was computed (a kite's lock marks its chip's cells) must be recomputed then, as a
// whole-board recompute would. A board with a collector whose state other cells read (a hat's list) still
// recomputes every cell.
TEST(KiteTargetDataTest, ADestroyedPlainChipLeavingRecomputesOnlyTheCellsWhoseChipsChanged) {
    struct Case {
        const char* what;
        bool hat;
        bool wholeBoard;
    };
    const Case cases[] = {
        {"a plain board", false, false},
        {"a board with a hat", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KiteBoard board(
            {"111.", "...."}, {},
            [&](LevelBuilder& level) {
                level.Goal(kColor1, 5);
                if (c.hat) {
                    level.Layer(3, 0, TestChip::MagicHat);
                }
            });
        Chessboard& chessboard = board.Board();
        const int32_t open = 1 + board.run.Config().CollectKitePriority;
        for (int32_t x = 0; x < 3; ++x) {
            ASSERT_EQ(board.Data(x, 1).Priority, open);
        }
        board.Top(0, 1)->FlyKiteLockCount = 1;     // as a kite's lock: the cell is marked, its entry stands
        board.Top(0, 1)->SetFlyKiteChipsChanged(); // until the next re-check
        chessboard.LevelGoals()[0].Number = 0;     // silently: the goal reads as finished
        Chip* gone = board.Top(2, 1);
        gone->Grade = -1;
        ASSERT_TRUE(board.At(2, 1).RemoveChip(ChipHandle(*gone)));

        EXPECT_EQ(chessboard.IsAllKiteDataDirty(), c.wholeBoard);
        EXPECT_EQ(board.Data(2, 1).Priority, 0) << "the emptied cell";
        EXPECT_EQ(board.Data(0, 1).Priority, 0) << "a cell whose chip changed is recomputed";
        EXPECT_EQ(board.Data(1, 1).Priority, c.wholeBoard ? 1 : open) << "an unchanged cell keeps its entry";
        EXPECT_FALSE(board.Data(1, 1).IsDirty(chessboard.AllKiteDataVersion()));
    }
}

// The re-check after a plain chip elsewhere went reads every chip of a marked cell, not only its first.
TEST(KiteTargetDataTest, AfterAPlainChipWentEveryChipOfACellIsCheckedAgain) {
    struct Case {
        const char* what;
        char cell;
        bool lockTop;
        int32_t priority;
    };
    const Case cases[] = {
        {"the only chip of its cell, locked", '1', true, 0},
        {"the upper of two chips, locked", 'i', true, 0},
        {"two chips, nothing changed", 'i', false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KiteBoard board({std::string(1, c.cell) + "1"});
        Chessboard& chessboard = board.Board();
        ASSERT_EQ(board.Data(0, 0).Priority, 1);
        ASSERT_EQ(board.Data(1, 0).Priority, 1);
        if (c.lockTop) {
            board.Top(0, 0)->FlyKiteLockCount = 1; // as a kite's lock: marked, not recomputed
            board.Top(0, 0)->SetFlyKiteChipsChanged();
        }
        ASSERT_EQ(board.Data(0, 0).Priority, 1) << "nothing went yet: the cached entry";
        Chip* gone = board.Top(1, 0);
        gone->Grade = -1;
        ASSERT_TRUE(board.At(1, 0).RemoveChip(ChipHandle(*gone)));

        EXPECT_FALSE(chessboard.IsAllKiteDataDirty());
        EXPECT_EQ(board.Data(0, 0).Priority, c.priority);
    }
}

// A hit that leaves a chip on its cell marks the cell: the re-check after a plain chip elsewhere went sees
// that the kites' locks now cover what the hit left of it.
TEST(KiteTargetDataTest, AHitThatLeavesAChipOnItsCellMarksTheCell) {
    KiteBoard board({"B11"});
    Chip* box = board.Top(0, 0);
    box->Grade = 1;
    box->FlyKiteLockCount = 1; // one of its two hits taken by a kite: still a target
    board.At(0, 0).SetFlyKiteDataDirty();
    const int32_t priority = board.Data(0, 0).Priority;
    ASSERT_GT(priority, 0);

    DestroyParam hit;
    hit.DestroyKey = board.run.Ctx().DestroyKeyGenerator.Generate();
    board.At(0, 0).Destroy(hit, DestroyDirection::All);
    ASSERT_EQ(box->Grade, 0);
    ASSERT_EQ(box->Owner, &board.At(0, 0));
    EXPECT_EQ(board.Data(0, 0).Priority, priority) << "nothing went yet: the cached entry";

    Chip* gone = board.Top(2, 0);
    gone->Grade = -1;
    ASSERT_TRUE(board.At(2, 0).RemoveChip(ChipHandle(*gone)));
    EXPECT_EQ(board.Data(0, 0).Priority, 0) << "its last hit is a kite's";
}

TEST(KiteTargetDataTest, TheBoardNamesWhichChipsKitesMayAimAt) {
    KiteBoard board({"1RPB"});
    Chessboard& chessboard = board.run.Board();
    struct Case {
        const char* what;
        Chip* chip;
        bool target;
    };
    Chip* carpet = board.run.At(2, 0).GetChip(config::EChipType_Carpet);
    ASSERT_NE(carpet, nullptr);
    const Case cases[] = {
        {"a colour", board.Top(0, 0), true},
        {"a collection", board.run.At(1, 0).GetChip(config::EChipType_Collection), false},
        {"a carpet", carpet, false},
        {"a box", board.Top(3, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.chip, nullptr);
        EXPECT_EQ(chessboard.IsFlyKiteTarget(*c.chip), c.target);
    }
    Chip* colour = board.Top(0, 0);
    colour->FlyKiteLockCount = 1;
    EXPECT_FALSE(chessboard.IsFlyKiteTarget(*colour)) << "one kite per hit still needed";
}

TEST(KiteTargetDataTest, AChipUnderACollectorInItsColumnIsWorthTheCollector) {
    KiteBoard board({".R.", "...", "111"}, [](FakeConfigProvider& p) { SetKitePriority(p, kCollection, {20}); });
    Chessboard& chessboard = board.run.Board();
    Chip* source = nullptr;
    EXPECT_TRUE(chessboard.TryGetFlyKiteSource(*board.Top(1, 0), source));
    EXPECT_EQ(source, board.run.At(1, 2).GetChip(config::EChipType_Collection));
    EXPECT_FALSE(chessboard.TryGetFlyKiteSource(*board.Top(0, 0), source)) << "another column";
    EXPECT_EQ(source, nullptr);
    EXPECT_EQ(board.Data(1, 0).Priority, 20);
    EXPECT_EQ(board.Data(0, 0).Priority, 1);
    EXPECT_EQ(board.Data(1, 2).Priority, 0) << "the collector itself is no target";
}

TEST(KiteTargetDataTest, ADrillKeepsKitesOffTheCellsItPointsAtPastItsBody) {
    struct Case {
        EDirection direction;
        int2 cell;
        bool blocked;
    };
    const int2 drill{2, 3};
    const Case cases[] = {
        {EDirection::Up, {2, 5}, true},    {EDirection::Up, {2, 8}, true},     {EDirection::Up, {2, 4}, false},
        {EDirection::Up, {2, 2}, false},   {EDirection::Up, {3, 5}, false},    {EDirection::Down, {2, 2}, true},
        {EDirection::Down, {2, 0}, true},  {EDirection::Down, {2, 3}, false},  {EDirection::Down, {2, 4}, false},
        {EDirection::Right, {4, 3}, true}, {EDirection::Right, {3, 3}, false}, {EDirection::Left, {1, 3}, true},
        {EDirection::Left, {2, 3}, false}, {EDirection::Left, {1, 2}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KitePriorityData::IsDrillBlocking(drill, c.direction, c.cell), c.blocked)
            << "direction " << static_cast<int>(c.direction) << " cell " << c.cell.x << ", " << c.cell.y;
    }
    EXPECT_FALSE(KitePriorityData::IsDrillBlocking(drill, static_cast<EDirection>(7), {2, 5}));
}

} // namespace
} // namespace orvel::match3
