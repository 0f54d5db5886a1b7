#pragma once
// The shooting-gallery duck. Above grade 4 matches beside it hit it; at grade 4 and below only other
// sources do, and one destroy event (one destroy key) takes at most one grade however many of its cells it
// covers.

#include "match3/engine/chips/base/Chip.h"

namespace orvel::match3 {

class ChipDuckShooting final : public Chip {
public:
    static constexpr int32_t MatchGrade = 4;

    void OnInit(Context& context, const PBChip& data, int32_t grade, uint32_t patternId, const PBGroupInfo* group,
                int32_t chipKey) override;
    bool Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy) override;
    // Stores the key and recomputes the two hit flags from the grade.
    void UpdateDestroyInfo(int32_t destroyKey);

private:
    void UpdateDestroyFlags();

    // Destroy key of the last hit.
    int32_t m_LastDestroyKey = 0;
};

} // namespace orvel::match3
