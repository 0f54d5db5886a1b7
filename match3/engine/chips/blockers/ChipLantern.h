#pragma once
// The lantern (and the mole box, the same kind with a goal that counts grades) grows back one grade after a
// move that did not hit it, up to its top grade (the definition's block_grade less one). A grown mole box
// asks its goal for one more step.

#include "match3/engine/chips/base/Chip.h"
#include "match3/engine/chips/blockers/ChipSwapWait.h"

namespace orvel::match3 {

class ChipLantern final : public Chip, public ITick<> {
public:
    // The move of this key has ended: unless already at the top grade, grow once its work is over and
    // LanternDelayChangeStateFrame more frames have passed.
    void ChangeStateIfNeed(int32_t swapKey);
    int32_t MaxGrade() const { return m_MaxGrade; }
    bool IsWaiting() const { return m_Wait.IsWaiting(); }

    void OnTick() override;
    void OnInit(Context& context, const PBChip& data, int32_t grade, uint32_t patternId, const PBGroupInfo* group,
                int32_t chipKey) override;
    void OnRecycle() override;
    bool Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy) override;

private:
    ChipSwapWait m_Wait;
    // The board's swap index at the last hit: a hit during the move that just ended stops the growth.
    int32_t m_DestroySwapIndex = 0;
    // Number of grades.
    int32_t m_MaxGrade = 1;
};

} // namespace orvel::match3
