#pragma once
// The board's list of curtains, or of photo frames (one list each, created with the first member), in rising
// priority; equal priorities are ordered at random when they join. A destroyed chip feeds the first member
// that collects its id; a member leaves the list once it is full, and no other path takes it out.

#include "match3/engine/chips/ChipCurtain.h"
#include "match3/engine/chips/ChipHandle.h"

#include <vector>

namespace orvel::match3 {

class Context;

class ChipCurtainList {
public:
    // A member as the list holds it: the handle tells whether the chip is still this life's.
    struct Entry {
        ChipHandle Handle;
        ChipCurtain* Curtain = nullptr;
        const ChipCurtain* operator->() const { return Curtain; }
    };

    explicit ChipCurtainList(Context& context);

    void Add(ChipCurtain& curtain);
    // True when a member took the chip (destroyed at pos).
    bool CollectIfNeed(const Chip& chip, int2 pos, const DestroyParam& destroyParam);
    // The member that would take the chip.
    bool TryGetCollectSource(const Chip& chip, Chip*& curtain) const;
    // Still to collect by every member.
    int32_t TotalCollectCount() const;

    const std::vector<Entry>& List() const { return m_List; }

private:
    size_t Find(const Chip& chip) const;

    Context& m_Context;
    std::vector<Entry> m_List;
};

} // namespace orvel::match3
