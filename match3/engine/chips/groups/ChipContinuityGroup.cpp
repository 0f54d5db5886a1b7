#include "match3/engine/chips/groups/ChipContinuityGroup.h"

#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/core/runtime/Pool.h"

#include <algorithm>

namespace orvel::match3 {

void ChipContinuityGroup::Destroy(Cell& cell, ChipHandle chip, DestroyParam& destroyParam, int32_t directions,
                                  bool forceDestroy) {
    if (m_Chips.empty()) {
        return;
    }
    ChipGroupBase::Destroy(cell, chip, destroyParam, directions, forceDestroy);
    if (!IsAllDestroyed()) {
        return;
    }
    // Each removal takes a member out of m_Chips (unless a cover over it goes instead), so the owners are
    // taken first.
    ListHandle<Cell*> owners = cell.GetPool().GetList<Cell*>();
    for (const ChipHandle& member : m_Chips) {
        owners.Add(member->Owner);
    }
    for (int i = owners.Count() - 1; i >= 0; --i) {
        if (owners[i] != nullptr) {
            DestroyParam removeParam;
            owners[i]->Remove(removeParam);
        }
    }
    owners.RemoveReference();
}

bool ChipContinuityGroup::IsAllDestroyed() const {
    return std::all_of(m_Chips.begin(), m_Chips.end(), [](const ChipHandle& member) { return member->IsDestroyed(); });
}

} // namespace orvel::match3
