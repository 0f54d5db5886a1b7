#pragma once
// The frame loop. One Engine runs at a time (Engine::Current()); it owns the scene, the frame time, the
// routine scheduler and the main-thread queue.
//
// Each frame, in this order:
//   1. hooks of BeforeInput, then Input (the input source turns device events into pointer events)
//   2. Start (first frame only) and Update of components, in scene order
//   3. hooks of AfterUpdate (pumps: HTTP, asset catalog, downloads; they complete handles and tasks here)
//   4. routine resumptions
//   5. due Delay timers, then the main-thread queue (task continuations and work from other threads)
//   6. LateUpdate of components
//   7. deferred destroys
//   8. hooks of Render, then EndOfFrame
//
// Later platform services plug in through hooks, without changing the loop:
//   FrameHookId id = engine.AddFrameHook(FramePhase::AfterUpdate, [this] { Pump(); });
//   engine.RemoveFrameHook(id);
// Hooks of a phase run in the order they were added; a hook added during a phase first runs at the next
// frame; removing one (even itself, from inside) takes effect at once. A hook that throws is logged.
// SubscribeFrameHook is the scoped form: the hook goes with the subscription it returns.
//
// Two ways to run:
// - FixedStep (headless, tests): every frame lasts fixedStepSeconds (1/60 s), and real time is virtual
//   (frames x step). Frames run as fast as the CPU allows.
// - RealTime: frame times come from the Clock (a longer frame counts as maxDeltaSeconds), and Run() paces
//   frames to Time::TargetFrameRate.
//
// Idling (RealTime only, with an idle waiter): a frame whose presenter showed nothing new calls MarkFrameStill
// in its Render phase. After kStillFramesBeforeIdle such frames in a row, Run waits in the idle waiter instead of
// pacing: until the next due Delay or timed routine wait, at most kMaxIdleSeconds; the waiter returns early
// when input arrives (the window's event queue). The next frame that is not still ends the idling. The game's
// time keeps running: frames still come, only fewer of them.
//   engine.SetIdleWaiter([](double seconds) { SDL_WaitEventTimeout(nullptr, ms(seconds)); });

#include "platform/core/Clock.h"
#include "platform/core/LifetimeToken.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Subscription.h"
#include "platform/core/Task.h"
#include "platform/core/Time.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace orvel::platform {

enum class FramePhase : uint8_t { BeforeInput = 0, Input = 1, AfterUpdate = 2, Render = 3, EndOfFrame = 4 };
using FrameHookId = uint64_t;

struct EngineOptions {
    enum class Mode : uint8_t { FixedStep, RealTime };
    Mode mode = Mode::FixedStep;
    double fixedStepSeconds = 1.0 / 60.0;
    double maxDeltaSeconds = 1.0 / 3.0;
    // Not owned; must outlive the engine. Null: a RealClock of the engine's own.
    Clock* clock = nullptr;
};

class Engine {
public:
    // Throws std::logic_error when another engine is running.
    explicit Engine(EngineOptions options = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    // Destroys the scene (OnDisable, OnDestroy), stops the routines, abandons pending delays and drops the
    // queue, in that order.
    ~Engine();

    // The running engine, or null.
    static Engine* Current();

    // --- running ---
    void RunFrame();
    void RunFrames(int64_t count);
    // Runs until Quit() (or `maxFrames` frames when >= 0); returns the frames run. Paced in RealTime mode.
    int64_t Run(int64_t maxFrames = -1);
    // Any thread, and safe in a signal handler: the loop of Run() ends after the current frame.
    void Quit() { m_quitRequested.store(true); }
    bool IsQuitRequested() const { return m_quitRequested.load(); }
    bool IsInFrame() const { return m_inFrame; }

    // --- idling ---
    static constexpr int kStillFramesBeforeIdle = 10;
    static constexpr double kMaxIdleSeconds = 0.1;
    // Waits up to `seconds`, returning early when there is input. Empty: Run never idles.
    using IdleWaiter = std::function<void(double seconds)>;
    void SetIdleWaiter(IdleWaiter waiter) { m_idleWaiter = std::move(waiter); }
    // The current frame showed nothing that the last one did not (call it from the Render phase on).
    void MarkFrameStill() { m_frameStill = true; }
    // Still frames in a row, up to the last one run.
    int64_t StillFrames() const { return m_stillFrames; }
    // Seconds of real time from the start of the current frame until the next due Delay or timed routine
    // wait; `cap` when none is due sooner.
    double SecondsToNextTimer(double cap) const;

    // --- hooks ---
    FrameHookId AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(FrameHookId id);
    [[nodiscard]] Subscription SubscribeFrameHook(FramePhase phase, std::function<void()> hook);

    // --- services ---
    Time& GetTime() { return m_time; }
    const Time& GetTime() const { return m_time; }
    Scene& GetScene() { return *m_scene; }
    Clock& GetClock() { return *m_clock; }
    MainThreadQueue& GetMainThreadQueue() { return m_queue; }
    RoutineScheduler& GetRoutines() { return *m_routines; }
    const EngineOptions& GetOptions() const { return m_options; }
    bool IsMainThread() const { return detail::IsMainThread(); }

    // The engine side of Delay(): completes after `milliseconds` of unscaled time.
    Task<void> StartDelay(int64_t milliseconds);

private:
    struct Hook {
        FrameHookId id;
        std::function<void()> function;
        bool removed = false;
    };
    struct PendingDelay {
        double dueRealtime;
        int64_t startFrame;
        TaskCompletionSource<void> source;
    };

    void RunHooks(FramePhase phase);
    void RunDueDelays();
    // Run's wait after a frame that began at real time `start` (the clock's).
    void PaceAfterFrame(double start);

    EngineOptions m_options;
    std::unique_ptr<Clock> m_ownClock;
    Clock* m_clock = nullptr;
    double m_realOrigin = 0.0;
    double m_lastRealtime = 0.0;
    Time m_time;
    MainThreadQueue m_queue;
    std::unique_ptr<RoutineScheduler> m_routines;
    std::unique_ptr<Scene> m_scene;
    std::array<std::vector<std::unique_ptr<Hook>>, 5> m_hooks;
    std::array<int, 5> m_runningHooks{};
    FrameHookId m_nextHookId = 1;
    std::vector<PendingDelay> m_delays;
    std::atomic<bool> m_quitRequested{false};
    bool m_inFrame = false;
    IdleWaiter m_idleWaiter;
    bool m_frameStill = false;
    int64_t m_stillFrames = 0;
    LifetimeToken m_lifetime; // the last member: hook subscriptions outliving the engine do nothing
};

} // namespace orvel::platform
