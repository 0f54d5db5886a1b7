#pragma once
// The state behaviour that marks a panel's open or close animation and reports its end to the
// IUIStateMachineOwenr on the animator's object. In a controller:
//
//   { "name": "Open", "clip": "UI_PanelOpen",
//     "behaviours": [ { "type": "UIStateMachineBehaviour", "m_State": "Open" } ] }     // or 0; "Close" or 1
//
// The end is reported once per visit of the state: on the second update at or past the end of the clip (so
// the last frame is drawn), or when the state is left, whichever comes first. A report made on leaving
// enables the animator again afterwards, since the owner may have disabled it while a transition is under
// way. Main thread only.

#include "platform/ui/animation/Animator.h"

#include <cstdint>

namespace orvel::ui {

class UIStateMachineBehaviour : public platform::ui::StateMachineBehaviour {
public:
    enum class EStateType : uint8_t { Open = 0, Close = 1 };

    explicit UIStateMachineBehaviour(EStateType state = EStateType::Open) : m_State(state) {}

    EStateType GetStateType() const { return m_State; }

    void OnStateEnter(platform::ui::Animator& animator, const platform::ui::AnimatorStateInfo& state,
                      int layer) override;
    void OnStateUpdate(platform::ui::Animator& animator, const platform::ui::AnimatorStateInfo& state,
                       int layer) override;
    void OnStateExit(platform::ui::Animator& animator, const platform::ui::AnimatorStateInfo& state,
                     int layer) override;

    // Adds "UIStateMachineBehaviour" to the animator's behaviour types.
    static void RegisterType();

private:
    void Raise(platform::ui::Animator& animator, bool leaving);

    bool m_HasRaise = false;
    bool m_NextFrameRaise = false;
    EStateType m_State = EStateType::Open;
};

} // namespace orvel::ui
