/*
 * Reads touch and mouse input as one pointer for its callers, and uses similar input to let a
 * component schedule the removal of its own object.
 */
#include "meta/story/play/AnyClickDestroy.h"

#include "platform/core/GameObject.h"
#include "platform/ui/input/Input.h"

namespace orvel::meta::story {

bool AnyPointerBegan() {
    using platform::ui::Input;
    return (Input::GetTouchCount() > 0 && Input::GetTouch(0).phase == platform::ui::TouchPhase::Began) ||
           Input::GetMouseButtonDown(0);
}

bool AnyPointerHeld() {
    using platform::ui::Input;
    return Input::GetTouchCount() > 0 || Input::GetMouseButton(0);
}

void AnyClickDestroy::Update() {
    if (platform::ui::Input::GetTouchCount() > 0 || platform::ui::Input::GetMouseButtonDown(0)) {
        // Switched off first, so a finger still down during the delay does not schedule the
        // removal again.
        SetEnabled(false);
        platform::Destroy(GetGameObject(), kDelaySeconds);
    }
}

} // namespace orvel::meta::story
