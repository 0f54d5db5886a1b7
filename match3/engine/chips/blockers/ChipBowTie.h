#pragma once
// The bow tie opens and closes in turn after every move. Its state is its grade: 0 open, 1 closed. A closed
// bow tie ignores every hit that is not forced and no kite aims at it; an open one goes with its next hit.
// A bow tie under a cover (curtain, bubble bag, chain, roof, photo frame) keeps its state for that move.

#include "match3/engine/chips/base/Chip.h"
#include "match3/engine/chips/blockers/ChipSwapWait.h"

namespace orvel::match3 {

class ChipBowTie final : public Chip, public ITick<> {
public:
    enum class EState : int32_t { Open = 0, Close = 1 };

    // The move of this key has ended: toggle once its work is over and BowTieDelayChangeStateFrame more
    // frames have passed (at the first frame after the work when it was still running now).
    void ChangeState(int32_t swapKey);
    EState GetState() const { return Grade != 0 ? EState::Close : EState::Open; }
    bool IsWaiting() const { return m_Wait.IsWaiting(); }

    void OnTick() override;
    void OnRecycle() override;
    bool Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy) override;
    bool IsVaildFlyKiteTarget() const override;

private:
    ChipSwapWait m_Wait;
};

} // namespace orvel::match3
