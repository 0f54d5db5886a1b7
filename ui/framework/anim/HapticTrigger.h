#pragma once
// Plays a haptic effect each time its component is enabled: at once with a delay of 0, else `delay`
// seconds later (scaled game time).
//
//   trigger->hapticEffect = "Haptic_3"; trigger->delay = 0.5f;   // usually in the prefab
//
// Disabling it (or its object) before the delay has passed cancels that play. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

#include <string>

namespace orvel::ui {

class HapticTrigger : public platform::Component {
public:
    std::string hapticEffect{"Haptic_3"};
    float delay = 0.0f;

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Routine Trigger();

    platform::RoutineHandle m_trigger;
};

} // namespace orvel::ui
