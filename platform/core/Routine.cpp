/*
 * Runs coroutines step by step, with one shared state per started routine that holds its stack of
 * nested frames. An awaiter records in that state what the routine waits for; ResumeDue tests the
 * wait, and Resume clears it and continues the top frame. Completion, a stop and an exception all
 * end in Finish, which marks the state dead, frees the frames and then calls whoever waited for
 * the end. Dead states stay listed until the outermost ResumeDue removes them.
 */
#include "platform/core/Routine.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace orvel::platform {
namespace detail {
namespace {

// Time waits end this close to their target, so that a sum of steps meets a round target despite rounding.
constexpr double WaitTolerance = 1e-6;

// An exception_ptr does not show what it holds, so it is rethrown here to reach the message.
std::string Describe(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace

// Only RealTime counts from the real clock; the other kinds store a scaled time. At scaled time
// 10.0, a ScaledTime wait of 2.5 seconds gets waitUntil 12.5. The new epoch tells this wait from
// earlier ones.
void RoutineState::BeginWait(WaitKind kind, double seconds) {
    const Time& time = scheduler->GetTime();
    wait = kind;
    waitFrame = time.FrameCount();
    waitUntil = (kind == WaitKind::RealTime ? time.RealtimeSinceStartup() : time.ScaledTime()) + seconds;
    ++waitEpoch;
}

uint32_t RoutineState::BeginSignalWait() {
    BeginWait(WaitKind::Signal, 0.0);
    // Cleared before any callback for this wait exists, so a signal that comes at once is not
    // wiped out.
    signalled = false;
    return waitEpoch;
}

// Begins the wait as well as making its callback, so call it only when the routine is about to
// suspend. The weak pointer lets others keep the callback without keeping the routine's state
// alive.
std::function<void()> RoutineState::MakeSignal() {
    const uint32_t epoch = BeginSignalWait();
    return [weak = weak_from_this(), epoch] {
        if (auto state = weak.lock()) {
            state->Signal(epoch);
        }
    };
}

void WaitAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> handle) {
    handle.promise().state->BeginWait(m_kind, m_seconds);
}

void UntilAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> handle) {
    RoutineState* state = handle.promise().state;
    state->BeginWait(WaitKind::Until, 0.0);
    state->predicate = std::move(m_predicate);
}

// The child joins its caller's stack and starts within the same step, without going back to the
// scheduler. Its handle is moved out of the awaiter because the stack owns the frame from here on.
std::coroutine_handle<> NestedAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> parent) {
    m_state = parent.promise().state;
    std::coroutine_handle<RoutinePromise> child = std::exchange(m_child, {});
    child.promise().state = m_state;
    m_state->stack.push_back(child);
    return child;
}

// An exception that ended the child continues in the caller at its co_await. Taking it out of the
// state keeps a later nested await from throwing it again.
void NestedAwaiter::await_resume() {
    if (m_state != nullptr && m_state->childException) {
        std::rethrow_exception(std::exchange(m_state->childException, nullptr));
    }
}

bool EndAwaiter::await_ready() const {
    auto target = m_target.lock();
    return !target || target->dead;
}

// Runs only after await_ready found the target alive, hence the lock result is used without a
// test.
void EndAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> handle) {
    m_target.lock()->onEnd.push_back(handle.promise().state->MakeSignal());
}

bool RoutineHandleAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> handle) {
    RoutineState* state = handle.promise().state;
    m_handle.OnCompleted(state->MakeSignal());
    // A handle that completed in between calls back at once: go on without suspending.
    return !state->signalled;
}

std::coroutine_handle<> FinalAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> handle) noexcept {
    RoutineState* state = handle.promise().state;
    // With frames [A, B], the end of B pops it and resumes A. After a stop request A must not go
    // on, so control returns to Resume, and Finish frees both.
    if (state->stack.size() > 1 && !state->stopRequested) {
        // A nested routine ended: free its frame and continue its caller right here.
        state->childException = std::move(handle.promise().m_exception);
        state->stack.pop_back();
        // Read before destroy, which also frees this awaiter and the promise, as both live in the
        // ending frame.
        std::coroutine_handle<> parent = state->stack.back();
        handle.destroy();
        return parent;
    }
    // The outermost frame stays suspended here until the scheduler frees the whole stack.
    if (state->stack.size() == 1) {
        state->exception = std::move(handle.promise().m_exception);
    }
    state->finished = true;
    return std::noop_coroutine();
}

