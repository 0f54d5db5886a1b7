#pragma once
// The board's list of drills (created with the first one), in rising priority; equal priorities are
// ordered at random when they join. A destroyed colour piece feeds the first drill that collects its id and
// stands on an uncovered cell. A drill leaves the list once it is full, and when it is destroyed by any path.

#include "match3/engine/chips/base/ChipHandle.h"
#include "match3/engine/chips/groups/ChipCollectList.h"
#include "match3/engine/chips/groups/ChipDrill.h"

namespace orvel::match3 {

class Context;

struct ChipDrillEntry {
    ChipHandle Handle;
    ChipDrill* Drill = nullptr;
    const ChipDrill* operator->() const { return Drill; }
    ChipDrill* Member() const { return Drill; }
};

class ChipDrillList : public ChipCollectList<ChipDrillList, ChipDrillEntry> {
public:
    explicit ChipDrillList(Context& context);

    void Add(ChipDrill& drill);
    void Remove(const Chip& drill);

private:
    friend class ChipCollectList<ChipDrillList, ChipDrillEntry>;
    bool Takes(const Entry& entry, const Chip& chip) const;
};

} // namespace orvel::match3
