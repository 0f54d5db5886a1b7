#pragma once
// A vertical grid in a scroll view that keeps only the items overlapping the viewport alive and never runs
// out at the bottom: as the content moves on past the end of the data, the content grows and the cells
// wrap around to the first entries again (cell i shows entry i mod the data count). Built for endless
// tickers that the owner moves a little every frame.
//
//   class UIWinnerList : public UICircleScrollView<Winner> {};    // beside the object's ScrollRect
//   ComponentRegistry::Register<UIWinnerList>("UIWinnerList", "UICircleScrollView");   // for prefabs
//   list->SetData(std::make_shared<std::vector<Winner>>(winners)); // rebinds from the top
//   content->SetAnchoredPosition(content->GetAnchoredPosition() + Vector2{0, 20 * dt});   // the ticker
//
// Set in the asset: ItemWidth, ItemHeight, SpaceX, SpaceY and ItemPrefab (an inactive template whose root
// carries the CircleRollItem<T>). Taken once when the view wakes: the view's own rectangle size (the
// viewport) and from it the column count. The scroll view is switched to vertical scrolling; every time
// its content moves (its value-changed event, late in the frame) the view drops the items that left the
// viewport into a pool and adds the cells that came in: cells above the first live one, and at most two
// below the last one per movement, so a ticker fills its rows gradually.
//
// Cell i sits in column i mod ColNum and row i div ColNum, at (ItemWidth + SpaceX) x column,
// -(ItemHeight + SpaceY) x row from the content's top-left corner. A rectangle that only touches the
// viewport's edge is not visible. Items are created only while the pool is empty and are never destroyed
// by the view. The data is shared, not copied. SetData after the view has woken (the panel's OnOpen).
// Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Subscription.h"
#include "platform/ui/input/UIEvent.h"
#include "platform/ui/layout/UIMath.h"
#include "ui/framework/views/CircleRollItem.h"

#include <memory>
#include <vector>

namespace orvel::platform::ui {
class ScrollRect;
}

namespace orvel::ui {

// The layout and recycling, whatever the entry type.
class UICircleScrollViewBase : public platform::Component {
public:
    using Rect = platform::ui::Rect;

    // --- set in the asset ---
    float ItemWidth = 100.0f;
    float ItemHeight = 100.0f;
    float SpaceX = 10.0f;
    float SpaceY = 10.0f;
    platform::ObjectRef<CircleRollItemBase> ItemPrefab;

    // --- taken at set-up and on SetData ---
    float ViewWidth = 0.0f;
    float ViewHeight = 0.0f;
    int ColNum = 1;
    int RowNum = 0;
    Rect VisibleRect;
    int DataCount = 0;
    int VisibleCount = 0;

    // Sets the data count, sizes the content (which returns it to the top), and binds the first items to
    // entries 0, 1, 2, ...; items past the count go back to the pool.
    void SetData(int count);
    // The scroll view of the same object (null, logged once, when there is none).
    platform::ui::ScrollRect* Scroll();

    // The cell's rectangle measured downward from the viewport's top-left corner, as the content now sits.
    Rect GetGridRect(int index) const;
    // Overlaps the viewport (touching edges do not count).
    bool Visible(const Rect& rect) const;

    // The live items, in ascending order of their indexes.
    std::vector<CircleRollItemBase*> LiveItems() const;
    int PoolCount() const { return static_cast<int>(_pool.size()); }
    // Item instances made from the template so far.
    int CreatedCount() const { return m_created; }

    // --- steps, public for owners that drive the view themselves ---
    CircleRollItemBase* AppendItem(int index);
    CircleRollItemBase* GetFromPool();
    void ReleaseItem(CircleRollItemBase& item);
    // What a movement of the content does (the value-changed handler).
    void OnScroll(platform::ui::Vector2 delta);

protected:
    // Shows data entry `dataIndex` on the item (the typed view calls the item's Refresh).
    virtual void Bind(CircleRollItemBase& item, int dataIndex) = 0;

    void Awake() override;
    void OnDestroy() override;

private:
    void SizeContent();
    platform::ui::Vector2 ContentPosition() const;
    platform::ui::Vector2 LeftTopOf(int index) const;

    platform::ObjectRef<platform::ui::ScrollRect> _scroll;
    bool m_scrollLookedUp = false;
    platform::Subscription m_listener;
    std::vector<platform::ObjectRef<CircleRollItemBase>> _list;
    std::vector<platform::ObjectRef<CircleRollItemBase>> _pool;
    int lastIndex = 0;
    int m_created = 0;
};

template <class T> class UICircleScrollView : public UICircleScrollViewBase {
public:
    using UICircleScrollViewBase::SetData;

    // Keeps the list (shared, not copied) and sets the count from it.
    void SetData(std::shared_ptr<const std::vector<T>> datas) {
        this->datas = std::move(datas);
        SetData(this->datas ? static_cast<int>(this->datas->size()) : 0);
    }
    const std::shared_ptr<const std::vector<T>>& Datas() const { return datas; }

protected:
    // An item of another entry type, or an entry the list no longer holds, is cleared instead.
    void Bind(CircleRollItemBase& item, int dataIndex) override {
        auto* typed = dynamic_cast<CircleRollItem<T>*>(&item);
        if (typed != nullptr && datas && dataIndex >= 0 && dataIndex < static_cast<int>(datas->size())) {
            typed->Refresh((*datas)[static_cast<size_t>(dataIndex)]);
        } else {
            item.Reset();
        }
    }

    std::shared_ptr<const std::vector<T>> datas;
};

} // namespace orvel::ui
