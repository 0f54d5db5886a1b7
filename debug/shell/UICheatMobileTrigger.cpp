/*
 * Polls the primary touch and turns a finished triple tap into at most one event, with _executed
 * as the latch between frames and _hotspot as the filter.
 */
#include "debug/shell/UICheatMobileTrigger.h"

#include "platform/ui/input/Input.h"
#include "platform/ui/scene/UISystem.h"

namespace orvel::debug {

using platform::ui::Input;

void UICheatMobileTrigger::Awake() {
    const platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    const platform::ui::Vector2 screen = ui != nullptr ? ui->GetScreenSize() : platform::ui::Vector2{};
    _hotspot = {0.0f, 0.0f, screen.x / 2.0f, screen.y};
    Input::SetMultiTapDelay(kMultiTapDelay);
}

void UICheatMobileTrigger::Update() {
    const platform::ui::Touch touch = Input::GetPrimaryTouch();
    if (touch.tapCount != kTaps) {
        _executed = false;
        return;
    }
    if (_executed) {
        return;
    }
    // Latched before the position test: the count can stay at three over several frames, and each
    // of them would raise the event again.
    _executed = true;
    const platform::ui::Vector2 at = touch.position;
    // Half-open: on a screen 1000 pixels wide x = 499 is inside, x = 500 is not.
    const bool inside = at.x >= _hotspot.x && at.x < _hotspot.x + _hotspot.width && at.y >= _hotspot.y &&
                        at.y < _hotspot.y + _hotspot.height;
    if (inside) {
        OnToggle.Invoke();
    }
}

} // namespace orvel::debug
