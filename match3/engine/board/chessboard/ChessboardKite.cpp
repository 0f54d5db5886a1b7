// The board's side of kite targeting: the tests the cells use (blocked cells, the hat lists that decide
// whether a hat is a target, the collector a chip feeds) and which chips change only their own cells.

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/board/matching/KitePriorityData.h"
#include "match3/engine/chips/groups/ChipMagicHatList.h"

#include <algorithm>

namespace orvel::match3 {

bool Chessboard::IsBlockKiteTarget(const Cell& cell) const {
    // A kite must not land in the lane a collecting drill will clear.
    if (!m_ChipDrillList) {
        return false;
    }
    for (const ChipDrillList::Entry& entry : m_ChipDrillList->List()) {
        if (entry.Handle.IsVaild() && entry.Drill->Owner != nullptr &&
            KitePriorityData::IsDrillBlocking(entry.Drill->Owner->Pos(), entry.Drill->Direction, cell.Pos())) {
            return true;
        }
    }
    return false;
}

namespace {

// Whether the board has a drill, curtain, photo frame, hat or polar bear: collectors whose state decides
// what the cells they collect from offer a kite.
template <class Drills, class Curtains, class Hats, class Registries>
bool HasCollectorLists(const Drills& drills, const Curtains& curtains, const Hats& hats, const Registries& registries) {
    const auto present = [](const auto& list) { return list != nullptr; };
    return drills || std::any_of(curtains.begin(), curtains.end(), present) ||
           std::any_of(hats.begin(), hats.end(), present) ||
           registries[static_cast<size_t>(config::EChipType_PolarBear)];
}

} // namespace

bool Chessboard::IsHatListWorking(EChipType hatType) const {
    const ChipMagicHatList* hats = GetMagicHatList(hatType);
    return hats != nullptr && !hats->GetIsCompleted();
}

bool Chessboard::ChangesOnlyItsCells(const Chip& chip) const {
    if (HasCollectorLists(m_ChipDrillList, m_ChipCurtainLists, m_MagicHatLists, m_Registries)) {
        return false;
    }
    // The kinds that are never targets and the hats feed or block other cells; a polar bear is a source for
    // the cells below it once spent, and a bow belongs to a row whose state its other bows read.
    const EChipType type = chip.ChipType();
    return KiteKind(type) == EKiteKind::Target && type != config::EChipType_PolarBear && type != config::EChipType_Bow;
}

bool Chessboard::TryGetCollectionFlyKiteSource(const std::vector<ChipHandle>& chipCollections, const Chip& chip,
                                               const Chip* sourceChip, Chip*& chipCollection) const {
    chipCollection = nullptr;
    if (chipCollections.empty()) {
        return false;
    }
    const Chip* first = chipCollections.front().GetChip();
    if (sourceChip != nullptr && first != nullptr && sourceChip->FlyKitePriority() >= first->FlyKitePriority()) {
        return false;
    }
    if (chip.Owner == nullptr) {
        return false;
    }
    const int2 pos = chip.Owner->Pos();
    for (const ChipHandle& handle : chipCollections) {
        Chip* entry = handle.GetChip();
        if (entry == nullptr || entry->Owner == nullptr || IsFlyKiteTarget(*entry)) {
            continue;
        }
        const int2 origin = entry->Owner->Pos();
        const int32_t dx = pos.x - origin.x;
        if (dx >= 0 && dx < static_cast<int32_t>(entry->Width()) && pos.y < origin.y) {
            chipCollection = entry;
            return true;
        }
    }
    return false;
}

bool Chessboard::TryGetFlyKiteSource(const Chip& chip, Chip*& sourceChip) const {
    sourceChip = nullptr;
    return IsFlyKiteTarget(chip) && TryGetTargetFlyKiteSource(chip, sourceChip);
}

bool Chessboard::TryGetTargetFlyKiteSource(const Chip& chip, Chip*& sourceChip) const {
    sourceChip = nullptr;
    // Each list that has an answer overrides the ones before it: curtains, photo frames, drills, then the
    // collections and the polar bears above the chip, then the hats. The lists are read straight from their
    // slots: this runs for every chip of every cell whose kite data is recomputed, and most boards have
    // none of them.
    if (!m_Registries[static_cast<size_t>(config::EChipType_Collection)] &&
        !HasCollectorLists(m_ChipDrillList, m_ChipCurtainLists, m_MagicHatLists, m_Registries)) {
        return false;
    }
    Chip* found = nullptr;
    for (const auto& curtains : m_ChipCurtainLists) { // curtains 0, photo frames 1
        if (curtains && curtains->TryGetCollectSource(chip, found)) {
            sourceChip = found;
        }
    }
    if (m_ChipDrillList && m_ChipDrillList->TryGetCollectSource(chip, found)) {
        sourceChip = found;
    }
    for (EChipType collectorType : {config::EChipType_Collection, config::EChipType_PolarBear}) {
        if (const auto& collectors = m_Registries[static_cast<size_t>(collectorType)]) {
            if (TryGetCollectionFlyKiteSource(*collectors, chip, sourceChip, found)) {
                sourceChip = found;
            }
        }
    }
    for (EChipType hatType : {config::EChipType_MagicHat, config::EChipType_Cauldron, config::EChipType_SeedBox}) {
        if (const auto& hats = m_MagicHatLists[static_cast<size_t>(ChipMagicHatList::KindIndex(hatType))]) {
            if (hats->TryGetFlyKiteSource(chip, found)) {
                sourceChip = found;
            }
        }
    }
    return sourceChip != nullptr;
}

} // namespace orvel::match3
