#pragma once
// The far end of a road (the music box, 2 by 2). It leaves the board with the road start that reached it,
// once no road piece is left on its four cells; nothing else destroys it and kites never aim at it.

#include "match3/engine/chips/base/Chip.h"

namespace orvel::match3 {

class ChipRoadEnd final : public Chip {
public:
    bool IsVaildFlyKiteTarget() const override { return false; }
    bool Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy) override;

    // No road piece lies on any of the four cells from the anchor.
    bool NeedDestroyRoadEnd() const;
    // The cell exists and holds a road piece.
    bool HasRoadPath(int2 pos) const;
};

} // namespace orvel::match3
