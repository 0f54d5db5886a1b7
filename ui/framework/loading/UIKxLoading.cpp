/*
 * Plays the closing animation and holds the caller's callback until the state machine reports the
 * end of the Close state: Close fires the trigger, and OnAnimationEnd finishes the job.
 */
#include "ui/framework/loading/UIKxLoading.h"

#include "platform/core/GameObject.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "ui/framework/AnimatorHash.h"

namespace orvel::ui {

void UIKxLoading::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIKxLoading>("UIKxLoading");
}

void UIKxLoading::Awake() {
    // Looked up only here: when no animator is found, Close calls straight back instead of
    // waiting.
    m_Animator = GetGameObject()->GetComponent<platform::ui::Animator>();
}

void UIKxLoading::Close(std::function<void()> callback) {
    if (platform::ui::Animator* animator = m_Animator.Get()) {
        m_OnCloseCallback = std::move(callback);
        animator->SetTrigger(AnimatorHash::Close());
        return;
    }
    if (callback) {
        callback();
    }
}

void UIKxLoading::OnAnimationEnd(UIStateMachineBehaviour::EStateType stateType) {
    if (stateType != UIStateMachineBehaviour::EStateType::Close || !m_OnCloseCallback) {
        return;
    }
    // Taken before it runs: once per Close, even if the callback closes again.
    std::function<void()> callback = std::move(m_OnCloseCallback);
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly; the
    // check above relies on that.
    m_OnCloseCallback = nullptr;
    callback();
}

} // namespace orvel::ui
