#pragma once
// One cancellation for a story flow: every wait of the flow races it, and a stop cancels it, so a screen
// closed from outside (or one that never answers) cannot leave the flow hanging.
//
//   FlowCancellation cancel;
//   PlayResult r = co_await cancel.Race(screen.Play(task));   // throws TaskCanceled after cancel.Cancel()
//   cancel.Cancel();                                          // every pending race fails at once
//
// Reset() starts a new generation: races begun before it are cancelled, later ones are not. Main thread.

#include "platform/core/Task.h"

#include <functional>
#include <memory>
#include <vector>

namespace orvel::meta::story::tasks {

class FlowCancellation {
public:
    FlowCancellation();

    // Cancels every pending race of this generation, and every later one until Reset.
    void Cancel();
    // Cancels the current generation and starts a fresh one.
    void Reset();
    bool IsCanceled() const { return m_state->canceled; }

    template <class T> platform::Task<T> Race(platform::Task<T> task);

private:
    struct State {
        bool canceled = false;
        std::vector<std::function<void()>> cancels;
    };
    std::shared_ptr<State> m_state;
};

template <class T> platform::Task<T> FlowCancellation::Race(platform::Task<T> task) {
    platform::TaskCompletionSource<T> source;
    platform::Task<T> raced = source.GetTask();
    if (m_state->canceled) {
        source.TrySetCanceled();
        return raced;
    }
    m_state->cancels.push_back([source]() mutable { source.TrySetCanceled(); });
    task.ContinueWith([task, source]() mutable {
        if (task.IsFaulted()) {
            source.TrySetException(task.Exception());
        } else if constexpr (std::is_void_v<T>) {
            source.TrySetResult();
        } else {
            source.TrySetResult(task.Result());
        }
    });
    return raced;
}

} // namespace orvel::meta::story::tasks
