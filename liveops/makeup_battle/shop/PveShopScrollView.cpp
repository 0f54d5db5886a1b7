/*
 * Feeds the suit cards to a recycled list, which fills its cells through one updater callback.
 * UpdateData stores the cards and gives the list their count; the updater then looks a card up in
 * m_items by index and passes it to the cell with the shared context. The selection lives in that
 * context, so changing it reaches the visible cards through a Refresh of the list. Start or the
 * first UpdateData binds the list, whichever comes first.
 */
#include "liveops/makeup_battle/shop/PveShopScrollView.h"

#include "meta/rooms/glam/GlamRoomScrollView.h"
#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/ScrollRect.h"
// after its scroll view
#include "platform/ui/widgets/RecycledListView.h"

#include <tuple>

namespace orvel::liveops::makeup_battle {

void PveShopScrollView::RegisterType() {
    platform::ui::ComponentRegistry::Register<PveShopScrollView>(std::string(kClassName))
        .Field("scroller", &PveShopScrollView::scroller)
        .Field("cellPrefab", &PveShopScrollView::cellPrefab)
        .Field("cellSize", &PveShopScrollView::cellSize);
}

float PveShopScrollView::GetAlignment(Alignment alignment) {
    return ui::level::Match3StartPlayerRankScrollView::GetAlignment(alignment);
}

void PveShopScrollView::Start() {
    Bind();
}

// Takes effect once. Without a scroller it returns before setting m_bound, so a later call can
// still bind.
void PveShopScrollView::Bind() {
    platform::ui::RecycledListView* list = scroller.Get();
    if (list == nullptr || m_bound) {
        return;
    }
    m_bound = true;
    list->SetCellSize(cellSize);
    if (cellPrefab.Get() != nullptr) {
        list->SetCellTemplate(cellPrefab.Get());
    }
    // Reads m_items at the time of the call, so new data needs no new updater. An index outside
    // the data leaves the cell as it was: with three cards, 0 to 2 are bound and 3 is ignored.
    list->SetCellUpdater([this](platform::GameObject& cell, int index) {
        auto* card = cell.GetComponent<PVEShopSuitItem>();
        if (card != nullptr && index >= 0 && index < static_cast<int>(m_items.size())) {
            card->UpdateContent(m_items[static_cast<size_t>(index)], index, context);
        }
    });
}

void PveShopScrollView::Update() {
    if (const platform::ui::RecycledListView* list = scroller.Get()) {
        std::tie(firstIndex, lastIndex) = meta::rooms::glam::GlamRoomScrollView::VisibleRange(*list);
    }
}

void PveShopScrollView::UpdateData(std::vector<PVEShopSuitItem::SuitItemData> items) {
    Bind();
    // Stored before the count is set, so that a cell bound from then on finds the new cards.
    m_items = std::move(items);
    if (platform::ui::RecycledListView* list = scroller.Get()) {
        list->SetTotalCount(static_cast<int>(m_items.size()));
    }
}

void PveShopScrollView::JumpTo(int index, Alignment alignment) {
    platform::ui::RecycledListView* list = scroller.Get();
    if (list == nullptr) {
        return;
    }
    // Scrolled first, so that the selected card is among the cells bound again.
    list->JumpTo(index, GetAlignment(alignment));
    context.SelectedIndex = index;
    // Dropped before the Refresh, so that a button press cannot reach the previously selected card
    // and a reference set during the rebind is not wiped.
    context.CurrentShopSuitItem = nullptr;
    list->Refresh();
}

void PveShopScrollView::UpdateSelection(int index) {
    // Selecting the same index again costs no rebind; JumpTo has no such check and always
    // refreshes.
    if (index == context.SelectedIndex) {
        return;
    }
    context.SelectedIndex = index;
    if (platform::ui::RecycledListView* list = scroller.Get()) {
        list->Refresh();
    }
}

void PveShopScrollView::CurrentShopSuitItemClickBtn() {
    if (PVEShopSuitItem* card = context.CurrentShopSuitItem.Get()) {
        card->ClickBtn();
    }
}

float PveShopScrollView::PaddingBottom() const {
    const platform::ui::RecycledListView* list = scroller.Get();
    return list != nullptr ? list->GetPaddingEnd() : 0.0f;
}

void PveShopScrollView::SetPaddingBottom(float padding) {
    if (platform::ui::RecycledListView* list = scroller.Get()) {
        list->SetPaddingEnd(padding);
    }
}

} // namespace orvel::liveops::makeup_battle
