// The puzzle event on a set game clock: pieces revealed by won levels, taps, purchases by stage (the 16th
// among them), the gift once, the puzzles in turn and the wrap after the last, the display order, and a warm
// tick that allocates nothing.

#include "liveops/puzzle/PuzzleActivityCtrl.h"
#include "../activity/ActivityFixture.h"
#include "schema/player/PackedValues.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace orvel::liveops::puzzle::test {
namespace {

using activity::test::RecordingScreens;
using player::test::PlayerFixture;
using player::test::Table;

constexpr int64_t kStart = 1'800'000'000;
constexpr int64_t kDuration = 600;
constexpr int32_t kGate = 8;
// Seventeen pieces leave one hidden piece for sale after sixteen purchases, so the price of stage
// 17 can still be asked for.
constexpr int32_t kBigPuzzlePieces = 17;

// Puzzle 1 of 17 pieces (101 to 117), puzzle 2 of 2 (201, 202), puzzle 3 of 1 (301); 3 wins a piece; prices
// 5, 10, 15 for the first three purchases and 99 for the 17th; activity 4 from level 8.
std::vector<orvel::test::FixtureAsset> PuzzleTables() {
    cfg::PBPuzzleConfigs settings;
    for (auto [key, value] : {std::pair{"win_num", 3}, {"activity_duration", static_cast<int>(kDuration)}}) {
        auto& row = (*settings.mutable_cfgs())[key];
        row.set_key(key);
        row.set_value(value);
    }
    cfg::PBGroup puzzles;
    cfg::PBPuzzle pieces;
    cfg::PBPuzzleGift gifts;
    const int counts[] = {kBigPuzzlePieces, 2, 1};
    for (int id = 1; id <= 3; ++id) {
        cfg::PBGroupItem& puzzle = *puzzles.add_items();
        puzzle.set_id(id);
        puzzle.set_prefab(fmt::format("Puzzle_{}", id));
        // The gift id links the puzzle's row to the gift map: puzzle 3 names gift 503, which holds
        // 30 of item 11.
        puzzle.set_gifts(500 + id);
        auto& gift = (*gifts.mutable_items())[500 + id];
        gift.set_gift_id(500 + id);
        gift.add_item_id(11);
        gift.add_item_num(10 * id);
        // Piece numbers start at 1 while cells are indexed from 0, so cellItemDatas[1] of puzzle 1
        // is piece 1 * 100 + 2 = 102.
        for (int p = 1; p <= counts[id - 1]; ++p) {
            cfg::PBPuzzleItem& piece = *pieces.add_items();
            piece.set_id(id * 100 + p);
            piece.set_group(id);
            piece.set_pic(fmt::format("puzzle_{}_{}", id, p));
        }
    }
    cfg::PBPuzzlePrize prizes;
    // Stages 4 to 16 have no row and so show the price of an uncovered stage; 99 stands at stage
    // 17 alone, so that price proves the stage.
    for (auto [stage, prize] : {std::pair{1, 5}, {2, 10}, {3, 15}, {17, 99}}) {
        cfg::PBPuzzlePrizeItem& row = *prizes.add_items();
        row.set_stage(stage);
        row.set_prize(prize);
    }
    cfg::PBActivityBaseConfig activities;
    cfg::ActivityBaseConfig& row = *activities.add_activity();
    row.set_id(4);
    row.set_level(kGate);
    cfg::PBLevelList main;
    // With a hundred main levels, level 101 is the first one past the list, which the gate test
    // uses as its infinity level.
    for (int i = 0; i < 100; ++i) {
        main.add_levels();
    }
    return {Table("PBLevelList_main", main),
            Table("PBPuzzleConfigs", settings),
            Table("PBGroup", puzzles),
            Table("PBPuzzle", pieces),
            Table("PBPuzzlePrize", prizes),
            Table("PBPuzzleGift", gifts),
            Table("PBActivityBaseConfig", activities)};
}

// Holds a loaded player whose puzzle controller comes from the factory in the constructor. A test
// starts with the clock at kStart, the level one past the gate, 100 diamonds and puzzle 1 running,
// and moves on by changing the clock, the diamonds or the level.
class PuzzleTest : public ::testing::Test {
protected:
    PuzzleTest() : fixture(PuzzleTables()) {
        player::FeatureFactories factories;
        // deltaTime reads the member frame when it is called, so a test can change the frame
        // length after the controller has been built.
        factories.Set(player::FeatureSlot::PuzzleActivityCtrl, [this](player::PlayerData& p) {
            std::unique_ptr<player::IPuzzleActivity> puzzle = std::make_unique<PuzzleActivityCtrl>(PuzzleContext{
                .player = p, .configs = *fixture.configs, .screens = &screens, .deltaTime = [this] { return frame; }});
            return std::unique_ptr<player::IFeatureController>(std::move(puzzle));
        });
        m_factories = factories;
        SetNow(kStart);
        fixture.MakeLoaded(std::move(factories));
        Player().Data()->set_level(kGate + 1);
        Player().SetDiamond(100);
        puzzle = PuzzleActivityCtrl::Of(Player());
        puzzle->RefreshPuzzleActivity();
    }
    player::PlayerData& Player() { return *fixture.player; }
    void SetNow(int64_t unix) {
        fixture.SetUnix(unix);
        // The constructor sets the clock before the player is loaded, so there may be no player
        // yet. Once there is one, its own clock has to be reset along with the fixture's.
        if (fixture.player) {
            Player().LocalTimeNow().ResetTime();
        }
    }
    // Moves the clock and refreshes.
    void At(int64_t unix) {
        SetNow(unix);
        puzzle->RefreshPuzzleActivity();
    }
    std::vector<int32_t> Listed() const {
        std::vector<int32_t> ids;
        for (const PuzzleActivityData* data : puzzle->puzzleActivityConfig()) {
            ids.push_back(data->Id());
        }
        return ids;
    }
    PuzzleActivityData& Listed(int32_t id) {
        PuzzleActivityData* data = puzzle->FindListed(id);
        EXPECT_NE(data, nullptr) << id;
        return *data;
    }
    // Refreshes at each puzzle's end in turn until puzzle `id` runs (each starts when the last is seen ended).
    void RunUntil(int32_t id) {
        // A puzzle's time counts from the refresh that started it, so one long jump would not
        // reach puzzle 3. RunUntil(3) refreshes at kStart + 601 and again at kStart + 1202. An id
        // outside 1 to 3 would keep the loop going for ever.
        for (int64_t at = kStart + kDuration + 1; RunningId() != id; at += kDuration + 1) {
            At(at);
        }
    }
    int32_t RunningId() const { return puzzle->validPuzzleSData() ? puzzle->validPuzzleSData()->Id() : 0; }

