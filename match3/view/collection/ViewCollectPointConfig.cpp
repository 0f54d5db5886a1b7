/*
 * Switches an optional animator off when the view is bound and on again when it appears.
 * ResolveReferences must run before OnInit, or there is no pointer yet to switch off.
 */
#include "match3/view/collection/ViewCollectPointConfig.h"

#include "platform/ui/animation/Animator.h"
#include "platform/ui/prefab/ComponentRegistry.h"

namespace orvel::match3::view {

void RegisterViewCollectPointConfigType() {
    platform::ui::ComponentRegistry::Register<ViewCollectPointConfig>("ViewCollectPointConfig", "ViewConfig")
        .Field("m_Animator", &ViewCollectPointConfig::m_AnimatorPath);
}

void ViewCollectPointConfig::ResolveReferences() {
    ViewConfig::ResolveReferences();
    m_Animator = m_AnimatorPath.empty() ? nullptr : Resolve<platform::ui::Animator>(m_AnimatorPath, "m_Animator");
}

void ViewCollectPointConfig::OnInit(View* viewOwner) {
    ViewOwner = viewOwner;
    if (m_Animator != nullptr) {
        m_Animator->SetEnabled(false);
    }
}

bool ViewCollectPointConfig::OnAppear(int2, EColor, uint32_t, int32_t, float& useTime) {
    if (m_Animator != nullptr) {
        m_Animator->SetEnabled(true);
    }
    // Written even without an animator, so the caller does not go on with an old value in useTime.
    useTime = 0.0f;
    return false;
}

} // namespace orvel::match3::view
