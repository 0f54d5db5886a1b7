/*
 * Runs value animations over time: eases, loops, delays, sequences and the ready-made tweens for
 * transforms and widgets. A factory in Tweens builds a core and lists it with the current UI
 * system's TweenManager, which advances it each update until it is killed. Advance turns frame
 * time into an elapsed time, and GotoElapsed turns that into a loop, a progress and the callbacks.
 * A sequence is a core too: its Apply moves its children with GotoElapsed, so they take no frame
 * time of their own. Tween and Sequence are handles on a shared core, and an empty handle accepts
 * calls and does nothing.
 */
#include "platform/ui/animation/Tween.h"

#include "platform/core/Log.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/CanvasGroup.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/scene/WorldRenderer.h"
#include "platform/ui/widgets/Graphic.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Slider.h"

#include <tweeny/tweeny.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace orvel::platform::ui {

// --- easing ---

float EvaluateEase(Ease ease, float t) {
    // Exact ends for every curve (the exponential ones of the library stop 2^-10 short).
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    using E = tweeny::easing;
    switch (ease) {
    case Ease::Linear:
        return E::linear.run(t, 0.0f, 1.0f);
    case Ease::InSine:
        return E::sinusoidalIn.run(t, 0.0f, 1.0f);
    case Ease::OutSine:
        return E::sinusoidalOut.run(t, 0.0f, 1.0f);
    case Ease::InOutSine:
        return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
    case Ease::InQuad:
        return E::quadraticIn.run(t, 0.0f, 1.0f);
    // A curve left unset is evaluated as OutQuad, not as a straight line.
    case Ease::Unset:
    case Ease::OutQuad:
        return E::quadraticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuad:
        return E::quadraticInOut.run(t, 0.0f, 1.0f);
    case Ease::InCubic:
        return E::cubicIn.run(t, 0.0f, 1.0f);
    case Ease::OutCubic:
        return E::cubicOut.run(t, 0.0f, 1.0f);
    case Ease::InOutCubic:
        return E::cubicInOut.run(t, 0.0f, 1.0f);
    case Ease::InQuart:
        return E::quarticIn.run(t, 0.0f, 1.0f);
    case Ease::OutQuart:
        return E::quarticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuart:
        return E::quarticInOut.run(t, 0.0f, 1.0f);
    case Ease::InQuint:
        return E::quinticIn.run(t, 0.0f, 1.0f);
    case Ease::OutQuint:
        return E::quinticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuint:
        return E::quinticInOut.run(t, 0.0f, 1.0f);
    case Ease::InExpo:
        return E::exponentialIn.run(t, 0.0f, 1.0f);
    case Ease::OutExpo:
        return E::exponentialOut.run(t, 0.0f, 1.0f);
    case Ease::InOutExpo:
        return E::exponentialInOut.run(t, 0.0f, 1.0f);
    case Ease::InCirc:
        return E::circularIn.run(t, 0.0f, 1.0f);
    case Ease::OutCirc:
        return E::circularOut.run(t, 0.0f, 1.0f);
    case Ease::InOutCirc:
        return E::circularInOut.run(t, 0.0f, 1.0f);
    case Ease::InElastic:
        return E::elasticIn.run(t, 0.0f, 1.0f);
    case Ease::OutElastic:
        return E::elasticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutElastic:
        return E::elasticInOut.run(t, 0.0f, 1.0f);
    case Ease::InBack:
        return E::backIn.run(t, 0.0f, 1.0f);
    case Ease::OutBack:
        return E::backOut.run(t, 0.0f, 1.0f);
    case Ease::InOutBack:
        return E::backInOut.run(t, 0.0f, 1.0f);
    case Ease::InBounce:
        return E::bounceIn.run(t, 0.0f, 1.0f);
    case Ease::OutBounce:
        return E::bounceOut.run(t, 0.0f, 1.0f);
    case Ease::InOutBounce:
        return E::bounceInOut.run(t, 0.0f, 1.0f);
    }
    // Reached only by a value outside the enum, which then moves linearly.
    return t;
}

// Matches the exact spelling, upper and lower case included. The position in the table is cast to
// the enum value, so the table and the Ease enum must keep the same order. An unknown name gives
// Unset, which EvaluateEase treats as OutQuad.
Ease EaseFromName(std::string_view name) {
    static constexpr std::array<std::string_view, 32> kNames = {
        "Unset",      "Linear",       "InSine",     "OutSine",   "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",
        "InCubic",    "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",
        "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo", "InCirc",    "OutCirc",    "InOutCirc", "InElastic",
        "OutElastic", "InOutElastic", "InBack",     "OutBack",   "InOutBack", "InBounce",   "OutBounce", "InOutBounce"};
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<Ease>(i);
        }
    }
    return Ease::Unset;
}

