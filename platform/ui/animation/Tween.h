#pragma once
// Tweens: values animated over time by the UI system's tween phase (after the frame's Updates), with
// easing curves from tweeny.
//
//   Tweens::DOLocalMove(transform, {0, 120, 0}, 0.3f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   Tweens::To<int>([&] { return shown; }, [&](int v) { shown = v; label->SetText(...); }, 100, 1.0f);
//   Sequence s = Tweens::Sequence();
//   s.Append(Tweens::DOScale(icon, 1.2f, 0.1f)).Append(Tweens::DOScale(icon, 1.0f, 0.1f)).SetLoops(-1);
//   Tweens::Kill(icon);                     // every tween whose target is `icon`
//
// Timing: a tween advances by the frame's scaled time (or unscaled with SetUpdate(true)) in every tween
// phase from the one of the frame it was created in; it reaches its end value, exactly, in the frame in
// which its elapsed time comes within 1e-6 s of delay + duration x loops. So a 0.5 s tween created before
// frame 1 (or during frame 1's Update) shows its end value in frame 30 at 60 frames per second.
// Start values are read when the tween starts (after its delay), so a move starts from wherever the object
// is then. The default ease is OutQuad; sequences default to Linear.
//
// A tween with a target or a link dies silently (no callbacks) when that object is destroyed. A tween put
// into a sequence is driven by the sequence and cannot be controlled on its own. Main thread only.

#include "platform/core/Object.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/layout/UIMath.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace orvel::platform::ui {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;
class SpriteRenderer;
class Transform;

// The ease kinds, numbered as the game's data names them.
enum class Ease : uint8_t {
    Unset = 0,
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
};

enum class LoopType : uint8_t { Restart = 0, Yoyo = 1, Incremental = 2 };

// The eased value of t (0..1); Unset is the default ease (OutQuad).
float EvaluateEase(Ease ease, float t);
// By name as the game's data writes it ("OutQuad", "InOutCubic", "Linear"); Unset for an unknown name.
Ease EaseFromName(std::string_view name);

namespace detail {
class TweenCore;
}

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : m_core(std::move(core)) {}

    // --- state ---
    bool IsValid() const { return m_core != nullptr; }
    // Not killed (a completed tween without auto-kill stays active).
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsBackwards() const;
    // One loop's duration, or all loops' (-1 for infinite loops).
    float Duration(bool includeLoops = true) const;
    // Time played, delay excluded.
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;

    // --- settings (chainable) ---
    Tween& SetEase(Ease ease);
    Tween& SetEase(std::function<float(float)> curve);
    Tween& SetDelay(float seconds);
    // -1: forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // True: unscaled time (keeps running while the game is paused with a time scale of 0).
    Tween& SetUpdate(bool ignoreTimeScale);
    // Kill by target; the tween dies with an Object target.
    Tween& SetTarget(const Object* target);
    Tween& SetTarget(const void* target);
    // Dies with this object, whatever the target.
    Tween& SetLink(const Object* object);
    Tween& SetId(std::string id);
    // True (default): killed once complete. False: stays, to be restarted or rewound.
    Tween& SetAutoKill(bool autoKill);
    // The end value is relative to the start value.
    Tween& SetRelative(bool relative = true);
    // Plays from the given end value back to the value at start.
    Tween& From();

    // --- callbacks ---
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // --- control ---
    // With `complete`, jumps to the end first (OnComplete runs).
    void Kill(bool complete = false);
    // Jumps to the end (of all loops; of the current loop for infinite loops).
    void Complete();
    void Pause();
    void Play();
    void PlayForward();
    void PlayBackwards();
    // Back to the start, paused.
    void Rewind();
    // From the start, playing (delay again with includeDelay).
    void Restart(bool includeDelay = true);
    // To a time (delay excluded, loops included), playing or paused.
    void Goto(float seconds, bool andPlay = false);

    const std::shared_ptr<detail::TweenCore>& Core() const { return m_core; }

protected:
    std::shared_ptr<detail::TweenCore> m_core;
};

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

    // At the end of the sequence.
    Sequence& Append(Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    // At the same start as the last appended (or joined) tween.
    Sequence& Join(Tween tween);
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);
    // Before everything (the rest moves later).
    Sequence& Prepend(Tween tween);
    Sequence& PrependInterval(float seconds);
};

// Owns the running tweens of a UI system; UISystem::UpdateAnimation calls Update every frame.
class TweenManager {
public:
    explicit TweenManager(uint32_t randomSeed = 1) : m_random(randomSeed) {}

    void Add(std::shared_ptr<detail::TweenCore> core);
    void Update(double scaledDelta, double unscaledDelta);

