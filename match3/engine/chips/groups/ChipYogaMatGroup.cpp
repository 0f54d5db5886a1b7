/*
 * Redirects a hit to the last entry of m_Chips, whichever cell and chip were passed in.
 * m_HasDestroySources carries the destroy keys from call to call.
 */
#include "match3/engine/chips/groups/ChipYogaMatGroup.h"

#include "match3/engine/board/chessboard/Cell.h"

#include <algorithm>

namespace orvel::match3 {

namespace {

void DestroyInOwnerCell(const ChipHandle& member, DestroyParam& destroyParam, int32_t directions, bool forceDestroy) {
    if (member->Owner != nullptr) {
        member->Owner->DestroyInternal(member, destroyParam, directions, forceDestroy);
    }
}

} // namespace

void ChipYogaMatGroup::Destroy(Cell&, ChipHandle, DestroyParam& destroyParam, int32_t directions, bool forceDestroy) {
    const int32_t destroyKey = destroyParam.DestroyKey;
    // Keys of 0 or less are neither looked up nor stored, so such hits are not held to one piece
    // per event.
    if (destroyKey > 0 &&
        std::find(m_HasDestroySources.begin(), m_HasDestroySources.end(), destroyKey) != m_HasDestroySources.end()) {
        return;
    }
    if (!forceDestroy && m_ChipType == config::EChipType_MetalTube &&
        !destroyParam.IsSource(EDestroySource::BonusDestroy)) {
        return;
    }
    // Stored only after the metal tube test, so a rejected hit does not use up its key.
    if (destroyKey > 0) {
        m_HasDestroySources.push_back(destroyKey);
    }
    if (m_Chips.empty()) {
        return;
    }
    // A copy: the destroy takes the member out of m_Chips.
    const ChipHandle tail = m_Chips.back();
    DestroyInOwnerCell(tail, destroyParam, directions, forceDestroy);
    // Counted after the tail was hit: 3 pieces become 2 and the head stays, 2 become 1 and the
    // head goes too.
    if (m_Chips.size() == 1) {
        const ChipHandle head = m_Chips.front();
        DestroyInOwnerCell(head, destroyParam, directions, forceDestroy);
    }
}

} // namespace orvel::match3