Routine RoutinePromise::get_return_object() {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

NestedAwaiter RoutinePromise::await_transform(Routine routine) {
    return NestedAwaiter(routine.Release());
}

EndAwaiter RoutinePromise::await_transform(const RoutineHandle& handle) {
    return EndAwaiter(handle.m_state);
}

} // namespace detail

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) {
            m_handle.destroy();
        }
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) {
        m_handle.destroy();
    }
}

bool RoutineHandle::IsRunning() const {
    auto state = m_state.lock();
    return state && !state->dead;
}

void RoutineHandle::Stop() const {
    if (auto state = m_state.lock()) {
        state->scheduler->Stop(*this);
    }
}

RoutineScheduler::RoutineScheduler(const Time& time) : m_time(time) {}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

// The routine runs to its first wait before this returns, so the handle may already be finished.
// An empty routine or an inactive host gives an empty handle.
RoutineHandle RoutineScheduler::Start(Routine routine, GameObject& hostObject, Component* hostComponent) {
    std::coroutine_handle<detail::RoutinePromise> handle = routine.Release();
    if (!handle) {
        return {};
    }
    if (!hostObject.IsActiveInHierarchy()) {
        log::Error("Routine not started: '{}' is inactive", hostObject.GetName());
        handle.destroy();
        return {};
    }
    auto state = std::make_shared<detail::RoutineState>();
    state->scheduler = this;
    state->hostObject = &hostObject;
    state->hostComponent = hostComponent;
    state->stack.push_back(handle);
    handle.promise().state = state.get();
    // Counted and listed before the first step, because that step may already end in Finish, which
    // lowers the count again.
    ++hostObject.m_routineCount;
    m_states.push_back(state);
    Resume(*state);
    return RoutineHandle(state);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (auto state = handle.m_state.lock(); state && state->scheduler == this) {
        Stop(*state);
    }
}

// A frame cannot be destroyed while it executes, so a routine that stops itself is only marked,
// and Resume finishes it when control comes back. A suspended one ends here at once.
void RoutineScheduler::Stop(detail::RoutineState& state) {
    if (state.dead) {
        return;
    }
    if (state.running) {
        state.stopRequested = true; // takes effect when it next waits
    } else {
        Finish(state);
    }
}

void RoutineScheduler::StopAllOn(GameObject& hostObject) {
    // Index loops: destroying frames may start or stop other routines. Dead states stay in the list until
    // the next routine phase compacts it.
    for (size_t i = 0; i < m_states.size() && hostObject.m_routineCount > 0; ++i) {
        if (m_states[i]->hostObject == &hostObject) {
            Stop(*m_states[i]);
        }
    }
}

void RoutineScheduler::StopAllOn(Component& hostComponent) {
    GameObject* object = hostComponent.GetGameObject();
    // The count covers the whole object, other components included, so it can only rule the walk
    // out.
    if (object == nullptr || object->m_routineCount == 0) {
        return;
    }
    for (size_t i = 0; i < m_states.size(); ++i) {
        if (m_states[i]->hostComponent == &hostComponent) {
            Stop(*m_states[i]);
        }
    }
}

void RoutineScheduler::StopAllOnObjectOnly(GameObject& hostObject) {
    for (size_t i = 0; i < m_states.size() && hostObject.m_routineCount > 0; ++i) {
        if (m_states[i]->hostObject == &hostObject && m_states[i]->hostComponent == nullptr) {
            Stop(*m_states[i]);
        }
    }
}

void RoutineScheduler::StopAll() {
    // Frames being destroyed may start routines of their own; a bounded number of rounds catches those.
    for (int round = 0; round < 8 && !m_states.empty(); ++round) {
        // Moved out first, so that a routine started by a dying frame joins the emptied list and
        // leaves this walk alone.
        std::vector<std::shared_ptr<detail::RoutineState>> states;
        states.swap(m_states);
        for (auto& state : states) {
            Stop(*state);
        }
    }
    m_states.clear();
}

