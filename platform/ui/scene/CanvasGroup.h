#pragma once
// Alpha and touch switches for a whole subtree: the alphas of nested groups multiply; a group that is not
// interactable makes every control below it not interactable; a group that does not block raycasts lets
// touches pass through every graphic below it. `ignoreParentGroups` starts a new chain at this group.
//
//   auto* group = panel->AddComponent<CanvasGroup>();
//   group->SetAlpha(0.5f);
//   group->SetBlocksRaycasts(false);     // the panel shows but takes no touches

#include "platform/core/Component.h"

namespace orvel::platform::ui {

class CanvasGroup : public Component {
public:
    float GetAlpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha; }
    bool IsInteractable() const { return m_interactable; }
    void SetInteractable(bool value) { m_interactable = value; }
    bool GetBlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { m_blocksRaycasts = value; }
    bool GetIgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { m_ignoreParentGroups = value; }

    // Effective values for an object: every enabled group on it and its ancestors, up to and including the
    // first one that ignores its parents.
    static float AlphaOf(const GameObject* object);
    static bool InteractableOf(const GameObject* object);
    static bool BlocksRaycastsOf(const GameObject* object);

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

} // namespace orvel::platform::ui
