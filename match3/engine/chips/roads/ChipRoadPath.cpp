/*
 * Makes the piece destroyable and then lets only hits of source Self through, so the start can
 * remove it with an ordinary destroy call.
 */
#include "match3/engine/chips/roads/ChipRoadPath.h"

namespace orvel::match3 {

void ChipRoadPath::OnInit(Context& context, const PBChip& data, int32_t grade, uint32_t patternId,
                          const PBGroupInfo* group, int32_t chipKey) {
    Chip::OnInit(context, data, grade, patternId, group, chipKey);
    // Set after the base OnInit so that this value stands.
    CouldDestroyable = true;
}

bool ChipRoadPath::Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy) {
    return destroyParam.IsSource(EDestroySource::Self) && Chip::Destroy(destroyParam, directions, forceDestroy);
}

} // namespace orvel::match3
