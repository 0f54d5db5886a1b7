/*
 * Keeps drills in priority order and feeds each destroyed colour piece to the first one able to
 * take it. Collecting and querying go through the same search, so they agree on the drill.
 */
#include "match3/engine/chips/ChipDrillList.h"

#include "match3/engine/board/Cell.h"
#include "match3/engine/board/ChipPriorityHelper.h"

#include <algorithm>

namespace orvel::match3 {

ChipDrillList::ChipDrillList(Context& context) : m_Context(context) {}

void ChipDrillList::Add(ChipDrill& drill) {
    ChipPriorityHelper::Add(m_Context, m_List, Entry{ChipHandle(drill), &drill});
}

// Matches by address, and does nothing for a drill that is no longer listed, such as one that left
// when it became full.
void ChipDrillList::Remove(const Chip& drill) {
    auto it = std::find_if(m_List.begin(), m_List.end(), [&](const Entry& entry) { return entry.Drill == &drill; });
    if (it != m_List.end()) {
        m_List.erase(it);
    }
}

size_t ChipDrillList::Find(const Chip& chip) const {
    // Colour pieces only: a special of a colour id is not one.
    if (chip.ChipType() != config::EChipType_Color) {
        return m_List.size();
    }
    const uint32_t chipId = chip.ChipId();
    for (size_t i = 0; i < m_List.size(); ++i) {
        const Entry& entry = m_List[i];
        // The handle test must come first, as it guards the reads through the pointer. A drill
        // without an owner cell, or on an inactive one, is passed over and the next is tried.
        if (entry.Handle.IsVaild() && entry.Drill->CollectChipId == chipId && entry.Drill->Owner != nullptr &&
            entry.Drill->Owner->IsActive()) {
            return i;
        }
    }
    return m_List.size();
}

bool ChipDrillList::CollectIfNeed(const Chip& chip, int2 pos, const DestroyParam&) {
    const size_t index = Find(chip);
    if (index == m_List.size()) {
        return false;
    }
    if (m_List[index].Drill->Collect(chip, pos)) {
        m_List.erase(m_List.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return true;
}

bool ChipDrillList::TryGetCollectSource(const Chip& chip, Chip*& drill) const {
    const size_t index = Find(chip);
    drill = index == m_List.size() ? nullptr : m_List[index].Drill;
    return drill != nullptr;
}

} // namespace orvel::match3
