#pragma once
// A number that counts from `start` to `end` over about a second instead of jumping; a change that arrives
// while it still counts stretches the same count (by a quarter each time, at most to 3 s) towards the new
// end.
//
//   counter->start = shownBefore;
//   counter->end = newTotal;
//   counter->Play();   // 1 s; again while counting: 1.25 s, 1.5625 s, ...
//
// The text shows start + (end - start) x elapsed / duration rounded to the nearest whole number (halves to
// the even one). At the end it shows `end`, and `start` becomes `end` and `duration` 1 for the next count.
// `lable` is the first Text of the object or its children when the asset sets none. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace orvel::platform::ui {
class Text;
}

namespace orvel::ui {

class AnimateNumberTextWidget : public platform::Component {
public:
    platform::ObjectRef<platform::ui::Text> lable;
    float duration = 1.0f;
    int start = 0;
    int end = 0;

    // Starts a count, or stretches the running one.
    void Play();
    bool IsCompleted() const { return _isCompleted; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Show(int value);
    void Complete();

    float _elapsed = 0.0f;
    bool _isCompleted = true;
};

} // namespace orvel::ui
