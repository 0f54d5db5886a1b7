#pragma once
// Small cell-list steps the specials' fire paths share (bomb, rainbow, rocket).

#include "match3/engine/board/Cell.h"
#include "match3/engine/core/Handle.h"

namespace orvel::match3::BonusCells {

// Appends the cells of `from` that `into` lacks, in `from`'s order.
inline void AddMissing(RecycleList<Cell*>& into, const ListHandle<Cell*>& from) {
    for (int i = 0; i < from.Count(); ++i) {
        if (!into.Contains(from[i])) {
            into.Add(from[i]);
        }
    }
}

// A combination spreads carpet when either of its two cells does.
inline bool IsCarpetSource(const Cell& a, const Cell& b) {
    return a.IsCarpetSpreadSource() || b.IsCarpetSpreadSource();
}

} // namespace orvel::match3::BonusCells
