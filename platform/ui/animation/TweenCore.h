#pragma once
// Inside of Tween: the shared state behind a tween handle and the typed value tween. Included by Tween.h;
// use the Tween API instead.

#include "platform/core/ObjectRef.h"
#include "platform/ui/layout/UIMath.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvel::platform::ui {

class TweenManager;
enum class Ease : uint8_t;
enum class LoopType : uint8_t;
float EvaluateEase(Ease ease, float t);

namespace detail {

class TweenCore {
public:
    TweenCore();
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // --- settings ---
    double duration = 0.0;
    double delay = 0.0;
    int loops = 1;
    LoopType loopType;
    Ease ease;
    std::function<float(float)> customEase;
    bool unscaled = false;
    bool autoKill = true;
    bool relative = false;
    bool from = false;
    const void* target = nullptr;
    ObjectRef<Object> link;
    bool hasLink = false;
    std::string id;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // --- state ---
    bool killed = false;
    bool playing = true;
    bool started = false;
    bool complete = false;
    bool backwards = false;
    bool inSequence = false;
    double delayElapsed = 0.0;
    double elapsed = 0.0; // loops included, delay excluded
    int completedLoops = 0;
    double rawProgress = 0.0; // 0..1 within the current loop, direction applied (what Apply's t was made from)

    // Seconds of all loops; infinity for endless loops.
    double TotalDuration() const;
    bool IsLinkAlive() const { return !hasLink || link.Get() != nullptr; }
    float Eased(float t) const { return customEase ? customEase(t) : EvaluateEase(ease, t); }

    // One frame: delay first, then time.
    void Advance(double dt);
    // Moves to a time (clamped), starting the tween if needed, applying its value and, with callbacks, running
    // update / step / complete callbacks.
    void GotoElapsed(double time, bool callbacks);
    void Kill(bool completeFirst);

    // Reads start values (on start, after the delay).
    virtual void Setup() {}
    // Writes the value for eased progress `t` of loop `loopIndex` (incremental loops build on it).
    virtual void Apply(float t, int loopIndex) = 0;
    virtual bool IsSequence() const { return false; }
};

template <class T> T TweenLerp(const T& a, const T& b, float t) {
    if constexpr (std::is_same_v<T, int>) {
        // Halves go to the even neighbour, like the game's number counters.
        return static_cast<int>(std::nearbyint(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
    } else if constexpr (std::is_same_v<T, double>) {
        return a + (b - a) * static_cast<double>(t);
    } else {
        return a + (b - a) * t;
    }
}

template <class T> class ValueCore : public TweenCore {
public:
    ValueCore(std::function<T()> getter, std::function<void(T)> setter, T end)
        : m_getter(std::move(getter)), m_setter(std::move(setter)), m_end(end) {}

    void Setup() override {
        const T current = m_getter ? m_getter() : T{};
        const T goal = relative ? current + m_end : m_end;
        if (from) {
            m_start = goal;
            m_end = current;
            if (m_setter) {
                m_setter(m_start);
            }
        } else {
            m_start = current;
            m_end = goal;
        }
    }

    void Apply(float t, int loopIndex) override;

private:
    std::function<T()> m_getter;
    std::function<void(T)> m_setter;
    T m_start{};
    T m_end;
};

// A tween whose value is computed by a function of the start value and the progress (jumps, shakes,
// punches): `compute(start, t)`; `capture` reads the start value.
template <class T> class PathCore : public TweenCore {
public:
    PathCore(std::function<T()> getter, std::function<void(T)> setter, std::function<T(const T&, float)> compute)
        : m_getter(std::move(getter)), m_setter(std::move(setter)), m_compute(std::move(compute)) {}
    void Setup() override { m_start = m_getter ? m_getter() : T{}; }
    void Apply(float t, int) override {
        if (m_setter) {
            m_setter(m_compute(m_start, t));
        }
    }

private:
    std::function<T()> m_getter;
    std::function<void(T)> m_setter;
    std::function<T(const T&, float)> m_compute;
    T m_start{};
};

class SequenceCore : public TweenCore {
public:
    struct Item {
        double at = 0.0;
        std::shared_ptr<TweenCore> tween; // null for a callback
        std::function<void()> callback;
        bool fired = false;
    };

    std::vector<Item> items;
    double lastStart = 0.0; // where the last appended tween starts (for Join)
    double position = 0.0;  // sequence time applied last

    void Recompute();
    void Apply(float t, int loopIndex) override;
    bool IsSequence() const override { return true; }
    // Length of an item: its delay plus all its loops.
    static double ItemLength(const TweenCore& tween);
};

// The running UI system's tween manager, or null.
TweenManager* CurrentTweenManager();
// Registers a new tween with the manager; false without one.
bool Launch(const std::shared_ptr<TweenCore>& core);

} // namespace detail
} // namespace orvel::platform::ui
