// The board's collecting lists: curtains, photo frames and drills waiting for chips destroyed anywhere.

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/chips/groups/ChipCurtainList.h"
#include "match3/engine/chips/groups/ChipDrillList.h"

namespace orvel::match3 {

namespace {

// Curtains 0, photo frames 1; -1 for any other type.
int32_t CurtainListIndex(EChipType chipType) {
    switch (chipType) {
    case config::EChipType_Curtain:
        return 0;
    case config::EChipType_PhotoFrame:
        return 1;
    default:
        return -1;
    }
}

} // namespace

// Null has two meanings here: the type is neither curtain nor photo frame, or no list of that kind
// has been created yet. A caller has to check for it either way.
ChipCurtainList* Chessboard::GetCurtainList(EChipType chipType) const {
    const int32_t index = CurtainListIndex(chipType);
    return index < 0 ? nullptr : m_ChipCurtainLists[static_cast<size_t>(index)].get();
}

// Each list is created when the first chip of its kind arrives, so boards without collectors keep
// empty slots. The static casts rely on the chip type tested just before them.
void Chessboard::AddToCollectLists(Chip& chip) {
    if (chip.ChipType() == config::EChipType_Drill) {
        if (!m_ChipDrillList) {
            m_ChipDrillList = std::make_unique<ChipDrillList>(m_Context);
        }
        m_ChipDrillList->Add(static_cast<ChipDrill&>(chip));
        return;
    }
    const int32_t index = CurtainListIndex(chip.ChipType());
    if (index < 0) {
        return;
    }
    // Taken by reference so that make_unique fills the board's own slot; a copy of a unique_ptr
    // would not compile.
    auto& list = m_ChipCurtainLists[static_cast<size_t>(index)];
    if (!list) {
        list = std::make_unique<ChipCurtainList>(m_Context);
    }
    list->Add(static_cast<ChipCurtain&>(chip));
}

void Chessboard::RemoveFromCollectLists(const Chip& chip) {
    // Curtains and photo frames leave their lists only when full.
    if (chip.ChipType() == config::EChipType_Drill && m_ChipDrillList) {
        m_ChipDrillList->Remove(chip);
    }
}

// There is no early exit: the same chip is offered to curtains, then photo frames, then drills,
// whatever an earlier list did with it.
void Chessboard::CollectIfNeed(Chip& chip, int2 pos, const DestroyParam& destroyParam) {
    for (const auto& list : m_ChipCurtainLists) {
        if (list) {
            list->CollectIfNeed(chip, pos, destroyParam);
        }
    }
    if (m_ChipDrillList) {
        m_ChipDrillList->CollectIfNeed(chip, pos, destroyParam);
    }
}

} // namespace orvel::match3
