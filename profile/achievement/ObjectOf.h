#pragma once
// The game object a prefab reference names: the object itself, or a component's object; null for neither.

#include "platform/core/GameObject.h"

namespace orvel::profile::achievement {

inline platform::GameObject* ObjectOf(platform::Object* object) {
    if (auto* go = dynamic_cast<platform::GameObject*>(object)) {
        return go;
    }
    auto* component = dynamic_cast<platform::Component*>(object);
    return component != nullptr ? component->GetGameObject() : nullptr;
}

} // namespace orvel::profile::achievement
