/*
 * Runs the life of one animation on one view: OnInit binds it, OnUpdate advances it, and OnRecycle
 * clears it for its next use. Subclasses draw a frame in Apply, while time, end and callback are
 * handled here. m_Finished makes the end happen once, whether it comes from OnUpdate or Complete.
 */
#include "match3/view/animation/ViewAnimationStateBase.h"

#include "match3/view/views/IView.h"

#include <algorithm>

namespace orvel::match3::view {

void ViewAnimationStateBase::OnInit(ViewController& controller, IView& view, float duration, bool raiseSorting,
                                    IRecycleTick* callback) {
    m_ViewController = &controller;
    m_View = &view;
    m_Transform = view.GetTransform();
    m_TransformRef = m_Transform;
    // Remembered because the same view object can be reused: the pointer would still match, the
    // version would not.
    m_Version = view.Version();
    m_Duration = duration;
    m_Time = 0.0f;
    m_Callback = callback;
    m_RaisedSorting = raiseSorting;
    m_Finished = false;
    if (raiseSorting) {
        view.SetSortingOrder(RaisedSortingOrder);
    }
}

bool ViewAnimationStateBase::IsViewGone() const {
    return m_View == nullptr || m_View->Version() != m_Version || m_TransformRef.Get() == nullptr;
}

bool ViewAnimationStateBase::OnUpdate(float elapsed) {
    if (m_Finished) {
        return true;
    }
    if (IsViewGone()) {
        m_Finished = true;
        return true;
    }
    m_Time += elapsed;
    // Clamped, so a late frame (0.6 s into a 0.5 s duration) still draws exactly the end; a zero
    // duration goes straight there without dividing.
    Apply(m_Duration > 0.0f ? std::min(m_Time / m_Duration, 1.0f) : 1.0f);
    if (m_Time >= m_Duration) {
        Finish();
        return true;
    }
    return false;
}

void ViewAnimationStateBase::Complete() {
    if (m_Finished) {
        return;
    }
    if (IsViewGone()) {
        m_Finished = true;
        return;
    }
    m_Time = m_Duration;
    Apply(1.0f);
    Finish();
}

void ViewAnimationStateBase::Finish() {
    // Set before the callback runs, so that a Complete or OnUpdate made from inside it returns at
    // once.
    m_Finished = true;
    if (m_RaisedSorting && m_View != nullptr) {
        m_View->SetSortingOrder(0);
    }
    if (m_Callback != nullptr) {
        m_Callback->OnTick();
    }
}

void ViewAnimationStateBase::OnRecycle() {
    if (m_Callback != nullptr) {
        m_Callback->RemoveReference();
    }
    m_Callback = nullptr;
    m_View = nullptr;
    m_Transform = nullptr;
    m_TransformRef.Reset();
    m_Version = 0;
    m_Duration = 0.0f;
    m_Time = 0.0f;
    m_ViewController = nullptr;
    m_RaisedSorting = false;
    m_Finished = false;
    RecycleItem::OnRecycle();
}

} // namespace orvel::match3::view
