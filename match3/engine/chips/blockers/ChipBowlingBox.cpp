/*
 * Sets the match flag from the grade after placement and after a grade step, and filters the goal
 * count by the grade before the step. With a block_grade of 3 the top grade is 2: the step from 2
 * is not counted, the step from 1 is.
 */
#include "match3/engine/chips/blockers/ChipBowlingBox.h"

namespace orvel::match3 {

void ChipBowlingBox::OnInit(Context& context, const PBChip& data, int32_t grade, uint32_t patternId,
                            const PBGroupInfo* group, int32_t chipKey) {
    Chip::OnInit(context, data, grade, patternId, group, chipKey);
    CouldDestroyByMatch = Grade != TopGrade();
}

void ChipBowlingBox::MinusGrade(DestroyParam& destroyParam, int32_t& prevGrade, bool forceDestroy) {
    Chip::MinusGrade(destroyParam, prevGrade, forceDestroy);
    CouldDestroyByMatch = Grade != TopGrade();
}

void ChipBowlingBox::CollectMinusGrade(DestroyParam& destroyParam, int32_t prevGrade) {
    if (prevGrade < TopGrade()) {
        Chip::CollectMinusGrade(destroyParam, prevGrade);
    }
}

} // namespace orvel::match3
