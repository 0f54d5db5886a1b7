// Once their pools are warm, the specials and their combinations allocate nothing: sweeps, blasts, bolts
// and the messages they send all come from the level's pools.

#include "match3/engine/chips/specials/ChipBomb.h"
#include "match3/engine/chips/specials/ChipRainbow.h"
#include "match3/engine/chips/specials/ChipRocket.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/support/BoardFixture.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace orvel::match3 {
namespace {

using test::kBox;

// Plays the same round of specials four times on a 9 by 9 board and requires that the last,
// measured round makes no counted allocation. Each round needs a refill first, which puts the
// layout's pieces and the boxes back into emptied cells. The round then fires its combinations, a
// swapped rainbow and a tapped rocket at fixed cells, and runs frames that hand the messages back.
struct Piece {
    int2 pos;
    uint32_t chipId;
};

// Specials in a field of boxes, with some colour-1 chips for the rainbows.
const Piece kLayout[] = {
    {{1, 1}, 10}, {{2, 1}, 11}, // rocket + rocket
    {{6, 6}, 12}, {{7, 6}, 12}, // bomb + bomb
    {{1, 7}, 12}, {{2, 7}, 10}, // bomb + rocket
    {{4, 4}, 13}, {{5, 4}, 12}, // rainbow + bomb
    {{6, 1}, 13},               // a rainbow swapped with colour 1
    {{4, 8}, 10},               // a tapped rocket
    {{5, 1}, 1},  {{7, 1}, 1},  {{6, 2}, 1}, {{0, 4}, 1}, {{8, 4}, 1},
};

TEST(SpecialsAllocationTest, WarmSpecialsAndCombinationsAllocateNothing) {
    test::LevelBuilder level(9, 9);
    std::vector<std::string> rows(9, ".........");
    level.Rows(rows).Goal(5, 30);
    test::BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    Context& context = run.Ctx();
    Chessboard& board = run.Board();
    // The message list gets its room before the measured round, as growing the vector there would
    // count as an allocation.
    context.Actions.reserve(4096);

    auto refill = [&] {
        for (const Piece& piece : kLayout) {
            Cell& cell = run.At(piece.pos.x, piece.pos.y);
            if (cell.Chips().empty()) {
                run.Put(piece.pos.x, piece.pos.y, piece.chipId);
            }
        }
        // Runs after the layout loop, since a box placed first would occupy a cell meant for a
        // special.
        for (const Cell* cell : board.Cells()) {
            if (cell->Chips().empty()) {
                run.Put(cell->Pos().x, cell->Pos().y, kBox);
            }
        }
    };
    auto frame = [&] {
        context.Update();
        // Each message goes back before the list is cleared, because the list holds the pointers
        // needed to return it.
        for (IActionParam* param : context.Actions) {
            param->Return();
        }
        context.Actions.clear();
    };
    auto round = [&] {
        const int32_t swapKey = context.SwapKeyGenerator.Generate();
        ChipRocket::ExecuteRocketRocket(board, swapKey, run.At(1, 1), run.At(2, 1));
        ChipBomb::ExecuteBombBomb(board, swapKey, run.At(6, 6), run.At(7, 6));
        ChipRocket::ExecuteBombRocket(board, swapKey, run.At(1, 7), run.At(2, 7));
        ChipRainbow::ExecuteRainbowBonus(board, swapKey, run.At(4, 4), run.At(5, 4), config::EBonusType_Bomb);
        DestroyParam swap;
        swap.DestroyKey = context.DestroyKeyGenerator.Generate();
        swap.SwapKey = swapKey;
        swap.SwapFromColor = config::EColor_Color1;
        run.At(6, 1).Destroy(swap, 0);
        DestroyParam tap;
        tap.DestroyKey = context.DestroyKeyGenerator.Generate();
        run.At(4, 8).Destroy(tap, 0);
        // The effects run on over later frames, so the round plays 150 of them before it checks
        // that nothing still counts on its swap key.
        for (int i = 0; i < 150; ++i) {
            frame();
        }
        EXPECT_FALSE(board.HasSwapKeyTimes(swapKey)) << "every effect of the move has ended";
    };

    for (int warm = 0; warm < 3; ++warm) {
        refill();
        round();
    }
    refill();
    // A round that fired nothing would allocate nothing too, so the growth of this counter shows
    // real work: the round itself draws two keys, and more than 10 are asked for.
    const int32_t destroyKeys = context.DestroyKeyGenerator.Peek();
    {
        test::AllocationCounter counter;
        round();
        EXPECT_EQ(counter.Count(), 0u);
    }
    EXPECT_GT(context.DestroyKeyGenerator.Peek() - destroyKeys, 10) << "the specials ran";
    EXPECT_EQ(board.UnstableCount, 0);
}

} // namespace
} // namespace orvel::match3
