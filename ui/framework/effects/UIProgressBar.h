#pragma once
// A fill bar with a head that rides on the fill's end, and an optional effect shown while full. The
// progress value is one for every bar (`_progress` is shared): a bar made later, or reset, shows it.
//
//   UIProgressBar::ProgressSetter(0.3f);         // every bar's value
//   bar->SetProgress(0.5f);                      // fill, head and full effect at once (unless animated)
//   bar->OnAnimationEnd.Add([] { ... });
//   bar->StartPlayAnimation(0.9f, 0.5f);         // after 0.5 s, the fill runs to 0.9 in animtionDuration
//
// The head is shown only while the fill is strictly between 0 and 1; the full effect exactly at 1.
// Prefab fields: "progressBar" (a filled Image), "head" (its RectTransform), "fullEffect" (an object),
// "isAnimated", "animtionDuration" (1 s).

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "platform/l10n/CallbackList.h"

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Image;
class RectTransform;
} // namespace orvel::platform::ui

namespace orvel::ui {

class UIProgressBar : public platform::Component {
public:
    static void RegisterType();

    // --- set in the asset ---
    platform::ObjectRef<platform::ui::Image> progressBar;
    platform::ObjectRef<platform::ui::RectTransform> head;
    platform::ObjectRef<platform::GameObject> fullEffect;
    bool isAnimated = false;
    float animtionDuration = 1.0f;

    platform::l10n::CallbackList<> OnAnimationPlay;
    platform::l10n::CallbackList<> OnAnimationEnd;

    // Every bar's progress, clamped to 0..1.
    static void ProgressSetter(float progress);
    static float Progress() { return _progress; }

    void SetProgress(float progress);
    // The fill shows the shared progress again.
    void ResetFillAmount();
    // Only while active and enabled: after `time` seconds the fill runs from the current progress to
    // `progess` (not clamped) over animtionDuration.
    void StartPlayAnimation(float progess, float time);
    float Width() const { return _width; }

protected:
    void Awake() override;

private:
    platform::Routine PlayAnimation(float from, float time);
    void SetFill(float fill);
    void HeadUpdate();

    static float _progress;
    float _width = 0.0f;
    float _timer = 0.0f;
};

} // namespace orvel::ui
