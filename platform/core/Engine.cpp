/*
 * Drives the program one frame at a time: a frame first fixes its time, then runs hooks, component
 * updates, routines, delays and queued work in a set order. Delays complete before the queue is
 * drained, so a flow waiting on one can go on in the same frame. Run repeats frames until told to
 * stop and, in real-time mode, waits after each, either for the target rate or, once enough frames
 * were still, in the idle waiter. Construction publishes the engine and its queue as the current
 * ones; destruction withdraws them last.
 */
#include "platform/core/Engine.h"

#include "platform/core/Check.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <stdexcept>

namespace orvel::platform {
namespace {
Engine* g_current = nullptr;
// Slack in seconds for rounding: a 50 ms delay started at 1/60 s is due at 4/60 s, and a tiny
// difference in the last digits must not cost it one more frame.
constexpr double DelayTolerance = 1e-6;
} // namespace

Engine::Engine(EngineOptions options) : m_options(options) {
    if (g_current != nullptr) {
        throw std::logic_error("another Engine is already running");
    }
    if (m_options.clock == nullptr) {
        m_ownClock = std::make_unique<RealClock>();
        m_clock = m_ownClock.get();
    } else {
        m_clock = m_options.clock;
    }
    // Written as a negated comparison so that NaN is refused along with zero and negative steps.
    if (!(m_options.fixedStepSeconds > 0)) {
        log::Error("Engine: fixed step {} refused, using 1/60 s", m_options.fixedStepSeconds);
        m_options.fixedStepSeconds = 1.0 / 60.0;
    }
    m_realOrigin = m_clock->RealSeconds();
    m_routines = std::make_unique<RoutineScheduler>(m_time);
    m_scene = std::make_unique<Scene>(*this);
    // Set only after the allocations above: if one of them throws, the destructor does not run,
    // and a stale pointer here would block every later engine.
    g_current = this;
    detail::SetMainThread();
    detail::SetCurrentMainThreadQueue(&m_queue);
}

Engine::~Engine() {
    m_scene->Clear();
    m_routines->StopAll();
    // Abandoning a delay destroys the flows waiting on it; those may hold other delays, hence the loop.
    while (!m_delays.empty()) {
        std::vector<PendingDelay> delays;
        // The list is swapped out first, so a delay started by a dying flow lands in the empty
        // member and not in the vector being destroyed.
        delays.swap(m_delays);
    }
    m_queue.Clear();
    // The scene goes before the scheduler, because objects reach the scheduler through the engine.
    m_scene.reset();
    m_routines.reset();
    // Destructors run by the two resets may post again, so the queue is emptied once more while it
    // is still the current one.
    m_queue.Clear();
    detail::SetCurrentMainThreadQueue(nullptr);
    detail::SetMainThread(true);
    g_current = nullptr;
}

Engine* Engine::Current() {
    return g_current;
}

void Engine::RunFrame() {
    ORVEL_CHECK(!m_inFrame, "RunFrame called from inside a frame");
    m_inFrame = true;
    double delta = 0.0;
    double realtime = 0.0;
    if (m_options.mode == EngineOptions::Mode::FixedStep) {
        delta = m_options.fixedStepSeconds;
        // A product and not a running sum, so rounding errors do not pile up: with FrameCount() at
        // 59, real time becomes 60 x 1/60 = 1 s.
        realtime = static_cast<double>(m_time.FrameCount() + 1) * m_options.fixedStepSeconds;
    } else {
        realtime = m_clock->RealSeconds() - m_realOrigin;
        // With the default limit, a 2 s hitch gives a delta of 1/3 s while real time still
        // advances by 2 s, so delays do not slip. A clock that steps back gives 0.
        delta = std::clamp(realtime - m_lastRealtime, 0.0, m_options.maxDeltaSeconds);
        m_lastRealtime = realtime;
    }
    m_time.BeginFrame(delta, realtime);
    m_frameStill = false;

    RunHooks(FramePhase::BeforeInput);
    RunHooks(FramePhase::Input);
    m_scene->RunUpdate();
    RunHooks(FramePhase::AfterUpdate);
    m_routines->ResumeDue();
    RunDueDelays();
    m_queue.Drain();
    m_scene->RunLateUpdate();
    m_scene->ProcessDestroys();
    RunHooks(FramePhase::Render);
    RunHooks(FramePhase::EndOfFrame);
    // One frame that nobody marked still sets the count back to 0.
    m_stillFrames = m_frameStill ? m_stillFrames + 1 : 0;
    m_inFrame = false;
}

void Engine::RunFrames(int64_t count) {
    for (int64_t i = 0; i < count; ++i) {
        RunFrame();
    }
}

int64_t Engine::Run(int64_t maxFrames) {
    int64_t frames = 0;
    while (!m_quitRequested.load() && (maxFrames < 0 || frames < maxFrames)) {
        const double start = m_clock->RealSeconds();
        RunFrame();
        ++frames;
        if (m_options.mode == EngineOptions::Mode::RealTime) {
            PaceAfterFrame(start);
        }
    }
    return frames;
}

// Both waits count from the start of the frame, so the frame's own work is deducted: at a target
// of 60, a frame that took 10 ms sleeps about 6.7 ms. A frame that overran does not wait.
void Engine::PaceAfterFrame(double start) {
    if (m_idleWaiter && m_stillFrames >= kStillFramesBeforeIdle && !m_quitRequested.load()) {
        const double left = start + SecondsToNextTimer(kMaxIdleSeconds) - m_clock->RealSeconds();
        if (left > 0) {
            m_idleWaiter(left);
        }
        return;
    }
    const int target = m_time.TargetFrameRate();
    if (target > 0) {
        const double left = start + 1.0 / target - m_clock->RealSeconds();
        if (left > 0) {
            m_clock->SleepFor(left);
        }
    }
}

// An overdue timer gives a negative distance, which is raised to 0 so that the caller does not
// wait.
double Engine::SecondsToNextTimer(double cap) const {
    const double now = m_time.RealtimeSinceStartup();
    double next = cap;
    for (const PendingDelay& delay : m_delays) {
        next = std::min(next, delay.dueRealtime - now);
    }
    next = std::min(next, m_routines->SecondsToNextTimedWait(cap));
    return std::max(next, 0.0);
}

FrameHookId Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    const FrameHookId id = m_nextHookId++;
    m_hooks[static_cast<size_t>(phase)].push_back(std::make_unique<Hook>(Hook{id, std::move(hook)}));
    return id;
}

