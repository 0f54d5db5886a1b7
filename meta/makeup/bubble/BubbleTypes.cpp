/*
 * Registers the framework and tutorial types, then the bubble components, through a static
 * initialiser that runs once however often it is called.
 */
#include "meta/makeup/bubble/BubbleTypes.h"

#include "meta/makeup/bubble/UIBubble.h"
#include "meta/makeup/bubble/UIBubbleDragItem.h"
#include "meta/makeup/bubble/UIKxMetaPlay.h"
#include "meta/story/tutorial/TutorialTypes.h"
#include "ui/framework/FrameworkTypes.h"

namespace orvel::meta::makeup::bubble {

void RegisterBubbleTypes() {
    static const bool registered = [] {
        // UIBubble names "UIWidget" as its base, so the framework goes first.
        ui::RegisterFrameworkTypes();
        story::tutorial::RegisterTutorialTypes(); // the bubble's tutorial hooks
        UIBubbleDragItem::RegisterType();
        UIBubble::RegisterType();
        UIKxMetaPlay::RegisterType();
        return true;
    }();
    (void)registered;
}

} // namespace orvel::meta::makeup::bubble
