#pragma once
// A draggable element of an interactive plot panel: it follows the finger inside its parent's rectangle,
// and when it is let go closer than m_DragEndRadius to its parent's anchor origin (0, 0) it stays there
// and raises the event m_DragEndEventName on the nearest enclosing UIKxGamePlot; anywhere else it goes back
// to where it started.
//
//   prefab: {"type": "UIKxGameDragItem", "m_DragEndRadius": 120, "m_DragEndEventName": "camera_dropped"}
//
// The distance must be smaller than the radius: a drop exactly on it goes back. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/input/EventHandlers.h"
#include "platform/ui/layout/UIMath.h"

#include <string>

namespace orvel::platform::ui {
class RectTransform;
}

namespace orvel::meta::story::gameplot {

class UIKxGameDragItem : public platform::Component,
                         public platform::ui::IBeginDragHandler,
                         public platform::ui::IDragHandler,
                         public platform::ui::IEndDragHandler {
public:
    float m_DragEndRadius = 100.0f;
    std::string m_DragEndEventName;

    platform::ui::Vector2 StartPosition() const { return m_StartPosition; }

    void OnBeginDrag(platform::ui::PointerEventData&) override {}
    void OnDrag(platform::ui::PointerEventData& data) override;
    void OnEndDrag(platform::ui::PointerEventData& data) override;

    // Registers "UIKxGameDragItem" with its prefab fields.
    static void RegisterType();

protected:
    void Awake() override;

private:
    platform::ObjectRef<platform::ui::RectTransform> m_DragItem;
    platform::ui::Vector2 m_StartPosition;
};

} // namespace orvel::meta::story::gameplot
