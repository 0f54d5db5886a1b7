/*
 * Plays one animation on a skeleton when the view is bound to its owner, and releases the owner's
 * reference when that animation completes. Awake subscribes to the skeleton's completion event,
 * OnInit starts the animation and OnComplete filters the events by animation name. The skeleton
 * has to be resolved before Awake runs, since no listener is added for a null one.
 */
#include "match3/view/props/ViewPropConfig.h"

#include "match3/view/props/PropSkeleton.h"
#include "match3/view/views/View.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/prefab/ComponentRegistry.h"

namespace orvel::match3::view {

void ViewPropConfig::RegisterType() {
    platform::ui::ComponentRegistry::Register<ViewPropConfig>("ViewPropConfig", "ViewConfig")
        .Field("m_Skeleton", &ViewPropConfig::m_SkeletonPath)
        .Field("InitAnimationName", &ViewPropConfig::InitAnimationName);
}

void ViewPropConfig::ResolveReferences() {
    ViewConfig::ResolveReferences();
    m_Skeleton = ResolvePropSkeleton(*this, m_SkeletonPath, "m_Skeleton");
}

void ViewPropConfig::Awake() {
    ViewConfig::Awake();
    if (m_Skeleton != nullptr) {
        m_CompleteListener = m_Skeleton->GetAnimationState().OnComplete().AddListener(
            [this](platform::ui::TrackEntry& entry) { OnComplete(entry); });
    }
}

void ViewPropConfig::OnDestroy() {
    if (m_Skeleton != nullptr) {
        // The listener captures this, so it is taken off the animation state before the object
        // goes away.
        m_Skeleton->GetAnimationState().OnComplete().RemoveListener(m_CompleteListener);
    }
}

void ViewPropConfig::OnInit(View* viewOwner) {
    ViewConfig::OnInit(viewOwner);
    PlayOnce(m_Skeleton, InitAnimationName);
}

void ViewPropConfig::OnComplete(platform::ui::TrackEntry& entry) {
    // A recycled view has no owner: a late completion does nothing.
    if (ViewOwner != nullptr && entry.GetAnimationName() == InitAnimationName) {
        ViewOwner->RemoveReference();
    }
}

} // namespace orvel::match3::view
