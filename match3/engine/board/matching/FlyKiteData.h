#pragma once
// What a kite would hit on one cell: the chip it would take and that chip's priorities, cached by the cell
// and recomputed only when the cell (or the whole board, through the board's kite-data version) changed.
// A chip that changes only its own cells when it goes moves only the board's stamp: each entry then checks
// its cell's chips against what it was computed from and is recomputed only if they changed.

#include "match3/engine/core/runtime/Handle.h"

#include <cstdint>

namespace orvel::match3 {

class Chip;

struct FlyKiteData {
    // The board's kite-data version the entry was computed at.
    int32_t Version = 0;
    // The board's kite-data stamp (moved by every whole-board change and every chip that changes only its
    // own cells) the entry was last brought up to date at.
    uint32_t Stamp = 0;
    // The cell's kite priority; negative marks the entry stale.
    int32_t Priority = -1;
    int32_t DestroyPriority = 0;
    int32_t ChipLayerPriority = 0;
    // The chip is destroyed in one go even when it covers several cells: sums count it once.
    bool DestroyOnce = false;
    // Shared by every cell of one multi-cell chip; 0 for none.
    int32_t ChipKey = 0;
    // The chip a kite would hit; a handle, so that a stale read can never reach a recycled chip.
    Handle<match3::Chip> Chip;
    // That chip is a tin (a chip keeps its type for as long as its handle holds): only a tin's entry
    // depends on the side a hit comes from.
    bool IsTinChip = false;

    bool IsDirty(int32_t allDataVersion) const { return Priority < 0 || Version != allDataVersion; }
    void SetDirty() { Priority = -1; }
};

} // namespace orvel::match3
