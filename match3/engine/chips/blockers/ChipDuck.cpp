/*
 * Adds a falling block and a swap block to the duck's cell and takes them off through Unblock.
 * m_BlockInteractive records that they are still in place; each way out tests it first, so one
 * pair added is removed once.
 */
#include "match3/engine/chips/blockers/ChipDuck.h"

#include "match3/engine/board/chessboard/Cell.h"

namespace orvel::match3 {

void ChipDuck::Unblock(Cell& cell) {
    cell.RemoveBlockFalling();
    cell.RemoveBlockSwapable();
    m_BlockInteractive = false;
}

void ChipDuck::OnRecycle() {
    // Before the base step, which forgets the owner cell.
    if (m_BlockInteractive && Owner != nullptr) {
        Unblock(*Owner);
    }
    m_BlockInteractive = false;
    Chip::OnRecycle();
}

void ChipDuck::AddOwnerCell(Cell& owner) {
    Chip::AddOwnerCell(owner);
    // The grade must be set before the cell is added, as it decides here whether to block.
    if (!m_BlockInteractive && IsNeedBlockInteractive()) {
        m_BlockInteractive = true;
        owner.AddBlockFalling();
        owner.AddBlockSwapable();
    }
}

bool ChipDuck::RemoveOwnerCell(Cell& owner) {
    const bool removed = Chip::RemoveOwnerCell(owner);
    if (removed && m_BlockInteractive) {
        Unblock(owner);
    }
    return removed;
}

void ChipDuck::MinusGrade(DestroyParam& destroyParam, int32_t& prevGrade, bool forceDestroy) {
    Chip::MinusGrade(destroyParam, prevGrade, forceDestroy);
    // The step from 3 to 2 lifts the blocks; at 2 to 1 the flag is already down and nothing is
    // taken off twice.
    if (m_BlockInteractive && !IsNeedBlockInteractive() && Owner != nullptr) {
        Unblock(*Owner);
    }
}

} // namespace orvel::match3
