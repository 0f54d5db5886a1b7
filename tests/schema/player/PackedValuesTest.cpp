// Packed values of the save record: the total pass state with the move of its older 32-bit form, and the
// puzzle pieces and progress entries.

#include "schema/player/PackedValues.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using namespace schema::player;

TEST(TotalPassValue, LevelActivityAndRewardBits) {
    int64_t value = NewTotalPassValue(3);
    value = WithTotalPassLevel(value, 5);
    value = WithTotalPassRewardClaimed(value, 0);
    value = WithTotalPassRewardClaimed(value, 39); // the highest slot: bit 63
    EXPECT_EQ(TotalPassLevel(value), 5);
    EXPECT_EQ(TotalPassActivityId(value), 3);
    EXPECT_TRUE(IsTotalPassRewardClaimed(value, 0));
    EXPECT_FALSE(IsTotalPassRewardClaimed(value, 1));
    EXPECT_TRUE(IsTotalPassRewardClaimed(value, 39));
    EXPECT_LT(value, 0); // bit 63 is the sign bit of the stored int64

    // Out-of-range inputs touch nothing beyond their own bits.
    EXPECT_EQ(WithTotalPassRewardClaimed(value, 40), value);
    EXPECT_EQ(WithTotalPassRewardClaimed(value, -1), value);
    EXPECT_FALSE(IsTotalPassRewardClaimed(value, 40));
    EXPECT_EQ(TotalPassActivityId(WithTotalPassLevel(value, 0x1FF)), 3);
    EXPECT_EQ(TotalPassLevel(WithTotalPassLevel(value, 0x1FF)), 0xFF);
}

TEST(TotalPassValue, AnotherPassInstanceStartsFromNothing) {
    int64_t stored = WithTotalPassRewardClaimed(WithTotalPassLevel(NewTotalPassValue(3), 5), 2);
    const int64_t fresh = NewTotalPassValue(4);
    EXPECT_NE(TotalPassActivityId(stored), TotalPassActivityId(fresh));
    EXPECT_EQ(TotalPassLevel(fresh), 0);
    for (int i = 0; i < kTotalPassRewardSlots; ++i) {
        EXPECT_FALSE(IsTotalPassRewardClaimed(fresh, i));
    }
}

TEST(TotalPassValue, OlderValueMovesOnceAsAnUnsignedBitSet) {
    struct Case {
        int64_t v2;
        int32_t older;
        int64_t expected;
        bool moved;
    };
    // Bit 31 of the older value is reward 7 (24 + 7): widening it as a signed number would spread it into
    // bits 32 to 63 and mark rewards 8 to 39 as claimed.
    const int32_t rewardSevenLevelFiveActivityThree = static_cast<int32_t>(0x80000305u);
    const Case cases[] = {
        {0, rewardSevenLevelFiveActivityThree, 0x80000305LL, true},
        {0, 0x0305, 0x0305, true},
        {0x0405, rewardSevenLevelFiveActivityThree, 0x0405, false}, // a stored value wins
        {0, 0, 0, false},
    };
    for (const Case& c : cases) {
        cfg::PBKxPlayer player;
        player.set_totalpass_data_v2(c.v2);
        player.set_totalpassdata(c.older);
        bool moved = false;
        const int64_t value = TotalpassSaveData(player, &moved);
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(player.totalpass_data_v2(), c.expected);
        EXPECT_EQ(moved, c.moved);
    }

    cfg::PBKxPlayer player;
    player.set_totalpassdata(rewardSevenLevelFiveActivityThree);
    const int64_t value = TotalpassSaveData(player);
    EXPECT_EQ(TotalPassLevel(value), 5);
    EXPECT_EQ(TotalPassActivityId(value), 3);
    EXPECT_TRUE(IsTotalPassRewardClaimed(value, 7));
    for (int i = 8; i < kTotalPassRewardSlots; ++i) {
        EXPECT_FALSE(IsTotalPassRewardClaimed(value, i)) << i;
    }
}

TEST(PuzzlePieces, OneEntryPerPieceReplacedInPlace) {
    cfg::PBKxPlayer player;
    EXPECT_EQ(GetPuzzlePieceState(player, 4), PuzzlePieceState::Locked);
    SetPuzzlePieceState(player, 4, false);
    SetPuzzlePieceState(player, 9, false);
    EXPECT_EQ(player.puzzlefinishitem(0), 8);
    EXPECT_EQ(GetPuzzlePieceState(player, 4), PuzzlePieceState::Unlocked);

    SetPuzzlePieceState(player, 4, true); // the first entry is replaced, not appended
    ASSERT_EQ(player.puzzlefinishitem_size(), 2);
    EXPECT_EQ(player.puzzlefinishitem(0), 9);
    EXPECT_EQ(GetPuzzlePieceState(player, 4), PuzzlePieceState::Shown);
    EXPECT_EQ(GetPuzzlePieceState(player, 9), PuzzlePieceState::Unlocked);

    // A stored list with two entries of one piece: reading takes the last, writing replaces the first.
    player.clear_puzzlefinishitem();
    player.add_puzzlefinishitem(PackPuzzlePiece(6, true));
    player.add_puzzlefinishitem(PackPuzzlePiece(6, false));
    EXPECT_EQ(GetPuzzlePieceState(player, 6), PuzzlePieceState::Unlocked);
}

TEST(PuzzleProgress, PackedEntries) {
    struct Case {
        int32_t entry;
        PuzzleProgress progress;
    };
    const Case cases[] = {
        {0x43, {3, false, 2}},
        {0x13, {3, true, 1}}, // stage bits 0 read as stage 1
        {0x1FF, {15, true, 15}},
        {0x203, {3, false, 16}}, // the 16th purchase's stage, once spilled into bit 9
        {0x1FF3, {3, true, 255}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnpackPuzzleProgress(c.entry), c.progress) << c.entry;
    }
    EXPECT_EQ(PackPuzzleProgress({3, false, 2}), 0x43);
    EXPECT_EQ(PackPuzzleProgress({3, true, 1}), 0x33);
    EXPECT_EQ(PackPuzzleProgress({3, false, 17}), 0x223) << "the stage after the 16th purchase";

    cfg::PBKxPlayer player;
    EXPECT_FALSE(FindPuzzleProgress(player, 3));
    SetPuzzleProgress(player, {3, false, 1});
    SetPuzzleProgress(player, {5, false, 1});
    SetPuzzleProgress(player, {3, true, 2});
    ASSERT_EQ(player.puzzleactdata_size(), 2);
    EXPECT_EQ(FindPuzzleProgress(player, 3), (PuzzleProgress{3, true, 2}));
}

} // namespace
} // namespace orvel::test
