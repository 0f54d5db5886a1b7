#pragma once
// The jelly: a plain graded cover whose cherries go with it. When the jelly has gone, a cherries chip in its
// cell is hit with the same destroy record (no sides, not forced), so both leave in the same step.

#include "match3/engine/chips/base/Chip.h"

namespace orvel::match3 {

class ChipBox final : public Chip {
public:
    void OnDestroyed(DestroyParam& destroyParam) override;
};

} // namespace orvel::match3
