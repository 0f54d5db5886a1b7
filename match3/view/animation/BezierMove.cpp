/*
 * Moves a view along a quadratic or cubic Bezier curve at a constant depth. Init copies the
 * description and settles the control points once, so later frames only evaluate. On each update
 * the base class calls Apply, which eases the progress, asks the subclass's Point for the position
 * and writes it to the transform.
 */
#include "match3/view/animation/BezierMove.h"

#include "match3/engine/core/util/BezierUtils.h"
#include "match3/view/views/IView.h"
#include "platform/ui/scene/Transform.h"

namespace orvel::match3::view {

void BezierMoveStateBase::InitMove(ViewController& controller, IView& view, const BezierMove& move) {
    OnInit(controller, view, move.Duration, move.HighSortingOrder, move.Callback);
    m_From = move.From;
    m_To = move.To;
    m_PositionZ = move.PositionZ;
    m_Curve = move.Curve;
    m_CompleteRecycleView = move.CompleteRecycleView;
}

void BezierMoveStateBase::Apply(float progress) {
    // Easing changes the speed along the path, not its shape: the result is only the parameter
    // handed to Point.
    const float2 p = Point(Ease(m_Curve, progress));
    GetTransform()->SetPosition({p.x, p.y, m_PositionZ});
    // Takes the raw progress, since an eased value need not reach 1 exactly when the time runs
    // out.
    ReleaseAtEnd(*GetView(), progress, m_CompleteRecycleView);
}

void BezierMoveStateBase::OnRecycle() {
    m_Curve = nullptr;
    m_CompleteRecycleView = false;
    ViewAnimationStateBase::OnRecycle();
}

void ViewAnimationBezierMoveState::Init(ViewController& controller, IView& view, const BezierMove& move) {
    InitMove(controller, view, move);
    // InitMove must come first, because the automatic control point is computed from m_From and
    // m_To.
    m_Ctrl = IsUnset(move.Ctrl) ? BezierAutoControl(m_From, m_To) : move.Ctrl;
}

float2 ViewAnimationBezierMoveState::Point(float p) const {
    return BezierUtils::CalculateCubicBezierPoint(p, m_From, m_Ctrl, m_To);
}

void ViewAnimationBezier2MoveState::Init(ViewController& controller, IView& view, const BezierMove& move) {
    InitMove(controller, view, move);
    // An unset first offset bends nothing at the start.
    const float2 ctrl = IsUnset(move.Ctrl) ? float2{} : move.Ctrl;
    m_Ctrl1 = BezierUtils::GetControlPosition(m_From, m_To, ctrl, 1);
    m_Ctrl2 = BezierUtils::GetControlPosition(m_From, m_To, move.Ctrl2, 2);
}

float2 ViewAnimationBezier2MoveState::Point(float p) const {
    return BezierUtils::CalculateCubicBezierPoint(p, m_From, m_Ctrl1, m_Ctrl2, m_To);
}

} // namespace orvel::match3::view
