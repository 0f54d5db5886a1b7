/*
 * Holds the parts of a task's shared state that do not depend on the result type, plus Delay and
 * the void WhenAll. A continuation comes in through Add and leaves in one of two ways: run after
 * completion, or destroyed unrun once the last producer has gone. m_mutex guards the list and the
 * change of state. Functions are run, posted or destroyed only after it is released, because a
 * continuation may own a coroutine frame whose destruction can reach back into a task state.
 */
#include "platform/core/Task.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace orvel::platform {
namespace detail {
namespace {

// Suspended flows must be destroyed on the main thread, where their objects live.
void DropOnMainThread(std::vector<std::function<void()>> continuations) {
    if (continuations.empty()) {
        return;
    }
    MainThreadQueue* queue = CurrentMainThreadQueue();
    // Without a queue there is nowhere to hand the functions to, so they are destroyed on the
    // calling thread.
    if (queue != nullptr && !IsMainThread()) {
        auto dropped = std::make_shared<std::vector<std::function<void()>>>(std::move(continuations));
        queue->Post([dropped] {});
        return;
    }
    continuations.clear();
}

} // namespace

TaskStateBase::~TaskStateBase() {
    if (m_exception && !m_observed.load()) {
        // Rethrowing is how the type behind an exception_ptr is found. The two quiet handlers must
        // stay ahead of std::exception: TaskCanceled derives from it, and a ReportedFailure
        // usually comes with such a base, so either would be logged otherwise.
        try {
            std::rethrow_exception(m_exception);
        } catch (const TaskCanceled&) {
            // Cancellation is an outcome, not a fault.
        } catch (const ReportedFailure&) {
            // Logged where it happened.
        } catch (const std::exception& e) {
            log::Error("A task failed and nothing awaited it: {}", e.what());
        } catch (...) {
            log::Error("A task failed with an unknown exception and nothing awaited it");
        }
    }
}

void TaskStateBase::Add(Continuation continuation) {
    {
        // Tested and stored under one lock, so a completion on another thread either finds the
        // continuation in the list or is seen here; none is lost in between.
        std::lock_guard lock(m_mutex);
        if (!m_completed.load(std::memory_order_relaxed) && !m_abandoned) {
            m_continuations.push_back(std::move(continuation));
            return;
        }
    }
    if (IsCompleted()) {
        // A flow is posted even from the main thread, so the caller never finds it resumed inside
        // Add.
        if (continuation.signal && IsMainThread()) {
            continuation.function();
        } else {
            PostToMainThread(std::move(continuation.function));
        }
    } else {
        std::vector<std::function<void()>> dropped;
        dropped.push_back(std::move(continuation.function));
        DropOnMainThread(std::move(dropped));
    }
}

void TaskStateBase::ReleaseProducer() {
    // fetch_sub returns the count before the decrement, so 1 means the last producer: with two
    // copies of a source, the first release sees 2 and the second sees 1. A completed task gets
    // here too, and Abandon then returns early.
    if (m_producers.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        Abandon();
    }
}

void TaskStateBase::Abandon() {
    std::vector<Continuation> continuations;
    {
        std::lock_guard lock(m_mutex);
        if (m_completed.load(std::memory_order_relaxed)) {
            return;
        }
        // Set under the same lock as the swap, so a later Add drops its continuation instead of
        // storing it in a list that nobody empties again.
        m_abandoned = true;
        continuations.swap(m_continuations);
    }
    std::vector<std::function<void()>> dropped;
    dropped.reserve(continuations.size());
    for (Continuation& continuation : continuations) {
        dropped.push_back(std::move(continuation.function));
    }
    DropOnMainThread(std::move(dropped));
}

void TaskStateBase::CheckCompleted() const {
    // Until completion TaskState holds no value, and Result would dereference an empty optional.
    if (!IsCompleted()) {
        throw std::logic_error("the result of a task was read before it completed");
    }
}

void ReportLateCompletion() {
    log::Error("TaskCompletionSource: the task was already complete; value ignored");
}

} // namespace detail

Task<void> Delay(int64_t milliseconds) {
    if (milliseconds <= 0) {
        return Task<void>::CompletedTask();
    }
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        log::Warning("Delay({} ms) without a running engine completes at once", milliseconds);
        return Task<void>::CompletedTask();
    }
    return engine->StartDelay(milliseconds);
}

// Awaits in input order, yet takes only as long as the slowest task, since they already run:
// delays of 300 and 100 ms end after about 300 ms, the second await not suspending. The catch
// inside the loop lets the remaining tasks be awaited after a failure. An empty list completes at
// once.
Task<void> WhenAll(std::vector<Task<void>> tasks) {
    std::exception_ptr failure;
    for (const Task<void>& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            if (!failure) {
                failure = std::current_exception();
            }
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace orvel::platform
