/*
 * Blends two quaternions on each Apply and hands the transform the resulting z angle in degrees.
 */
#include "match3/view/animation/ViewRotation.h"

#include "match3/view/views/IView.h"
#include "platform/ui/scene/Transform.h"

namespace orvel::match3::view {

void ViewAnimationRotationState::Init(ViewController& controller, IView& view, const ViewRotation& rotation) {
    OnInit(controller, view, rotation.Duration, rotation.HighSortingOrder, rotation.Callback);
    m_From = rotation.From;
    m_To = rotation.To;
    m_CompleteRecycleView = rotation.CompleteRecycleView;
}

void ViewAnimationRotationState::Apply(float progress) {
    // The angle does not grow quite evenly: from 0 to 90 degrees, progress 0.25 gives about 21.6
    // and not 22.5.
    GetTransform()->SetLocalRotation(Quaternion::Nlerp(m_From, m_To, progress).EulerZ());
    ReleaseAtEnd(*GetView(), progress, m_CompleteRecycleView);
}

void ViewAnimationRotationState::OnRecycle() {
    // Resets to the identity, not to zeros, because w defaults to 1.
    m_From = {};
    m_To = {};
    m_CompleteRecycleView = false;
    ViewAnimationStateBase::OnRecycle();
}

} // namespace orvel::match3::view
