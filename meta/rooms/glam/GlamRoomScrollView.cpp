/*
 * Feeds a recycled list with suit entries and tracks which one is selected. Start installs a cell
 * updater that passes each drawn cell and its entry to m_updater, and notes the cell drawn for the
 * selected index. JumpTo moves the selection and redraws, which is how the noted cell follows it,
 * and CurrentShopSuitItemClickBtn then hands that cell to the click callback. Update refreshes the
 * index range from the scroll position.
 */
#include "meta/rooms/glam/GlamRoomScrollView.h"

#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/ScrollRect.h"
// after its scroll view
#include "platform/ui/widgets/RecycledListView.h"

#include <cmath>
#include <tuple>

namespace orvel::meta::rooms::glam {

void GlamRoomScrollView::RegisterType() {
    platform::ui::ComponentRegistry::Register<GlamRoomScrollView>(std::string(kClassName))
        .Field("scroller", &GlamRoomScrollView::scroller)
        .Field("cellPrefab", &GlamRoomScrollView::cellPrefab)
        .Field("cellSize", &GlamRoomScrollView::cellSize);
}

void GlamRoomScrollView::Start() {
    platform::ui::RecycledListView* list = scroller.Get();
    if (list == nullptr) {
        return;
    }
    list->SetCellSize(cellSize);
    if (cellPrefab.Get() != nullptr) {
        list->SetCellTemplate(cellPrefab.Get());
    }
    list->SetCellUpdater([this](platform::GameObject& cell, int index) {
        if (index == context.SelectedIndex) {
            context.CurrentShopSuitItem = &cell;
        }
        // The bounds check covers a list that asks for an index beyond the entries now stored.
        if (m_updater && index >= 0 && index < static_cast<int>(m_items.size())) {
            m_updater(cell, m_items[static_cast<size_t>(index)], index);
        }
    });
}

std::pair<int, int> GlamRoomScrollView::VisibleRange(const platform::ui::RecycledListView& list) {
    const float interval = list.GetCellSize() + list.GetSpacing();
    // An interval of zero or less would break the divisions below.
    if (interval <= 0.0f) {
        return {0, 0};
    }
    const float offset = list.GetPaddingStart();
    const float current = list.GetScrollOffset() / interval;
    // Scroll position in cells, less the leading padding. With an interval of 100, a scroll offset
    // of 250 and padding of 20, p is 2.3 and first is 3.
    const float p = current - offset / interval;
    const int first = static_cast<int>(std::ceil(p));
    return {first, first + static_cast<int>(std::ceil((1.0f - (std::ceil(p) - p) * interval) / interval))};
}

void GlamRoomScrollView::Update() {
    const platform::ui::RecycledListView* list = scroller.Get();
    // Until the cells have a size, the last range is kept.
    if (list == nullptr || list->GetCellSize() + list->GetSpacing() <= 0.0f) {
        return;
    }
    std::tie(firstIndex, lastIndex) = VisibleRange(*list);
}

void GlamRoomScrollView::UpdateData(std::vector<SuitItemData> items) {
    // Stored before the count is set, because the updater reads m_items when the list draws its
    // cells.
    m_items = std::move(items);
    if (platform::ui::RecycledListView* list = scroller.Get()) {
        list->SetTotalCount(static_cast<int>(m_items.size()));
    }
}

void GlamRoomScrollView::JumpTo(int index) {
    if (index < 0 || index >= static_cast<int>(m_items.size()) || index == context.SelectedIndex) {
        return;
    }
    // Must change before the redraw: the updater compares against it to note the selected cell.
    context.SelectedIndex = index;
    if (platform::ui::RecycledListView* list = scroller.Get()) {
        list->JumpTo(index, 0.0f);
        list->Refresh();
    }
}

void GlamRoomScrollView::CurrentShopSuitItemClickBtn() {
    platform::GameObject* cell = context.CurrentShopSuitItem.Get();
    if (cell != nullptr && context.clickBtn) {
        context.clickBtn(*cell);
    }
}

float GlamRoomScrollView::PaddingBottom() const {
    const platform::ui::RecycledListView* list = scroller.Get();
    return list != nullptr ? list->GetPaddingEnd() : 0.0f;
}

void GlamRoomScrollView::SetPaddingBottom(float padding) {
    if (platform::ui::RecycledListView* list = scroller.Get()) {
        list->SetPaddingEnd(padding); // lays the list out again
    }
}

} // namespace orvel::meta::rooms::glam
