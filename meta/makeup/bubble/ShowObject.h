#pragma once
// Shows or hides the object a bubble view refers to; nothing when it is gone.

#include "platform/core/GameObject.h"
#include "platform/core/ObjectRef.h"

namespace orvel::meta::makeup::bubble {

inline void SetActive(const platform::ObjectRef<platform::GameObject>& object, bool active) {
    if (platform::GameObject* o = object.Get()) {
        o->SetActive(active);
    }
}

} // namespace orvel::meta::makeup::bubble
