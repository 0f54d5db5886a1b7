#pragma once
// The one component that shows touch effects, on a full-screen rectangle of the UI canvas: it runs the
// current InputEffectSchema every frame. Screens that want other effects while they show hold an
// InputEffectProfile, which swaps its schema in and the default back.
//
//   { "name": "TouchEffects", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1] },
//     "components": [ { "type": "InputEffectController", "schema": { "pointEffect": { ... } } } ] }
//   InputEffectController::Instance()->Set(schema);   // cleans up the old one, sets up the new one
//   InputEffectController::Instance()->Unset();       // back to the default `schema`
//
// The effect copies live under the controller's object. `uiCamera` is the camera the canvas is seen
// through; unset, the canvas's own event camera is taken when the controller wakes. Main thread only.

#include "platform/core/ObjectRef.h"
#include "shell/common/MonoSingleton.h"
#include "ui/framework/touch/InputEffectSchema.h"

#include <memory>

namespace orvel::platform::ui {
class Camera;
class RectTransform;
} // namespace orvel::platform::ui

namespace orvel::ui {

class InputEffectController : public shell::MonoSingleton<InputEffectController> {
public:
    // The default schema (set in the asset; may be none).
    std::shared_ptr<InputEffectSchema> schema;
    platform::ObjectRef<platform::ui::Camera> uiCamera;

    // Cleans up the current schema (if any), makes `next` current and sets it up (if any).
    void Set(std::shared_ptr<InputEffectSchema> next);
    void Unset() { Set(schema); }
    const std::shared_ptr<InputEffectSchema>& Current() const { return _currentSchema; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    platform::ObjectRef<platform::ui::RectTransform> _rectTransform;
    std::shared_ptr<InputEffectSchema> _currentSchema;
};

} // namespace orvel::ui
