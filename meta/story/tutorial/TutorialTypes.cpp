/*
 * Hands the four tutorial components to the prefab registry from a static local's initializer,
 * which the language runs once; another component belongs inside that lambda, before the return.
 */
#include "meta/story/tutorial/TutorialTypes.h"

#include "meta/story/tutorial/TutorialTrigger.h"
#include "meta/story/tutorial/UITutorialButton.h"
#include "meta/story/tutorial/UITutorialDragBubble.h"
#include "meta/story/tutorial/UITutorialView.h"

namespace orvel::meta::story::tutorial {

void RegisterTutorialTypes() {
    static const bool registered = [] {
        TutorialTrigger::RegisterType();
        UITutorialButton::RegisterType();
        UITutorialDragBubble::RegisterType();
        UITutorialView::RegisterType();
        return true;
    }();
    (void)registered;
}

} // namespace orvel::meta::story::tutorial
