#pragma once
// What tells the make-up chain panels apart: one row per point in which a variant plays the chain
// differently. The story chain panel plays StoryChain(); a variant is the same body with another table:
//
//   class UIKxMetaMakeUpOnePlay : public UIKxMetaMakeUpPlay {
//   public:
//       UIKxMetaMakeUpOnePlay() : UIKxMetaMakeUpPlay(OneChain()) {}
//   };
//
// Everything not in the table (the waits, the texts, the sounds, the bubbles, the close-ups, the face rig,
// a close that stops the flow with no waiter left, errors logged as "Error Message:") is the same for all.

#include "meta/makeup/play/ChainProgress.h"

#include <cstdint>

namespace orvel::meta::makeup::play {

// When the chapter settlement of the chain's last task runs, beside the group gift's pop-up.
enum class ChainEnd : uint8_t {
    // The gift pop-up, the closing animation, the tap, the panel closes, then the settlement.
    GiftThenSettle,
    // The settlement (with its own reward animation) first; the gift then finds the gift received.
    SettleThenGift,
    // The gift only: the chain is no story chain and is never settled by the chapters.
    GiftOnly,
};

// Who puts a task on the task manager's running list.
enum class RunningList : uint8_t {
    // The task road begins the first; each transition adds the next.
    TransitionAddsNext,
    // Each task step adds its own task after the close-up.
    StepAddsOwn,
};

struct ChainPlayOptions {
    // The currency the steps cost and the bubbles test: 0 stars, else that item.
    int32_t tokenId = 0;
    // The phase list is emptied before it is built.
    bool clearItemsFirst = false;
    // The current task's place inside its phase at the start.
    ChainFraction initialFraction = ChainFraction::Span;
    // Added to the phase list's height for the slider's rectangle.
    float sliderExtraHeight = 60.0f;
    // The group gift's icon is loaded into "rewardIcon".
    bool giftIcon = true;
    // A finished phase waits for a tap before the next task.
    bool pauseBetweenPhases = true;
    // The face camera's animator is enabled before a close-up trigger, and disabled after the close-up.
    bool enableCameraForCloseUp = true;
    bool disableCameraAfterCloseUp = false;
    RunningList runningList = RunningList::TransitionAddsNext;
    // Each transition settles the previous task with the chapters.
    bool settleInTransition = true;
    ChainEnd end = ChainEnd::GiftThenSettle;
    // The close and task-map buttons hide while a transition runs (shown again at its end), and when a bubble
    // is confirmed.
    bool hideButtonsInTransition = true;
    bool bubbleHidesButtons = true;
    // The close and task-map buttons hide for good at the chain's end.
    bool hideButtonsAtEnd = true;
    // An error in a task step ends Play as failed (otherwise it is logged and the panel stays for the close).
    bool stepErrorFailsPlay = false;
    // The review of a finished chain sets the face's "end" trigger.
    bool resultTrigger = true;
};

// The story chain panel ("UI_KxMetaMakeUpPlayPanel").
inline ChainPlayOptions StoryChain() {
    return {};
}

} // namespace orvel::meta::makeup::play