namespace detail {

namespace {
// Seconds by which a time may miss a boundary and still count as on it. Frame times are sums of
// rounded numbers: sixty steps of 1/60 may end a hair below 1, and without the tolerance the tween
// would need one more frame to finish.
constexpr double kTimeTolerance = 1e-6;
} // namespace

TweenCore::TweenCore() : loopType(LoopType::Restart), ease(Ease::Unset) {}

// The delay is not part of this. A duration of 0.5 with 3 loops gives 1.5, a negative loop count
// never ends, and 0 loops count as one.
double TweenCore::TotalDuration() const {
    if (loops < 0) {
        return std::numeric_limits<double>::infinity();
    }
    return duration * std::max(1, loops);
}

// The frame step, called by the manager. A nested tween returns at once, because its sequence
// places it through GotoElapsed and it would otherwise move twice.
void TweenCore::Advance(double dt) {
    if (killed || !playing || inSequence) {
        return;
    }
    // The delay is waited for only before the first start; once the tween has started, the time
    // goes straight to it.
    if (!started && delayElapsed < delay) {
        delayElapsed += dt;
        if (delay - delayElapsed > kTimeTolerance) {
            return;
        }
        // What the frame has left after the delay is played in the same frame, so delays do not
        // add up to a drift: with a delay of 0.5, 0.48 waited and a step of 0.05, the tween starts
        // 0.03 seconds in.
        dt = std::max(0.0, delayElapsed - delay);
        delayElapsed = delay;
    }
    GotoElapsed(backwards ? elapsed - dt : elapsed + dt, true);
}

// Puts the tween at an absolute time over all its loops, the delay left out. The order matters:
// Setup and onStart come before the first value, the value before onUpdate, then the step
// callbacks, and completion last. With callbacks false the value still moves, but no callback of
// this tween runs.
void TweenCore::GotoElapsed(double time, bool callbacks) {
    if (killed) {
        return;
    }
    const double total = TotalDuration();
    const bool finite = std::isfinite(total);
    if (time < kTimeTolerance) {
        time = 0.0; // a tween played backwards lands exactly on its start
    }
    // Times past the end are pulled back to it, so a long frame still shows the exact last value.
    if (finite && time >= total - kTimeTolerance) {
        time = total;
    }
    if (!started) {
        started = true;
        // Setup waits for the first move instead of running at creation, so the options chained
        // onto the handle before that are already in place.
        Setup();
        if (callbacks && onStart) {
            onStart();
            // A tween killed by its own onStart must not write a value any more.
            if (killed) {
                return;
            }
        }
    }
    const int previousLoops = completedLoops;
    elapsed = time;

    int loopIndex = 0;
    double raw = 1.0;
    const bool atEnd = finite && time >= total;
    // Without a length there is nothing to divide by, so raw stays 1 and the end value is applied.
    // A finite tween counts all its loops as done in this one move; an endless one stays at loop 0
    // and does not complete.
    if (duration <= 0.0) {
        loopIndex = finite ? std::max(1, loops) - 1 : 0;
        completedLoops = finite ? std::max(1, loops) : 0;
    } else if (atEnd) {
        loopIndex = std::max(1, loops) - 1;
        completedLoops = std::max(1, loops);
    } else {
        // With duration 0.5, time 1.2 falls in loop 2 at position 0.2, so two loops are done and
        // raw is 0.4.
        loopIndex = static_cast<int>(std::floor(time / duration));
        double position = time - loopIndex * duration;
        if (duration - position <= kTimeTolerance) {
            // Exactly on a loop boundary: the loop just ended shows its end.
            ++loopIndex;
            position = 0.0;
        }
        completedLoops = loopIndex;
        raw = position / duration;
        // With duration 0.5, time 1.0 gives loop 2 at position 0. Two loops are counted as done,
        // but what is shown is loop 1 at raw 1, so a restarting tween reaches its end value before
        // it jumps back. Time 0 itself is not a boundary and stays at raw 0.
        if (position == 0.0 && loopIndex > 0) {
            loopIndex -= 1;
            raw = 1.0;
        }
    }
    // Odd loops run back: loop 1 at raw 0.25 shows progress 0.75. With an even number of loops the
    // tween therefore finishes on its start value.
    const bool yoyoBack = loopType == LoopType::Yoyo && loopIndex % 2 == 1;
    rawProgress = yoyoBack ? 1.0 - raw : raw;
    const float t = static_cast<float>(rawProgress);
    // Other loop types pass 0, so only an incremental tween learns which loop it is in.
    const int incrementalIndex = loopType == LoopType::Incremental ? loopIndex : 0;
    // A sequence gets the plain progress, since SequenceCore::Apply does its own easing; easing
    // here as well would apply the curve twice.
    Apply(IsSequence() ? t : Eased(t), incrementalIndex);

    // The silent path, used by Rewind and Restart. It may mark the tween complete, but it neither
    // stops nor kills it.
    if (!callbacks) {
        if (atEnd && !backwards) {
            complete = true;
        }
        return;
    }
    if (onUpdate) {
        onUpdate();
    }
    // One call for each loop finished by this move: going from 1 to 3 finished loops calls it
    // twice. A move back in time gives an empty range, and a callback that kills the tween ends
    // the calls.
    for (int i = previousLoops; i < completedLoops && !killed; ++i) {
        if (onStepComplete) {
            onStepComplete();
        }
    }
    if (killed) {
        return;
    }
    // Checking complete keeps onComplete to one call, until a rewind, restart, Goto or backwards
    // play clears the mark.
    if (atEnd && !backwards && !complete) {
        complete = true;
        playing = false;
        if (onComplete) {
            auto callback = onComplete; // the callback may kill or restart the tween
            callback();
        }
        // The mark is tested again because onComplete may have restarted the tween, which must
        // then live on. Children of a sequence are kept as well, so that the sequence can go back
        // over them or loop.
        if (complete && autoKill && !inSequence) {
            Kill(false);
        }
    } else if (backwards && time <= 0.0) {
        // Back at the start the tween only stops. It does not count as complete and is not killed,
        // so it can be played forward again.
        playing = false;
    }
}

// Ends the tween for good, at most once. The core only gets marked here; TweenManager::Update
// takes it out of the list later.
void TweenCore::Kill(bool completeFirst) {
    if (killed) {
        return;
    }
    if (completeFirst && !complete) {
        const double total = TotalDuration();
        // An endless tween has no last value, so it goes to the end of its current loop: with 2
        // loops done and duration 0.5, to time 1.5.
        GotoElapsed(std::isfinite(total) ? total : (completedLoops + 1) * duration, true);
    }
    // Completing may already have killed the tween, through autoKill or a callback, and then
    // onKill has run.
    if (killed) {
        return;
    }
    // Marked before onKill runs, so a Kill made from inside the callback returns at once.
    killed = true;
    playing = false;
    if (onKill) {
        // Moved out of the core first, so the function stays alive while it runs even if the
        // callback sets another onKill.
        auto callback = std::move(onKill);
        callback();
    }
}

// The room a child takes, its delay included: delay 0.2, duration 0.5 and 2 loops make 1.2. An
// endless child counts as one loop, since the sequence needs a finite length.
double SequenceCore::ItemLength(const TweenCore& tween) {
    const double total = tween.TotalDuration();
    return tween.delay + (std::isfinite(total) ? total : tween.duration);
}

void SequenceCore::Recompute() {
    double end = 0.0;
    for (const Item& item : items) {
        end = std::max(end, item.at + (item.tween ? ItemLength(*item.tween) : 0.0));
    }
    // The duration only ever grows here, so an interval appended after the last item is not lost
    // when another item is added.
    duration = std::max(duration, end);
}

// Turns the sequence's progress into seconds and brings every item to that time, in list order,
// not in order of their start times.
void SequenceCore::Apply(float t, int loopIndex) {
    (void)loopIndex;
    // A linear sequence keeps the double time, so callbacks placed at whole frames fire on those frames.
    const bool linear = !customEase && ease == Ease::Linear;
    // rawProgress already has the yoyo direction in it, so a linear sequence runs its items
    // backwards on odd yoyo loops too.
    const double progress = linear ? rawProgress : static_cast<double>(Eased(t));
    // The clamp keeps curves that overshoot, such as the Back ones, inside the sequence. Progress
    // 0.25 of a 2 second sequence is 0.5 seconds.
    const double now = std::clamp(progress, 0.0, 1.0) * duration;
    position = now;
    for (Item& item : items) {
        if (!item.tween) {
            // Each callback fires once when the time reaches it, again after the time went back before it.
            if (now + kTimeTolerance < item.at) {
                item.fired = false;
            } else if (!item.fired) {
                // Set before the call, so a callback that moves the sequence again does not fire
                // itself a second time.
                item.fired = true;
                if (item.callback) {
                    item.callback();
                }
            }
            continue;
        }
        TweenCore& tween = *item.tween;
        // The child's own time: at 1.5 seconds, a child placed at 1 with a delay of 0.2 is at 0.3.
        // Its delay is taken off here because Advance, which normally waits for it, does nothing
        // for nested tweens.
        const double local = now - item.at - tween.delay;
        // A child not reached yet stays untouched, so its Setup runs when the sequence gets to it
        // and not before. One that has started is held at 0 instead, which puts it back on its
        // start value when the sequence goes back.
        if (local < 0.0 && !tween.started) {
            continue;
        }
        tween.GotoElapsed(std::max(0.0, local), true);
    }
}

// Null when no UI system is current; callers must check, as Launch and the functions in Tweens do.
TweenManager* CurrentTweenManager() {
    UISystem* ui = UISystem::Current();
    return ui != nullptr ? &ui->GetTweens() : nullptr;
}

// Hands the core to the manager, which shares ownership from then on. On false the factories
// return an empty handle, so chained setters on it are ignored.
bool Launch(const std::shared_ptr<TweenCore>& core) {
    TweenManager* manager = CurrentTweenManager();
    if (manager == nullptr) {
        log::Warning("[UI] tween started without a UI system; ignored");
        return false;
    }
    manager->Add(core);
    return true;
}

} // namespace detail

