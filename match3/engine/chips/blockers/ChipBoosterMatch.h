#pragma once
// A graded chip that hits take down grade by grade; once it stands at grade 0 a match beside it destroys it
// like an ordinary chip, and it stays so.

#include "match3/engine/chips/base/Chip.h"

namespace orvel::match3 {

class ChipBoosterMatch final : public Chip {
public:
    void OnInit(Context& context, const PBChip& data, int32_t grade, uint32_t patternId, const PBGroupInfo* group,
                int32_t chipKey) override;
    void MinusGrade(DestroyParam& destroyParam, int32_t& prevGrade, bool forceDestroy) override;
};

} // namespace orvel::match3
