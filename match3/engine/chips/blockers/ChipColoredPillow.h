#pragma once
// A pillow of one colour (the definition's colour): a match beside it hits it only when the matched piece
// has its colour; specials, boosters and forced hits always reach it; cascades never do.

#include "match3/engine/chips/base/Chip.h"

namespace orvel::match3 {

class ChipColoredPillow final : public Chip {
public:
    bool Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy) override;

    // Whether a hit reaches a chip keyed to `color`: a side hit of that colour, a special or booster hit, or
    // a forced one. Shared by the other colour-keyed kinds.
    static bool IsColorHit(const DestroyParam& destroyParam, EColor color, bool forceDestroy);
};

} // namespace orvel::match3
