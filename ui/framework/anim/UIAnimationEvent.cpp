/*
 * Passes a clip event on when its function name is exactly "OnEvent". The listener is read at each
 * call, so it may be swapped between events.
 */
#include "ui/framework/anim/UIAnimationEvent.h"

#include "platform/ui/prefab/ComponentRegistry.h"

namespace orvel::ui {

void UIAnimationEvent::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIAnimationEvent>("UIAnimationEvent");
}

void UIAnimationEvent::OnEvent() {
    if (Event != nullptr) {
        Event->OnEvent();
    }
}

void UIAnimationEvent::OnAnimationEvent(const platform::ui::AnimationEvent& event) {
    if (event.functionName == "OnEvent") {
        OnEvent();
    }
}

} // namespace orvel::ui
