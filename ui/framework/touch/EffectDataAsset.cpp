/*
 * Keeps one hidden copy of an effect prefab and replays it on demand. Init builds the copy,
 * PlayEffect shows and moves it, and OnUpdate hides it once its time is up. Without a copy, the
 * last two return early.
 */
#include "ui/framework/touch/EffectDataAsset.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/Prefab.h"

#include <nlohmann/json.hpp>

namespace orvel::ui {

namespace {

// The template with its root inactive, so that the copy is built hidden and wakes only when first played.
std::string HiddenDocument(const std::string& document) {
    // With exceptions turned off, a parse failure yields a discarded value, which is not an object
    // and takes the early return.
    nlohmann::json json = nlohmann::json::parse(document, nullptr, false);
    if (!json.is_object()) {
        return document; // the builder reports what it cannot build
    }
    json["active"] = false;
    return json.dump();
}

} // namespace

void EffectDataAsset::Init(platform::GameObject& root) {
    // Drops the previous copy, so a repeated Init does not leave two under the root.
    Cleanup();
    if (effect.empty()) {
        return;
    }
    const platform::ui::PrefabResult built =
        platform::ui::PrefabBuilder::Instantiate(effect, HiddenDocument(effectDocument), &root);
    if (built.root == nullptr) {
        platform::log::Error("[InputEffect] the effect '{}' could not be built", effect);
        return;
    }
    _effectInstance = built.root;
    _rectTransform = platform::ui::RectTransform::Of(built.root);
    _timer = 0.0f;
}

void EffectDataAsset::PlayEffect(platform::ui::Vector2 point, bool reset) {
    platform::GameObject* instance = _effectInstance.Get();
    if (instance == nullptr) {
        return;
    }
    // Without `reset` a visible copy runs on undisturbed and just moves.
    if (reset) {
        instance->SetActive(false);
    }
    instance->SetActive(true);
    if (platform::ui::RectTransform* rect = _rectTransform.Get()) {
        rect->SetLocalPosition({point.x, point.y, 0.0f});
    }
    _timer = 0.0f;
}

void EffectDataAsset::OnUpdate(float deltaTime) {
    platform::GameObject* instance = _effectInstance.Get();
    if (instance == nullptr) {
        return;
    }
    // Counts from the last play: with a lifetime of 0.5 and steps of 0.2, the copy is hidden on
    // the third update, at 0.6.
    _timer += deltaTime;
    if (_timer > lifetime) {
        instance->SetActive(false);
    }
}

void EffectDataAsset::Cleanup() {
    if (platform::GameObject* instance = _effectInstance.Get()) {
        platform::Destroy(instance);
    }
    _effectInstance.Reset();
    _rectTransform.Reset();
}

} // namespace orvel::ui