// --- Tween handle ---

bool Tween::IsActive() const {
    // The handle keeps its core alive after the manager has dropped it, so a killed tween can
    // still be asked about.
    return m_core && !m_core->killed;
}
bool Tween::IsPlaying() const {
    return IsActive() && m_core->playing;
}
bool Tween::IsComplete() const {
    // Unlike IsPlaying this does not need a living tween, so it stays true after a finished tween
    // was killed by autoKill.
    return m_core && m_core->complete;
}
bool Tween::IsBackwards() const {
    return m_core && m_core->backwards;
}
// Gives -1 for an endless tween when loops are included, and leaves out the delay in both cases.
float Tween::Duration(bool includeLoops) const {
    if (!m_core) {
        return 0.0f;
    }
    if (!includeLoops) {
        return static_cast<float>(m_core->duration);
    }
    const double total = m_core->TotalDuration();
    return std::isfinite(total) ? static_cast<float>(total) : -1.0f;
}
float Tween::Elapsed(bool includeLoops) const {
    if (!m_core) {
        return 0.0f;
    }
    if (includeLoops || m_core->duration <= 0) {
        return static_cast<float>(m_core->elapsed);
    }
    // With duration 0.5, an elapsed 1.2 gives 0.2. An exact multiple such as 1.5 gives 0, although
    // the tween is then showing the end of a loop.
    return static_cast<float>(std::fmod(m_core->elapsed, m_core->duration));
}
int Tween::CompletedLoops() const {
    return m_core ? m_core->completedLoops : 0;
}

