#pragma once
// The board's list of drills (created with the first one), in rising priority; equal priorities are
// ordered at random when they join. A destroyed colour piece feeds the first drill that collects its id and
// stands on an uncovered cell. A drill leaves the list once it is full, and when it is destroyed by any path.

#include "match3/engine/chips/ChipDrill.h"
#include "match3/engine/chips/ChipHandle.h"

#include <vector>

namespace orvel::match3 {

class Context;

class ChipDrillList {
public:
    struct Entry {
        ChipHandle Handle;
        ChipDrill* Drill = nullptr;
        const ChipDrill* operator->() const { return Drill; }
    };

    explicit ChipDrillList(Context& context);

    void Add(ChipDrill& drill);
    void Remove(const Chip& drill);
    // True when a drill took the chip (destroyed at pos).
    bool CollectIfNeed(const Chip& chip, int2 pos, const DestroyParam& destroyParam);
    // The drill that would take the chip.
    bool TryGetCollectSource(const Chip& chip, Chip*& drill) const;

    const std::vector<Entry>& List() const { return m_List; }

private:
    size_t Find(const Chip& chip) const;

    Context& m_Context;
    std::vector<Entry> m_List;
};

} // namespace orvel::match3
