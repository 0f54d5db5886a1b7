#pragma once
// The difference tables of the make-up chain's variants over the story chain panel's body (StoryChain()):
// each names only the points in which that variant plays the chain otherwise.
//
//   UIKxMetaMakeUpOnePlay() : UIKxMetaMakeUpPlay(OneChain()) {}
//   UIKxMetaLimitMakeUpPlay() : UIKxMetaMakeUpPlay(LimitChain(tokenId)) {}
//
// Shared by all (the body's mends): a close stops the flow with no waiter left, a repeated phase id is
// ignored, an error in a task step, a transition or the end is logged and ends Play as failed.

#include "meta/makeup/play/ChainPlayOptions.h"

#include <cstdint>

namespace orvel::meta::makeup::play::variants {

// The single-episode panel ("UI_KxMetaMakeUpPlayOnePanel_ep*"): one panel asset per episode.
inline ChainPlayOptions OneChain() {
    ChainPlayOptions options = StoryChain();
    options.clearItemsFirst = true;
    // Straight on from one phase to the next: no tap between them.
    options.pauseBetweenPhases = false;
    options.enableCameraForCloseUp = false;
    // The buttons stay as they are through transitions and bubbles.
    options.hideButtonsInTransition = false;
    options.bubbleHidesButtons = false;
    // The settlement's own reward animation comes first; the gift then finds the gift received.
    options.end = ChainEnd::SettleThenGift;
    options.stepErrorFailsPlay = true;
    return options;
}

// The limited make-up event's panel ("UI_KxMetaMakeUpPlayPanel_limitmakeup*"), paid in the event token.
inline ChainPlayOptions LimitChain(int32_t tokenId) {
    ChainPlayOptions options = StoryChain();
    options.tokenId = tokenId;
    options.initialFraction = ChainFraction::Count;
    options.sliderExtraHeight = 70.0f;
    options.giftIcon = false;
    options.disableCameraAfterCloseUp = true;
    options.runningList = RunningList::StepAddsOwn;
    // No chapter settles an event's chain.
    options.settleInTransition = false;
    options.end = ChainEnd::GiftOnly;
    // No task-map button; the close button stays all along.
    options.hideButtonsInTransition = false;
    options.bubbleHidesButtons = false;
    options.hideButtonsAtEnd = false;
    options.stepErrorFailsPlay = true;
    options.resultTrigger = false;
    return options;
}

} // namespace orvel::meta::makeup::play::variants