Tween& Tween::SetEase(Ease ease) {
    if (m_core) {
        m_core->ease = ease;
        // The curve has to go, or the tween would still count as custom; SequenceCore::Apply, for
        // one, takes its linear path only without one.
        m_core->customEase = nullptr;
    }
    return *this;
}
Tween& Tween::SetEase(std::function<float(float)> curve) {
    if (m_core) {
        m_core->customEase = std::move(curve);
    }
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (m_core) {
        // Negative delays count as none.
        m_core->delay = std::max(0.0f, seconds);
    }
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (m_core) {
        // Zero is stored as one loop; negative counts stay as they are and mean endless.
        m_core->loops = loops == 0 ? 1 : loops;
        m_core->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (m_core) {
        m_core->unscaled = ignoreTimeScale;
    }
    return *this;
}
Tween& Tween::SetTarget(const Object* target) {
    if (m_core) {
        // Besides naming the target for Kill and IsTweening, this overload links the tween to the
        // object's life, so it dies with it.
        m_core->target = target;
        SetLink(target);
    }
    return *this;
}
Tween& Tween::SetTarget(const void* target) {
    if (m_core) {
        // Only an identity to compare with. Nothing is linked, so the caller has to kill the tween
        // when what the pointer stands for goes away.
        m_core->target = target;
    }
    return *this;
}
Tween& Tween::SetLink(const Object* object) {
    // Null is ignored and leaves an earlier link in place.
    if (m_core && object != nullptr) {
        m_core->link = const_cast<Object*>(object);
        m_core->hasLink = true;
    }
    return *this;
}
Tween& Tween::SetId(std::string id) {
    if (m_core) {
        m_core->id = std::move(id);
    }
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (m_core) {
        // With false a finished tween stays listed, so it can be restarted or played backwards,
        // until it is killed or its linked object goes.
        m_core->autoKill = autoKill;
    }
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    if (m_core) {
        m_core->relative = relative;
    }
    return *this;
}
Tween& Tween::From() {
    if (m_core) {
        m_core->from = true;
    }
    return *this;
}
// Each kind of callback has one place: a second call replaces the first and does not add to it.
// The same holds for the four setters below.
Tween& Tween::OnStart(std::function<void()> callback) {
    if (m_core) {
        m_core->onStart = std::move(callback);
    }
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (m_core) {
        m_core->onUpdate = std::move(callback);
    }
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (m_core) {
        m_core->onStepComplete = std::move(callback);
    }
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (m_core) {
        m_core->onComplete = std::move(callback);
    }
    return *this;
}
Tween& Tween::OnKill(std::function<void()> callback) {
    if (m_core) {
        m_core->onKill = std::move(callback);
    }
    return *this;
}

void Tween::Kill(bool complete) {
    // A nested tween belongs to its sequence, so its own handle cannot kill, complete, play,
    // rewind or move it.
    if (m_core && !m_core->inSequence) {
        m_core->Kill(complete);
    }
}
void Tween::Complete() {
    if (!IsActive() || m_core->inSequence) {
        return;
    }
    const double total = m_core->TotalDuration();
    // GotoElapsed completes a tween only when it runs forward, so the direction is reset first.
    m_core->backwards = false;
    // For an endless tween this is the end of the loop it is in, which does not mark it complete.
    m_core->GotoElapsed(std::isfinite(total) ? total : (m_core->completedLoops + 1) * m_core->duration, true);
}
void Tween::Pause() {
    if (IsActive()) {
        m_core->playing = false;
    }
}
void Tween::Play() {
    if (IsActive() && !m_core->inSequence) {
        m_core->playing = true;
    }
}
void Tween::PlayForward() {
    if (IsActive() && !m_core->inSequence) {
        m_core->backwards = false;
        // A tween that is already complete has nowhere to go and stays stopped.
        m_core->playing = !m_core->complete;
    }
}
void Tween::PlayBackwards() {
    if (IsActive() && !m_core->inSequence) {
        m_core->backwards = true;
        // Cleared so that running forward to the end later completes the tween again.
        m_core->complete = false;
        m_core->playing = true;
    }
}
// Back to the start and stopped, without callbacks. The delay is counted from 0 again for a tween
// that has not started.
void Tween::Rewind() {
    if (!IsActive() || m_core->inSequence) {
        return;
    }
    m_core->delayElapsed = 0.0;
    m_core->complete = false;
    m_core->backwards = false;
    m_core->playing = false;
    // A tween that has not started has written nothing yet; moving it here would run Setup too
    // early.
    if (m_core->started) {
        m_core->GotoElapsed(0.0, false);
    }
}
void Tween::Restart(bool includeDelay) {
    if (!IsActive() || m_core->inSequence) {
        return;
    }
    // Leaving the delay out means marking it as already waited for.
    m_core->delayElapsed = includeDelay ? 0.0 : m_core->delay;
    m_core->complete = false;
    m_core->backwards = false;
    m_core->completedLoops = 0;
    if (m_core->started) {
        m_core->GotoElapsed(0.0, false);
    }
    m_core->playing = true;
}
// Jumps to a time with callbacks, so every loop passed on the way reports its step. The delay
// counts as over, and a tween that had not started starts here.
void Tween::Goto(float seconds, bool andPlay) {
    if (!IsActive() || m_core->inSequence) {
        return;
    }
    m_core->complete = false;
    m_core->delayElapsed = m_core->delay;
    m_core->GotoElapsed(seconds, true);
    // Reaching the end completes the tween, and andPlay must not set it going again.
    m_core->playing = andPlay && !m_core->complete;
}

// --- Sequence ---

namespace {
// The cast is unchecked: it holds because Tweens::Sequence gives its handle a SequenceCore.
detail::SequenceCore* AsSequence(const std::shared_ptr<detail::TweenCore>& core) {
    return static_cast<detail::SequenceCore*>(core.get());
}

// Takes a tween out of the manager's hands into a sequence's.
bool Adopt(const std::shared_ptr<detail::TweenCore>& core, const Tween& tween) {
    if (!core || !tween.IsValid()) {
        return false;
    }
    const auto& child = tween.Core();
    // A child can have only one parent, and a sequence cannot hold itself.
    if (child->inSequence || child->killed || child == core) {
        log::Warning("[UI] a tween that is killed or already nested cannot join a sequence");
        return false;
    }
    // The child stays in the manager's list; the flag alone makes Advance skip it there.
    child->inSequence = true;
    child->playing = false;
    return true;
}
} // namespace

Sequence& Sequence::Append(Tween tween) {
    if (Adopt(m_core, tween)) {
        auto* seq = AsSequence(m_core);
        // The start of the last appended tween is where Join puts its tweens. Append A of 1
        // second, then B of 0.5: B starts at 1, a joined C also starts at 1, and the duration is
        // 1.5.
        seq->lastStart = seq->duration;
        seq->items.push_back({seq->duration, tween.Core(), nullptr});
        seq->Recompute();
    }
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (m_core) {
        // An interval is no item, only a longer duration, so whatever is appended next starts
        // later. A Join after it still starts with the last appended tween.
        m_core->duration += std::max(0.0f, seconds);
    }
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (m_core) {
        // Sits at the current end and takes no time, so a tween appended next starts at the same
        // moment.
        AsSequence(m_core)->items.push_back({m_core->duration, nullptr, std::move(callback)});
    }
    return *this;
}
Sequence& Sequence::Join(Tween tween) {
    if (Adopt(m_core, tween)) {
        auto* seq = AsSequence(m_core);
        seq->items.push_back({seq->lastStart, tween.Core(), nullptr});
        seq->Recompute();
    }
    return *this;
}
Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    if (Adopt(m_core, tween)) {
        auto* seq = AsSequence(m_core);
        // Placed at an absolute time; a later Join still follows the last appended tween, not this
        // one. A tween reaching past the end makes the sequence longer.
        seq->items.push_back({std::max(0.0f, atSeconds), tween.Core(), nullptr});
        seq->Recompute();
    }
    return *this;
}
Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (m_core) {
        auto* seq = AsSequence(m_core);
        seq->items.push_back({std::max(0.0f, atSeconds), nullptr, std::move(callback)});
        // Without this a callback placed after the last tween would lie beyond the duration and
        // not be reached.
        m_core->duration = std::max(m_core->duration, static_cast<double>(atSeconds));
    }
    return *this;
}
Sequence& Sequence::Prepend(Tween tween) {
    if (Adopt(m_core, tween)) {
        auto* seq = AsSequence(m_core);
        const double length = detail::SequenceCore::ItemLength(*tween.Core());
        // Everything already there moves back to make room: with a new tween of 0.5, items at 0
        // and 1 go to 0.5 and 1.5. The join point moves along with them.
        for (auto& item : seq->items) {
            item.at += length;
        }
        seq->lastStart += length;
        // Added directly, since Recompute would swallow a trailing interval: a 1 second tween and
        // a 1 second interval with 0.5 put in front must give 2.5, while the items alone end at
        // 1.5.
        m_core->duration += length;
        seq->items.insert(seq->items.begin(), {0.0, tween.Core(), nullptr});
    }
    return *this;
}
// Shifts items and join point just as Prepend does, but leaves the gap at the front empty.
Sequence& Sequence::PrependInterval(float seconds) {
    if (m_core) {
        const double length = std::max(0.0f, seconds);
        for (auto& item : AsSequence(m_core)->items) {
            item.at += length;
        }
        AsSequence(m_core)->lastStart += length;
        m_core->duration += length;
    }
    return *this;
}

