/*
 * Turns the pattern id into one side bit and forwards a hit to the base chip only when its side
 * flags contain that bit.
 */
#include "match3/engine/chips/blockers/ChipTin.h"

namespace orvel::match3 {

void ChipTin::OnInit(Context& context, const PBChip& data, int32_t grade, uint32_t patternId, const PBGroupInfo* group,
                     int32_t chipKey) {
    // Pattern id 2 gives flag 4: directions 5 passes, directions 3 does not.
    m_DestroyDirectionFlag = static_cast<int32_t>(1u << (patternId % 32));
    Chip::OnInit(context, data, grade, patternId, group, chipKey);
}

bool ChipTin::Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy) {
    if (!IsCouldDestroyable(directions)) {
        return false;
    }
    return Chip::Destroy(destroyParam, directions, forceDestroy);
}

} // namespace orvel::match3
