#pragma once
// A piece of a continuity chain. A hit breaks it (its grade drops below 0) but it stays in its cell until
// every piece of its chain is broken; then its group takes all of them off together.

#include "match3/engine/chips/base/Chip.h"

namespace orvel::match3 {

class ChipContinuity final : public Chip {
public:
    // Never true: a broken piece waits for the rest of its chain.
    bool Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy) override;
};

} // namespace orvel::match3
