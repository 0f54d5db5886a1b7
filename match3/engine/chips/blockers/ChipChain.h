#pragma once
// The chain: once broken it keeps its cell locked for a few frames (ChainDestroyLockCellFrame), so the
// freed piece neither matches, falls, swaps nor takes a hit while the chain's break plays.

#include "match3/engine/chips/base/Chip.h"

namespace orvel::match3 {

class ChipChain final : public Chip {
public:
    void OnDestroyed(DestroyParam& destroyParam) override;
};

} // namespace orvel::match3
