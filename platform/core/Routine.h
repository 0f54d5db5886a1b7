#pragma once
// Routines: resumable functions (C++20 coroutines) that run on a host object, step by step over frames.
//
//   Routine Launch::InitFlow() {
//       co_await Until{[this] { return catalog.IsInitialized(); }};   // braces: clang 14 takes no Until(...)
//       co_await NextFrame{};
//       co_await OpenUI();              // a nested routine: resumes here when it has ended
//       co_await m_workInterval;        // Seconds{0.1}, reusable
//   }
//   ...
//   StartRoutine(InitFlow());           // on a Component or a GameObject
//
// A plain class (a loader, a manager) runs its routines on a host object it is given, as the start-up
// object hosts them: `Launch::Instance()->StartRoutine(loader.LoadAll());`. The routine then lives and dies
// with that host.
//
// Semantics:
// - StartRoutine runs the routine at once up to its first wait. Resumptions happen in the routine phase of
//   a frame (after Update), in start order; a wait never ends in the frame (or between frames) it began.
// - Waits: NextFrame (the next frame); Seconds(s) (scaled time; 0 pauses it with TimeScale 0) and
//   RealSeconds(s) (unscaled), both satisfied once the time passed is within 1e-6 s of s, so six frames of
//   1/60 s satisfy 0.1 s; Until(pred) (checked at once, then once per frame in the routine phase: resumes in
//   the frame in which it is first seen true); a nested Routine (runs at once; the caller resumes the moment
//   it ends and receives its exception); a RoutineHandle (until that routine has ended, however it ended);
//   a Task<T> (its result or its exception; resumes in the first routine phase after the task completed
//   on the main thread, or after the queue has handed over a completion from another thread); any
//   AsyncHandle (resumes in the routine phase after it is done).
// - A routine ends when its function returns, when StopRoutine / StopAllRoutines is called, when its host is
//   destroyed or its host's GameObject becomes inactive. A stopped routine never resumes; its frames are
//   destroyed (innermost first) at once, or at its next wait when it stopped itself.
// - An exception that leaves the routine ends it (only it) and is logged.
// - Do not write coroutine lambdas that capture (the captures die with the lambda object, before the
//   routine has ended); use member functions or functions taking what they need as parameters.
// Main thread only.

#include "platform/core/AsyncHandle.h"
#include "platform/core/Task.h"

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace orvel::platform {

class GameObject;
class Component;
class RoutineScheduler;
class Routine;
class RoutineHandle;
class Time;

// --- the waits ---
struct NextFrame {};
struct Seconds {
    double seconds = 0.0;
};
struct RealSeconds {
    double seconds = 0.0;
};
struct Until {
    std::function<bool()> predicate;
};

namespace detail {

enum class WaitKind : uint8_t { None, NextFrame, ScaledTime, RealTime, Until, Signal };

// One started routine: the chain of its frames (outermost first) and what the innermost one waits for.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    RoutineScheduler* scheduler = nullptr;
    GameObject* hostObject = nullptr;
    Component* hostComponent = nullptr; // null when the GameObject itself hosts it
    std::vector<std::coroutine_handle<>> stack;

    WaitKind wait = WaitKind::None;
    int64_t waitFrame = 0;
    double waitUntil = 0.0;
    std::function<bool()> predicate;
    uint32_t waitEpoch = 0;
    bool signalled = false;

    bool running = false;
    bool stopRequested = false;
    bool finished = false;
    bool dead = false;
    std::exception_ptr exception;      // left the outermost frame
    std::exception_ptr childException; // left a nested frame, for its caller to rethrow
    std::vector<std::function<void()>> onEnd;

    void BeginWait(WaitKind kind, double seconds);
    // Starts a wait that ends when Signal(epoch) is called with the returned epoch.
    uint32_t BeginSignalWait();
    void Signal(uint32_t epoch) {
        if (wait == WaitKind::Signal && epoch == waitEpoch) {
            signalled = true;
        }
    }
    // A callback that ends the current signal wait, safe to call after the routine is gone.
    std::function<void()> MakeSignal();
};

class RoutinePromise;

class WaitAwaiter {
public:
    WaitAwaiter(WaitKind kind, double seconds) : m_kind(kind), m_seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> handle);
    void await_resume() const noexcept {}

private:
    WaitKind m_kind;
    double m_seconds;
};

class UntilAwaiter {
public:
    explicit UntilAwaiter(std::function<bool()> predicate) : m_predicate(std::move(predicate)) {}
    bool await_ready() const { return !m_predicate || m_predicate(); }
    void await_suspend(std::coroutine_handle<RoutinePromise> handle);
    void await_resume() const noexcept {}

private:
    std::function<bool()> m_predicate;
};

class NestedAwaiter {
public:
    explicit NestedAwaiter(std::coroutine_handle<RoutinePromise> child) : m_child(child) {}
    NestedAwaiter(const NestedAwaiter&) = delete;
    ~NestedAwaiter() {
        if (m_child) {
            m_child.destroy(); // never started
        }
    }
    bool await_ready() const noexcept { return !m_child; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> parent);
    void await_resume();

private:
    std::coroutine_handle<RoutinePromise> m_child;
    RoutineState* m_state = nullptr;
};

