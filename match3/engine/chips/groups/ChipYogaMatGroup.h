#pragma once
// A yoga mat or a metal tube: a row of plain pieces that rolls up from its tail. Whatever piece is hit, the
// tail piece (the highest group index) takes the hit in its own cell, and one destroy event takes at most
// one piece; the head goes together with the last piece before it. Metal tubes react only to specials and
// boosters (and to forced hits).

#include "match3/engine/board/level/ChipGroupBase.h"

#include <vector>

namespace orvel::match3 {

class ChipYogaMatGroup final : public ChipGroupBase {
public:
    ChipYogaMatGroup(EChipType chipType, int32_t groupId) : ChipGroupBase(chipType, groupId) {
        // Room for the waves of a long level, so that a hit rarely grows the list.
        m_HasDestroySources.reserve(32);
    }

    void Destroy(Cell& cell, ChipHandle chip, DestroyParam& destroyParam, int32_t directions,
                 bool forceDestroy) override;

    // The destroy keys that have already taken a piece; only grows.
    const std::vector<int32_t>& HasDestroySources() const { return m_HasDestroySources; }

private:
    std::vector<int32_t> m_HasDestroySources;
};

} // namespace orvel::match3
