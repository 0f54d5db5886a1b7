#pragma once
// Shrinks a button while it is pressed (to `scaleDown` over `duration`) and grows it back at the same rate
// when released. While the button is not interactable the scale stays where it is.
//
//   button->GetGameObject()->AddComponent<PressScale>();
//
// Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/input/EventHandlers.h"

namespace orvel::platform::ui {
class Button;
}

namespace orvel::ui {

class PressScale : public platform::Component,
                   public platform::ui::IPointerDownHandler,
                   public platform::ui::IPointerUpHandler {
public:
    float scaleDown = 0.9f;
    float duration = 0.1f;
    bool IsPressed = false;

    void OnPointerDown(platform::ui::PointerEventData& data) override { IsPressed = true; }
    void OnPointerUp(platform::ui::PointerEventData& data) override { IsPressed = false; }

protected:
    void Awake() override;
    void Update() override;

private:
    platform::ObjectRef<platform::ui::Button> _button;
    float timer = 0.0f;
};

} // namespace orvel::ui