// --- manager ---

void TweenManager::Add(std::shared_ptr<detail::TweenCore> core) {
    m_tweens.push_back(std::move(core));
}

void TweenManager::Update(double scaledDelta, double unscaledDelta) {
    // Tweens added by callbacks during this pass first move in the next one.
    const size_t count = m_tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // Refers to the core itself and not to its place in the list, so it holds when a callback
        // adds tweens and the list grows.
        detail::TweenCore& tween = *m_tweens[i];
        if (tween.killed) {
            continue;
        }
        if (!tween.IsLinkAlive()) {
            // Its object is gone: die without running anything that might touch it.
            tween.killed = true;
            tween.onKill = nullptr;
            continue;
        }
        // Each tween picks its own clock, so an unscaled one keeps moving while scaled time stands
        // still.
        tween.Advance(tween.unscaled ? unscaledDelta : scaledDelta);
    }
    // Dead tweens leave the list only after the pass. Killing just marks them, so the indexes used
    // here and in the kill loops stay valid while callbacks run.
    std::erase_if(m_tweens, [](const auto& t) { return t->killed; });
}

int TweenManager::Kill(const void* target, bool complete) {
    int killed = 0;
    for (size_t i = 0; i < m_tweens.size(); ++i) {
        auto core = m_tweens[i]; // a kill callback may add tweens
        // A null target matches nothing; otherwise it would hit every tween that was never given
        // one.
        if (!core->killed && core->target == target && target != nullptr) {
            // Goes to the core and not through a handle, so tweens nested in a sequence are killed
            // by their target too.
            core->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

// Ids need not be unique: every living tween with this id is killed and counted.
int TweenManager::KillById(std::string_view id, bool complete) {
    int killed = 0;
    for (size_t i = 0; i < m_tweens.size(); ++i) {
        auto core = m_tweens[i];
        if (!core->killed && core->id == id) {
            core->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    // The size is read anew on each turn, so a tween added by a kill callback during the loop is
    // killed as well.
    for (size_t i = 0; i < m_tweens.size(); ++i) {
        auto core = m_tweens[i];
        if (!core->killed) {
            core->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

int TweenManager::Complete(const void* target) {
    int done = 0;
    for (size_t i = 0; i < m_tweens.size(); ++i) {
        auto core = m_tweens[i];
        // Tweens that are complete but kept alive are left out, so their onComplete does not run
        // again.
        if (!core->killed && !core->complete && core->target == target && target != nullptr) {
            Tween(core).Complete();
            ++done;
        }
    }
    return done;
}

bool TweenManager::IsTweening(const void* target) const {
    return std::any_of(m_tweens.begin(), m_tweens.end(), [target](const auto& core) {
        // Paused tweens do not count, nor do nested ones, whose playing flag was cleared when they
        // joined their sequence.
        return !core->killed && core->playing && core->target == target && target != nullptr;
    });
}

// Counts what is not killed, so paused, finished but kept, and nested tweens are included.
size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(m_tweens.begin(), m_tweens.end(), [](const auto& c) { return !c->killed; }));
}

// --- Tweens ---

namespace Tweens {
namespace {

// Builds the tweens that go from the current value to an end value. Getter and setter reach the
// owner through an ObjectRef, so once it is gone reads give a default value and writes do nothing.
// A null owner gives an empty handle.
template <class T, class Owner>
Tween Make(Owner* owner, std::function<T(Owner&)> get, std::function<void(Owner&, T)> set, T end, float duration) {
    if (owner == nullptr) {
        return {};
    }
    ObjectRef<Owner> ref(owner);
    Tween tween = To<T>([ref, get] { return ref ? get(*ref.Get()) : T{}; },
                        [ref, set](T v) {
                            if (Owner* o = ref.Get()) {
                                set(*o, v);
                            }
                        },
                        end, duration);
    // The target is compared by address, so it is stored as the address of the Object part, the
    // one Tweens::Kill looks for. This overload also links the tween to the owner.
    return tween.SetTarget(static_cast<const Object*>(owner));
}

// Like Make, but the value at each moment comes from compute, given the start value and the
// progress, and not from an end value. Shakes, punches and jumps use it, as they leave the start
// and may come back to it.
template <class T, class Owner>
Tween MakePath(Owner* owner, std::function<T(Owner&)> get, std::function<void(Owner&, T)> set,
               std::function<T(const T&, float)> compute, float duration) {
    if (owner == nullptr) {
        return {};
    }
    ObjectRef<Owner> ref(owner);
    auto core = std::make_shared<detail::PathCore<T>>([ref, get] { return ref ? get(*ref.Get()) : T{}; },
                                                      [ref, set](T v) {
                                                          if (Owner* o = ref.Get()) {
                                                              set(*o, v);
                                                          }
                                                      },
                                                      std::move(compute));
    core->duration = std::max(0.0f, duration);
    if (!detail::Launch(core)) {
        return {};
    }
    Tween tween(core);
    // Paths are shaped by their own functions; the ease only moves along them.
    tween.SetEase(Ease::Linear);
    return tween.SetTarget(static_cast<const Object*>(owner));
}

// Offsets for a shake: `count` points of random direction whose size falls to 0 (with fadeOut) and a final 0.
template <class T> std::vector<T> ShakePoints(float duration, T strength, int vibrato, bool fadeOut) {
    std::vector<T> points;
    TweenManager* manager = detail::CurrentTweenManager();
    if (manager == nullptr) {
        return points;
    }
    // vibrato is points per second: 10 over 0.5 seconds gives 5 points, and short shakes still get
    // 2.
    const int count = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
    std::uniform_real_distribution<float> angle(0.0f, 2.0f * std::numbers::pi_v<float>);
    points.reserve(static_cast<size_t>(count) + 1);
    for (int i = 0; i < count; ++i) {
        // With 4 points and fadeOut the sizes are 1, 0.75, 0.5 and 0.25.
        const float size = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count) : 1.0f;
        const float a = angle(manager->Random());
        if constexpr (std::is_same_v<T, float>) {
            // A single number has no direction, so the cosine picks a value between minus and plus
            // the strength.
            points.push_back(strength * size * std::cos(a));
        } else if constexpr (std::is_same_v<T, Vector2>) {
            // The strength of each axis is its radius, so unequal ones give points on an ellipse.
            points.push_back(Vector2{strength.x * std::cos(a), strength.y * std::sin(a)} * size);
        } else {
            // The shake stays in the plane: z gets no offset, whatever strength.z says.
            points.push_back(Vector3{strength.x * std::cos(a), strength.y * std::sin(a), 0.0f} * size);
        }
    }
    // The last point is no offset at all, so the shake ends exactly where it began.
    points.push_back(T{});
    return points;
}

// Joins the points by straight lines, each taking the same share of the time, with the first line
// starting from no offset.
template <class T> std::function<T(const T&, float)> ShakeFunction(std::vector<T> points) {
    return [points = std::move(points)](const T& start, float t) {
        if (points.empty()) {
            return start;
        }
        // With 6 points, t 0.25 gives 1.5: halfway from points[0] to points[1].
        const float scaled = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(points.size());
        // At t 1 the index would be one past the end; the limit keeps the last point, and f
        // becomes 1, which lands on it.
        const size_t i = std::min(points.size() - 1, static_cast<size_t>(scaled));
        const T& from = i == 0 ? T{} : points[i - 1];
        const T& to = points[i];
        const float f = scaled - static_cast<float>(i);
        return start + from + (to - from) * f;
    };
}

// A sine that swings to both sides of the start and dies out. vibrato is the number of half
// swings, and a higher elasticity makes them fade faster.
template <class T> std::function<T(const T&, float)> PunchFunction(T punch, int vibrato, float elasticity) {
    const float swings = static_cast<float>(std::max(1, vibrato));
    const float damping = std::max(0.0f, elasticity);
    return [punch, swings, damping](const T& start, float t) {
        // A curve that overshoots can pass 1, where the power of a negative number would not be a
        // number.
        if (t >= 1.0f) {
            return start;
        }
        // With vibrato 5 and elasticity 1, t 0.1 is the top of the first half swing: the sine is 1
        // and the fading 0.9 squared, so 0.81 of the punch is added.
        const float amount = std::sin(t * swings * std::numbers::pi_v<float>) * std::pow(1.0f - t, 1.0f + damping);
        return start + punch * amount;
    };
}

template <class Owner>
Tween Jump(Owner* owner, std::function<Vector3(Owner&)> get, std::function<void(Owner&, Vector3)> set, Vector3 end,
           float power, int jumps, float duration) {
    // At least one hop, which also keeps the fmod below meaningful.
    const int n = std::max(1, jumps);
    Tween tween = MakePath<Vector3, Owner>(
        owner, std::move(get), std::move(set),
        [end, power, n](const Vector3& start, float t) {
            Vector3 p = Vector3::Lerp(start, end, std::min(t, 1.0f));
            // Position inside the current hop: with 2 jumps, t 0.25 is the middle of the first
            // one. From t 1 on it is 0, so the path ends on the ground at the end point.
            const float f = t >= 1.0f ? 0.0f : std::fmod(t * static_cast<float>(n), 1.0f);
            // The parabola 4f(1 - f) is 0 at both ends of a hop and 1 in its middle, so power is
            // the height above the straight line from start to end.
            p.y += power * 4.0f * f * (1.0f - f);
            return p;
        },
        duration);
    return tween;
}

} // namespace

Tween Float(float from, float to, float duration, std::function<void(float)> onValue) {
    // Both functions share this value, which lives as long as the tween does. There is no target,
    // so only the handle, an id or KillAll can reach the tween unless the caller sets one.
    auto value = std::make_shared<float>(from);
    return To<float>([value] { return *value; },
                     [value, onValue = std::move(onValue)](float v) {
                         *value = v;
                         if (onValue) {
                             onValue(v);
                         }
                     },
                     to, duration);
}

Tween Int(int from, int to, float duration, std::function<void(int)> onValue) {
    auto value = std::make_shared<int>(from);
    return To<int>([value] { return *value; },
                   [value, onValue = std::move(onValue)](int v) {
                       *value = v;
                       if (onValue) {
                           onValue(v);
                       }
                   },
                   to, duration);
}

Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    // A tween of no length that writes nothing: the delay is the wait and completion makes the
    // call. Killing it first drops the call, while killing it with complete makes the call at
    // once.
    Tween tween = To<float>([] { return 0.0f; }, [](float) {}, 0.0f, 0.0f);
    return tween.SetDelay(delay).SetUpdate(ignoreTimeScale).SetEase(Ease::Linear).OnComplete(std::move(callback));
}

ui::Sequence Sequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    // Linear, so that the times given to items are real seconds; another ease would bend the time
    // of the whole sequence.
    core->ease = Ease::Linear;
    // The sequence is listed while still empty, so add its items before the manager's next update
    // moves it.
    if (!detail::Launch(core)) {
        return {};
    }
    return ui::Sequence(core);
}

Tween DOMove(Transform* t, Vector3 end, float duration) {
    return Make<Vector3, Transform>(
        t, [](Transform& x) { return x.GetPosition(); }, [](Transform& x, Vector3 v) { x.SetPosition(v); }, end,
        duration);
}
Tween DOMoveX(Transform* t, float end, float duration) {
    return Make<float, Transform>(
        t, [](Transform& x) { return x.GetPosition().x; },
        [](Transform& x, float v) {
            // Position is read again at each step and only x is replaced, so a tween on y can run
            // at the same time. The other single-axis tweens work the same way.
            Vector3 p = x.GetPosition();
            p.x = v;
            x.SetPosition(p);
        },
        end, duration);
}
Tween DOMoveY(Transform* t, float end, float duration) {
    return Make<float, Transform>(
        t, [](Transform& x) { return x.GetPosition().y; },
        [](Transform& x, float v) {
            Vector3 p = x.GetPosition();
            p.y = v;
            x.SetPosition(p);
        },
        end, duration);
}
Tween DOLocalMove(Transform* t, Vector3 end, float duration) {
    return Make<Vector3, Transform>(
        t, [](Transform& x) { return x.GetLocalPosition(); }, [](Transform& x, Vector3 v) { x.SetLocalPosition(v); },
        end, duration);
}
Tween DOLocalMoveX(Transform* t, float end, float duration) {
    return Make<float, Transform>(
        t, [](Transform& x) { return x.GetLocalPosition().x; },
        [](Transform& x, float v) {
            Vector3 p = x.GetLocalPosition();
            p.x = v;
            x.SetLocalPosition(p);
        },
        end, duration);
}
Tween DOLocalMoveY(Transform* t, float end, float duration) {
    return Make<float, Transform>(
        t, [](Transform& x) { return x.GetLocalPosition().y; },
        [](Transform& x, float v) {
            Vector3 p = x.GetLocalPosition();
            p.y = v;
            x.SetLocalPosition(p);
        },
        end, duration);
}
Tween DOScale(Transform* t, Vector3 end, float duration) {
    return Make<Vector3, Transform>(
        t, [](Transform& x) { return x.GetLocalScale(); }, [](Transform& x, Vector3 v) { x.SetLocalScale(v); }, end,
        duration);
}
Tween DOScale(Transform* t, float end, float duration) {
    // One factor for all three axes, z included.
    return DOScale(t, Vector3{end, end, end}, duration);
}
Tween DOLocalRotate(Transform* t, float endZ, float duration) {
    return Make<float, Transform>(
        t, [](Transform& x) { return x.GetLocalRotation(); }, [](Transform& x, float v) { x.SetLocalRotation(v); },
        endZ, duration);
}
Tween DOAnchorPos(RectTransform* t, Vector2 end, float duration) {
    return Make<Vector2, RectTransform>(
        t, [](RectTransform& x) { return x.GetAnchoredPosition(); },
        [](RectTransform& x, Vector2 v) { x.SetAnchoredPosition(v); }, end, duration);
}
Tween DOAnchorPosX(RectTransform* t, float end, float duration) {
    return Make<float, RectTransform>(
        t, [](RectTransform& x) { return x.GetAnchoredPosition().x; },
        [](RectTransform& x, float v) {
            Vector2 p = x.GetAnchoredPosition();
            p.x = v;
            x.SetAnchoredPosition(p);
        },
        end, duration);
}
Tween DOAnchorPosY(RectTransform* t, float end, float duration) {
    return Make<float, RectTransform>(
        t, [](RectTransform& x) { return x.GetAnchoredPosition().y; },
        [](RectTransform& x, float v) {
            Vector2 p = x.GetAnchoredPosition();
            p.y = v;
            x.SetAnchoredPosition(p);
        },
        end, duration);
}
Tween DOSizeDelta(RectTransform* t, Vector2 end, float duration) {
    return Make<Vector2, RectTransform>(
        t, [](RectTransform& x) { return x.GetSizeDelta(); }, [](RectTransform& x, Vector2 v) { x.SetSizeDelta(v); },
        end, duration);
}

Tween DOJump(Transform* t, Vector3 end, float power, int jumps, float duration) {
    return Jump<Transform>(
        t, [](Transform& x) { return x.GetPosition(); }, [](Transform& x, Vector3 v) { x.SetPosition(v); }, end, power,
        jumps, duration);
}
Tween DOLocalJump(Transform* t, Vector3 end, float power, int jumps, float duration) {
    return Jump<Transform>(
        t, [](Transform& x) { return x.GetLocalPosition(); }, [](Transform& x, Vector3 v) { x.SetLocalPosition(v); },
        end, power, jumps, duration);
}
Tween DOJumpAnchorPos(RectTransform* t, Vector2 end, float power, int jumps, float duration) {
    // Widened to three dimensions to share Jump, with z dropped again on writing.
    return Jump<RectTransform>(
        t, [](RectTransform& x) { return Vector3(x.GetAnchoredPosition()); },
        [](RectTransform& x, Vector3 v) { x.SetAnchoredPosition(v.XY()); }, Vector3(end), power, jumps, duration);
}

Tween DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, bool fadeOut) {
    // The random points are drawn now, when the tween is made, so a looping shake repeats the same
    // movement.
    return MakePath<Vector3, Transform>(
        t, [](Transform& x) { return x.GetLocalPosition(); }, [](Transform& x, Vector3 v) { x.SetLocalPosition(v); },
        ShakeFunction(ShakePoints(duration, strength, vibrato, fadeOut)), duration);
}
Tween DOShakeAnchorPos(RectTransform* t, float duration, Vector2 strength, int vibrato, bool fadeOut) {
    return MakePath<Vector2, RectTransform>(
        t, [](RectTransform& x) { return x.GetAnchoredPosition(); },
        [](RectTransform& x, Vector2 v) { x.SetAnchoredPosition(v); },
        ShakeFunction(ShakePoints(duration, strength, vibrato, fadeOut)), duration);
}
Tween DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, bool fadeOut) {
    return MakePath<Vector3, Transform>(
        t, [](Transform& x) { return x.GetLocalScale(); }, [](Transform& x, Vector3 v) { x.SetLocalScale(v); },
        ShakeFunction(ShakePoints(duration, strength, vibrato, fadeOut)), duration);
}
Tween DOShakeRotation(Transform* t, float duration, float strength, int vibrato, bool fadeOut) {
    return MakePath<float, Transform>(
        t, [](Transform& x) { return x.GetLocalRotation(); }, [](Transform& x, float v) { x.SetLocalRotation(v); },
        ShakeFunction(ShakePoints(duration, strength, vibrato, fadeOut)), duration);
}
Tween DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    // The punch is added to the scale, not multiplied: from scale 1 a punch of 0.2 swings within
    // 0.8 and 1.2 and ends on 1.
    return MakePath<Vector3, Transform>(
        t, [](Transform& x) { return x.GetLocalScale(); }, [](Transform& x, Vector3 v) { x.SetLocalScale(v); },
        PunchFunction(punch, vibrato, elasticity), duration);
}
Tween DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return MakePath<Vector3, Transform>(
        t, [](Transform& x) { return x.GetLocalPosition(); }, [](Transform& x, Vector3 v) { x.SetLocalPosition(v); },
        PunchFunction(punch, vibrato, elasticity), duration);
}

