#pragma once
// Forwards the animation event "OnEvent" of its object's clips to a listener.
//
//   relay->Event = &myListener;   // an IEvent that outlives the relay, or is cleared first
//
// Without a listener the event does nothing; events of other names are not its own. Main thread only.

#include "platform/core/Component.h"
#include "platform/ui/animation/AnimationClip.h"

namespace orvel::ui {

class UIAnimationEvent : public platform::Component, public platform::ui::IAnimationEventReceiver {
public:
    class IEvent {
    public:
        virtual ~IEvent() = default;
        virtual void OnEvent() = 0;
    };

    IEvent* Event = nullptr;

    void OnEvent();
    void OnAnimationEvent(const platform::ui::AnimationEvent& event) override;
    static void RegisterType();
};

} // namespace orvel::ui
