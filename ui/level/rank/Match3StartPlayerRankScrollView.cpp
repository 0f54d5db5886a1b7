/*
 * UpdateData stores the rows and gives the recycled list their count; FillCell then serves a cell
 * by its index from those stored rows. The selection lives in a context whose address goes to the
 * cells, so a change of selection needs a refresh to become visible.
 */
#include "ui/level/rank/Match3StartPlayerRankScrollView.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/RecycledListView.h"
#include "platform/ui/widgets/ScrollRect.h"

#include <algorithm>

namespace orvel::ui::level {

void Match3StartPlayerRankScrollView::RegisterType() {
    platform::ui::ComponentRegistry::Register<Match3StartPlayerRankScrollView>("Match3StartPlayerRankScrollView")
        .Field<float>("cellSize", &Match3StartPlayerRankScrollView::cellSize);
}

float Match3StartPlayerRankScrollView::GetAlignment(Alignment alignment) {
    switch (alignment) {
    case Alignment::Upper:
        return 0.0f;
    case Alignment::Middle:
        return 0.5f;
    case Alignment::Lower:
        return 1.0f;
    }
    // Reached just for a value cast from outside the enum, which is treated as Upper.
    return 0.0f;
}

// With 14 rows and a limit of 10 this gives 10 items, places 1 to 10; fewer rows than the limit
// are all kept. The place comes from the position in the input, which is not sorted here.
std::vector<Match3StartPlayerRankScrollView::Item>
Match3StartPlayerRankScrollView::Numbered(const std::vector<::pb::PackRankData>& rows, size_t limit) {
    std::vector<Item> items;
    const size_t count = std::min(rows.size(), limit);
    items.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        items.push_back({.Index = static_cast<int>(i) + 1, .RankData = rows[i]});
    }
    return items;
}

void Match3StartPlayerRankScrollView::UpdateData(std::vector<Item> items) {
    // Stored before the list learns the new count, so that a cell filled during that call reads
    // the new rows. The selected index stays as it was.
    m_Items = std::move(items);
    platform::ui::RecycledListView* list = Scroller();
    if (list == nullptr) {
        platform::log::Error("[Match3StartPlayerRankScrollView] {}: no RecycledListView beside the list",
                             GetGameObject()->GetPath());
        return;
    }
    ++m_RefreshCount;
    list->SetTotalCount(static_cast<int>(m_Items.size()));
}

void Match3StartPlayerRankScrollView::JumpTo(int index, Alignment alignment) {
    // Selects first; the jump runs even when the index was already selected.
    UpdateSelection(index);
    if (platform::ui::RecycledListView* list = Scroller()) {
        list->JumpTo(index, GetAlignment(alignment));
    }
}

void Match3StartPlayerRankScrollView::UpdateSelection(int index) {
    if (index == m_Context.SelectedIndex) {
        return;
    }
    m_Context.SelectedIndex = index;
    if (platform::ui::RecycledListView* list = Scroller()) {
        ++m_RefreshCount;
        list->Refresh();
    }
}

void Match3StartPlayerRankScrollView::FillCell(platform::GameObject& cell, int index) {
    // Cell indexes start at 0, so index 0 is place 1. An index outside the stored rows leaves the
    // cell unchanged.
    if (index < 0 || static_cast<size_t>(index) >= m_Items.size()) {
        return;
    }
    if (auto* row = cell.GetComponent<UIMatch3StartRankItemWidget>()) {
        row->UpdateContent(m_Items[static_cast<size_t>(index)], &m_Context, index);
    }
}

} // namespace orvel::ui::level
