/*
 * Moves a displayed whole number linearly between two values, a little each frame. Play only
 * clears the completed flag; Update then advances the clock and writes the text, and Complete
 * lands on the target and resets the fields for the next count.
 */
#include "ui/framework/counters/AnimateNumberTextWidget.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/widgets/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace orvel::ui {

void AnimateNumberTextWidget::Awake() {
    if (lable.Get() == nullptr) {
        lable = GetGameObject()->GetComponentInChildren<platform::ui::Text>();
    }
}

void AnimateNumberTextWidget::Play() {
    // The elapsed time is kept, only the length grows: the fifth stretch of a 1 s count gives 3.05
    // s, cut to 3.
    if (!_isCompleted) {
        duration = std::clamp(duration * 1.25f, 0.5f, 3.0f);
    }
    _isCompleted = false;
}

void AnimateNumberTextWidget::Update() {
    if (_isCompleted) {
        return;
    }
    _elapsed += static_cast<float>(GetTime().DeltaTime());
    // A duration of zero or less skips the division and goes straight to `end`.
    const float t = duration > 0 ? std::clamp(_elapsed / duration, 0.0f, 1.0f) : 1.0f;
    // nearbyint rounds halves to the even neighbour.
    Show(static_cast<int>(std::nearbyint(static_cast<float>(start) + static_cast<float>(end - start) * t)));
    if (_elapsed > duration) {
        Complete();
    }
}

void AnimateNumberTextWidget::Complete() {
    Show(end);
    _elapsed = 0.0f;
    _isCompleted = true;
    duration = 1.0f;
    start = end;
}

void AnimateNumberTextWidget::Show(int value) {
    if (platform::ui::Text* text = lable.Get()) {
        text->SetText(fmt::format("{}", value));
    }
}

} // namespace orvel::ui
