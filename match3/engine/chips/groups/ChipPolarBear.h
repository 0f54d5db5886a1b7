#pragma once
// The polar bear, a multi-cell chip that falls as one block once every cell under its bottom row is empty
// and free. Before each falling pass the board asks it to recompute that; while it cannot fall it holds a
// falling block and the MultiGridBlockFalling flag on every cell it covers, so nothing slides into or out of
// its footprint piecemeal.
//
// Hits wear it down to grade 0, never below (a forced hit too); a bear at grade 0 is collected only by a
// hit with source Self, which the collect point it reaches gives, or at once when it reaches grade 0 while
// standing on an active collect point.

#include "match3/engine/chips/base/Chip.h"

namespace orvel::match3 {

class ChipPolarBear final : public Chip {
public:
    void OnRecycle() override;
    bool RemoveOwnerCell(Cell& owner) override;
    bool IsVaildFlyKiteTarget() const override;
    void MinusGrade(DestroyParam& destroyParam, int32_t& prevGrade, bool forceDestroy) override;
    bool Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy) override;

    void UpdateBlockFallingState();
    bool IsBlockFalling() const { return m_BlockFalling; }

private:
    void SetBlockFalling(bool block);

    // The bear currently blocks falling in all its cells.
    bool m_BlockFalling = false;
};

} // namespace orvel::match3
