#pragma once
// Reward widgets of the level-won panel.
//
// UIWelldonePropWidget: one counter of the currency row (fields set in its asset): it shows the amount
// before the reward, aims its flying icon at the counter and, with counting on, counts up after 1 s over
// 0.5 s and vibrates once ("Haptic_3").
//
//   counter->PlayAnimation(true, diamonds - won, diamonds, true);
//
// Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"

#include <string>

namespace orvel::platform::ui {
class Text;
}
namespace orvel::ui {
class UIFlyAnimation;
}

namespace orvel::ui::level {

class UIWelldonePropWidget : public platform::Component {
public:
    void PlayAnimation(bool show, int32_t src, int32_t target, bool numberAnima);
    int32_t Shown() const { return _initNumber; }

    static void RegisterType();

    platform::ObjectRef<UIFlyAnimation> flyer;
    platform::ObjectRef<platform::GameObject> targetRoot;
    platform::ObjectRef<platform::ui::Text> numberText;
    std::string hapticEffect = "Haptic_3";

private:
    platform::Routine CountUp();
    void Write();

    int32_t _initNumber = 0;
    int32_t _targetNumber = 0;
};

} // namespace orvel::ui::level
