#pragma once
// A row of bows. Undoing one bow bursts the whole row outwards from it: every member is locked at once and
// hit (source Self) after BowDestroyIntervalFrame frames per cell of distance from the undone bow, which
// goes first. While a member waits, its cell is locked too, so the board does not settle (and the level
// does not end) before the row has burst.

#include "match3/engine/board/chessboard/DestroyParam.h"
#include "match3/engine/board/level/ChipGroupBase.h"
#include "match3/engine/core/runtime/RecycleTick.h"
#include "match3/engine/core/util/Math.h"

namespace orvel::match3 {

class Chessboard;
class Context;

class ChipBowGroup final : public ChipGroupBase {
public:
    // The delayed hit on one waiting bow (shared and stateless).
    struct DelayDestroyTick final : ITick<Cell*, ChipHandle, DestroyParam> {
        static DelayDestroyTick Instance;
        void OnTick(Cell* cell, ChipHandle chip, DestroyParam destroyParam) override;
    };

    ChipBowGroup(Chessboard& chessboard, int32_t groupId);

    // Starts the burst from the bow at `origin`.
    void DestroyAll(int2 origin);
    // The row has started bursting.
    bool IsFire() const { return m_IsFire; }

private:
    Chessboard& m_Chessboard;
    Context& m_Context;
    bool m_IsFire = false;
};

} // namespace orvel::match3
