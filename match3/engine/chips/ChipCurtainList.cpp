/*
 * Keeps curtains in priority order and offers each destroyed chip to the first one that wants its
 * id. Collecting and asking who would collect share one search, so both name the same member.
 */
#include "match3/engine/chips/ChipCurtainList.h"

#include "match3/engine/board/ChipPriorityHelper.h"

namespace orvel::match3 {

ChipCurtainList::ChipCurtainList(Context& context) : m_Context(context) {}

void ChipCurtainList::Add(ChipCurtain& curtain) {
    ChipPriorityHelper::Add(m_Context, m_List, Entry{ChipHandle(curtain), &curtain});
}

// Returns the list size when nobody takes the chip. The handle is tested before the pointer is
// read, because an entry can outlive its chip's life; such entries are skipped, not erased.
size_t ChipCurtainList::Find(const Chip& chip) const {
    const uint32_t chipId = chip.ChipId();
    for (size_t i = 0; i < m_List.size(); ++i) {
        if (m_List[i].Handle.IsVaild() && m_List[i].Curtain->CollectChipId == chipId) {
            return i;
        }
    }
    return m_List.size();
}

bool ChipCurtainList::CollectIfNeed(const Chip& chip, int2 pos, const DestroyParam&) {
    const size_t index = Find(chip);
    if (index == m_List.size()) {
        return false;
    }
    // Collect returns true once the member is full.
    if (m_List[index].Curtain->Collect(chip, pos)) {
        m_List.erase(m_List.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return true;
}

bool ChipCurtainList::TryGetCollectSource(const Chip& chip, Chip*& curtain) const {
    const size_t index = Find(chip);
    curtain = index == m_List.size() ? nullptr : m_List[index].Curtain;
    return curtain != nullptr;
}

int32_t ChipCurtainList::TotalCollectCount() const {
    int32_t total = 0;
    for (const Entry& entry : m_List) {
        if (entry.Handle.IsVaild()) {
            total += entry.Curtain->CollectCount;
        }
    }
    return total;
}

} // namespace orvel::match3
