#pragma once
// Asynchronous flows (network, SDK, purchases, story) as C++20 coroutines, with the semantics of C# tasks:
//
//   Task<int> CountAsync() {
//       co_await Delay(500);              // unscaled engine time
//       int n = co_await FetchAsync();    // a failure of FetchAsync is rethrown here
//       co_return n + 1;
//   }
//
// - A Task coroutine starts at once and runs until its first wait (like a C# async method).
// - Continuations always resume on the main thread through the engine's MainThreadQueue, in the task phase
//   of a frame, never inline on the thread that completed the task. Awaiting a task that is already
//   complete goes on without suspending.
// - Exceptions propagate to every awaiter; a failure nobody ever looked at is logged when the task's last
//   reference goes away.
// - A Task is a shared handle (copy freely); the running flow owns itself. A suspended flow is kept alive by
//   what it waits for: when that can no longer complete (every TaskCompletionSource of the awaited task was
//   dropped, an AsyncHandle dropped its callbacks, the engine shut down) the flow is abandoned and its frame
//   destroyed, the way a C# task that never completes simply never continues.
//   So do not keep a TaskCompletionSource in the very flow that awaits it: move it to whoever completes it.
// - Do not write coroutine lambdas that capture: the captures die with the lambda object while the frame
//   lives on. Use a named function and pass what it needs as parameters (they are copied into the frame).
//
// TaskCompletionSource<T> bridges callbacks to tasks and may be completed from any thread.

#include "platform/core/AsyncHandle.h"
#include "platform/core/MainThreadQueue.h"

#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace orvel::platform {

// The failure of a task whose source was canceled.
class TaskCanceled : public std::runtime_error {
public:
    TaskCanceled() : std::runtime_error("the task was canceled") {}
};

// Marks a failure that was logged where it happened (an expected one, such as a request the network could not
// carry): a task that ends with it and is never awaited logs nothing more. Derive alongside the exception's
// own base class.
class ReportedFailure {
public:
    virtual ~ReportedFailure() = default;
};

template <class T> class Task;
template <class T> class TaskCompletionSource;

namespace detail {

// Owns a suspended coroutine frame until it is resumed; destroys it if it never is.
class FrameOwner {
public:
    explicit FrameOwner(std::coroutine_handle<> handle) : m_handle(handle) {}
    FrameOwner(const FrameOwner&) = delete;
    FrameOwner& operator=(const FrameOwner&) = delete;
    ~FrameOwner() {
        if (m_handle) {
            m_handle.destroy();
        }
    }
    void Resume() { std::exchange(m_handle, {}).resume(); }

private:
    std::coroutine_handle<> m_handle;
};

// A continuation that resumes `handle` when run and destroys its frame when dropped unrun.
inline std::function<void()> MakeResumer(std::coroutine_handle<> handle) {
    return [owner = std::make_shared<FrameOwner>(handle)] { owner->Resume(); };
}

class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    ~TaskStateBase();

    bool IsCompleted() const { return m_completed.load(std::memory_order_acquire); }
    bool IsFaulted() const { return IsCompleted() && m_exception != nullptr; }
    std::exception_ptr Exception() {
        if (!IsCompleted()) {
            return nullptr;
        }
        m_observed.store(true);
        return m_exception;
    }

    // Runs `continuation` on the main thread after completion (posted at once when already complete).
    void AddContinuation(std::function<void()> continuation) { Add({std::move(continuation), false}); }
    // For callbacks that only set a flag (a routine's wake-up): called inline when the task completes on the
    // main thread, posted otherwise. Saves a frame of latency and never runs a flow inline.
    void AddSignal(std::function<void()> signal) { Add({std::move(signal), true}); }

    bool TrySetException(std::exception_ptr exception) {
        return TryComplete([&] { m_exception = std::move(exception); });
    }

    // Producers are whoever can still complete the task (its coroutine, its completion sources). When the
    // last one goes without completing, the task is abandoned: its continuations are dropped unrun.
    void AddProducer() { m_producers.fetch_add(1, std::memory_order_relaxed); }
    void ReleaseProducer();

protected:
    template <class Store> bool TryComplete(Store&& store) {
        std::vector<Continuation> ready;
        {
            std::lock_guard lock(m_mutex);
            if (m_completed.load(std::memory_order_relaxed)) {
                return false;
            }
            store();
            m_completed.store(true, std::memory_order_release);
            ready.swap(m_continuations);
        }
        const bool onMainThread = IsMainThread();
        for (Continuation& continuation : ready) {
            if (continuation.signal && onMainThread) {
                continuation.function();
            } else {
                PostToMainThread(std::move(continuation.function));
            }
        }
        return true;
    }
    void RethrowIfFaulted() {
        m_observed.store(true);
        if (m_exception) {
            std::rethrow_exception(m_exception);
        }
    }
    void CheckCompleted() const;

