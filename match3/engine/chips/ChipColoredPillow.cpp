/*
 * Lets a hit through to the base chip's destroy only when it suits the pillow's colour or is
 * strong enough to ignore colour.
 */
#include "match3/engine/chips/ChipColoredPillow.h"

namespace orvel::match3 {

// A side hit must carry the pillow's colour; bonus and forced hits pass whatever the colour.
bool ChipColoredPillow::IsColorHit(const DestroyParam& destroyParam, EColor color, bool forceDestroy) {
    if (destroyParam.IsSource(EDestroySource::SideDestroy) && destroyParam.SwapFromColor == color) {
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
