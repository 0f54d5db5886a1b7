#pragma once
// The menu tutorials as the panels see them (`UIManager::TutorialController()`). The story's tutorial
// controller fills it; until it is installed a stand-in runs nothing and lets every touch through.
//
//   ui.SetTutorialController(&storyTutorials);
//   if (ui.TutorialController().IsRunning()) { /* no pop-ups now */ }

#include "platform/ui/layout/UIMath.h"

#include <string_view>

namespace orvel::ui {

class ITutorialController {
public:
    virtual ~ITutorialController() = default;
    virtual bool IsRunning() const { return false; }
    // A tutorial step is on screen.
    virtual bool IsTutorialDisplay() const { return false; }
    // After every panel open: starts a tutorial this panel triggers, else ends a step waiting for it.
    virtual void FireTutorialWhenOpenUIIfNeed(std::string_view uiName) {}
    // False: the shown step keeps the touch at this screen point.
    virtual bool LetTouchThrough(platform::ui::Vector2 point) { return true; }
};

} // namespace orvel::ui
