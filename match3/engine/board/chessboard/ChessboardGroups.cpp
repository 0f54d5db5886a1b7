// The board's chip groups, its receipt printer, cookie jar and launcher lists, and the road starts' walks.

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/chips/groups/ChipBowGroup.h"
#include "match3/engine/chips/groups/ChipContinuityGroup.h"
#include "match3/engine/chips/groups/ChipYogaMatGroup.h"
#include "match3/engine/chips/roads/ChipGroupPath.h"
#include "match3/engine/chips/roads/ChipRoadBegin.h"

namespace orvel::match3 {

namespace {

// The slot of a kind in m_ChipReceiptPrinterLists, or -1.
int32_t ReceiptPrinterListIndex(EChipType chipType) {
    switch (chipType) {
    case config::EChipType_ReceiptPrinter:
        return 0;
    case config::EChipType_CookieJar:
        return 1;
    case config::EChipType_Launcher:
        return 2;
    default:
        return -1;
    }
}

} // namespace

std::unique_ptr<ChipGroupBase> Chessboard::CreateChipGroup(EChipType chipType, int32_t groupId) {
    switch (chipType) {
    case config::EChipType_YogaMat:
    case config::EChipType_MetalTube:
        return std::make_unique<ChipYogaMatGroup>(chipType, groupId);
    case config::EChipType_Continuity:
        return std::make_unique<ChipContinuityGroup>(groupId);
    case config::EChipType_Bow:
        return std::make_unique<ChipBowGroup>(*this, groupId);
    default:
        return std::make_unique<ChipGroupPath>(chipType, groupId);
    }
}

ChipReceiptPrinterList* Chessboard::GetReceiptPrinterList(EChipType chipType) const {
    const int32_t index = ReceiptPrinterListIndex(chipType);
    return index < 0 ? nullptr : m_ChipReceiptPrinterLists[static_cast<size_t>(index)].get();
}

void Chessboard::AddToKindLists(Chip& chip) {
    const int32_t index = ReceiptPrinterListIndex(chip.ChipType());
    if (index < 0) {
        return;
    }
    auto& list = m_ChipReceiptPrinterLists[static_cast<size_t>(index)];
    if (!list) {
        list = std::make_unique<ChipReceiptPrinterList>(m_Context);
    }
    list->Add(chip);
}

void Chessboard::RemoveFromKindLists(Chip& chip) {
    // Printers stay listed when they go; cookie jars and launchers leave.
    const EChipType type = chip.ChipType();
    if (type != config::EChipType_CookieJar && type != config::EChipType_Launcher) {
        return;
    }
    if (ChipReceiptPrinterList* list = GetReceiptPrinterList(type)) {
        list->Remove(chip);
    }
}

void Chessboard::TickReceiptPrinterLists() {
    for (const auto& list : m_ChipReceiptPrinterLists) {
        if (list) {
            list->OnTick();
        }
    }
}

bool Chessboard::FireRoadBeginsIfNeed() {
    const std::vector<ChipHandle>* roadBegins = GetRegistry(config::EChipType_RoadBegin);
    if (roadBegins == nullptr) {
        return true;
    }
    // A walk never takes a start off the registry while it is being started, so the indices hold.
    bool isNoneFired = true;
    for (size_t i = roadBegins->size(); i-- > 0;) {
        const ChipHandle& roadBegin = (*roadBegins)[i];
        if (roadBegin.IsVaild() && static_cast<ChipRoadBegin&>(*roadBegin).FireIfNeed()) {
            isNoneFired = false;
        }
    }
    return isNoneFired;
}

} // namespace orvel::match3
