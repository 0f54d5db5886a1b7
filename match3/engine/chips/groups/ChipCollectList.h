#pragma once
// The body the board's collecting lists share (curtains and photo frames, drills): members in rising
// priority, equal priorities ordered at random when they join. A destroyed chip feeds the first live member
// the list's Takes() accepts; a member leaves the list once it is full.
// TDerived gives `bool Takes(const TEntry&, const Chip&) const`, asked only of members still alive; TEntry
// holds the member's `Handle` and gives the member itself from `Member()`.

#include "match3/engine/board/matching/ChipPriorityHelper.h"
#include "match3/engine/chips/base/Chip.h"

#include <cstddef>
#include <vector>

namespace orvel::match3 {

template <class TDerived, class TEntry> class ChipCollectList {
public:
    using Entry = TEntry;

    // True when a member took the chip (destroyed at pos).
    bool CollectIfNeed(const Chip& chip, int2 pos, const DestroyParam&) {
        const size_t index = Find(chip);
        if (index == m_List.size()) {
            return false;
        }
        if (m_List[index].Member()->Collect(chip, pos)) {
            m_List.erase(m_List.begin() + static_cast<std::ptrdiff_t>(index));
        }
        return true;
    }

    // The member that would take the chip.
    bool TryGetCollectSource(const Chip& chip, Chip*& member) const {
        const size_t index = Find(chip);
        member = index == m_List.size() ? nullptr : m_List[index].Member();
        return member != nullptr;
    }

    const std::vector<TEntry>& List() const { return m_List; }

protected:
    explicit ChipCollectList(Context& context) : m_Context(context) {}

    void AddEntry(const TEntry& entry) { ChipPriorityHelper::Add(m_Context, m_List, entry); }

    size_t Find(const Chip& chip) const {
        const TDerived& self = static_cast<const TDerived&>(*this);
        for (size_t i = 0; i < m_List.size(); ++i) {
            if (m_List[i].Handle.IsVaild() && self.Takes(m_List[i], chip)) {
                return i;
            }
        }
        return m_List.size();
    }

    Context& m_Context;
    std::vector<TEntry> m_List;
};

} // namespace orvel::match3
