#pragma once
// Where the tutorial hooks of the scene (triggers, buttons, drag bubbles) find the menu tutorials: the
// story's tutorial controller, installed by the composition root. Until then the hooks register nothing
// and trigger nothing (one log line).
//
//   TutorialTargets::SetController(&tutorials);      // the same controller the panel manager holds
//   TutorialTargets::Target(*button);               // what a step highlights: the object and its screen area
//
// Main thread only.

#include "meta/story/tasks/UITutorialController.h"
#include "platform/ui/input/UIEvent.h"

#include <cstdint>

namespace orvel::platform {
class Component;
}
namespace orvel::platform::ui {
class RectTransform;
}

namespace orvel::meta::story::tutorial {

class TutorialTargets {
public:
    // Null (logged once) while none is installed.
    static tasks::UITutorialController* Controller();
    static void SetController(tasks::UITutorialController* controller);

    // The rectangle on screen of `area`, or of `owner`'s own rectangle when `area` is null.
    static tasks::TutorialTarget Target(platform::Component& owner, platform::ui::RectTransform* area = nullptr);
};

// A task bubble's confirmation, as the drag-bubble hook listens to it: raised with the task's cost when the
// player drags the bubble to confirm. The bubble component implements it.
class ITutorialConfirmSource {
public:
    virtual ~ITutorialConfirmSource() = default;
    virtual platform::ui::UIEvent<int32_t>& OnConfirmEvent() = 0;
};

} // namespace orvel::meta::story::tutorial