    struct Continuation {
        std::function<void()> function;
        bool signal;
    };

private:
    void Add(Continuation continuation);
    void Abandon();

    std::mutex m_mutex;
    std::atomic<bool> m_completed{false};
    std::atomic<bool> m_observed{false};
    std::atomic<int> m_producers{0};
    bool m_abandoned = false;
    std::exception_ptr m_exception;
    std::vector<Continuation> m_continuations;
};

template <class T> class TaskState : public TaskStateBase {
public:
    bool TrySetResult(T value) {
        return TryComplete([&] { m_value.emplace(std::move(value)); });
    }
    const T& Result() {
        CheckCompleted();
        RethrowIfFaulted();
        return *m_value;
    }

private:
    std::optional<T> m_value;
};

template <> class TaskState<void> : public TaskStateBase {
public:
    bool TrySetResult() {
        return TryComplete([] {});
    }
    void Result() {
        CheckCompleted();
        RethrowIfFaulted();
    }
};

template <class T> class TaskAwaiter {
public:
    explicit TaskAwaiter(std::shared_ptr<TaskState<T>> state) : m_state(std::move(state)) {}
    bool await_ready() const noexcept { return m_state->IsCompleted(); }
    void await_suspend(std::coroutine_handle<> handle) {
        // A local copy: an abandoned task drops the continuation at once, destroying this frame (and this
        // awaiter with it) inside the call.
        std::shared_ptr<TaskState<T>> state = m_state;
        state->AddContinuation(MakeResumer(handle));
    }
    decltype(auto) await_resume() {
        if constexpr (std::is_void_v<T>) {
            m_state->Result();
        } else {
            return T(m_state->Result());
        }
    }

private:
    std::shared_ptr<TaskState<T>> m_state;
};

template <class T> class TaskPromiseBase {
public:
    TaskPromiseBase() : m_state(std::make_shared<TaskState<T>>()) { m_state->AddProducer(); }
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    ~TaskPromiseBase() { m_state->ReleaseProducer(); }

    Task<T> get_return_object() { return Task<T>(m_state); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    // The frame frees itself at the end; the result lives on in the shared state.
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() { m_state->TrySetException(std::current_exception()); }

protected:
    std::shared_ptr<TaskState<T>> m_state;
};

template <class T> class TaskPromise : public TaskPromiseBase<T> {
public:
    void return_value(T value) { this->m_state->TrySetResult(std::move(value)); }
};

template <> class TaskPromise<void> : public TaskPromiseBase<void> {
public:
    void return_void() { m_state->TrySetResult(); }
};

class AsyncHandleAwaiter {
public:
    explicit AsyncHandleAwaiter(AsyncHandle& handle) : m_handle(handle) {}
    bool await_ready() const { return m_handle.IsDone(); }
    void await_suspend(std::coroutine_handle<> handle) {
        // Posted, not resumed inline, so task flows always continue from the queue.
        m_handle.OnCompleted([resume = MakeResumer(handle)] { PostToMainThread(resume); });
    }
    void await_resume() const noexcept {}

private:
    AsyncHandle& m_handle;
};

} // namespace detail