    int Kill(const void* target, bool complete);
    int KillById(std::string_view id, bool complete);
    int KillAll(bool complete);
    int Complete(const void* target);
    bool IsTweening(const void* target) const;
    size_t ActiveCount() const;

    std::mt19937& Random() { return m_random; }

private:
    std::vector<std::shared_ptr<detail::TweenCore>> m_tweens;
    std::mt19937 m_random;
};

// The tween functions of the running UI system (nothing happens, with an invalid tween returned, without one).
namespace Tweens {

// Generic: float, int, double, Vector2, Vector3 and Color.
template <class T> Tween To(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration);
// A value from `from` to `to`, handed to `onValue` at each step.
Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
Tween Int(int from, int to, float duration, std::function<void(int)> onValue);
Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);
Sequence Sequence();

// Transforms.
Tween DOMove(Transform* target, Vector3 end, float duration);
Tween DOMoveX(Transform* target, float end, float duration);
Tween DOMoveY(Transform* target, float end, float duration);
Tween DOLocalMove(Transform* target, Vector3 end, float duration);
Tween DOLocalMoveX(Transform* target, float end, float duration);
Tween DOLocalMoveY(Transform* target, float end, float duration);
Tween DOScale(Transform* target, Vector3 end, float duration);
Tween DOScale(Transform* target, float end, float duration);
Tween DOLocalRotate(Transform* target, float endZDegrees, float duration);
Tween DOAnchorPos(RectTransform* target, Vector2 end, float duration);
Tween DOAnchorPosX(RectTransform* target, float end, float duration);
Tween DOAnchorPosY(RectTransform* target, float end, float duration);
Tween DOSizeDelta(RectTransform* target, Vector2 end, float duration);
// `numJumps` arcs `jumpPower` high on the way to `end`.
Tween DOJump(Transform* target, Vector3 end, float jumpPower, int numJumps, float duration);
Tween DOLocalJump(Transform* target, Vector3 end, float jumpPower, int numJumps, float duration);
Tween DOJumpAnchorPos(RectTransform* target, Vector2 end, float jumpPower, int numJumps, float duration);
// Random offsets of up to `strength` about the start, `vibrato` per second, fading out; ends where it began.
Tween DOShakePosition(Transform* target, float duration, Vector3 strength, int vibrato = 10, bool fadeOut = true);
Tween DOShakeAnchorPos(RectTransform* target, float duration, Vector2 strength, int vibrato = 10, bool fadeOut = true);
Tween DOShakeScale(Transform* target, float duration, Vector3 strength, int vibrato = 10, bool fadeOut = true);
Tween DOShakeRotation(Transform* target, float duration, float strength, int vibrato = 10, bool fadeOut = true);
// A damped swing towards `punch` and back; ends where it began.
Tween DOPunchScale(Transform* target, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween DOPunchPosition(Transform* target, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

// Graphics and groups.
Tween DOFade(Graphic* target, float endAlpha, float duration);
Tween DOColor(Graphic* target, Color end, float duration);
Tween DOFade(CanvasGroup* target, float endAlpha, float duration);
Tween DOFade(SpriteRenderer* target, float endAlpha, float duration);
Tween DOColor(SpriteRenderer* target, Color end, float duration);
Tween DOFillAmount(Image* target, float end, float duration);
Tween DOValue(Slider* target, float end, float duration);

// Management.
int Kill(const Object* target, bool complete = false);
int Kill(const void* target, bool complete = false);
int KillById(std::string_view id, bool complete = false);
int KillAll(bool complete = false);
int Complete(const Object* target);
bool IsTweening(const Object* target);
bool IsTweening(const void* target);

} // namespace Tweens

} // namespace orvel::platform::ui

#include "platform/ui/animation/TweenCore.h"

namespace orvel::platform::ui {

template <class T> void detail::ValueCore<T>::Apply(float t, int loopIndex) {
    if (!m_setter) {
        return;
    }
    T value = TweenLerp(m_start, m_end, t);
    if (loopType == LoopType::Incremental && loopIndex > 0) {
        if constexpr (std::is_same_v<T, int>) {
            value += (m_end - m_start) * loopIndex;
        } else if constexpr (std::is_same_v<T, double>) {
            value += (m_end - m_start) * static_cast<double>(loopIndex);
        } else {
            value = value + (m_end - m_start) * static_cast<float>(loopIndex);
        }
    }
    m_setter(value);
}

template <class T>
Tween Tweens::To(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration) {
    auto core = std::make_shared<detail::ValueCore<T>>(std::move(getter), std::move(setter), endValue);
    core->duration = duration > 0 ? duration : 0.0;
    if (!detail::Launch(core)) {
        return {};
    }
    return Tween(core);
}

} // namespace orvel::platform::ui
