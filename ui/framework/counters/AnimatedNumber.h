#pragma once
// A number text that runs to a new value at a steady rate: a whole change takes 1 / animationTime seconds
// (about 0.67 s at the default 1.5), however large it is, and ends exactly on the value.
//
//   number->SetNumber(100);          // counts from what it shows now
//   number->SetNumber(0, false);     // shows 0 at once
//
// The text (`numberText`, the object's own Text when the asset sets none) shows the current value rounded
// to the nearest whole number (halves to the even one) in plain digits. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace orvel::platform::ui {
class Text;
}

namespace orvel::ui {

class AnimatedNumber : public platform::Component {
public:
    platform::ObjectRef<platform::ui::Text> numberText;
    // A rate: changes per second, as a share of the whole change.
    float animationTime = 1.5f;

    void SetNumber(int value, bool animated = true);
    float GetCurrentNumber() const { return _currentNumber; }

protected:
    void Awake() override;
    void Update() override;

private:
    friend class UIExtension;
    void Show();

    float _desiredNumber = 0.0f;
    float _initialNumber = 0.0f;
    float _currentNumber = 0.0f;
};

} // namespace orvel::ui
