#pragma once
// Guards a button against double taps: after a click the button is off for `delayTime` seconds, so a
// second tap within that time is not delivered.
//
//   button->GetGameObject()->AddComponent<UIButtonTool>();   // or in the prefab
//
// The wait keeps running while the button's object is switched off; enabling the guard enables the
// button, and destroying it stops a wait still running. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Subscription.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/input/UIEvent.h"

namespace orvel::platform::ui {
class Button;
}

namespace orvel::ui {

class UIButtonTool : public platform::Component {
public:
    float delayTime = 0.1f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnClick();

    platform::ObjectRef<platform::ui::Button> button;
    platform::Subscription m_listener;
    platform::ui::Tween c;
};

} // namespace orvel::ui
