#pragma once
// The magic hat and its variants, the cauldron and the seed box. Ordinary hits wear it down to grade 0; a
// hit at grade 0 (or a forced hit) makes it fire one frame later: it throws up to three chips of the goal it
// serves onto other cells and is full again. It never leaves the board by a hit, and once its list is
// completed (the goal can be finished with what is on the board and in flight) it no longer fires or takes
// hits.
//
//   kind       throws                                    grade  lands
//   MagicHat   the first Color chip of the hat's colour  0      replaces its target's top chip after a flight
//   Cauldron   the Pumpkins chip                         1      replaces its target's top chip after a flight
//   SeedBox    the GroundIce chip                        1      at once, protected for the flight's frames

#include "match3/engine/chips/base/ChipHandle.h"
#include "match3/engine/core/runtime/RecycleTick.h"

#include <vector>

namespace orvel::match3 {

class ChipMagicHatList;

class ChipMagicHat final : public Chip, public ITick<> {
public:
    void OnRecycle() override;
    void OnInit(Context& context, const PBChip& data, int32_t grade, uint32_t patternId, const PBGroupInfo* group,
                int32_t chipKey) override;
    // Always false: a hat never leaves the board by a hit.
    bool Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy) override;
    // The fire: throws up to three chips.
    void OnTick() override;

    // The cells a throw may aim at: `list` the preferred ones, `emptyList` the empty ones (magic hats and
    // cauldrons only), both in board order.
    void InitTargetCells(PoolVector<Cell*>& list, PoolVector<Cell*>& emptyList) const;
    int32_t FlyFrame() const;
    int32_t DelayFlyFrame() const;

    uint32_t SpawnChipId = 0;
    int32_t SpawnGrade = 0;
    bool NeedReplace = false;
    bool IsCompleted = false;
    // Thrown chips still in flight.
    int32_t FlyingCount = 0;
    ChipMagicHatList* MagicHatList = nullptr;

    // Lowers a hat's FlyingCount once its throws have landed (never below 0).
    struct DelayRemoveFlyingCount final : ITick<ChipHandle, int32_t> {
        static DelayRemoveFlyingCount Instance;
        void OnTick(ChipHandle hat, int32_t count) override;
    };
    // Runs a hat's fire, unless it was recycled meanwhile.
    struct DelayFire final : ITick<ChipHandle> {
        static DelayFire Instance;
        void OnTick(ChipHandle hat) override;
    };
};

} // namespace orvel::match3
