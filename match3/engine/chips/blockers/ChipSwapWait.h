#pragma once
// The wait of the chips that change by themselves after every move (bow ties, lanterns and mole boxes,
// light bulbs): from the move's end notification until the work that move set running is over, then a number
// of frames, as an every-frame entry on the tick schedule. The chip kind acts once the wait reports it is over.

#include "match3/engine/chips/base/ChipHandle.h"
#include "match3/engine/core/runtime/RecycleTick.h"
#include "match3/engine/core/runtime/TickSchedule.h"

#include <cstdint>

namespace orvel::match3 {

class ChipSwapWait {
public:
    // Runs the waiting chip's own tick while the chip is alive; a recycled chip's entry does nothing.
    struct Forward final : ITick<ChipHandle, ITick<>*> {
        static Forward Instance;
        void OnTick(ChipHandle chip, ITick<>* owner) override;
    };

    // Drops any pending wait, then waits for `swapKey` (-1 for none) and `delayFrame` frames more; `owner` is
    // the chip's tick, run every frame from the next one.
    void Start(Chip& chip, ITick<>& owner, int32_t swapKey, int32_t delayFrame);
    // One frame of the wait; true when it is over (the entry is removed then and the chip acts).
    bool Step(const Chessboard& chessboard);
    void Stop();
    // Stop, and forget the move and the frames: the state of a chip fresh from the pool.
    void Reset();
    bool IsWaiting() const { return m_DelayHandle.IsVaild(); }

    TickHandle m_DelayHandle;
    // Frames still to wait once the move's work has finished.
    int32_t m_DelayFrame = 0;
    // Swap key of the move being waited for; -1 for none.
    int32_t m_ChangeSwapKey = 0;
};

} // namespace orvel::match3
