/*
 * Raises the flag that lets a match hit the chip whenever the grade reads 0, at placement and
 * after a grade step; neither method lowers it.
 */
#include "match3/engine/chips/blockers/ChipBoosterMatch.h"

namespace orvel::match3 {

void ChipBoosterMatch::OnInit(Context& context, const PBChip& data, int32_t grade, uint32_t patternId,
                              const PBGroupInfo* group, int32_t chipKey) {
    Chip::OnInit(context, data, grade, patternId, group, chipKey);
    if (Grade == 0) {
        CouldDestroyByMatch = true;
    }
}

void ChipBoosterMatch::MinusGrade(DestroyParam& destroyParam, int32_t& prevGrade, bool forceDestroy) {
    Chip::MinusGrade(destroyParam, prevGrade, forceDestroy);
    // Read after the base step, so the step that reaches 0 already counts.
    if (Grade == 0) {
        CouldDestroyByMatch = true;
    }
}

} // namespace orvel::match3
