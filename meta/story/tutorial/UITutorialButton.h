#pragma once
// Marks a button that a tutorial step points at: it registers under its key with the tutorial controller
// when created, and a tap on the button finishes a step that waits for a tap on that key.
//
//   { "type": "UITutorialButton", "m_Key": "task_card_{index}" }
//   cardButton->SetParam("{index}", "0");      // now registered as "task_card_0"
//
// The tap handler is added to the button once, however often Register runs (a trigger on the same object
// registers the button again at each activation), so one tap finishes at most one step. An empty key
// registers and finishes nothing. Main thread only.

#include "platform/core/Component.h"

#include <string>
#include <string_view>

namespace orvel::meta::story::tutorial {

class UITutorialButton : public platform::Component {
public:
    std::string m_Key;

    void Register();
    // Every `name` in the key replaced by `value`, registered again under the new key.
    void SetParam(std::string_view name, std::string_view value);
    void OnClick();
    // How many tap handlers this button added (one at most).
    int ClickHandlers() const { return m_clickAdded ? 1 : 0; }

    // Registers "UITutorialButton".
    static void RegisterType();

protected:
    void Awake() override { Register(); }
    void OnDestroy() override;

private:
    void RegisterKey();

    bool m_clickAdded = false;
};

} // namespace orvel::meta::story::tutorial