Tween DOFade(Graphic* g, float endAlpha, float duration) {
    return Make<float, Graphic>(
        g, [](Graphic& x) { return x.GetAlpha(); }, [](Graphic& x, float v) { x.SetAlpha(v); }, endAlpha, duration);
}
Tween DOColor(Graphic* g, Color end, float duration) {
    return Make<Color, Graphic>(
        g, [](Graphic& x) { return x.GetColor(); }, [](Graphic& x, Color v) { x.SetColor(v); }, end, duration);
}
Tween DOFade(CanvasGroup* g, float endAlpha, float duration) {
    return Make<float, CanvasGroup>(
        g, [](CanvasGroup& x) { return x.GetAlpha(); }, [](CanvasGroup& x, float v) { x.SetAlpha(v); }, endAlpha,
        duration);
}
Tween DOFade(SpriteRenderer* s, float endAlpha, float duration) {
    // Only alpha is replaced in the colour read at that moment, so changes others make to red,
    // green and blue survive the fade.
    return Make<float, SpriteRenderer>(
        s, [](SpriteRenderer& x) { return x.GetColor().a; },
        [](SpriteRenderer& x, float v) { x.SetColor(x.GetColor().WithAlpha(v)); }, endAlpha, duration);
}
Tween DOColor(SpriteRenderer* s, Color end, float duration) {
    return Make<Color, SpriteRenderer>(
        s, [](SpriteRenderer& x) { return x.GetColor(); }, [](SpriteRenderer& x, Color v) { x.SetColor(v); }, end,
        duration);
}
Tween DOFillAmount(Image* image, float end, float duration) {
    return Make<float, Image>(
        image, [](Image& x) { return x.GetFillAmount(); }, [](Image& x, float v) { x.SetFillAmount(v); }, end,
        duration);
}
Tween DOValue(Slider* slider, float end, float duration) {
    return Make<float, Slider>(
        slider, [](Slider& x) { return x.GetValue(); }, [](Slider& x, float v) { x.SetValue(v); }, end, duration);
}

