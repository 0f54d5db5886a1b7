#pragma once
// An item of a UICircleScrollView: the component on each item's root that shows one data entry.
//
//   class UIWinnerItem : public CircleRollItem<Winner> {
//   public:
//       void Refresh(Winner _data) override {
//           CircleRollItem::Refresh(_data);           // keeps it in `data`
//           m_name->SetText(data.name);
//       }
//       void Reset() override { m_name->SetText({}); }
//   };
//   ComponentRegistry::Register<UIWinnerItem>("UIWinnerItem", "CircleRollItem");   // copies keep it
//
// The view sets `Index` (the cell it shows; past the data count once the list has wrapped around), calls
// Refresh with the entry and places the item with SetLeftTop. The item's rectangle should be anchored and
// pivoted at its top-left corner inside the content, as the view's cell coordinates assume.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/layout/RectTransform.h"

#include <utility>

namespace orvel::ui {

// What the view needs of every item, whatever its entry type.
class CircleRollItemBase : public platform::Component {
public:
    int Index = 0;

    // Clears what the item shows; the view calls it when the item goes back to the pool. Does nothing here.
    virtual void Reset() {}
    // The item's anchored position in the content (its top-left corner).
    void SetLeftTop(platform::ui::Vector2 position) {
        if (platform::ui::RectTransform* rect = RectTrans()) {
            rect->SetAnchoredPosition(position);
        }
    }
    // The item's own rectangle, taken on first use (items are created inactive, before they wake).
    platform::ui::RectTransform* RectTrans() {
        if (rectTrans.Get() == nullptr) {
            rectTrans = platform::ui::RectTransform::Of(GetGameObject());
        }
        return rectTrans.Get();
    }

protected:
    platform::ObjectRef<platform::ui::RectTransform> rectTrans;
};

template <class T> class CircleRollItem : public CircleRollItemBase {
public:
    using DataType = T;

    // Shows an entry; the base keeps it in `data`.
    virtual void Refresh(T _data) { data = std::move(_data); }

    T data{};
};

} // namespace orvel::ui
