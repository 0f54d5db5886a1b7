#pragma once
// A loading cover that closes with its animation before it hands control back.
//
//   cover->Close([] { StartTheLevel(); });   // runs after the "close" animation has ended (at once without
//                                            // an animator)
//
// The callback runs once per Close: a later end of the close state does not run it again.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "ui/framework/IUIStateMachineOwenr.h"

#include <functional>

namespace orvel::platform::ui {
class Animator;
}

namespace orvel::ui {

class UIKxLoading : public platform::Component, public IUIStateMachineOwenr {
public:
    void Close(std::function<void()> callback);
    void OnAnimationEnd(UIStateMachineBehaviour::EStateType stateType) override;

    // Registers "UIKxLoading".
    static void RegisterType();

protected:
    void Awake() override;

private:
    platform::ObjectRef<platform::ui::Animator> m_Animator;
    std::function<void()> m_OnCloseCallback;
};

} // namespace orvel::ui