template <class T> class Task {
public:
    using promise_type = detail::TaskPromise<T>;

    Task() = default; // invalid: no operation behind it

    bool IsValid() const { return m_state != nullptr; }
    // Completed, successfully or not.
    bool IsCompleted() const { return m_state && m_state->IsCompleted(); }
    bool IsFaulted() const { return m_state && m_state->IsFaulted(); }
    // The failure of a completed task, or null.
    std::exception_ptr Exception() const { return m_state ? m_state->Exception() : nullptr; }
    // The result of a completed task; rethrows its failure. Reading it before completion throws
    // std::logic_error (there is no blocking wait on the main thread).
    decltype(auto) Result() const {
        if (!m_state) {
            throw std::logic_error("Result of an invalid task");
        }
        return m_state->Result();
    }

    // Runs `continuation` on the main thread once the task has completed.
    void ContinueWith(std::function<void()> continuation) const {
        if (m_state) {
            m_state->AddContinuation(std::move(continuation));
        }
    }

    detail::TaskAwaiter<T> operator co_await() const { return detail::TaskAwaiter<T>(m_state); }

    template <class U = T>
    requires(!std::is_void_v<U>) static Task FromResult(std::type_identity_t<U> value) {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->TrySetResult(std::move(value));
        return Task(std::move(state));
    }
    static Task CompletedTask() requires std::is_void_v<T> {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->TrySetResult();
        return Task(std::move(state));
    }
    static Task FromException(std::exception_ptr exception) {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->TrySetException(std::move(exception));
        return Task(std::move(state));
    }

    const std::shared_ptr<detail::TaskState<T>>& State() const { return m_state; }

private:
    friend class detail::TaskPromiseBase<T>;
    friend class TaskCompletionSource<T>;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : m_state(std::move(state)) {}

    std::shared_ptr<detail::TaskState<T>> m_state;
};

// The producer side of a Task, for completing it from a callback. Any thread. Copies share the task; the
// task is abandoned (its awaiters never continue) when the last copy goes without completing it.
template <class T> class TaskCompletionSource {
public:
    TaskCompletionSource() : m_state(std::make_shared<detail::TaskState<T>>()) { m_state->AddProducer(); }
    TaskCompletionSource(const TaskCompletionSource& other) : m_state(other.m_state) {
        if (m_state) {
            m_state->AddProducer();
        }
    }
    TaskCompletionSource(TaskCompletionSource&& other) noexcept : m_state(std::move(other.m_state)) {}
    TaskCompletionSource& operator=(TaskCompletionSource other) noexcept {
        std::swap(m_state, other.m_state);
        return *this;
    }
    ~TaskCompletionSource() {
        if (m_state) {
            m_state->ReleaseProducer();
        }
    }

    Task<T> GetTask() const { return Task<T>(m_state); }

    // The Try forms return false when the task was already complete; the plain forms log that instead.
    template <class U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(std::type_identity_t<U> value) {
        return m_state && m_state->TrySetResult(std::move(value));
    }
    bool TrySetResult() requires std::is_void_v<T> { return m_state && m_state->TrySetResult(); }
    bool TrySetException(std::exception_ptr exception) { return m_state && m_state->TrySetException(exception); }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(TaskCanceled())); }

    template <class U = T>
    requires(!std::is_void_v<U>) void SetResult(std::type_identity_t<U> value) {
        ReportIfLate(TrySetResult(std::move(value)));
    }
    void SetResult() requires std::is_void_v<T> { ReportIfLate(TrySetResult()); }
    void SetException(std::exception_ptr exception) { ReportIfLate(TrySetException(std::move(exception))); }
    void SetCanceled() { ReportIfLate(TrySetCanceled()); }

private:
    static void ReportIfLate(bool accepted);
    std::shared_ptr<detail::TaskState<T>> m_state;
};

namespace detail {
void ReportLateCompletion();
} // namespace detail

template <class T> void TaskCompletionSource<T>::ReportIfLate(bool accepted) {
    if (!accepted) {
        detail::ReportLateCompletion();
    }
}

// Completes after `milliseconds` of unscaled engine time, in the task phase of the first frame at which
// that much has passed; 0 or less: an already completed task. Needs a running engine (without one the task
// completes at once, with a warning).
Task<void> Delay(int64_t milliseconds);

// Completes when every task has; the results keep the order of the input. A failure of any of them is
// rethrown after all have finished (the first failure in input order).
Task<void> WhenAll(std::vector<Task<void>> tasks);

template <class T> Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::exception_ptr failure;
    std::vector<T> results;
    results.reserve(tasks.size());
    for (const Task<T>& task : tasks) {
        try {
            T value = co_await task;
            results.push_back(std::move(value));
        } catch (...) {
            if (!failure) {
                failure = std::current_exception();
            }
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return results;
}

// Task flows can await any AsyncHandle (an asset load, a download).
inline detail::AsyncHandleAwaiter operator co_await(AsyncHandle& handle) {
    return detail::AsyncHandleAwaiter(handle);
}
inline detail::AsyncHandleAwaiter operator co_await(AsyncHandle&& handle) {
    return detail::AsyncHandleAwaiter(handle);
}

} // namespace orvel::platform
