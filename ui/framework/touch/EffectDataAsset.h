#pragma once
// One touch effect of an InputEffectSchema: a template (a prefab) copied once under the effect root, shown
// where the finger is and hidden again `lifetime` seconds after it was last played.
//
//   EffectDataAsset ring{.effect = "UI/UI_TouchPoint", .effectDocument = bytes, .lifetime = 0.5f};
//   ring.Init(*root);                  // the copy exists, hidden
//   ring.PlayEffect(localPoint, true); // restarts it there
//   ring.OnUpdate(deltaTime);          // every frame
//   ring.Cleanup();                    // the copy goes
//
// Points are in the root rectangle's own space (pivot at the origin). Playing with `reset` hides the copy
// first, so what it runs on enable starts over. Without a template (or with one that does not build) it
// does nothing. Main thread only.

#include "platform/core/ObjectRef.h"
#include "platform/ui/layout/UIMath.h"

#include <string>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class RectTransform;
}

namespace orvel::ui {

struct EffectDataAsset {
    // The template: its prefab address and document.
    std::string effect;
    std::string effectDocument;
    float lifetime = 0.5f;

    void Init(platform::GameObject& root);
    void PlayEffect(platform::ui::Vector2 point, bool reset);
    void OnUpdate(float deltaTime);
    void Cleanup();

    platform::GameObject* Instance() const { return _effectInstance.Get(); }

private:
    platform::ObjectRef<platform::GameObject> _effectInstance;
    platform::ObjectRef<platform::ui::RectTransform> _rectTransform;
    float _timer = 0.0f;
};

} // namespace orvel::ui
