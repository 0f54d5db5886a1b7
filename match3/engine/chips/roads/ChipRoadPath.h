#pragma once
// A piece of a road: a ground layer under the pieces of its cell. Only the road start, walking off it,
// removes it (a hit of source Self); every other hit passes it by.

#include "match3/engine/chips/base/Chip.h"

namespace orvel::match3 {

class ChipRoadPath final : public Chip {
public:
    void OnInit(Context& context, const PBChip& data, int32_t grade, uint32_t patternId, const PBGroupInfo* group,
                int32_t chipKey) override;
    bool Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy) override;
};

} // namespace orvel::match3
