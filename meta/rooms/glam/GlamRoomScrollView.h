#pragma once
// A scroll list of suit cells for the glam room over the recycled list: whoever shows it hands it the items
// and fills the cells; it keeps the range of indices in view and the selected index of its context.
//
//   view->scroller = list;                          // the RecycledListView beside the scroll view
//   view->SetCellUpdater([&](GameObject& cell, const SuitItemData& item, int index) { ... });
//   view->UpdateData(items);
//   view->JumpTo(3);                                // selects and scrolls; the selected index does nothing
//
// Registered in prefabs as "GlamRoomScrollView" (scroller, cellPrefab, cellSize). Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::platform::ui {
class RecycledListView;
}

namespace orvel::meta::rooms::glam {

class GlamRoomScrollView : public platform::Component {
public:
    static constexpr std::string_view kClassName = "GlamRoomScrollView";

    // A suit cell's record.
    struct SuitItemData {
        int32_t suitId = 0;
    };
    // What the cells share.
    struct Context {
        platform::ObjectRef<platform::GameObject> CurrentShopSuitItem;
        int SelectedIndex = -1;
        // The current cell's click.
        std::function<void(platform::GameObject& cell)> clickBtn;
    };
    using CellUpdater = std::function<void(platform::GameObject& cell, const SuitItemData& item, int index)>;

    static void RegisterType();
    // The first and last index in view of a recycled list (every list of suit or rank cells counts so).
    static std::pair<int, int> VisibleRange(const platform::ui::RecycledListView& list);

    void UpdateData(std::vector<SuitItemData> items);
    void JumpTo(int index);
    void CurrentShopSuitItemClickBtn();
    void SetCellUpdater(CellUpdater updater) { m_updater = std::move(updater); }

    float CellSize() const { return cellSize; }
    platform::GameObject* CellPrefab() const { return cellPrefab.Get(); }
    float PaddingBottom() const;
    void SetPaddingBottom(float padding);
    int firstIndex = 0;
    int lastIndex = 0;
    Context context;
    const std::vector<SuitItemData>& Items() const { return m_items; }

    platform::ObjectRef<platform::ui::RecycledListView> scroller;
    platform::ObjectRef<platform::GameObject> cellPrefab;
    float cellSize = 100.0f;

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<SuitItemData> m_items;
    CellUpdater m_updater;
};

} // namespace orvel::meta::rooms::glam
