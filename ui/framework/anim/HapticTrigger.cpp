/*
 * Runs a routine on each enable that waits out the delay and then plays the effect; disabling
 * stops that routine through its stored handle.
 */
#include "ui/framework/anim/HapticTrigger.h"

#include "platform/ui/prefab/ComponentRegistry.h"
#include "shell/sound/HapticManager.h"
#include "ui/framework/anim/UIAnimationBase.h"

namespace orvel::ui {

void HapticTrigger::RegisterType() {
    platform::ui::ComponentRegistry::Register<HapticTrigger>("HapticTrigger")
        .Field("hapticEffect", &HapticTrigger::hapticEffect)
        .Field("delay", &HapticTrigger::delay);
}

void HapticTrigger::OnEnable() {
    m_trigger = StartRoutine(Trigger());
}

void HapticTrigger::OnDisable() {
    StopRoutine(m_trigger);
}

platform::Routine HapticTrigger::Trigger() {
    // A zero delay skips the wait entirely, so the play does not depend on a timer resuming the
    // routine.
    if (!UIAnimationBase::Approximately(delay, 0.0f)) {
        co_await platform::Seconds{delay};
    }
    shell::HapticManager::Instance().Play(hapticEffect);
}

} // namespace orvel::ui
