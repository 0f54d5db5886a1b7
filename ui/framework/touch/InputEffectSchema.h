#pragma once
// What the screen shows under the finger: an effect where a touch begins, one that follows it while it
// moves, and one where it lifts. A schema is shared data (several objects may name the same one); the
// InputEffectController sets up one schema at a time under its own rectangle.
//
//   auto schema = InputEffectSchema::FromJson(json, loadPrefab, error);
//   schema->Setup(*controllerObject, uiCamera);   // the three effect copies exist, hidden
//   schema->Update(deltaTime);                    // every frame: effect timers, then the first touch
//   schema->Cleanup();                            // the copies go
//
// JSON: { "pointEffect": { "effect": "UI/UI_TouchPoint", "lifetime": 0.4 },
//         "dragEffect": { ... }, "releaseEffect": { ... } }  (each effect optional)
// Only the first touch counts: began plays the point effect from the start, moved moves the drag effect
// along without restarting it, ended plays the release effect from the start. Main thread only.

#include "platform/core/ObjectRef.h"
#include "ui/framework/touch/EffectDataAsset.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::platform::ui {
class Camera;
class RectTransform;
} // namespace orvel::platform::ui

namespace orvel::ui {

class InputEffectSchema {
public:
    // The document of a template prefab by address; nullopt (logged by the loader) when it cannot be had.
    using PrefabSource = std::function<std::optional<std::string>(std::string_view address)>;

    EffectDataAsset pointEffect;
    EffectDataAsset dragEffect;
    EffectDataAsset releaseEffect;

    // Null with `error` for a document that is not a schema; an effect whose template cannot be loaded is
    // kept without one (it shows nothing).
    static std::shared_ptr<InputEffectSchema> FromJson(const nlohmann::json& json, const PrefabSource& source,
                                                       std::string& error);

    void Setup(platform::GameObject& root, platform::ui::Camera* camera);
    void Cleanup();
    void Update(float deltaTime);
    void UpdateTouchInput();

private:
    platform::ObjectRef<platform::ui::RectTransform> _rectTransform;
    platform::ObjectRef<platform::ui::Camera> _camera;
};

} // namespace orvel::ui
