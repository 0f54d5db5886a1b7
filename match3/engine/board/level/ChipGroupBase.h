#pragma once
// A chip group: chips of one type and group id that act as one object (mats, tubes, paths, bows). The board
// makes one per (chip type, group id) as its members are placed, and a hit on a member goes to its group.
// A group lives as long as the level, even once its last member has left the board.

#include "match3/engine/board/chessboard/DestroyParam.h"
#include "match3/engine/chips/base/ChipHandle.h"
#include "match3/engine/core/config/ConfigTypes.h"

#include <cstdint>
#include <vector>

namespace orvel::match3 {

class Cell;

class ChipGroupBase {
public:
    ChipGroupBase(EChipType chipType, int32_t groupId) : m_ChipType(chipType), m_GroupId(groupId) {}
    virtual ~ChipGroupBase() = default;
    ChipGroupBase(const ChipGroupBase&) = delete;
    ChipGroupBase& operator=(const ChipGroupBase&) = delete;

    EChipType ChipType() const { return m_ChipType; }
    int32_t GroupId() const { return m_GroupId; }
    // The members still on the board, by rising group index (members of equal index in arrival order).
    const std::vector<ChipHandle>& Chips() const { return m_Chips; }

    virtual void AddChip(Chip& chip);
    // A hit on a member standing in `cell`. The base runs the cell's destroy path for that member unchanged.
    virtual void Destroy(Cell& cell, ChipHandle chip, DestroyParam& destroyParam, int32_t directions,
                         bool forceDestroy);
    // A member left the board; the board's bookkeeping calls this.
    void OnChipDestroyed(Chip& chip);

protected:
    EChipType m_ChipType;
    int32_t m_GroupId;
    std::vector<ChipHandle> m_Chips;
};

} // namespace orvel::match3
