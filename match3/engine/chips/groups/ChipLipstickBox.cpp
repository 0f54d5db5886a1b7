#include "match3/engine/chips/groups/ChipLipstickBox.h"

namespace orvel::match3 {

void ChipLipstickBox::OnInit(Context& context, const PBChip& data, int32_t grade, uint32_t patternId,
                             const PBGroupInfo* group, int32_t chipKey) {
    Chip::OnInit(context, data, grade, patternId, group, chipKey);
    m_LastDestroyKey = 0;
    CouldDestroyOnce = Grade > OnceGrade;
}

void ChipLipstickBox::CollectMinusGrade(DestroyParam& destroyParam, int32_t prevGrade) {
    if (prevGrade <= OnceGrade) {
        Chip::CollectMinusGrade(destroyParam, prevGrade);
    }
}

bool ChipLipstickBox::Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy) {
    // The first hit of a new event at grade 9 or below ends the once-per-event phase for good.
    if (CouldDestroyOnce && Grade <= OnceGrade && destroyParam.DestroyKey != m_LastDestroyKey) {
        CouldDestroyOnce = false;
    }
    m_LastDestroyKey = destroyParam.DestroyKey;
    return Chip::Destroy(destroyParam, directions, forceDestroy);
}

} // namespace orvel::match3
