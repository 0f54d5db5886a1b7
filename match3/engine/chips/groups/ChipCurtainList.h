#pragma once
// The board's list of curtains, or of photo frames (one list each, created with the first member), in rising
// priority; equal priorities are ordered at random when they join. A destroyed chip feeds the first member
// that collects its id; a member leaves the list once it is full, and no other path takes it out.

#include "match3/engine/chips/base/ChipHandle.h"
#include "match3/engine/chips/groups/ChipCollectList.h"
#include "match3/engine/chips/groups/ChipCurtain.h"

namespace orvel::match3 {

class Context;

// A member as the list holds it: the handle tells whether the chip is still this life's.
struct ChipCurtainEntry {
    ChipHandle Handle;
    ChipCurtain* Curtain = nullptr;
    const ChipCurtain* operator->() const { return Curtain; }
    ChipCurtain* Member() const { return Curtain; }
};

class ChipCurtainList : public ChipCollectList<ChipCurtainList, ChipCurtainEntry> {
public:
    explicit ChipCurtainList(Context& context);

    void Add(ChipCurtain& curtain);
    // Still to collect by every member.
    int32_t TotalCollectCount() const;

private:
    friend class ChipCollectList<ChipCurtainList, ChipCurtainEntry>;
    bool Takes(const Entry& entry, const Chip& chip) const { return entry.Curtain->CollectChipId == chip.ChipId(); }
};

} // namespace orvel::match3