    PlayerFixture fixture;
    RecordingScreens screens;
    player::FeatureFactories m_factories;
    double frame = 1.0 / 60.0;
    PuzzleActivityCtrl* puzzle = nullptr;
};

TEST_F(PuzzleTest, EveryThirdWonLevelRevealsAHiddenPieceAndALostLevelStartsTheCountAgain) {
    ASSERT_EQ(RunningId(), 1);
    // The count stays at 3 after the revealing win and the next win puts it to 1. A loss sets it
    // to 0 but hides nothing again, and three more wins are then needed for the second piece.
    const struct {
        const char* step;
        int32_t count;
        int32_t revealed;
    } steps[] = {
        {"win", 1, 0},  {"win", 2, 0}, {"win", 3, 1}, {"win", 1, 1},
        {"lose", 0, 1}, {"win", 1, 1}, {"win", 2, 1}, {"win", 3, 2},
    };
    for (const auto& s : steps) {
        // Going through string_view compares the text; == on two char pointers would compare
        // addresses.
        if (std::string_view(s.step) == "win") {
            Player().AddPuzzleWin();
        } else {
            Player().ClearPuzzleWin();
        }
        EXPECT_EQ(Player().GetPuzzleWinNum(), s.count) << s.step;
        EXPECT_EQ(Listed(1).GetUnLockItemNum(), s.revealed) << s.step;
    }
    // 17 pieces less the 2 revealed leave 15 locked. The save already holds an entry for each
    // revealed piece, although neither has been tapped.
    EXPECT_EQ(puzzle->LockedCells().size(), static_cast<size_t>(kBigPuzzlePieces - 2));
    EXPECT_EQ(Player().Data()->puzzlefinishitem_size(), 2);
}

TEST_F(PuzzleTest, ATappedRevealedPieceKeepsOneEntryAndAHiddenOneIgnoresTheTap) {
    PuzzleCellItemData& hidden = Listed(1).cellItemDatas[0];
    PuzzleCellItemData& revealed = Listed(1).cellItemDatas[1];
    // The argument is a cell index, so 1 reveals piece 102 and leaves 101 hidden.
    puzzle->UnlockCell(1);
    EXPECT_FALSE(puzzle->ActivatePiece(hidden));
    EXPECT_EQ(hidden.status, PuzzleCellStatus::Lock);
    EXPECT_EQ(puzzle->BuyPiece(hidden), PuzzleActivityCtrl::BuyResult::NotForSale) << "its puzzle still runs";
    EXPECT_TRUE(puzzle->ActivatePiece(revealed));
    EXPECT_EQ(revealed.status, PuzzleCellStatus::Showed);
    ASSERT_EQ(Player().Data()->puzzlefinishitem_size(), 1);
    // An uncovered piece is saved as its id doubled plus one, here 205. The tap replaces the entry
    // made by the reveal, which is why there is still just one.
    EXPECT_EQ(Player().Data()->puzzlefinishitem(0), 102 * 2 + 1);
    EXPECT_EQ(fixture.store.stored->puzzlefinishitem(0), 102 * 2 + 1) << "saved";
}

TEST_F(PuzzleTest, HiddenPiecesOfAnEndedPuzzleCostMoreWithEachPurchase) {
    At(kStart + kDuration + 1); // puzzle 2 runs now
    ASSERT_EQ(RunningId(), 2);
    PuzzleActivityData& ended = Listed(1);
    // The fixture's 100 diamonds go down to 95, 85, 70 and 60.
    const struct {
        int32_t price;
        int32_t diamondsAfter;
    } purchases[] = {{5, 95}, {10, 85}, {15, 70}, {10, 60}}; // the fourth stage has no row: 10
    for (size_t i = 0; i < std::size(purchases); ++i) {
        EXPECT_EQ(ended.PiecePrice(), purchases[i].price) << i;
        const int saves = fixture.store.saves;
        EXPECT_EQ(puzzle->BuyPiece(ended.cellItemDatas[i]), PuzzleActivityCtrl::BuyResult::Bought) << i;
        EXPECT_EQ(Player().Diamond(), purchases[i].diamondsAfter) << i;
        EXPECT_EQ(ended.cellItemDatas[i].status, PuzzleCellStatus::Showed) << i;
        EXPECT_EQ(fixture.store.saves, saves + 1) << "one purchase, one save";
    }
    // Stage 5 has no row either, so the price is 10 and 3 diamonds fall short. The refusal leaves
    // the piece and the diamonds as they were but notes the puzzle in savePuzzleData.
    Player().SetDiamond(3);
    EXPECT_EQ(puzzle->BuyPiece(ended.cellItemDatas[5]), PuzzleActivityCtrl::BuyResult::NotEnoughDiamonds);
    EXPECT_EQ(puzzle->savePuzzleData, &ended) << "the panel comes back to it after the shop";
    EXPECT_EQ(ended.cellItemDatas[5].status, PuzzleCellStatus::Lock);
    EXPECT_EQ(Player().Diamond(), 3);
}

TEST_F(PuzzleTest, TheSixteenthPurchaseKeepsItsStageInTheSave) {
    At(kStart + kDuration + 1);
    // Sixteen purchases cost 5 + 10 + 15 and thirteen times 10, together 160, which the fixture's
    // 100 diamonds would not cover.
    Player().SetDiamond(100000);
    PuzzleActivityData& ended = Listed(1);
    for (int i = 0; i < 16; ++i) {
        ASSERT_EQ(puzzle->BuyPiece(ended.cellItemDatas[static_cast<size_t>(i)]), PuzzleActivityCtrl::BuyResult::Bought);
    }
    // The stage starts at 1 and rises by one per purchase, so it names the next purchase, not the
    // number already made.
    EXPECT_EQ(ended.buyStage, 17);
    puzzle->RefreshPuzzleActivity(); // read back from the save
    EXPECT_EQ(Listed(1).buyStage, 17);
    EXPECT_EQ(Listed(1).PiecePrice(), 99) << "the 17th purchase's price, not the first's";
    const auto stored = schema::player::FindPuzzleProgress(*fixture.store.stored, 1);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->giftStage, 17);
}

