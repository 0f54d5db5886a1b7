/*
 * Keeps drills for the shared collecting list, adds removal by chip, and narrows which destroyed
 * chips a drill accepts.
 */
#include "match3/engine/chips/groups/ChipDrillList.h"

#include "match3/engine/board/chessboard/Cell.h"

#include <algorithm>

namespace orvel::match3 {

ChipDrillList::ChipDrillList(Context& context) : ChipCollectList(context) {}

void ChipDrillList::Add(ChipDrill& drill) {
    AddEntry(Entry{ChipHandle(drill), &drill});
}

void ChipDrillList::Remove(const Chip& drill) {
    // Matches by address without checking the handle. A drill that already left on being filled is
    // not found, and nothing happens.
    auto it = std::find_if(m_List.begin(), m_List.end(), [&](const Entry& entry) { return entry.Drill == &drill; });
    if (it != m_List.end()) {
        m_List.erase(it);
    }
}

bool ChipDrillList::Takes(const Entry& entry, const Chip& chip) const {
    // Colour pieces only: a special of a colour id is not one.
    return chip.ChipType() == config::EChipType_Color && entry.Drill->CollectChipId == chip.ChipId() &&
           entry.Drill->Owner != nullptr && entry.Drill->Owner->IsActive();
}

} // namespace orvel::match3
