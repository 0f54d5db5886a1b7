/*
 * Reads three touch effects from JSON and plays them for the first finger on the screen. FromJson
 * fills the effects, Setup builds their copies under a root and keeps the rectangle and camera,
 * and Update ages the effects and then looks at the touch. Until Setup has supplied a rectangle,
 * touches are ignored.
 */
#include "ui/framework/touch/InputEffectSchema.h"

#include "platform/ui/input/Input.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/layout/RectTransformUtility.h"
#include "platform/ui/scene/Camera.h"

#include <nlohmann/json.hpp>

namespace orvel::ui {

using platform::ui::TouchPhase;

namespace {

// A missing key is not an error: the effect keeps its defaults. False is returned only for a value
// of the wrong type, with `error` naming the key.
bool ReadEffect(const nlohmann::json& json, const char* key, const InputEffectSchema::PrefabSource& source,
                EffectDataAsset& out, std::string& error) {
    if (!json.contains(key)) {
        return true;
    }
    const nlohmann::json& entry = json[key];
    if (!entry.is_object()) {
        error = std::string(key) + ": expected an object";
        return false;
    }
    if (entry.contains("lifetime")) {
        if (!entry["lifetime"].is_number()) {
            error = std::string(key) + ".lifetime: expected a number";
            return false;
        }
        out.lifetime = entry["lifetime"].get<float>();
    }
    if (entry.contains("effect")) {
        if (!entry["effect"].is_string()) {
            error = std::string(key) + ".effect: expected a prefab address";
            return false;
        }
        const std::string address = entry["effect"].get<std::string>();
        // An address that `source` cannot resolve still counts as success; `effect` stays empty,
        // so Init builds nothing for it.
        if (std::optional<std::string> document = source ? source(address) : std::nullopt) {
            out.effect = address;
            out.effectDocument = std::move(*document);
        }
    }
    return true;
}

} // namespace

std::shared_ptr<InputEffectSchema> InputEffectSchema::FromJson(const nlohmann::json& json, const PrefabSource& source,
                                                               std::string& error) {
    if (!json.is_object()) {
        error = "expected an input effect schema (an object)";
        return nullptr;
    }
    auto schema = std::make_shared<InputEffectSchema>();
    // Reading stops at the first error, and the half-filled schema is dropped.
    if (!ReadEffect(json, "pointEffect", source, schema->pointEffect, error) ||
        !ReadEffect(json, "dragEffect", source, schema->dragEffect, error) ||
        !ReadEffect(json, "releaseEffect", source, schema->releaseEffect, error)) {
        return nullptr;
    }
    return schema;
}

void InputEffectSchema::Setup(platform::GameObject& root, platform::ui::Camera* camera) {
    _rectTransform = platform::ui::RectTransform::Of(&root);
    _camera = camera;
    pointEffect.Init(root);
    dragEffect.Init(root);
    releaseEffect.Init(root);
}

void InputEffectSchema::Cleanup() {
    pointEffect.Cleanup();
    dragEffect.Cleanup();
    releaseEffect.Cleanup();
}

void InputEffectSchema::Update(float deltaTime) {
    // Timers advance before input is read, so an effect played in this frame starts at zero and is
    // not charged this frame's delta.
    pointEffect.OnUpdate(deltaTime);
    dragEffect.OnUpdate(deltaTime);
    releaseEffect.OnUpdate(deltaTime);
    UpdateTouchInput();
}

void InputEffectSchema::UpdateTouchInput() {
    const platform::ui::RectTransform* rect = _rectTransform.Get();
    if (rect == nullptr || platform::ui::Input::GetTouchCount() == 0) {
        return;
    }
    const platform::ui::Touch touch = platform::ui::Input::GetTouch(0);
    platform::ui::Vector2 point;
    if (!platform::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, touch.position, _camera.Get(),
                                                                                point)) {
        return;
    }
    // A press or a release restarts its effect, while a move only shifts the drag effect and
    // renews its time. A finger held still plays nothing, so with a lifetime of 0.5 the drag
    // effect disappears about half a second after the last move.
    switch (touch.phase) {
    case TouchPhase::Began:
        pointEffect.PlayEffect(point, true);
        break;
    case TouchPhase::Moved:
        dragEffect.PlayEffect(point, false);
        break;
    case TouchPhase::Ended:
        releaseEffect.PlayEffect(point, true);
        break;
    default:
        break;
    }
}

} // namespace orvel::ui