TEST_F(PuzzleTest, APuzzleFinishedPaysItsGiftOnce) {
    RunUntil(3); // one piece

    PuzzleActivityData& single = Listed(3);
    EXPECT_FALSE(puzzle->TakeGift(single)) << "not finished";
    // ActivatePiece refuses a hidden piece, so the reveal has to come before the tap.
    puzzle->UnlockCell(0);
    ASSERT_TRUE(puzzle->ActivatePiece(single.cellItemDatas[0]));
    EXPECT_TRUE(puzzle->TakeGift(single));
    EXPECT_FALSE(puzzle->TakeGift(single));
    EXPECT_TRUE(schema::player::FindPuzzleProgress(*fixture.store.stored, 3)->rewardReceived);
}

TEST_F(PuzzleTest, ThePuzzlesRunInTurnAndStartOverAfterTheLast) {
    const struct {
        int64_t at;
        std::vector<int32_t> listed;
        int32_t running;
    } cases[] = {
        {kStart, {1}, 1},
        {kStart + kDuration, {1}, 1},        // its end second still runs it
        {kStart + kDuration + 1, {1, 2}, 2}, // the next starts at once
        {kStart + 2 * kDuration + 2, {1, 2, 3}, 3},
        {kStart + 3 * kDuration + 3, {}, 3},  // after the last: none listed for one refresh
        {kStart + 3 * kDuration + 6, {1}, 1}, // then the first again
    };
    // The rows are steps of one run, not independent cases: the same controller carries its state
    // from row to row, so their order matters.
    for (const auto& c : cases) {
        At(c.at);
        EXPECT_EQ(Listed(), c.listed) << c.at;
        EXPECT_EQ(RunningId(), c.running) << c.at;
    }
    // Puzzle 1 started anew at the last refresh, so its full 600 seconds remain at that moment.
    EXPECT_EQ(puzzle->GetSurplusTime().TotalSeconds(), static_cast<double>(kDuration));
}

