/*
 * Watches one animator state and tells the owner component on the same object when its animation
 * is over. Update and exit both lead to Raise, and two flags, reset on entry, decide whether and
 * when it reports. The registered factory builds the behaviour from a controller's JSON.
 */
#include "ui/framework/UIStateMachineBehaviour.h"

#include "platform/core/GameObject.h"
#include "ui/framework/IUIStateMachineOwenr.h"

#include <memory>
#include <string>

namespace orvel::ui {

using platform::ui::Animator;
using platform::ui::AnimatorStateInfo;

void UIStateMachineBehaviour::OnStateEnter(Animator&, const AnimatorStateInfo&, int) {
    m_HasRaise = false;
    m_NextFrameRaise = false;
}

void UIStateMachineBehaviour::OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int) {
    if (state.normalizedTime < 1.0f) {
        return;
    }
    // With updates at 0.9, 1.02 and 1.05, the first returns early, the second sets the flag and
    // the third reports.
    if (m_NextFrameRaise) {
        Raise(animator, false);
    } else {
        m_NextFrameRaise = true;
    }
}

void UIStateMachineBehaviour::OnStateExit(Animator& animator, const AnimatorStateInfo&, int) {
    Raise(animator, true);
}

void UIStateMachineBehaviour::Raise(Animator& animator, bool leaving) {
    if (m_HasRaise) {
        return;
    }
    // Set before the owner is called, so that if OnAnimationEnd makes the animator leave the
    // state, the nested Raise returns at once.
    m_HasRaise = true;
    if (auto* owner = animator.GetGameObject()->GetComponent<IUIStateMachineOwenr>()) {
        owner->OnAnimationEnd(m_State);
    }
    if (leaving) {
        animator.SetEnabled(true);
    }
}

void UIStateMachineBehaviour::RegisterType() {
    platform::ui::StateMachineBehaviourRegistry::Register(
        "UIStateMachineBehaviour",
        [](const platform::ui::Json& properties, std::string& error) -> std::unique_ptr<StateMachineBehaviour> {
            EStateType state = EStateType::Open;
            // A missing m_State means Open. Any other value fills the error and yields no
            // behaviour.
            if (auto it = properties.find("m_State"); it != properties.end()) {
            // GCC 12 false positive: the inlined comparison reads within the json value it compares.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
                if (*it == 0 || *it == "Open") {
#pragma GCC diagnostic pop
                    state = EStateType::Open;
                } else if (*it == 1 || *it == "Close") {
                    state = EStateType::Close;
                } else {
                    error = "UIStateMachineBehaviour: m_State must be Open (0) or Close (1), not " + it->dump();
                    return nullptr;
                }
            }
            return std::make_unique<UIStateMachineBehaviour>(state);
        });
}

} // namespace orvel::ui
