#pragma once
// A bow of a row of bows. Hits take its grade down to 0; the next hit (or any forced one) undoes it and the
// whole row bursts outwards from it (ChipBowGroup). A bow waiting for its burst ignores hits, and a bow at
// grade 1000 ignores every hit and is never a kite target.

#include "match3/engine/chips/base/Chip.h"

namespace orvel::match3 {

class ChipBowGroup;

class ChipBow final : public Chip {
public:
    // The grade of a bow that nothing destroys.
    static constexpr int32_t kUnbreakableGrade = 1000;

    void OnRecycle() override;
    bool IsVaildFlyKiteTarget() const override;
    bool Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy) override;

    // The bow's group, or null for a bow placed without one.
    ChipBowGroup* GetBowGroup() const;

    // Waiting for its burst: hits are ignored.
    bool IsLock = false;
};

} // namespace orvel::match3
