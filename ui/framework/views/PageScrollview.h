#pragma once
// A pager set up entirely in its asset: beside a ScrollRect whose content holds one child per page, it
// snaps to the nearest page when a drag ends, rolls on to the next page by itself every AutoTime seconds
// (wrapping to the first), and keeps exactly the current page's indicator object active.
//
//   { "type": "ScrollRect", "content": "Viewport/Pages", "vertical": false, "inertia": false },
//   { "type": "PageScrollview", "AutoTime": 3,
//     "Pages": [ { "name": "0", "ref": "Dots/Dot0" }, { "name": "1", "ref": "Dots/Dot1" } ] }
//
// Pages are counted and placed when the view starts: page i at i / (count - 1) on the scroll axis
// (1 - that for vertical pagers). A move to a page covers a growing share of the remaining way each frame
// and ends half a second of `movetime`-scaled time after it began. A view with fewer than two pages stays
// on page 0 and does not roll. `Pages` is a reference list whose names are not read; a page without its
// indicator object is not gone to. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/input/EventHandlers.h"
#include "platform/ui/prefab/UIRef.h"

#include <cstdint>
#include <vector>

namespace orvel::platform::ui {
class RectTransform;
class ScrollRect;
} // namespace orvel::platform::ui

namespace orvel::ui {

class PageScrollview : public platform::Component,
                       public platform::ui::IBeginDragHandler,
                       public platform::ui::IEndDragHandler {
public:
    enum class ScrolType : uint8_t { HorizontalType = 0, VerticalType = 1 };

    // --- set in the asset ---
    float movetime = 0.3f;
    bool isAutoScrol = true;
    float AutoTime = 2.0f;
    ScrolType scroltype = ScrolType::HorizontalType;
    // One indicator object per page (the referenced object, or the object of a referenced component).
    platform::ui::UIRefList Pages;

    // --- state ---
    int GetCurrentIndex() const { return currentindex; }
    int GetPageCount() const { return pagecount; }
    const std::vector<float>& GetPagePositions() const { return pages; }
    bool IsMoving() const { return ismoving; }
    bool IsDragging() const { return isDraging; }

    // Starts the move to a page and lights its indicator; ignored for a page without an indicator.
    void scrolltopage(int page);

    void OnBeginDrag(platform::ui::PointerEventData& data) override;
    void OnEndDrag(platform::ui::PointerEventData& data) override;

protected:
    void Start() override;
    void Update() override;

private:
    float AxisPosition() const;
    void SetAxisPosition(float value);
    platform::GameObject* PageObject(size_t index) const;

    platform::ObjectRef<platform::ui::ScrollRect> rect;
    platform::ObjectRef<platform::ui::RectTransform> content;
    int pagecount = 0;
    std::vector<float> pages;
    float timer = 0.0f;
    float startmovepos = 0.0f;
    int currentindex = 0;
    bool ismoving = false;
    bool isDraging = false;
    float autotimer = 0.0f;
};

} // namespace orvel::ui
