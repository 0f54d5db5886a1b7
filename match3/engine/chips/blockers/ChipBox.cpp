/*
 * Passes the jelly's destruction on to the cherries, which are found through Owner, so a jelly
 * without a cell hits nothing further.
 */
#include "match3/engine/chips/blockers/ChipBox.h"

#include "match3/engine/board/chessboard/Cell.h"

namespace orvel::match3 {

void ChipBox::OnDestroyed(DestroyParam& destroyParam) {
    if (Owner == nullptr) {
        return;
    }
    if (Chip* cherries = Owner->GetChip(config::EChipType_Cherries)) {
        Owner->Destroy(ChipHandle(*cherries), destroyParam, 0, false);
    }
}

} // namespace orvel::match3
