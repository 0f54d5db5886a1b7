#include "ui/framework/touch/InputEffectProfile.h"

#include "ui/framework/touch/InputEffectController.h"

namespace orvel::ui {

void InputEffectProfile::OnEnable() {
    InputEffectController* controller = InputEffectController::Instance();
    m_controller = controller;
    if (controller != nullptr) {
        controller->Set(schema);
    }
}

void InputEffectProfile::OnDisable() {
    InputEffectController* controller = m_controller.Get();
    m_controller.Reset();
    // A controller on its way out (the screen is being torn down) builds nothing more.
    if (controller == nullptr || controller->IsDestroyPending() || controller->GetGameObject()->IsDestroyPending()) {
        return;
    }
    controller->Set(controller->schema);
}

} // namespace orvel::ui
