#pragma once
// The enter animation of a level background: created standing on the first frame of its enter state,
// played by the level screen's set-up; its clip's events drive the level screen's blurred background and
// the board's fade-in ("OnBegin", "OnEnd", "OnFadeIn" with the seconds as its float).
//
//   { "type": "UIMatch3BGEvent", "m_EnterAnimationState": "BG_Enter" }   // beside an Animator
//
// Without an animator Play does nothing and the background shows as authored.

#include "platform/core/Component.h"
#include "platform/ui/animation/AnimationClip.h"

#include <string>

namespace orvel::ui::level {

class UIMatch3BGEvent : public platform::Component, public platform::ui::IAnimationEventReceiver {
public:
    void Play();
    void OnBegin();
    void OnEnd();
    void OnFadeIn(float duration);
    void OnAnimationEvent(const platform::ui::AnimationEvent& event) override;

    static void RegisterType();

    std::string m_EnterAnimationState;

protected:
    void Awake() override;
};

} // namespace orvel::ui::level
