/*
 * Shows one currency amount and replays its growth: PlayAnimation writes the old value and aims
 * the flying icon, then CountUp raises the number frame by frame, using _initNumber as both the
 * start and the value on display.
 */
#include "ui/level/win/UIWelldonePropWidget.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "shell/sound/HapticManager.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/anim/UIFlyAnimation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace orvel::ui::level {

void UIWelldonePropWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIWelldonePropWidget>("UIWelldonePropWidget")
        .Field("flyer", &UIWelldonePropWidget::flyer)
        .Field("targetRoot", &UIWelldonePropWidget::targetRoot)
        .Field("numberText", &UIWelldonePropWidget::numberText)
        .Field("hapticEffect", &UIWelldonePropWidget::hapticEffect);
}

void UIWelldonePropWidget::Write() {
    SetText(numberText, fmt::format("{}", _initNumber));
}

// With show false the counter is hidden and its numbers stay untouched. With numberAnima false the
// text stays at src.
void UIWelldonePropWidget::PlayAnimation(bool show, int32_t src, int32_t target, bool numberAnima) {
    SetActive(targetRoot, show);
    if (!show) {
        return;
    }
    _initNumber = src;
    _targetNumber = target;
    Write();
    if (UIFlyAnimation* fly = flyer.Get()) {
        fly->m_EndTransfrom = targetRoot;
    }
    if (numberAnima) {
        StartRoutine(CountUp());
    }
}

platform::Routine UIWelldonePropWidget::CountUp() {
    co_await platform::Seconds{1.0};
    constexpr double kSeconds = 0.5;
    // Copied because _initNumber is overwritten on each frame below.
    const int32_t from = _initNumber;
    double elapsed = 0;
    while (elapsed < kSeconds) {
        co_await platform::NextFrame{};
        elapsed += GetTime().DeltaTime();
        // The tween library's default ease (out quad).
        const double t = std::min(1.0, elapsed / kSeconds);
        const double eased = 1 - (1 - t) * (1 - t);
        // From 100 to 120, half the time gives t = 0.5, eased = 0.75 and a shown 115: fast first,
        // slow at the end.
        _initNumber = from + static_cast<int32_t>(std::lround(eased * (_targetNumber - from)));
        Write();
    }
    _initNumber = _targetNumber;
    Write();
    shell::HapticManager::Instance().Play(hapticEffect);
}

} // namespace orvel::ui::level
