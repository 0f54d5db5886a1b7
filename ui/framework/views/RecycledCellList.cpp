/*
 * Connects a derived list to the RecycledListView on its object: the first successful Scroller
 * call hands over the cell size and a callback that leads to FillCell.
 */
#include "ui/framework/views/RecycledCellList.h"

#include "platform/core/GameObject.h"
#include "platform/ui/widgets/ScrollRect.h"
// after its scroll view
#include "platform/ui/widgets/RecycledListView.h"

namespace orvel::ui {

void RecycledCellList::Awake() {
    Scroller();
}

platform::ui::RecycledListView* RecycledCellList::Scroller() {
    // A failed lookup is tried again on the next call; a successful one is kept, so the set-up is
    // not repeated.
    if (m_Scroller.Get() == nullptr) {
        if (auto* list = GetComponent<platform::ui::RecycledListView>()) {
            m_Scroller = list;
            list->SetCellSize(cellSize);
            list->SetCellUpdater([this](platform::GameObject& cell, int index) { FillCell(cell, index); });
        }
    }
    return m_Scroller.Get();
}

// Const, so it cannot run the set-up: null until Scroller has found the view.
platform::GameObject* RecycledCellList::CellPrefab() const {
    const platform::ui::RecycledListView* list = m_Scroller.Get();
    return list != nullptr ? list->GetCellTemplate() : nullptr;
}

float RecycledCellList::PaddingBottom() const {
    const platform::ui::RecycledListView* list = m_Scroller.Get();
    return list != nullptr ? list->GetPaddingEnd() : 0.0f;
}

void RecycledCellList::SetPaddingBottom(float padding) {
    if (platform::ui::RecycledListView* list = Scroller()) {
        list->SetPaddingEnd(padding);
    }
}

} // namespace orvel::ui
