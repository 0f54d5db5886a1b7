/*
 * Shows one shared progress value on a bar, either at once or through a timed routine. SetProgress
 * stores the value and, unless isAnimated is set, draws it immediately; StartPlayAnimation takes
 * the stored value as its start and replaces it with the new end. Both paths change the fill
 * through SetFill and let HeadUpdate derive the head and full effect from the fill the image
 * reports.
 */
#include "ui/framework/effects/UIProgressBar.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Image.h"

#include <algorithm>

namespace orvel::ui {

float UIProgressBar::_progress = 0.0f;

void UIProgressBar::RegisterType() {
    // The keys must match the prefab data letter for letter, "animtionDuration" included.
    platform::ui::ComponentRegistry::Register<UIProgressBar>("UIProgressBar")
        .Field("progressBar", &UIProgressBar::progressBar)
        .Field("head", &UIProgressBar::head)
        .Field("fullEffect", &UIProgressBar::fullEffect)
        .Field("isAnimated", &UIProgressBar::isAnimated)
        .Field("animtionDuration", &UIProgressBar::animtionDuration);
}

void UIProgressBar::ProgressSetter(float progress) {
    _progress = std::clamp(progress, 0.0f, 1.0f);
}

void UIProgressBar::Awake() {
    // The width must be known before SetProgress, because HeadUpdate multiplies by it. It is
    // measured only here, so a later resize does not move the head's range.
    if (platform::ui::Image* bar = progressBar.Get()) {
        if (const platform::ui::RectTransform* rt = bar->GetRectTransform()) {
            _width = rt->GetRect().width;
        }
    }
    SetProgress(_progress);
}

void UIProgressBar::SetFill(float fill) {
    if (platform::ui::Image* bar = progressBar.Get()) {
        bar->SetFillAmount(fill);
    }
}

// The head sits at fill times width: a fill of 0.3 on a bar 200 wide puts it at x = 60. Without a
// bar image the fill counts as 0, which hides both head and full effect.
void UIProgressBar::HeadUpdate() {
    const platform::ui::Image* bar = progressBar.Get();
    const float fill = bar != nullptr ? bar->GetFillAmount() : 0.0f;
    if (platform::ui::RectTransform* h = head.Get()) {
        h->SetAnchoredPosition({fill * _width, 0});
        h->GetGameObject()->SetActive(fill > 0.0f && fill < 1.0f);
    }
    if (platform::GameObject* full = fullEffect.Get()) {
        full->SetActive(fill >= 1.0f);
    }
}

void UIProgressBar::SetProgress(float progress) {
    const float p = std::clamp(progress, 0.0f, 1.0f);
    _progress = p;
    _timer = 0.0f;
    if (isAnimated) {
        return; // an animation will show it
    }
    SetFill(p);
    HeadUpdate();
    if (platform::GameObject* full = fullEffect.Get()) {
        full->SetActive(progress >= 1.0f);
    }
}

void UIProgressBar::ResetFillAmount() {
    SetFill(_progress);
}

void UIProgressBar::StartPlayAnimation(float progess, float time) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    // Must be read before _progress is overwritten, or the run would start at its own end.
    const float from = _progress;
    SetFill(from);
    _progress = progess;
    _timer = 0.0f;
    if (platform::ui::RectTransform* h = head.Get()) {
        h->SetAnchoredPosition({from * _width, 0});
    }
    StartRoutine(PlayAnimation(from, time));
}

platform::Routine UIProgressBar::PlayAnimation(float from, float time) {
    // The loop reads _progress anew each frame, so a value set meanwhile by any bar moves the end
    // of this run. From 0.3 to 0.9 over 1 s, the fill at 0.5 s is 0.3 + 0.5 * 0.6 = 0.6. A
    // duration of 0 skips the loop: both callbacks fire and the end value is shown at once.
    co_await platform::Seconds{time};
    OnAnimationPlay.Invoke();
    while (_timer < animtionDuration) {
        _timer += static_cast<float>(GetTime().DeltaTime());
        const float t = animtionDuration > 0.0f ? std::clamp(_timer / animtionDuration, 0.0f, 1.0f) : 1.0f;
        SetFill(from + t * (_progress - from));
        HeadUpdate();
        co_await platform::NextFrame{};
    }
    SetFill(_progress);
    HeadUpdate();
    OnAnimationEnd.Invoke();
}

} // namespace orvel::ui
