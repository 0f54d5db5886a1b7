#pragma once
// Small cell-list steps the specials' fire paths share (bomb, rainbow, rocket).

#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/core/runtime/Handle.h"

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

// The opening of a combination: both swapped specials leave their cells, then what lies under each takes a
// cascade hit.
inline void RemovePair(Cell& from, Cell& to, DestroyParam& param) {
    from.Remove(param);
    to.Remove(param);
    from.DestroyCascade(param);
    to.DestroyCascade(param);
}

} // namespace orvel::match3::BonusCells
