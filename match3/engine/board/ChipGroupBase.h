#pragma once
// A chip group: chips of one type and group id that act as one object (mats, tubes, paths, bows). The board
// makes one per (chip type, group id) as its members are placed, and a hit on a member goes to its group.

#include "match3/engine/board/DestroyParam.h"
#include "match3/engine/chips/ChipHandle.h"
#include "match3/engine/core/ConfigTypes.h"

#include <cstdint>
#include <vector>

namespace orvel::match3 {

class Cell;

class ChipGroupBase {
public:
    ChipGroupBase(EChipType chipType, int32_t groupId) : m_ChipType(chipType), m_GroupId(groupId) {}
    virtual ~ChipGroupBase() = default;

    EChipType ChipType() const { return m_ChipType; }
    int32_t GroupId() const { return m_GroupId; }
    // Members in the order they joined.
    const std::vector<ChipHandle>& Chips() const { return m_Chips; }

    virtual void AddChip(Chip& chip) { m_Chips.emplace_back(chip); }
    virtual void OnChipDestroyed(Chip& chip) {}
    // A hit on a member standing in `cell`.
    virtual void Destroy(Cell& cell, ChipHandle chip, DestroyParam& destroyParam, int32_t directions,
                         bool forceDestroy) = 0;

protected:
    EChipType m_ChipType;
    int32_t m_GroupId;
    std::vector<ChipHandle> m_Chips;
};

} // namespace orvel::match3
