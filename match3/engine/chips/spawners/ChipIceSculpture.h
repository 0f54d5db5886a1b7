#pragma once
// The ice sculpture and its variants, the bubble pot and the diving helmet: when destroyed it lays ground
// ice, bubble bags or ground water in a fixed shape around itself, each cell after its own delay, and tells
// the view which cells of the shape were laid as a bit mask.
//
// Shape mask: bit (offset.x + xShift) + columns * (topY - offset.y), so for a 3-column grid bits 0 to 8 run
// row by row from the top row, left to right.

#include "match3/engine/chips/base/Chip.h"
#include "match3/engine/core/runtime/RecycleTick.h"

namespace orvel::match3 {

class ChipIceSculpture final : public Chip {
public:
    void OnDestroyed(DestroyParam& destroyParam) override;

    // Lays the kind's shape around `origin`; the new layers ignore the cascade of `destroyKey`.
    void SpawnChips(int2 origin, int32_t destroyKey);

    // Whether a sculpture of this chip type may lay its layer in the cell.
    static bool CouldSpawnChip(const Cell& cell, EChipType chipType);
    // Raises a ground layer of the type already in the cell to the grade, or spawns one unless the cell holds
    // a chip of its mutex group (a goal for it takes one more piece).
    static void SpawnGroundChip(Cell& cell, EChipType chipType, int32_t grade, int32_t destroyKey);
    static void SpawnBubbleBag(Cell& cell);

    // One cell of a shape, run after its delay.
    struct DelaySpawnChipAction final : ITick<EChipType, Cell*, int32_t, int32_t> {
        static DelaySpawnChipAction Instance;
        void OnTick(EChipType chipType, Cell* cell, int32_t grade, int32_t destroyKey) override;
    };
};

} // namespace orvel::match3
