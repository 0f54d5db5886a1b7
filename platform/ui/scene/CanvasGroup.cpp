#include "platform/ui/scene/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace orvel::platform::ui {
namespace {

// Calls `visit` for each enabled group on the object and its ancestors; stops after a group that ignores
// its parents, or when `visit` returns false.
template <class Visit> void ForEachGroup(const GameObject* object, Visit visit) {
    for (const GameObject* o = object; o != nullptr; o = o->GetParent()) {
        for (size_t i = 0; i < o->GetComponentCount(); ++i) {
            auto* group = ComponentAs<const CanvasGroup>(o->GetComponentAt(i));
            if (group == nullptr || !group->IsEnabled()) {
                continue;
            }
            if (!visit(*group) || group->GetIgnoreParentGroups()) {
                return;
            }
        }
    }
}

} // namespace

float CanvasGroup::AlphaOf(const GameObject* object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= g.GetAlpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::InteractableOf(const GameObject* object) {
    bool result = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        result = g.IsInteractable();
        return result;
    });
    return result;
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject* object) {
    bool result = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        result = g.GetBlocksRaycasts();
        return result;
    });
    return result;
}

} // namespace orvel::platform::ui
