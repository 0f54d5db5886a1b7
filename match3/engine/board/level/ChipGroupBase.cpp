/*
 * Keeps the member list of a chip group in index order as chips join and leave, and hands a hit on
 * to the cell.
 */
#include "match3/engine/board/level/ChipGroupBase.h"

#include "match3/engine/board/chessboard/Cell.h"

#include <algorithm>

namespace orvel::match3 {

namespace {

int32_t GroupIndexOf(const Chip& chip) {
    return chip.Group() != nullptr ? chip.Group()->index() : 0;
}

} // namespace

void ChipGroupBase::AddChip(Chip& chip) {
    // Members arrive mostly in index order, so the place is found from the end.
    const int32_t index = GroupIndexOf(chip);
    // The search stops at the last member not above the new index, and base() is the place just
    // behind it: 2 added to 1, 2, 4 lands before the 4.
    auto it = std::find_if(m_Chips.rbegin(), m_Chips.rend(),
                           [index](const ChipHandle& member) { return GroupIndexOf(*member) <= index; });
    m_Chips.insert(it.base(), ChipHandle(chip));
}

void ChipGroupBase::Destroy(Cell& cell, ChipHandle chip, DestroyParam& destroyParam, int32_t directions,
                            bool forceDestroy) {
    cell.DestroyInternal(chip, destroyParam, directions, forceDestroy);
}

// A chip that is not in the list changes nothing.
void ChipGroupBase::OnChipDestroyed(Chip& chip) {
    const ChipHandle handle(chip);
    for (size_t i = m_Chips.size(); i-- > 0;) {
        if (m_Chips[i] == handle) {
            m_Chips.erase(m_Chips.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

} // namespace orvel::match3
