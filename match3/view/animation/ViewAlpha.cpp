/*
 * Fades a view linearly between two alphas copied at Init, while the base state keeps the time and
 * the callback.
 */
#include "match3/view/animation/ViewAlpha.h"

#include "match3/view/views/IView.h"

namespace orvel::match3::view {

void ViewAnimationAlphaState::Init(ViewController& controller, IView& view, const ViewAlpha& alpha) {
    OnInit(controller, view, alpha.Duration, false, alpha.Callback);
    m_FromAlpha = alpha.FromAlpha;
    m_ToAlpha = alpha.ToAlpha;
}

void ViewAnimationAlphaState::Apply(float progress) {
    if (IView* view = GetView()) {
        // From 1 to 0.2, progress 0.5 gives 1 - 0.8 x 0.5 = 0.6.
        view->SetAlpha(m_FromAlpha + (m_ToAlpha - m_FromAlpha) * progress);
    }
}

void ViewAnimationAlphaState::OnRecycle() {
    m_FromAlpha = 0.0f;
    m_ToAlpha = 0.0f;
    ViewAnimationStateBase::OnRecycle();
}

} // namespace orvel::match3::view
