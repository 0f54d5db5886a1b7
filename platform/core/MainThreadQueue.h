#pragma once
// The only way other threads hand work to the main thread: a locked queue of actions that the engine drains
// once per frame (in the task phase, after the routines). Task continuations go through it too, so an
// awaiting flow always resumes on the main thread, on a later step of the frame loop, never inline on the
// thread that completed the task.
//
//   // on a worker thread
//   queue.Post([result = std::move(result)] { Apply(result); });

#include <functional>
#include <mutex>
#include <vector>

namespace orvel::platform {

class MainThreadQueue {
public:
    MainThreadQueue() = default;
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Any thread. Actions run in the order they were posted.
    void Post(std::function<void()> action);

    // Main thread: runs the actions posted before this call; actions they post run at the next drain. An
    // action that throws is logged and the others still run. Returns the number of actions run.
    size_t Drain();

    size_t PendingCount() const;
    // Drops every pending action without running it (engine shutdown).
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_pending;
    std::vector<std::function<void()>> m_running; // kept to reuse its capacity
};

namespace detail {
// The queue of the running engine (set by Engine), or null. Thread-safe to read.
MainThreadQueue* CurrentMainThreadQueue();
void SetCurrentMainThreadQueue(MainThreadQueue* queue);
// Posts to the current queue; with no engine running, runs the action at once on the calling thread.
void PostToMainThread(std::function<void()> action);
// True on the thread that created the running engine (and when none runs).
bool IsMainThread();
// Marks the calling thread as the main thread; with `clear`, forgets it.
void SetMainThread(bool clear = false);
} // namespace detail

} // namespace orvel::platform