TEST_F(PuzzleTest, TheFirstPuzzleComingBackKeepsItsPiecesAndGift) {
    puzzle->UnlockCell(0);
    ASSERT_TRUE(puzzle->ActivatePiece(Listed(1).cellItemDatas[0]));
    RunUntil(3);
    // Coming back takes two refreshes: this one empties the list after the last puzzle, and the
    // next one starts puzzle 1.
    At(kStart + 3 * kDuration + 3);
    At(kStart + 3 * kDuration + 6);
    ASSERT_EQ(RunningId(), 1);
    EXPECT_EQ(Listed(1).cellItemDatas[0].status, PuzzleCellStatus::Showed);
    EXPECT_EQ(Listed(1).GetUnLockItemNum(), 1);
}

TEST_F(PuzzleTest, TheRunningPuzzleIsShownLastAndFinishedOnesFirst) {
    RunUntil(3); // 1 and 2 ended
    Player().SetDiamond(1000);
    for (PuzzleCellItemData& cell : Listed(2).cellItemDatas) {
        ASSERT_EQ(puzzle->BuyPiece(cell), PuzzleActivityCtrl::BuyResult::Bought);
    }
    puzzle->SortPuzzleActivity();
    EXPECT_EQ(Listed(), (std::vector<int32_t>{1, 2, 3})) << "1 + 20 x 0, then finished 2, running 3 last";
    // One bought piece lifts the sort key of puzzle 1 from 1 to 21, which moves it behind the
    // finished puzzle 2.
    ASSERT_EQ(puzzle->BuyPiece(Listed(1).cellItemDatas[0]), PuzzleActivityCtrl::BuyResult::Bought);
    puzzle->SortPuzzleActivity();
    EXPECT_EQ(Listed(), (std::vector<int32_t>{2, 1, 3})) << "finished 2, then 1 + 20 x 1";
}

TEST_F(PuzzleTest, NothingIsListedBelowTheGateOrInAnInfinityLevel) {
    const struct {
        const char* name;
        int32_t level;
        bool listed;
    } cases[] = {{"at the gate", kGate, false}, {"past it", kGate + 1, true}, {"infinity", 101, false}};
    for (const auto& c : cases) {
        // Without this a case could pick up the puzzle that an earlier one started.
        Player().Data()->clear_puzzle_history();
        Player().Data()->set_level(c.level);
        // The level is set before the controller is built, because the list is read with no
        // refresh call and so has to be filled by the construction.
        PuzzleActivityCtrl fresh({.player = Player(), .configs = *fixture.configs});
        EXPECT_EQ(!fresh.puzzleActivityConfig().empty(), c.listed) << c.name;
    }
}

TEST_F(PuzzleTest, OpeningPushesThePanelOnlyWithAListedPuzzle) {
    puzzle->OnOpenPuzzleActivity();
    EXPECT_EQ(screens.journal, std::vector<std::string>{"push UIPuzzlePanel"});
    screens.journal.clear();
    Player().Data()->set_level(kGate);
    PuzzleActivityCtrl closed({.player = Player(), .configs = *fixture.configs, .screens = &screens});
    closed.OnOpenPuzzleActivity();
    EXPECT_TRUE(screens.journal.empty());
}

TEST_F(PuzzleTest, AWarmTickAndItsRefreshesAllocateNothing) {
    frame = 1.0;
    // At one second a frame a refresh comes every fourth update, so eight updates run both paths
    // twice before counting begins.
    for (int i = 0; i < 8; ++i) {
        puzzle->OnUpdate();
    }
    // Must come after the warm-up, whose allocations are allowed. The hundred updates that follow
    // hold 25 refreshes.
    match3::test::AllocationCounter counter;
    for (int i = 0; i < 100; ++i) {
        puzzle->OnUpdate(); // a refresh every fourth frame
    }
    EXPECT_EQ(counter.Count(), 0u);
}

} // namespace
} // namespace orvel::liveops::puzzle::test
