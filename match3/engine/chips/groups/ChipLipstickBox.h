#pragma once
// The lipstick box, a multi-cell box with two phases. Above grade 9 it takes one side hit per match over all
// its cells and its steps do not count for a grade goal. From grade 9 down every step counts, and from the
// first hit with a new destroy key at grade 9 or less it is hit once per cell.

#include "match3/engine/chips/base/Chip.h"

namespace orvel::match3 {

class ChipLipstickBox final : public Chip {
public:
    static constexpr int32_t OnceGrade = 9;

    void OnInit(Context& context, const PBChip& data, int32_t grade, uint32_t patternId, const PBGroupInfo* group,
                int32_t chipKey) override;
    void CollectMinusGrade(DestroyParam& destroyParam, int32_t prevGrade) override;
    bool Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy) override;

private:
    // Destroy key of the last hit.
    int32_t m_LastDestroyKey = 0;
};

} // namespace orvel::match3
