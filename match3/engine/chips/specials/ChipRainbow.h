#pragma once
// The rainbow special. It strikes every cell of one colour (the swapped chip's, else the board's most
// frequent): a bolt travels to each target in turn, and once the last has arrived all targets are destroyed
// together. With another special it first turns every target into that special and then fires them all;
// two rainbows clear the whole board.
//
// A run keeps its targets and its own cell locked, holds the move's swap key and owns its final parameter
// (with the run's RainbowDestroyCells and destroy counter) until its final destruction.

#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/chips/base/Chip.h"

namespace orvel::match3 {

class ChipRainbow final : public Chip {
public:
    void OnDestroyed(DestroyParam& destroyParam) override;

    // The cells of the colour, rows from the top down, x upward within a row; for None the most frequent
    // colour (the lower number on a tie), empty when no cell has a colour. The caller releases the list.
    static ListHandle<Cell*> GetCells(Chessboard& chessboard, EColor color);
    static void CountColors(const Chessboard& chessboard, int32_t& color1Count, int32_t& color2Count,
                            int32_t& color3Count, int32_t& color4Count, int32_t& color5Count, int32_t& color6Count);
    // One fold step of the most-frequent-colour search.
    static void UpdateMaxColorCount(int32_t& firstColor, int32_t& firstCount, int32_t& secondColor,
                                    int32_t& secondCount, int32_t color, int32_t count);
    // The travel frames of each bolt from origin, and the frame the last one arrives (0 for no target).
    // `moveFrames` is a new pooled list the caller releases.
    static void CalculateMoveFrames(Context& context, int2 origin, const ListHandle<Cell*>& cells,
                                    ListHandle<int32_t>& moveFrames, int32_t& maxFrame);
    // Two swapped rainbows: every cell of the board is hit once.
    static void ExecuteRainbowRainbow(Chessboard& chessboard, int32_t swapKey, Cell& fromCell, Cell& toCell);
    // A rainbow swapped with another special.
    static void ExecuteRainbowBonus(Chessboard& chessboard, int32_t swapkey, Cell& rainbowCell, Cell& bonusCell,
                                    EBonusType bonusType);
    // Hits the first destroyable chip of every cell not in ignoreCells (which may be empty), from all sides.
    static void DestroyAll(Chessboard& chessboard, const ListHandle<Cell*>& ignoreCells,
                           const Handle<DestroyCounter>& destroyCounter, bool needSpawnCarpet);
};

} // namespace orvel::match3
