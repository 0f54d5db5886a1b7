#pragma once
// The tin box: when destroyed it sends three tins to random selectable cells, preferring cells that are not
// its marks (TinBoxMark with the box's pattern id) and falling back to those marks. A tin lands after a
// flight like a collection piece; its open side is the Width of the box's birth pattern.

#include "match3/engine/chips/base/Chip.h"

#include <vector>

namespace orvel::match3 {

class ChipTinBox final : public Chip {
public:
    void OnDestroyed(DestroyParam& destroyParam) override;

    // The open side of the tins (an EDirection): the Width of the box's birth pattern, 0 without one.
    uint32_t GetTinDirection() const;
    // Not locked, and waiting, empty or with a colour piece on top.
    static bool IsCanSelect(const Cell& cell);
    // A random selectable cell outside markCells, else a random selectable mark cell, else null.
    Cell* GetSelectCell(const PoolVector<Cell*>& markCells) const;
};

} // namespace orvel::match3