// Timed waits also need a later frame, so a wait of zero seconds still lasts until the next one.
// With waitUntil 12.5, a clock at 12.4999995 is already due.
bool RoutineScheduler::IsDue(detail::RoutineState& state) {
    const int64_t frame = m_time.FrameCount();
    switch (state.wait) {
    // Resume sets None while the frame runs, so a pass made from inside a routine does not resume
    // it again.
    case detail::WaitKind::None:
        return false;
    case detail::WaitKind::NextFrame:
        return frame > state.waitFrame;
    case detail::WaitKind::ScaledTime:
        return frame > state.waitFrame && m_time.ScaledTime() >= state.waitUntil - detail::WaitTolerance;
    case detail::WaitKind::RealTime:
        return frame > state.waitFrame && m_time.RealtimeSinceStartup() >= state.waitUntil - detail::WaitTolerance;
    case detail::WaitKind::Until: {
        // Called from a local: a predicate that ends its own routine (a tween completing and closing the
        // panel, say) must not be destroyed while it runs.
        std::function<bool()> predicate = std::move(state.predicate);
        state.predicate = nullptr;
        bool due = false;
        try {
            due = predicate();
        } catch (...) {
            // A predicate that throws ends its routine, unless it had already ended it before
            // throwing.
            if (!state.dead) {
                state.exception = std::current_exception();
                Finish(state);
            }
            return false;
        }
        // The predicate may have stopped the routine or moved it on to another wait, and then its
        // answer no longer applies.
        if (state.dead || state.wait != detail::WaitKind::Until) {
            return false;
        }
        if (!state.predicate) {
            state.predicate = std::move(predicate);
        }
        return due;
    }
    case detail::WaitKind::Signal:
        return state.signalled;
    }
    return false;
}

// Scaled waits are converted to real seconds: 3 left at time scale 2 give 1.5. At scale 0 they are
// skipped, since they cannot come due. An overdue wait makes the result negative.
double RoutineScheduler::SecondsToNextTimedWait(double cap) const {
    double next = cap;
    for (const auto& state : m_states) {
        if (state->dead) {
            continue;
        }
        if (state->wait == detail::WaitKind::RealTime) {
            next = std::min(next, state->waitUntil - m_time.RealtimeSinceStartup());
        } else if (state->wait == detail::WaitKind::ScaledTime && m_time.TimeScale() > 0) {
            next = std::min(next, (state->waitUntil - m_time.ScaledTime()) / m_time.TimeScale());
        }
    }
    return next;
}

void RoutineScheduler::ResumeDue() {
    ++m_resumeDepth;
    // Routines started during this pass have already run to their first wait; they are not visited.
    const size_t count = m_states.size();
    for (size_t i = 0; i < count; ++i) {
        // Points at the state itself, so it stays valid when a routine started during the step
        // makes the list grow.
        detail::RoutineState* state = m_states[i].get();
        if (!state->dead && IsDue(*state)) {
            Resume(*state);
        }
    }
    --m_resumeDepth;
    // Only the outermost pass erases; an inner one would shift the entries under the outer loop's
    // index.
    if (m_hasDead && m_resumeDepth == 0) {
        std::erase_if(m_states, [](const auto& state) { return state->dead; });
        m_hasDead = false;
    }
}

void RoutineScheduler::Resume(detail::RoutineState& state) {
    // Cleared before the frame runs, since the frame sets its next wait during resume() and a
    // later reset would lose it.
    state.wait = detail::WaitKind::None;
    state.predicate = nullptr;
    state.running = true;
    state.stack.back().resume();
    state.running = false;
    if (state.finished || state.stopRequested) {
        Finish(state);
    }
}

void RoutineScheduler::Finish(detail::RoutineState& state) {
    if (state.dead) {
        return;
    }
    // Set before anything is freed, so that a Stop from a frame's destructor returns early.
    state.dead = true;
    m_hasDead = true;
    if (state.exception) {
        log::Error("Routine on '{}' ended by an exception: {}", state.hostObject->GetName(),
                   detail::Describe(state.exception));
        state.exception = nullptr;
    }
    --state.hostObject->m_routineCount;
    // Keep the state alive while its frames go: their destructors may drop the last handle to it.
    std::shared_ptr<detail::RoutineState> keep = state.shared_from_this();
    std::vector<std::coroutine_handle<>> stack = std::move(state.stack);
    state.stack.clear();
    // Innermost first, as a nested frame may refer to locals of its caller.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        it->destroy();
    }
    state.predicate = nullptr;
    std::vector<std::function<void()>> waiters = std::move(state.onEnd);
    state.onEnd.clear();
    // Called last, when the frames and their locals are gone and the handle already reads as not
    // running.
    for (auto& waiter : waiters) {
        waiter();
    }
}

// Counts rather than taking the size, because finished states can still be listed.
size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(m_states.begin(), m_states.end(), [](const auto& state) { return !state->dead; }));
}

} // namespace orvel::platform
