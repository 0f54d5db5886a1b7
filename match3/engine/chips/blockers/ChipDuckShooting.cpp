/*
 * Derives both hit flags from the grade at placement and after a hit, and remembers the hit's key
 * so that Destroy can refuse a repeat at low grades.
 */
#include "match3/engine/chips/blockers/ChipDuckShooting.h"

namespace orvel::match3 {

void ChipDuckShooting::OnInit(Context& context, const PBChip& data, int32_t grade, uint32_t patternId,
                              const PBGroupInfo* group, int32_t chipKey) {
    Chip::OnInit(context, data, grade, patternId, group, chipKey);
    m_LastDestroyKey = 0;
    UpdateDestroyFlags();
}

void ChipDuckShooting::UpdateDestroyFlags() {
    CouldDestroyByMatch = Grade > MatchGrade;
    CouldDestroyOnce = Grade <= MatchGrade;
}

void ChipDuckShooting::UpdateDestroyInfo(int32_t destroyKey) {
    UpdateDestroyFlags();
    m_LastDestroyKey = destroyKey;
}

bool ChipDuckShooting::Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy) {
    // The key is also stored above grade 4, though not tested there: a hit that takes the duck
    // from 5 to 4 is refused when the same key comes again.
    if (Grade <= MatchGrade && destroyParam.DestroyKey == m_LastDestroyKey) {
        return false;
    }
    const bool destroyed = Chip::Destroy(destroyParam, directions, forceDestroy);
    UpdateDestroyInfo(destroyParam.DestroyKey);
    return destroyed;
}

} // namespace orvel::match3
