/*
 * Moves a timer up while pressed and down while released, and derives the button's scale from it
 * each frame.
 */
#include "ui/framework/widgets/PressScale.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Button.h"

#include <algorithm>

namespace orvel::ui {

void PressScale::Awake() {
    _button = GetGameObject()->GetComponent<platform::ui::Button>();
}

void PressScale::Update() {
    // The timer freezes along with the scale. An object without a Button is never held back here.
    if (const platform::ui::Button* b = _button.Get(); b != nullptr && !b->IsInteractable()) {
        return;
    }
    const float dt = static_cast<float>(GetTime().DeltaTime());
    // One timer serves both directions, so a release halfway turns back from there: at 0.05 of 0.1
    // the scale is 0.95.
    timer = std::clamp(timer + (IsPressed ? dt : -dt), 0.0f, duration);
    // A zero duration would divide by zero, so the scale jumps straight to its end value.
    const float t = duration > 0.0f ? std::clamp(timer / duration, 0.0f, 1.0f) : (IsPressed ? 1.0f : 0.0f);
    if (auto* transform = platform::ui::Transform::Of(GetGameObject())) {
        const float s = 1.0f + (scaleDown - 1.0f) * t;
        transform->SetLocalScale({s, s, s});
    }
}

} // namespace orvel::ui
