#pragma once
// Marks a task bubble that a tutorial step asks the player to drag: registered under its key when created
// (the highlighted area is `interactRect` when set, else the bubble's own rectangle), and the bubble's
// confirmation finishes a step that waits for a drag on that key.
//
//   { "type": "UITutorialDragBubble", "m_Key": "bubble_{index}", "interactRect": "Handle" }
//
// The bubble is the component on the same object that implements ITutorialConfirmSource. An empty key
// does nothing. Unregistered when destroyed. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include <string>

namespace orvel::platform::ui {
class RectTransform;
}

namespace orvel::meta::story::tutorial {

class UITutorialDragBubble : public platform::Component {
public:
    std::string m_Key;
    platform::ObjectRef<platform::ui::RectTransform> interactRect;

    // Registers "UITutorialDragBubble".
    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace orvel::meta::story::tutorial
