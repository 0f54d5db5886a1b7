#pragma once
// A case of colour slots (as many as the definition's block_grade), each emptied by a match of its colour
// beside the case, or at random by a special or booster; a forced hit empties them all. The grade is a bit
// mask of the slots that still hold a colour, so the view and the goal see every emptied slot as one step.
// ColoredCase goes with its last slot. ColoredCase8 stays at grade 0 until the board is about to settle,
// then, at least CaseLeastDelayFrame frames after its last slot went, clears the whole board and itself.

#include "match3/engine/chips/base/Chip.h"
#include "match3/engine/chips/base/ChipHandle.h"
#include "match3/engine/core/runtime/RecycleTick.h"

#include <vector>

namespace orvel::match3 {

class ChipColoredCase final : public Chip {
public:
    // The fire of an emptied ColoredCase8, a number of frames after the board asked for it. The board is
    // passed on so that a case gone meanwhile still gives back its hold on the board's stability.
    struct DelayFire final : ITick<Chessboard*, ChipHandle> {
        static DelayFire Instance;
        void OnTick(Chessboard* chessboard, ChipHandle chip) override;
    };

    // Slots still holding a colour.
    int32_t GetNeedDestroyTimes() const override;
    // The board is about to settle: an emptied ColoredCase8 starts its fire (the board stays unsettled until
    // it has run); true when it did.
    bool FireIfNeed();
    void Fire();
    // Among the slots of the colour the one with the smallest order weight, the lowest slot on a tie; -1
    // when no slot has it.
    int32_t GetDestroyPosition(EColor color) const;
    // A random filled slot; -1 when none.
    int32_t GetDestroyRandomPosition();
    const std::vector<EColor>& Colors() const { return m_Colors; }
    const std::vector<uint32_t>& Orders() const { return m_Orders; }
    int32_t CompleteFrame() const { return m_CompleteFrame; }

    void OnInit(Context& context, const PBChip& data, int32_t grade, uint32_t patternId, const PBGroupInfo* group,
                int32_t chipKey) override;
    void OnRecycle() override;
    bool Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy) override;
    // Empties the chosen slot (and, when forced, every other filled slot first, one message and goal step
    // each). Kite priorities stay as they are.
    void MinusGrade(DestroyParam& destroyParam, int32_t& prevGrade, bool forceDestroy) override;

private:
    // One entry per slot; None once emptied.
    std::vector<EColor> m_Colors;
    std::vector<uint32_t> m_Orders;
    // The slot of the hit in progress; -1 when none.
    int32_t m_DestroyPosition = -1;
    // Schedule frame at which a ColoredCase8 lost its last slot.
    int32_t m_CompleteFrame = 0;
};

} // namespace orvel::match3
