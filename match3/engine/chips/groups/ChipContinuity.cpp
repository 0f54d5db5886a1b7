/*
 * Passes a hit on an unbroken piece to the base chip, after marking its cell's kite data dirty;
 * repeated hits change nothing.
 */
#include "match3/engine/chips/groups/ChipContinuity.h"

#include "match3/engine/board/chessboard/Cell.h"

namespace orvel::match3 {

bool ChipContinuity::Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy) {
    if (!IsDestroyed()) {
        if (Owner != nullptr) {
            Owner->SetFlyKiteDataDirty();
        }
        Chip::Destroy(destroyParam, directions, forceDestroy);
    }
    return false;
}

} // namespace orvel::match3
