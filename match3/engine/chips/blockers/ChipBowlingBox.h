#pragma once
// The bowling box: at its top grade (block_grade - 1) matches beside it do not reach it, and the first step
// down from the top grade does not count for a grade goal; every later step does.

#include "match3/engine/chips/base/Chip.h"

namespace orvel::match3 {

class ChipBowlingBox final : public Chip {
public:
    void OnInit(Context& context, const PBChip& data, int32_t grade, uint32_t patternId, const PBGroupInfo* group,
                int32_t chipKey) override;
    void MinusGrade(DestroyParam& destroyParam, int32_t& prevGrade, bool forceDestroy) override;
    void CollectMinusGrade(DestroyParam& destroyParam, int32_t prevGrade) override;

private:
    int32_t TopGrade() const { return Data().block_grade() - 1; }
};

} // namespace orvel::match3
