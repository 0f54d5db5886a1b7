#include "match3/engine/chips/blockers/ChipColoredPillow.h"

namespace orvel::match3 {

bool ChipColoredPillow::IsColorHit(const DestroyParam& destroyParam, EColor color, bool forceDestroy) {
    // A chip without a colour (a bulb with an empty list) is never matched by colour.
    if (destroyParam.IsSource(EDestroySource::SideDestroy) && color != config::EColor_None &&
        destroyParam.SwapFromColor == color) {
        return true;
    }
    return destroyParam.IsSource(EDestroySource::BonusDestroy) || forceDestroy;
}

bool ChipColoredPillow::Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy) {
    if (!IsColorHit(destroyParam, Color(), forceDestroy)) {
        return false;
    }
    return Chip::Destroy(destroyParam, directions, forceDestroy);
}

} // namespace orvel::match3
