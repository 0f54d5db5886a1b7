#pragma once
// The bomb special and the area blast. A blast destroys the cells of an area shape around a centre, each
// entry at its own frame delay, so it spreads outward ring by ring; the bomb, the bomb+bomb combination and
// the kite's small blast use it with their own shapes and lock sources. Every delayed step holds its own
// references on the blast's lists and one count of the move's swap key; the steps of one ring go on the
// schedule as one call.

#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/chips/base/Chip.h"

#include <span>

namespace orvel::match3 {

class ChipBomb final : public Chip {
public:
    using Chip::Destroy;

    void OnDestroyed(DestroyParam& destroyParam) override;

    // A bomb blast at origin (the bomb shape, lock source Bomb).
    static void ExecuteBomb(DestroyParam& destroyParam, Chessboard& chessboard, int2 origin);
    // The area blast. With lockCells every selected cell is locked until its step runs.
    static void Destroy(DestroyParam& destroyParam, Chessboard& chessboard, ELockSource lockSource, int2 origin,
                        std::span<const int2> shape, std::span<const int32_t> delayShape, bool lockCells);
    // The delay of the entry at offset, or 0 when the shape has none.
    static int32_t GetOriginDelayFrame(std::span<const int2> shape, std::span<const int32_t> delayShape, int2 offset);
    // The sides of target a blast from origin hits (DestroyDirection flags).
    static int32_t GetDirections(ELockSource lockSource, int2 origin, int2 target);
    // Two swapped bombs: both leave at once, the large blast follows after BonusBombBombDelayFrame frames.
    static void ExecuteBombBomb(Chessboard& chessboard, int32_t swapKey, Cell& fromCell, Cell& toCell);

private:
    static void ExecuteBomb(DestroyParam& destroyParam, Chessboard& chessboard, int2 origin, bool isRainbowBomb);
};

} // namespace orvel::match3
