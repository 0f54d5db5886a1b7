/*
 * Flips the grade between 0 and 1 by way of a swap wait: ChangeState starts it, OnTick polls it
 * and flips the grade when it ends, and Destroy and the kite check read the state from that grade.
 */
#include "match3/engine/chips/blockers/ChipBowTie.h"

#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/core/config/Match3Config.h"

namespace orvel::match3 {

void ChipBowTie::ChangeState(int32_t swapKey) {
    const int32_t delay = GetChessboard().HasSwapKeyTimes(swapKey) ? 0 : Config().BowTieDelayChangeStateFrame;
    m_Wait.Start(*this, *this, swapKey, delay);
}

void ChipBowTie::OnTick() {
    if (!m_Wait.Step(GetChessboard())) {
        return;
    }
    // The wait is already over here, so a bow tie that is destroyed, has no cell or sits in an
    // inactive one skips this toggle and does not retry it.
    if (IsDestroyed() || Owner == nullptr || !Owner->IsActive()) {
        return;
    }
    UpdateGrade(Grade == 0 ? 1 : 0);
}

void ChipBowTie::OnRecycle() {
    m_Wait.Reset();
    Chip::OnRecycle();
}

bool ChipBowTie::Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy) {
    if (GetState() == EState::Close && !forceDestroy) {
        return false;
    }
    return Chip::Destroy(destroyParam, directions, forceDestroy);
}

bool ChipBowTie::IsVaildFlyKiteTarget() const {
    return GetState() == EState::Open && Chip::IsVaildFlyKiteTarget();
}

} // namespace orvel::match3
