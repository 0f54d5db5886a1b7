/*
 * Fixes both end points in Init and computes an absolute position from them on each Apply, so
 * uneven frame steps add up no error.
 */
#include "match3/view/animation/ViewMove.h"

#include "match3/view/views/IView.h"
#include "platform/ui/scene/Transform.h"

namespace orvel::match3::view {

void ViewAnimationMoveState::Init(ViewController& controller, IView& view, const ViewMove& move) {
    OnInit(controller, view, move.Duration, move.HighSortingOrder, move.Callback);
    m_From = move.From;
    if (IsUnset(m_From) && GetTransform() != nullptr) {
        const platform::ui::Vector3 here = GetTransform()->GetPosition();
        m_From = {here.x, here.y};
    }
    m_To = move.To;
    m_Curve = move.Curve;
    m_CompleteRecycleView = move.CompleteRecycleView;
}

void ViewAnimationMoveState::Apply(float progress) {
    const float p = Ease(m_Curve, progress);
    platform::ui::Transform* transform = GetTransform();
    // Read afresh on each call, so a depth changed during the move is kept.
    const float z = transform->GetPosition().z;
    // p is not clamped: from 0 to 10, an eased value of 1.1 puts the view on 11.
    transform->SetPosition({m_From.x + (m_To.x - m_From.x) * p, m_From.y + (m_To.y - m_From.y) * p, z});
    // Tests the raw progress, since the eased value may reach 1 early or not at all.
    ReleaseAtEnd(*GetView(), progress, m_CompleteRecycleView);
}

void ViewAnimationMoveState::OnRecycle() {
    m_From = {};
    m_To = {};
    m_Curve = nullptr;
    m_CompleteRecycleView = false;
    ViewAnimationStateBase::OnRecycle();
}

} // namespace orvel::match3::view
