#pragma once
// What an object with open and close animations is told when one of them has played to its end (by the
// UIStateMachineBehaviour on that animation's state). UIBase implements it.

#include "ui/framework/UIStateMachineBehaviour.h"

namespace orvel::ui {

class IUIStateMachineOwenr {
public:
    virtual ~IUIStateMachineOwenr() = default;
    virtual void OnAnimationEnd(UIStateMachineBehaviour::EStateType stateType) = 0;
};

} // namespace orvel::ui
