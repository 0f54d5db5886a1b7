/*
 * Holds two scale states that differ in where the scale comes from: one blends between two end
 * points, the other reads it straight from a curve. Both write an absolute local scale on each
 * Apply and then release the view on the last frame if flagged.
 */
#include "match3/view/animation/ViewScale.h"

#include "match3/view/views/IView.h"
#include "platform/ui/animation/AnimationClip.h"
#include "platform/ui/scene/Transform.h"

#include <algorithm>

namespace orvel::match3::view {

void ViewAnimationScaleState::Init(ViewController& controller, IView& view, const ViewScale& scale) {
    OnInit(controller, view, scale.Duration, scale.HighSortingOrder, scale.Callback);
    m_From = scale.From;
    m_To = scale.To;
    m_CompleteRecycleView = scale.CompleteRecycleView;
}

void ViewAnimationScaleState::Apply(float progress) {
    // Only the blend is clamped: progress 1.2 holds the scale at m_To, while the release below
    // still sees the raw value.
    const float p = std::clamp(progress, 0.0f, 1.0f);
    GetTransform()->SetLocalScale(platform::ui::Vector3::Lerp(m_From, m_To, p));
    ReleaseAtEnd(*GetView(), progress, m_CompleteRecycleView);
}

void ViewAnimationScaleState::OnRecycle() {
    // m_From and m_To may stay stale, as Init overwrites both before the next run.
    m_CompleteRecycleView = false;
    ViewAnimationStateBase::OnRecycle();
}

void ViewAnimationScaleClipState::Init(ViewController& controller, IView& view, const ViewScaleClip& scale) {
    OnInit(controller, view, scale.Duration, scale.HighSortingOrder, scale.Callback);
    m_Curve = scale.Curve;
    m_CompleteRecycleView = scale.CompleteRecycleView;
}

void ViewAnimationScaleClipState::Apply(float progress) {
    // Without a curve (an authoring slip) the scale is left alone.
    if (m_Curve != nullptr) {
        // The curve's value is the scale itself, not a share of the way: 1.3 gives (1.3, 1.3, 1).
        const float s = m_Curve->Evaluate(progress);
        GetTransform()->SetLocalScale({s, s, 1.0f});
    }
    // Kept outside the curve test, so a view without a curve is still released at the end.
    ReleaseAtEnd(*GetView(), progress, m_CompleteRecycleView);
}

void ViewAnimationScaleClipState::OnRecycle() {
    m_Curve = nullptr;
    m_CompleteRecycleView = false;
    ViewAnimationStateBase::OnRecycle();
}

} // namespace orvel::match3::view
