/*
 * Keeps a chip ticking until a move's work is over and a frame count has run down. Start schedules
 * Forward, which calls the owner's OnTick; that method must call Step and act only when it returns
 * true.
 */
#include "match3/engine/chips/blockers/ChipSwapWait.h"

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/core/runtime/Context.h"

namespace orvel::match3 {

ChipSwapWait::Forward ChipSwapWait::Forward::Instance;

void ChipSwapWait::Forward::OnTick(ChipHandle chip, ITick<>* owner) {
    // The owner is a plain pointer, so the chip's handle is checked before it is used.
    if (chip.IsVaild() && owner != nullptr) {
        owner->OnTick();
    }
}

void ChipSwapWait::Start(Chip& chip, ITick<>& owner, int32_t swapKey, int32_t delayFrame) {
    // A new start replaces a pending wait, so one chip does not tick twice.
    Stop();
    m_ChangeSwapKey = swapKey;
    m_DelayFrame = delayFrame;
    Context& context = chip.GetContext();
    context.GetTickSchedule().AddTick(context.GetPool().GetTick(Forward::Instance, ChipHandle(chip), &owner),
                                      m_DelayHandle);
}

bool ChipSwapWait::Step(const Chessboard& chessboard) {
    if (chessboard.HasSwapKeyTimes(m_ChangeSwapKey)) {
        return false;
    }
    // Counts only once the key's work is over: a delay of 3 ends on the third such call, 0 or 1 on
    // the first.
    if (--m_DelayFrame > 0) {
        return false;
    }
    Stop();
    return true;
}

void ChipSwapWait::Stop() {
    m_DelayHandle.Remove();
    m_DelayHandle = {};
}

void ChipSwapWait::Reset() {
    Stop();
    m_ChangeSwapKey = 0;
    m_DelayFrame = 0;
}

} // namespace orvel::match3
