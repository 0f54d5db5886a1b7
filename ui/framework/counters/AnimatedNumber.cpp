/*
 * Runs a displayed number towards a target by a fixed share of the whole distance per second.
 * SetNumber sets the target, Update moves the current value until the two are equal, and Show
 * writes it.
 */
#include "ui/framework/counters/AnimatedNumber.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/widgets/Text.h"

#include <fmt/format.h>

#include <cmath>

namespace orvel::ui {

void AnimatedNumber::Awake() {
    if (numberText.Get() == nullptr) {
        numberText = GetComponent<platform::ui::Text>();
    }
}

void AnimatedNumber::SetNumber(int value, bool animated) {
    if (animated) {
        _desiredNumber = static_cast<float>(value);
        // A change in mid-run measures its distance from the value reached so far, and that
        // distance sets the new speed.
        _initialNumber = _currentNumber;
        return;
    }
    _desiredNumber = _initialNumber = _currentNumber = static_cast<float>(value);
    Show();
}

void AnimatedNumber::Update() {
    if (_currentNumber == _desiredNumber) {
        return;
    }
    // From 0 to 100 at 1.5, a frame of 0.1 s adds 15.
    const float step =
        animationTime * static_cast<float>(GetTime().DeltaTime()) * std::fabs(_desiredNumber - _initialNumber);
    if (_initialNumber < _desiredNumber) {
        // The cap makes the last step land exactly on the target, which the equality test above
        // needs to stop.
        _currentNumber = std::min(_currentNumber + step, _desiredNumber);
    } else {
        _currentNumber = std::max(_currentNumber - step, _desiredNumber);
    }
    Show();
}

void AnimatedNumber::Show() {
    if (platform::ui::Text* text = numberText.Get()) {
        text->SetText(fmt::format("{}", static_cast<long long>(std::nearbyint(_currentNumber))));
    }
}

} // namespace orvel::ui
