#pragma once
// A button's click sound and haptic: each click posts `m_ClickSound` on the object (when set) and plays
// `hapticEffect` (when set, "Hit" by default).
//
//   auto* sound = button->GetGameObject()->AddComponent<UIButtonSound>();   // usually in the prefab
//   sound->m_ClickSound = "SE_UI_Click";
//
// Listens to `m_Button`, or the button on its own object when none is set. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Subscription.h"
#include "platform/ui/input/UIEvent.h"

#include <string>

namespace orvel::platform::ui {
class Button;
}

namespace orvel::ui {

class UIButtonSound : public platform::Component {
public:
    std::string m_ClickSound;
    std::string hapticEffect{"Hit"};
    platform::ObjectRef<platform::ui::Button> m_Button;

    void OnClick();
    static void RegisterType();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    platform::Subscription m_listener;
};

} // namespace orvel::ui
