#pragma once
// A resumable task that its owner polls once per frame: the configuration load and the level build run
// this way, one step per frame, with no scheduler behind them.
//
//   StepTask LoadAll(Loader& loader) {
//       co_await LoadOne(loader, "a");        // a nested task runs inside the current step
//       while (!loader.IsDone()) {
//           co_await NextStep{};              // the rest runs at the next Step()
//       }
//   }
//   StepTask task = LoadAll(loader);
//   while (!task.Step()) { /* next frame */ }
//
// The body does not start until the first Step(). Step() resumes the innermost waiting task once and
// returns whether the whole task has ended. An exception ends the task (and every task awaiting it); the
// owner reads it with Exception(). Destroying the task destroys its frames, nested ones included.

#include <coroutine>
#include <exception>
#include <utility>

namespace orvel::match3 {

// Awaited in a StepTask: the task goes on at the next Step().
struct NextStep {};

struct ChildAwaiter;

class StepTask {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle handle) noexcept {
            if (Handle parent = handle.promise().parent) {
                return parent; // the awaiting task goes on in the same step
            }
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        StepTask get_return_object() { return StepTask(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        std::suspend_always await_transform(NextStep) { return {}; }
        ChildAwaiter await_transform(StepTask&& child);

        Handle parent;
        Handle child; // the nested task being awaited
        std::exception_ptr exception;
    };

    StepTask() = default;
    StepTask(StepTask&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    StepTask& operator=(StepTask&& other) noexcept {
        if (this != &other) {
            Destroy();
            m_Handle = std::exchange(other.m_Handle, {});
        }
        return *this;
    }
    StepTask(const StepTask&) = delete;
    StepTask& operator=(const StepTask&) = delete;
    ~StepTask() { Destroy(); }

    bool IsValid() const { return static_cast<bool>(m_Handle); }
    // Ended, normally or by an exception. An invalid task counts as ended.
    bool IsDone() const { return !m_Handle || m_Handle.done(); }
    bool IsFaulted() const { return m_Handle && m_Handle.done() && m_Handle.promise().exception != nullptr; }
    std::exception_ptr Exception() const { return m_Handle ? m_Handle.promise().exception : nullptr; }

    // Runs the task up to its next wait; true once it has ended.
    bool Step() {
        if (IsDone()) {
            return true;
        }
        Handle inner = m_Handle;
        while (inner.promise().child) {
            inner = inner.promise().child;
        }
        inner.resume();
        return IsDone();
    }

private:
    friend struct ChildAwaiter;
    explicit StepTask(Handle handle) : m_Handle(handle) {}
    void Destroy() {
        if (m_Handle) {
            std::exchange(m_Handle, {}).destroy();
        }
    }

    Handle m_Handle;
};

// Runs a nested task inside the awaiting task's step.
struct ChildAwaiter {
    StepTask task;
    bool await_ready() const noexcept { return !task.m_Handle || task.m_Handle.done(); }
    std::coroutine_handle<> await_suspend(StepTask::Handle parent) {
        task.m_Handle.promise().parent = parent;
        parent.promise().child = task.m_Handle;
        return task.m_Handle; // start the child now
    }
    void await_resume() {
        if (!task.m_Handle) {
            return;
        }
        if (StepTask::Handle parent = task.m_Handle.promise().parent) {
            parent.promise().child = nullptr;
        }
        if (task.m_Handle.promise().exception) {
            std::rethrow_exception(task.m_Handle.promise().exception);
        }
    }
};

inline ChildAwaiter StepTask::promise_type::await_transform(StepTask&& child) {
    return ChildAwaiter{std::move(child)};
}

} // namespace orvel::match3
