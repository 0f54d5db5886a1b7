/*
 * Registers the make-up play panels' component types, with the bubbles' types before them.
 */
#include "meta/makeup/play/PlayTypes.h"

#include "meta/makeup/bubble/BubbleTypes.h"
#include "meta/makeup/play/ActivityMakeUpPlayChainItem.h"
#include "meta/makeup/play/UIKxBaseMetaMakeUpPlay.h"
#include "meta/makeup/play/UIKxMetaMakeUpPlay.h"

namespace orvel::meta::makeup::play {

void RegisterPlayTypes() {
    // The initializer of a function's static runs once, so repeated calls register nothing again.
    static const bool registered = [] {
        bubble::RegisterBubbleTypes();
        ActivityMakeUpPlayChainItem::RegisterType();
        UIKxBaseMetaMakeUpPlay::RegisterType();
        UIKxMetaMakeUpPlay::RegisterType();
        return true;
    }();
    (void)registered;
}

} // namespace orvel::meta::makeup::play
