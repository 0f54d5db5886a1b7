/*
 * Plays a recorded clip on a view, placed at a start position and turned to a direction. Init
 * picks the curves that have keys, maps the position axes, works out the origin and collects the
 * channels into m_Mode. Apply then samples each present curve at the same clip time and leaves
 * absent channels alone. The curve pointers lead into the clip itself, so it must outlive the
 * running state.
 */
#include "match3/view/animation/ViewClip.h"

#include "match3/view/views/IView.h"
#include "platform/ui/scene/Transform.h"

namespace orvel::match3::view {
namespace {

// Null stands for a channel without keys; later code tests the pointer instead of evaluating an
// empty curve.
const AnimationCurve* Present(const AnimationCurve& curve) {
    return curve.Keys().empty() ? nullptr : &curve;
}

} // namespace

void ViewAnimationClipState::Init(ViewController& controller, IView& view, const ViewClip& clip) {
    OnInit(controller, view, clip.Duration, false, nullptr);
    m_CompleteRecycleView = clip.CompleteRecycleView;
    m_Mode = EViewAnimationMode::None;
    // Without a clip the state still runs for its duration and reaches the release in Apply, but
    // moves nothing.
    if (clip.Clip == nullptr) {
        return;
    }
    const ViewAnimationClip& c = *clip.Clip;
    const ClipMapping mapping = MapClipDirection(c.Direction, clip.Direction, c.OriginPosition);
    m_PositionXCurve = Present(mapping.SwapAxes ? c.PositionY : c.PositionX);
    m_PositionYCurve = Present(mapping.SwapAxes ? c.PositionX : c.PositionY);
    m_PositionSide = mapping.Side;
    m_ScaleXCurve = Present(c.ScaleX);
    m_ScaleYCurve = Present(c.ScaleY);
    m_OrderCurve = Present(c.Order);
    m_AlphaCurve = Present(c.Alpha);
    m_Length = c.Length;
    m_PositionMode = XYMode(m_PositionXCurve != nullptr, m_PositionYCurve != nullptr);
    m_ScaleMode = XYMode(m_ScaleXCurve != nullptr, m_ScaleYCurve != nullptr);
    // The origin is multiplied by the side because Apply does the same to the curve value, so a
    // curve value equal to the origin lands on FromPos. With FromPos.x 5, origin 2 and side -1
    // this stores 7; a curve value of 2 gives 7 - 2 = 5, and 3 gives 4.
    m_OriginPosition = {clip.FromPos.x - mapping.Origin.x * mapping.Side.x,
                        clip.FromPos.y - mapping.Origin.y * mapping.Side.y, clip.FromPos.z - mapping.Origin.z};
    // The depth is taken once: adding the origin's depth to the view's current depth on every frame would
    // make it drift whenever the two differ.
    m_Depth = (GetTransform() != nullptr ? GetTransform()->GetPosition().z : 0.0f) + m_OriginPosition.z;

    // Only channels the clip really animates are claimed, so a clip with alpha alone does not
    // complete a move running on the same view.
    if (m_PositionMode != EXYMode::None) {
        m_Mode = m_Mode | EViewAnimationMode::Position;
    }
    if (m_ScaleMode != EXYMode::None) {
        m_Mode = m_Mode | EViewAnimationMode::Scale;
    }
    if (m_OrderCurve != nullptr) {
        m_Mode = m_Mode | EViewAnimationMode::Order;
    }
    if (m_AlphaCurve != nullptr) {
        m_Mode = m_Mode | EViewAnimationMode::Alpha;
    }
}

void ViewAnimationClipState::Apply(float progress) {
    // The clip is stretched to the state's duration: a clip of length 2 at progress 0.25 is
    // sampled at 0.5, however long the state lasts.
    const float t = m_Length * progress;
    platform::ui::Transform* transform = GetTransform();
    if (m_PositionMode != EXYMode::None) {
        platform::ui::Vector3 p = transform->GetPosition();
        // Once either axis is animated both are written; the one without a curve is held at the
        // origin, not at the view's current place.
        p.x = m_PositionXCurve != nullptr ? m_OriginPosition.x + m_PositionXCurve->Evaluate(t) * m_PositionSide.x
                                          : m_OriginPosition.x;
        p.y = m_PositionYCurve != nullptr ? m_OriginPosition.y + m_PositionYCurve->Evaluate(t) * m_PositionSide.y
                                          : m_OriginPosition.y;
        p.z = m_Depth;
        transform->SetPosition(p);
    }
    if (m_ScaleMode != EXYMode::None) {
        // An axis without a curve is set to scale 1, replacing whatever scale the view had.
        transform->SetLocalScale({m_ScaleXCurve != nullptr ? m_ScaleXCurve->Evaluate(t) : 1.0f,
                                  m_ScaleYCurve != nullptr ? m_ScaleYCurve->Evaluate(t) : 1.0f, 1.0f});
    }
    if (m_OrderCurve != nullptr) {
        GetView()->SetSortingOrder(OrderFromCurve(m_OrderCurve->Evaluate(t)));
    }
    if (m_AlphaCurve != nullptr) {
        GetView()->SetAlpha(m_AlphaCurve->Evaluate(t));
    }
    // Comes last, so the final values of the channels are written before the view is released.
    ReleaseAtEnd(*GetView(), progress, m_CompleteRecycleView);
}

void ViewAnimationClipState::OnRecycle() {
    m_PositionXCurve = m_PositionYCurve = m_ScaleXCurve = m_ScaleYCurve = m_OrderCurve = m_AlphaCurve = nullptr;
    m_PositionSide = {1, 1};
    m_PositionMode = m_ScaleMode = EXYMode::None;
    m_Mode = EViewAnimationMode::None;
    m_CompleteRecycleView = false;
    ViewAnimationStateBase::OnRecycle();
}

} // namespace orvel::match3::view
