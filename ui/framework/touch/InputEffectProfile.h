#pragma once
// Puts its own touch effects in place while its object is active: on enable the InputEffectController
// takes this schema, on disable it goes back to the controller's default.
//
//   { "type": "InputEffectProfile", "schema": { "pointEffect": { "effect": "UI/UI_TouchPoint" } } }
//
// The controller is InputEffectController::Instance() (found in the scene, or made). Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include <memory>

namespace orvel::ui {

class InputEffectController;
class InputEffectSchema;

class InputEffectProfile : public platform::Component {
public:
    std::shared_ptr<InputEffectSchema> schema;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::ObjectRef<InputEffectController> m_controller;
};

} // namespace orvel::ui
