/*
 * Owns the switch between touch effect schemas and drives the current one each frame. Waking
 * installs the default, and destruction cleans up whichever is current.
 */
#include "ui/framework/touch/InputEffectController.h"

#include "platform/core/Time.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/Canvas.h"

namespace orvel::ui {

void InputEffectController::Awake() {
    _rectTransform = platform::ui::RectTransform::Of(GetGameObject());
    // Must precede Set, which hands the camera to the schema.
    if (uiCamera.Get() == nullptr) {
        if (const platform::ui::Canvas* canvas = platform::ui::Canvas::Of(GetGameObject())) {
            uiCamera = canvas->GetEventCamera();
        }
    }
    Set(schema);
}

void InputEffectController::Set(std::shared_ptr<InputEffectSchema> next) {
    // Clean up before setting up: `next` may be the current schema, and the reverse order would
    // destroy the copies just built.
    if (_currentSchema) {
        _currentSchema->Cleanup();
    }
    _currentSchema = std::move(next);
    if (_currentSchema) {
        _currentSchema->Setup(*GetGameObject(), uiCamera.Get());
    }
}

void InputEffectController::Update() {
    if (_currentSchema) {
        _currentSchema->Update(static_cast<float>(GetTime().DeltaTime()));
    }
}

void InputEffectController::OnDestroy() {
    if (_currentSchema) {
        _currentSchema->Cleanup();
        _currentSchema.reset();
    }
}

} // namespace orvel::ui
