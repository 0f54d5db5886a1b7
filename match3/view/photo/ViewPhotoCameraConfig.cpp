/*
 * Plays the landing animation under a counted reference on the owner and gives that reference back
 * when the animator leaves the state. One flag pairs the two, so each hold taken here is released
 * at most once.
 */
#include "match3/view/photo/ViewPhotoCameraConfig.h"

#include "match3/view/views/View.h"
#include "platform/ui/prefab/ComponentRegistry.h"

namespace orvel::match3::view {

void ViewPhotoCameraConfig::RegisterType() {
    platform::ui::ComponentRegistry::Register<ViewPhotoCameraConfig>("ViewPhotoCameraConfig", "ViewAnimatorConfig")
        .Field("m_CollectCompleteAnimation", &ViewPhotoCameraConfig::m_CollectCompleteAnimation);
}

void ViewPhotoCameraConfig::PlayCollectCompleteAnimation() {
    if (m_CollectCompleteAnimation.empty() || !Play(m_CollectCompleteAnimation)) {
        return;
    }
    // A second call during the animation must not add another reference, since OnStateExit
    // releases just one.
    if (ViewOwner != nullptr && !m_HoldsCompleteReference) {
        ViewOwner->SetSortingOrder(10001);
        ViewOwner->AddReference();
        m_HoldsCompleteReference = true;
    }
}

void ViewPhotoCameraConfig::OnStateExit(const platform::ui::AnimatorStateInfo& stateInfo, int layerIndex) {
    ViewAnimatorConfig::OnStateExit(stateInfo, layerIndex);
    if (m_HoldsCompleteReference && IsState(stateInfo, m_CollectCompleteAnimation)) {
        // The flag drops before the release, so anything RemoveReference sets off already sees no
        // hold.
        m_HoldsCompleteReference = false;
        if (ViewOwner != nullptr) {
            ViewOwner->RemoveReference();
        }
    }
}

void ViewPhotoCameraConfig::Recycle() {
    m_HoldsCompleteReference = false;
    ViewAnimatorConfig::Recycle();
}

} // namespace orvel::match3::view
