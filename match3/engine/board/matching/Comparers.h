#pragma once
// The orderings the engine shares: a cell's destroyable chips (the top chip is hit first) and the members
// of a chip group.

#include "match3/engine/chips/base/ChipHandle.h"

namespace orvel::match3 {

// Higher destroy priority first.
struct DestroyPriorityComparer {
    bool operator()(const ChipHandle& a, const ChipHandle& b) const {
        return a->DestroyPriority() > b->DestroyPriority();
    }
};

// Lower group index first.
struct GroupIndexComparer {
    bool operator()(const Handle<Chip>& a, const Handle<Chip>& b) const {
        return a.Item->Group()->index() < b.Item->Group()->index();
    }
};

struct Comparers {
    static inline const DestroyPriorityComparer DestroyPriority{};
    static inline const GroupIndexComparer GroupIndex{};
};

} // namespace orvel::match3
