/*
 * Holds a background on the first frame of its enter state until Play runs it, then passes the
 * clip's events to the level screen. Events arrive by name through OnAnimationEvent, and each
 * handler looks up UIMatch3::Current() anew, so an event without a current screen does nothing.
 */
#include "ui/level/background/UIMatch3BGEvent.h"

#include "platform/core/GameObject.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "ui/level/screen/UIMatch3.h"

namespace orvel::ui::level {

void UIMatch3BGEvent::Awake() {
    auto* animator = GetComponent<platform::ui::Animator>();
    if (animator == nullptr || m_EnterAnimationState.empty()) {
        return;
    }
    // Play puts the state at time 0 and the zero-length Update applies that frame; switching the
    // animator off then holds it there.
    animator->SetEnabled(true);
    animator->Play(m_EnterAnimationState, 0, 0.0f);
    animator->Update(0.0f);
    animator->SetEnabled(false);
}

void UIMatch3BGEvent::Play() {
    auto* animator = GetComponent<platform::ui::Animator>();
    if (animator == nullptr || m_EnterAnimationState.empty()) {
        return;
    }
    // Awake left the animator off, so it is switched on before the state starts again from time 0.
    animator->SetEnabled(true);
    animator->Play(m_EnterAnimationState, 0, 0.0f);
}

void UIMatch3BGEvent::OnBegin() {
    if (UIMatch3* screen = UIMatch3::Current()) {
        screen->EnableBlurBG();
    }
}

void UIMatch3BGEvent::OnEnd() {
    if (UIMatch3* screen = UIMatch3::Current()) {
        screen->DisableBlurBG();
    }
}

void UIMatch3BGEvent::OnFadeIn(float duration) {
    if (UIMatch3* screen = UIMatch3::Current()) {
        screen->OnFadeIn(duration);
    }
}

void UIMatch3BGEvent::OnAnimationEvent(const platform::ui::AnimationEvent& event) {
    if (event.functionName == "OnBegin") {
        OnBegin();
    } else if (event.functionName == "OnEnd") {
        OnEnd();
    } else if (event.functionName == "OnFadeIn") {
        OnFadeIn(event.floatParameter);
    }
}

void UIMatch3BGEvent::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMatch3BGEvent>("UIMatch3BGEvent")
        .Field("m_EnterAnimationState", &UIMatch3BGEvent::m_EnterAnimationState);
}

} // namespace orvel::ui::level
