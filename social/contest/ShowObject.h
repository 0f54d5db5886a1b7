#pragma once
// Shows or hides an object of a contest panel; nothing for one the prefab does not have.

#include "platform/core/GameObject.h"

namespace orvel::social::contest {

inline void SetShown(platform::GameObject* target, bool shown) {
    if (target != nullptr) {
        target->SetActive(shown);
    }
}

} // namespace orvel::social::contest
