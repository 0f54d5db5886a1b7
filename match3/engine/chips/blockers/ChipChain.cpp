/*
 * Locks the owner cell under the Chain source when the chain is destroyed; a chain without a cell
 * locks nothing.
 */
#include "match3/engine/chips/blockers/ChipChain.h"

#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/core/config/Match3Config.h"

namespace orvel::match3 {

void ChipChain::OnDestroyed(DestroyParam&) {
    if (Owner != nullptr) {
        Owner->LockFrame(ELockSource::Chain, Config().ChainDestroyLockCellFrame);
    }
}

} // namespace orvel::match3
