#pragma once
// The duck pins its cell while at full grade (3): it adds one falling block and one swap block to its cell
// from placement until its first grade step, its removal from the cell or its recycling, and never blocks
// again. The blocks are counters on the cell, so other causes of a block are untouched.

#include "match3/engine/chips/base/Chip.h"

namespace orvel::match3 {

class ChipDuck final : public Chip {
public:
    static constexpr int32_t BlockGrade = 3;

    void OnRecycle() override;
    void AddOwnerCell(Cell& owner) override;
    bool RemoveOwnerCell(Cell& owner) override;
    void MinusGrade(DestroyParam& destroyParam, int32_t& prevGrade, bool forceDestroy) override;

    bool IsNeedBlockInteractive() const { return Grade == BlockGrade; }
    bool IsBlockInteractive() const { return m_BlockInteractive; }

private:
    void Unblock(Cell& cell);

    // The duck currently blocks falling and swapping in its cell.
    bool m_BlockInteractive = false;
};

} // namespace orvel::match3
