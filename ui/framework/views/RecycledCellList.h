#pragma once
// The component of a list drawn by the recycled list view on the same object (RecycledListView): it gives the
// view its cell size and fills each cell the view binds. A list derives from it and fills its own cells.
//
//   class RankList : public ui::RecycledCellList {
//       void FillCell(platform::GameObject& cell, int index) override { ... }
//   };
//   list->Scroller()->SetTotalCount(n);             // the view binds the cells in sight
//
// Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace orvel::platform::ui {
class RecycledListView;
}

namespace orvel::ui {

class RecycledCellList : public platform::Component {
public:
    // Set in the asset: a cell's extent along the scroll axis.
    float cellSize = 100.0f;

    // The list view beside this component, set up on first ask; null without one.
    platform::ui::RecycledListView* Scroller();
    platform::GameObject* CellPrefab() const;
    float PaddingBottom() const;
    // Lays the cells out again.
    void SetPaddingBottom(float padding);

protected:
    void Awake() override;
    virtual void FillCell(platform::GameObject& cell, int index) = 0;

    platform::ObjectRef<platform::ui::RecycledListView> m_Scroller;
};

} // namespace orvel::ui
