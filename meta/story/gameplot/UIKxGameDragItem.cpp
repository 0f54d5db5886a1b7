/*
 * Moves an element with the pointer and decides at the drop whether it has arrived. Awake records
 * the rest position, OnDrag writes the pointer's place in the parent's local space as the anchored
 * position, and OnEndDrag measures that position against (0, 0). A hit goes to the enclosing
 * UIKxGamePlot, which takes the event only while a step awaits that name.
 */
#include "meta/story/gameplot/UIKxGameDragItem.h"

#include "meta/story/gameplot/UIKxGamePlot.h"
#include "platform/core/GameObject.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/layout/RectTransformUtility.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Canvas.h"

namespace orvel::meta::story::gameplot {

void UIKxGameDragItem::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIKxGameDragItem>("UIKxGameDragItem")
        .Field("m_DragEndRadius", &UIKxGameDragItem::m_DragEndRadius)
        .Field("m_DragEndEventName", &UIKxGameDragItem::m_DragEndEventName);
}

void UIKxGameDragItem::Awake() {
    m_DragItem = GetGameObject()->GetComponent<platform::ui::RectTransform>();
    if (const platform::ui::RectTransform* rect = m_DragItem.Get()) {
        m_StartPosition = rect->GetAnchoredPosition();
    }
}

void UIKxGameDragItem::OnDrag(platform::ui::PointerEventData& data) {
    platform::ui::RectTransform* rect = m_DragItem.Get();
    platform::GameObject* parent = GetGameObject()->GetParent();
    const auto* parentRect = parent != nullptr ? parent->GetComponent<platform::ui::RectTransform>() : nullptr;
    if (rect == nullptr || parentRect == nullptr) {
        return;
    }
    const platform::ui::Canvas* canvas = platform::ui::Canvas::Of(GetGameObject());
    platform::ui::Vector2 local;
    // When the screen point cannot be converted, the item keeps its last position.
    if (platform::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *parentRect, data.position, canvas != nullptr ? canvas->GetEventCamera() : nullptr, local)) {
        rect->SetAnchoredPosition(local);
    }
}

void UIKxGameDragItem::OnEndDrag(platform::ui::PointerEventData&) {
    platform::ui::RectTransform* rect = m_DragItem.Get();
    if (rect == nullptr) {
        return;
    }
    // With the default radius of 100, a drop at (60, 70) is about 92.2 away and counts; one at
    // (60, 80) is exactly 100 away and goes back.
    if (rect->GetAnchoredPosition().Length() < m_DragEndRadius) {
        if (auto* panel = GetGameObject()->GetComponentInParent<UIKxGamePlot>()) {
            panel->TriggerEvent(m_DragEndEventName);
        }
        return;
    }
    rect->SetAnchoredPosition(m_StartPosition);
}

} // namespace orvel::meta::story::gameplot
