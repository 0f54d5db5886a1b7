#include "match3/view/animation/BezierMove.h"

#include "match3/engine/core/util/BezierUtils.h"
#include "match3/view/views/IView.h"
#include "platform/ui/scene/Transform.h"

namespace orvel::match3::view {

void ViewAnimationBezierMoveState::Init(ViewController& controller, IView& view, const BezierMove& move) {
    OnInit(controller, view, move.Duration, move.HighSortingOrder, move.Callback);
    m_From = move.From;
    m_To = move.To;
    m_PositionZ = move.PositionZ;
    m_Curve = move.Curve;
    m_CompleteRecycleView = move.CompleteRecycleView;
    m_Ctrl = IsUnset(move.Ctrl) ? BezierAutoControl(m_From, m_To) : move.Ctrl;
}

void ViewAnimationBezierMoveState::Apply(float progress) {
    const float2 p = BezierUtils::CalculateCubicBezierPoint(Ease(m_Curve, progress), m_From, m_Ctrl, m_To);
    GetTransform()->SetPosition({p.x, p.y, m_PositionZ});
    if (progress >= 1.0f && m_CompleteRecycleView) {
        GetView()->RemoveReference();
    }
}

void ViewAnimationBezierMoveState::OnRecycle() {
    m_Curve = nullptr;
    m_CompleteRecycleView = false;
    ViewAnimationStateBase::OnRecycle();
}

void ViewAnimationBezier2MoveState::Init(ViewController& controller, IView& view, const BezierMove& move) {
    OnInit(controller, view, move.Duration, move.HighSortingOrder, move.Callback);
    m_From = move.From;
    m_To = move.To;
    m_PositionZ = move.PositionZ;
    m_Curve = move.Curve;
    m_CompleteRecycleView = move.CompleteRecycleView;
    // An unset first offset bends nothing at the start.
    const float2 ctrl = IsUnset(move.Ctrl) ? float2{} : move.Ctrl;
    m_Ctrl1 = BezierUtils::GetControlPosition(m_From, m_To, ctrl, 1);
    m_Ctrl2 = BezierUtils::GetControlPosition(m_From, m_To, move.Ctrl2, 2);
}

void ViewAnimationBezier2MoveState::Apply(float progress) {
    const float2 p = BezierUtils::CalculateCubicBezierPoint(Ease(m_Curve, progress), m_From, m_Ctrl1, m_Ctrl2, m_To);
    GetTransform()->SetPosition({p.x, p.y, m_PositionZ});
    if (progress >= 1.0f && m_CompleteRecycleView) {
        GetView()->RemoveReference();
    }
}

void ViewAnimationBezier2MoveState::OnRecycle() {
    m_Curve = nullptr;
    m_CompleteRecycleView = false;
    ViewAnimationStateBase::OnRecycle();
}

} // namespace orvel::match3::view
