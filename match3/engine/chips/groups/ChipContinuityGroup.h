#pragma once
// A continuity chain: its pieces break one by one and stay on the board; the hit that breaks the last one
// removes them all, last to first.

#include "match3/engine/board/level/ChipGroupBase.h"

namespace orvel::match3 {

class ChipContinuityGroup final : public ChipGroupBase {
public:
    explicit ChipContinuityGroup(int32_t groupId) : ChipGroupBase(config::EChipType_Continuity, groupId) {}

    void Destroy(Cell& cell, ChipHandle chip, DestroyParam& destroyParam, int32_t directions,
                 bool forceDestroy) override;
    // Every member is broken (grade below 0); true for a chain with no member left.
    bool IsAllDestroyed() const;
};

} // namespace orvel::match3
