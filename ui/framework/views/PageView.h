#pragma once
// A horizontal pager over a scroll view whose content holds the pages side by side: the owner sets the
// page, the view eases the scroll position to it late in every frame, and a drag of more than a tenth of a
// page turns one page forward or back.
//
//   auto* pager = scrollObject->AddComponent<PageView>();   // beside its ScrollRect
//   pager->Init(0, pageCount);                              // jumps there, no event
//   pager->OnPageChanged().AddListener([this](int page) { ShowDot(page); });
//   pager->SetIndex(2);                                     // raises OnPageChanged(2), then eases there
//
// Page i sits at the normalised position (i + 0.5) / size (0 with fewer than two pages); GiftPackPageView
// spreads the pages over 0..1 instead. Only drags with the primary button count. The easing is a critically
// damped step per frame and pauses while a drag is under way. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/input/EventHandlers.h"
#include "platform/ui/input/UIEvent.h"

namespace orvel::platform::ui {
class ScrollRect;
}

namespace orvel::ui {

class PageView : public platform::Component,
                 public platform::ui::IBeginDragHandler,
                 public platform::ui::IEndDragHandler {
public:
    // Sets the page and the page count and puts the scroll position on the page at once; raises nothing.
    void Init(int index, int size);
    int GetIndex() const { return m_Index; }
    // A different page is stored and raised through OnPageChanged; the same page does nothing.
    void SetIndex(int index);
    int GetSize() const { return m_Size; }
    platform::ui::UIEvent<int>& OnPageChanged() { return m_OnPageChanged; }

    // The horizontal normalised position of a page.
    virtual float GetNormalizedPosition(int index) const;

    void OnBeginDrag(platform::ui::PointerEventData& data) override;
    void OnEndDrag(platform::ui::PointerEventData& data) override;

    // Easing speed: the smoothing time is the frame time divided by it.
    float m_Speed = 0.25f;

protected:
    void Awake() override;
    void LateUpdate() override;

    bool m_Dragging = false;

private:
    float Position() const;

    platform::ObjectRef<platform::ui::ScrollRect> m_ScrollRect;
    int m_Index = 0;
    int m_Size = 0;
    float m_StartPosition = 0.0f;
    float m_Velocity = 0.0f;
    platform::ui::UIEvent<int> m_OnPageChanged;
};

} // namespace orvel::ui
