/*
 * Turns the pointer events of an object into calls without arguments. The event methods go through
 * Run, which stores the event's position first and then calls the handlers in the order they were
 * registered, so a handler can read the position from the board.
 */
#include "meta/makeup/steps/MakeUpTouchBoard.h"

#include "platform/ui/prefab/ComponentRegistry.h"

namespace orvel::meta::makeup::steps {

void MakeUpTouchBoard::RegisterType() {
    platform::ui::ComponentRegistry::Register<MakeUpTouchBoard>("MakeUpTouchBoard");
}

void MakeUpTouchBoard::RegisterHandler(Handler beginDrag, Handler drag, Handler endDrag, Handler pointerDown,
                                       Handler pointerUp) {
    // Empty handlers are stored too and skipped in Run, so a caller may pass none for an event it
    // does not need.
    onBeginDrag.push_back(std::move(beginDrag));
    onDrag.push_back(std::move(drag));
    onEndDrag.push_back(std::move(endDrag));
    onpointerDown.push_back(std::move(pointerDown));
    onpointerUp.push_back(std::move(pointerUp));
}

void MakeUpTouchBoard::Run(const std::vector<Handler>& handlers, const platform::ui::PointerEventData& data) {
    m_position = data.position;
    // A handler may register more handlers: walk a copy.
    const std::vector<Handler> copy = handlers;
    // A handler added during this walk first runs at the next event of its kind.
    for (const Handler& handler : copy) {
        if (handler) {
            handler();
        }
    }
}

void MakeUpTouchBoard::OnBeginDrag(platform::ui::PointerEventData& data) {
    Run(onBeginDrag, data);
}

void MakeUpTouchBoard::OnDrag(platform::ui::PointerEventData& data) {
    Run(onDrag, data);
}

void MakeUpTouchBoard::OnEndDrag(platform::ui::PointerEventData& data) {
    Run(onEndDrag, data);
}

void MakeUpTouchBoard::OnPointerDown(platform::ui::PointerEventData& data) {
    Run(onpointerDown, data);
}

void MakeUpTouchBoard::OnPointerUp(platform::ui::PointerEventData& data) {
    Run(onpointerUp, data);
}

} // namespace orvel::meta::makeup::steps
