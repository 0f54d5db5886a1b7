#pragma once
// The generic "operation in progress" that routines and tasks can await: an asset load, an instantiation,
// a download. Implementations keep their own result; this interface only says when they are done.
//
//   class LoadHandle : public AsyncHandle { ... };
//   co_await handle;               // in a Routine or a Task
//   auto* asset = handle.Result(); // the implementation's own accessor
//
// Rules for implementations: OnCompleted callbacks run once, on the main thread, in the order they were
// added; a callback added after completion runs at once. Dropping the handle's state without completing
// drops the callbacks unrun (an awaiting routine then waits until its host dies; an awaiting task flow is
// abandoned and its frame destroyed).

#include <functional>

namespace orvel::platform {

class AsyncHandle {
public:
    virtual ~AsyncHandle() = default;

    virtual bool IsDone() const = 0;
    virtual void OnCompleted(std::function<void()> callback) = 0;
};

} // namespace orvel::platform