class EndAwaiter {
public:
    explicit EndAwaiter(std::weak_ptr<RoutineState> target) : m_target(std::move(target)) {}
    bool await_ready() const;
    void await_suspend(std::coroutine_handle<RoutinePromise> handle);
    void await_resume() const noexcept {}

private:
    std::weak_ptr<RoutineState> m_target;
};

template <class T> class RoutineTaskAwaiter {
public:
    explicit RoutineTaskAwaiter(Task<T> task) : m_task(std::move(task)) {}
    bool await_ready() const { return !m_task.IsValid() || m_task.IsCompleted(); }
    void await_suspend(std::coroutine_handle<RoutinePromise> handle);
    decltype(auto) await_resume() {
        if constexpr (std::is_void_v<T>) {
            if (m_task.IsValid()) {
                m_task.Result();
            }
        } else {
            return T(m_task.Result());
        }
    }

private:
    Task<T> m_task;
};

class RoutineHandleAwaiter {
public:
    explicit RoutineHandleAwaiter(AsyncHandle& handle) : m_handle(handle) {}
    bool await_ready() const { return m_handle.IsDone(); }
    bool await_suspend(std::coroutine_handle<RoutinePromise> handle);
    void await_resume() const noexcept {}

private:
    AsyncHandle& m_handle;
};

class FinalAwaiter {
public:
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> handle) noexcept;
    void await_resume() const noexcept {}
};

class RoutinePromise {
public:
    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { m_exception = std::current_exception(); }

    // Only these can be awaited in a routine.
    WaitAwaiter await_transform(NextFrame) { return {WaitKind::NextFrame, 0.0}; }
    WaitAwaiter await_transform(Seconds wait) { return {WaitKind::ScaledTime, wait.seconds}; }
    WaitAwaiter await_transform(RealSeconds wait) { return {WaitKind::RealTime, wait.seconds}; }
    UntilAwaiter await_transform(Until wait) { return UntilAwaiter(std::move(wait.predicate)); }
    NestedAwaiter await_transform(Routine routine);
    EndAwaiter await_transform(const RoutineHandle& handle);
    template <class T> RoutineTaskAwaiter<T> await_transform(Task<T> task) {
        return RoutineTaskAwaiter<T>(std::move(task));
    }
    template <class H>
    requires std::derived_from<std::remove_cvref_t<H>, AsyncHandle> RoutineHandleAwaiter await_transform(H&& handle) {
        return RoutineHandleAwaiter(handle);
    }

    RoutineState* state = nullptr;

private:
    friend class FinalAwaiter;
    std::exception_ptr m_exception;
};

template <class T> void RoutineTaskAwaiter<T>::await_suspend(std::coroutine_handle<RoutinePromise> handle) {
    // A completion on another thread reaches the routine through the main-thread queue.
    m_task.State()->AddSignal(handle.promise().state->MakeSignal());
}

} // namespace detail

// The result type of a routine function. Holds the not yet started routine; StartRoutine or co_await takes
// it over.
class Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool IsValid() const { return static_cast<bool>(m_handle); }
    std::coroutine_handle<promise_type> Release() { return std::exchange(m_handle, {}); }

private:
    friend class detail::RoutinePromise;
    explicit Routine(std::coroutine_handle<promise_type> handle) : m_handle(handle) {}
    std::coroutine_handle<promise_type> m_handle;
};

// A started routine, weakly: it may have ended. Awaitable in another routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    // Same as the host's StopRoutine.
    void Stop() const;

private:
    friend class RoutineScheduler;
    friend class detail::RoutinePromise;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : m_state(std::move(state)) {}
    std::weak_ptr<detail::RoutineState> m_state;
};

// Runs the routines of one engine. The engine owns it; hosts reach it through their scene.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // `hostComponent` may be null (the GameObject hosts it); `hostObject` must be active in the hierarchy.
    RoutineHandle Start(Routine routine, GameObject& hostObject, Component* hostComponent);
    void Stop(const RoutineHandle& handle);
    // Every routine hosted by the object or any of its components.
    void StopAllOn(GameObject& hostObject);
    // Every routine hosted by the component.
    void StopAllOn(Component& hostComponent);
    // Hosted by the GameObject itself (not by one of its components).
    void StopAllOnObjectOnly(GameObject& hostObject);
    void StopAll();

    // The routine phase of a frame.
    void ResumeDue();

    size_t RunningCount() const;
    const Time& GetTime() const { return m_time; }
    // Real seconds from the current frame's start until the earliest timed wait (Seconds at the current time
    // scale, RealSeconds) ends; `cap` when none ends sooner (a stopped time scale never ends a scaled wait).
    double SecondsToNextTimedWait(double cap) const;

private:
    friend struct detail::RoutineState;
    void Resume(detail::RoutineState& state);
    void Stop(detail::RoutineState& state);
    void Finish(detail::RoutineState& state);
    bool IsDue(detail::RoutineState& state);

    const Time& m_time;
    std::vector<std::shared_ptr<detail::RoutineState>> m_states; // in start order
    bool m_hasDead = false;
    int m_resumeDepth = 0;
};

} // namespace orvel::platform
