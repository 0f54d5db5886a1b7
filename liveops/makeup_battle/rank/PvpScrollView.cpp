/*
 * Feeds a recycled list with numbered rank rows and tracks which of them are in view. UpdateData
 * stores the items and gives the list their count; FillCell then binds a cell to the item at its
 * index, passing along the context shared by the rows. Update works out the visible range again
 * from the list's current scroll state.
 */
#include "liveops/makeup_battle/rank/PvpScrollView.h"

#include "liveops/makeup_battle/rank/PVERankItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/ScrollRect.h"
// after its scroll view
#include "platform/ui/widgets/RecycledListView.h"

#include <cmath>

namespace orvel::liveops::makeup_battle {

VisibleRows VisibleRowsOf(float scrollOffset, float paddingStart, float cellInterval, float viewport) {
    if (cellInterval <= 0.0f || viewport <= 0.0f) {
        return {};
    }
    // In rows: p is the scroll position, the padding the offset before row 0; i is one row's share of the
    // viewport.
    const float p = scrollOffset / cellInterval;
    const float i = cellInterval / viewport;
    const float first = p - paddingStart / cellInterval;
    VisibleRows rows;
    // The first index is the first row that starts inside the viewport, and the last is one past
    // the final such row. With offset 250, no padding, interval 100 and viewport 400, first is
    // 2.5, so the result is 3 and 3 + ceil(3.5) = 7. Neither is limited to the item count, and
    // padding can make the first negative.
    rows.firstIndex = static_cast<int>(std::ceil(first));
    rows.lastIndex = rows.firstIndex +
                     static_cast<int>(std::ceil((1.0f - (static_cast<float>(rows.firstIndex) - first) * i) / i));
    return rows;
}

void PvpScrollView::RegisterType() {
    platform::ui::ComponentRegistry::Register<PvpScrollView>(std::string(kClassName))
        .Field<float>("cellSize", &PvpScrollView::cellSize);
}

std::vector<RankItemData> PvpScrollView::Numbered(const google::protobuf::RepeatedPtrField<::pb::PackRankData>& rows) {
    std::vector<RankItemData> items;
    items.reserve(static_cast<size_t>(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        // The place comes from the entry's position, not from a field in it, so the reply must
        // arrive in rank order; the first entry gets 1.
        items.push_back({.RankData = rows[i], .Index = i + 1});
    }
    return items;
}

void PvpScrollView::UpdateData(std::vector<RankItemData> items) {
    // Items are replaced before the count is passed on, so cells filled from then on read the new
    // rows.
    m_Items = std::move(items);
    m_Context.selfRankCrownPosition = nullptr;
    platform::ui::RecycledListView* list = Scroller();
    if (list == nullptr) {
        platform::log::Error("[PvpScrollView] {}: no RecycledListView beside the list", GetGameObject()->GetPath());
        return;
    }
    list->SetTotalCount(static_cast<int>(m_Items.size()));
    Update();
}

void PvpScrollView::Update() {
    const platform::ui::RecycledListView* list = m_Scroller.Get();
    const platform::ui::ScrollRect* scroll = list != nullptr ? list->GetScrollRect() : nullptr;
    if (scroll == nullptr) {
        return;
    }
    const platform::ui::Rect view = scroll->GetViewBounds();
    const bool vertical = list->GetAxis() == platform::ui::RecycledListView::Axis::Vertical;
    // Rows repeat at cell size plus spacing, both taken from the list and not from this view's
    // cellSize field.
    const VisibleRows rows = VisibleRowsOf(list->GetScrollOffset(), list->GetPaddingStart(),
                                           list->GetCellSize() + list->GetSpacing(), vertical ? view.height : view.width);
    firstIndex = rows.firstIndex;
    lastIndex = rows.lastIndex;
}

void PvpScrollView::FillCell(platform::GameObject& cell, int index) {
    // An index outside the items leaves the cell's content untouched.
    if (index < 0 || static_cast<size_t>(index) >= m_Items.size()) {
        return;
    }
    if (auto* row = cell.GetComponent<PVERankItem>()) {
        row->UpdateContent(m_Items[static_cast<size_t>(index)], m_Context);
    }
}

} // namespace orvel::liveops::makeup_battle