// A component pointer picks this overload over the void one, which turns it into the Object
// address that SetTarget stored.
int Kill(const Object* target, bool complete) {
    return Kill(static_cast<const void*>(target), complete);
}
int Kill(const void* target, bool complete) {
    TweenManager* m = detail::CurrentTweenManager();
    // Without a UI system there are no tweens to find, so the answer is 0.
    return m != nullptr ? m->Kill(target, complete) : 0;
}
int KillById(std::string_view id, bool complete) {
    TweenManager* m = detail::CurrentTweenManager();
    return m != nullptr ? m->KillById(id, complete) : 0;
}
int KillAll(bool complete) {
    TweenManager* m = detail::CurrentTweenManager();
    return m != nullptr ? m->KillAll(complete) : 0;
}
int Complete(const Object* target) {
    TweenManager* m = detail::CurrentTweenManager();
    return m != nullptr ? m->Complete(static_cast<const void*>(target)) : 0;
}
bool IsTweening(const Object* target) {
    // Goes through the Object address for the same reason as Kill.
    return IsTweening(static_cast<const void*>(target));
}
bool IsTweening(const void* target) {
    const TweenManager* m = detail::CurrentTweenManager();
    return m != nullptr && m->IsTweening(target);
}

} // namespace Tweens
} // namespace orvel::platform::ui