Subscription Engine::SubscribeFrameHook(FramePhase phase, std::function<void()> hook) {
    const FrameHookId id = AddFrameHook(phase, std::move(hook));
    return Subscription(m_lifetime.Watch(), [this, id] { RemoveFrameHook(id); });
}

// Ids are unique across phases, so the search ends at the first match; an unknown id does nothing.
void Engine::RemoveFrameHook(FrameHookId id) {
    for (size_t phase = 0; phase < m_hooks.size(); ++phase) {
        auto& hooks = m_hooks[phase];
        auto it = std::find_if(hooks.begin(), hooks.end(), [id](const auto& hook) { return hook->id == id; });
        if (it == hooks.end()) {
            continue;
        }
        if (m_runningHooks[phase] > 0) {
            (*it)->removed = true; // it may be the one running; freed after the phase
        } else {
            hooks.erase(it);
        }
        return;
    }
}

void Engine::RunHooks(FramePhase phase) {
    const size_t index = static_cast<size_t>(phase);
    auto& hooks = m_hooks[index];
    if (hooks.empty()) {
        return;
    }
    ++m_runningHooks[index];
    // The count is taken up front, which leaves hooks added meanwhile for the next run. Such an
    // addition may reallocate the vector, but each Hook lives in its own allocation, so the
    // reference below stays valid.
    const size_t count = hooks.size();
    for (size_t i = 0; i < count; ++i) {
        Hook& hook = *hooks[i];
        if (hook.removed) {
            continue;
        }
        try {
            hook.function();
        } catch (const std::exception& e) {
            log::Error("Frame hook {} threw: {}", hook.id, e.what());
        } catch (...) {
            log::Error("Frame hook {} threw an unknown exception", hook.id);
        }
    }
    if (--m_runningHooks[index] == 0) {
        std::erase_if(hooks, [](const auto& hook) { return hook->removed; });
    }
}

Task<void> Engine::StartDelay(int64_t milliseconds) {
    // Zero or less completes at once, without passing through the list or waiting for a frame.
    if (milliseconds <= 0) {
        return Task<void>::CompletedTask();
    }
    PendingDelay delay{m_time.RealtimeSinceStartup() + static_cast<double>(milliseconds) / 1000.0, m_time.FrameCount(),
                       TaskCompletionSource<void>()};
    Task<void> task = delay.source.GetTask();
    m_delays.push_back(std::move(delay));
    return task;
}

void Engine::RunDueDelays() {
    if (m_delays.empty()) {
        return;
    }
    const double now = m_time.RealtimeSinceStartup();
    const int64_t frame = m_time.FrameCount();
    // Completing only posts continuations, so the list does not change under the loop.
    std::erase_if(m_delays, [&](PendingDelay& delay) {
        // A delay started during this frame is kept for a later one, whatever its due time.
        if (frame <= delay.startFrame || now < delay.dueRealtime - DelayTolerance) {
            return false;
        }
        delay.source.TrySetResult();
        return true;
    });
}

} // namespace orvel::platform
