#pragma once
// An input surface of a brush step: the pointer events of its object run the handlers registered on it.
//
//   board->RegisterHandler(begin, drag, end, down, up);   // appended; each event runs its list in order
//
// Main thread only. Registered in prefabs as "MakeUpTouchBoard".

#include "platform/core/Component.h"
#include "platform/ui/input/EventHandlers.h"

#include <functional>
#include <vector>

namespace orvel::meta::makeup::steps {

class MakeUpTouchBoard : public platform::Component,
                         public platform::ui::IBeginDragHandler,
                         public platform::ui::IDragHandler,
                         public platform::ui::IEndDragHandler,
                         public platform::ui::IPointerDownHandler,
                         public platform::ui::IPointerUpHandler {
public:
    using Handler = std::function<void()>;

    static void RegisterType();

    void RegisterHandler(Handler beginDrag, Handler drag, Handler endDrag, Handler pointerDown, Handler pointerUp);

    void OnBeginDrag(platform::ui::PointerEventData& data) override;
    void OnDrag(platform::ui::PointerEventData& data) override;
    void OnEndDrag(platform::ui::PointerEventData& data) override;
    void OnPointerDown(platform::ui::PointerEventData& data) override;
    void OnPointerUp(platform::ui::PointerEventData& data) override;

    // The pointer of the event being handled (screen pixels), for the handlers.
    platform::ui::Vector2 PointerPosition() const { return m_position; }

private:
    void Run(const std::vector<Handler>& handlers, const platform::ui::PointerEventData& data);

    std::vector<Handler> onBeginDrag;
    std::vector<Handler> onDrag;
    std::vector<Handler> onEndDrag;
    std::vector<Handler> onpointerDown;
    std::vector<Handler> onpointerUp;
    platform::ui::Vector2 m_position;
};

} // namespace orvel::meta::makeup::steps
