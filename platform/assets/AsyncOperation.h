#pragma once
// Handles of the asset catalog's asynchronous operations: loads, instantiations, update checks, downloads.
//
//   AssetHandle handle = catalog.LoadAssetAsync("Configs/PBItems");
//   co_await handle;                                 // in a Routine or a Task
//   if (handle.Status() == AsyncStatus::Succeeded) Parse(handle.Result()->bytes);
//   catalog.Release(handle);
//
// - A handle is a shared reference to one operation: copies see the same state.
// - Operations never complete inside the call that starts them, not even when they fail at once; they
//   complete in AssetCatalog::Pump, on the main thread, in a frame after the one that started them.
//   WaitForCompletion finishes a load at once, blocking the calling frame.
// - Completion callbacks run once, in the order they were added; one added after completion runs at once.
// - Result() is an empty value unless the operation succeeded and has not been released.
// Main thread only.

#include "platform/core/AsyncHandle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orvel::platform::assets {

enum class AsyncStatus : uint8_t { None = 0, Succeeded = 1, Failed = 2 };

// Bytes of a download; both 0 for operations that download nothing.
struct DownloadStatus {
    int64_t totalBytes = 0;
    int64_t downloadedBytes = 0;
    bool isDone = false;

    // 0 to 1; 1 once done or when there is nothing to download.
    float Percent() const;
};

namespace detail {

// The state every kind of operation shares.
class OperationBase {
public:
    OperationBase() = default;
    OperationBase(const OperationBase&) = delete;
    OperationBase& operator=(const OperationBase&) = delete;
    virtual ~OperationBase() = default;

    bool IsDone() const { return m_done; }
    AsyncStatus Status() const { return m_status; }
    const std::string& Error() const { return m_error; }

    void AddCallback(std::function<void()> callback);
    // Sets the outcome and runs the callbacks (a callback that throws is logged; the others still run).
    void Finish(AsyncStatus status, std::string error = {});
    // Drops the callbacks unrun: the operation will never complete (its owner is gone).
    void Abandon();
    // Drops the result (after Release).
    virtual void ClearResult() = 0;

    // Whoever runs the operation: set while pending, to finish it at once for WaitForCompletion.
    std::function<void()> completeNow;
    // The catalog that made it (Release checks it), and the references it holds on loaded assets.
    const void* owner = nullptr;
    std::vector<std::string> retained;
    bool released = false;
    DownloadStatus download;

private:
    bool m_done = false;
    AsyncStatus m_status = AsyncStatus::None;
    std::string m_error;
    std::vector<std::function<void()>> m_callbacks;
};

template <class T> class Operation final : public OperationBase {
public:
    void ClearResult() override { result = T{}; }
    T result{};
};

} // namespace detail

// What every handle offers, whatever its result. A default-constructed handle is invalid: it counts as done,
// with Status None, so that awaiting it cannot hang.
class AsyncOperationHandleBase : public AsyncHandle {
public:
    AsyncOperationHandleBase() = default;

    bool IsValid() const { return m_op != nullptr; }
    bool IsDone() const override { return !m_op || m_op->IsDone(); }
    AsyncStatus Status() const { return m_op ? m_op->Status() : AsyncStatus::None; }
    // Why it failed (one line); empty otherwise.
    const std::string& Error() const;
    // True once released through the catalog.
    bool IsReleased() const { return m_op && m_op->released; }
    float PercentComplete() const;
    DownloadStatus GetDownloadStatus() const;

    void OnCompleted(std::function<void()> callback) override;

    // For the catalog.
    const std::shared_ptr<detail::OperationBase>& Operation() const { return m_op; }

protected:
    explicit AsyncOperationHandleBase(std::shared_ptr<detail::OperationBase> op) : m_op(std::move(op)) {}
    void Wait();

    std::shared_ptr<detail::OperationBase> m_op;
};

template <class T> class AsyncOperationHandle : public AsyncOperationHandleBase {
public:
    AsyncOperationHandle() = default;
    explicit AsyncOperationHandle(std::shared_ptr<detail::Operation<T>> op) : AsyncOperationHandleBase(op) {}

    const T& Result() const {
        static const T empty{};
        return m_op ? Typed().result : empty;
    }
    // Finishes a pending load now (blocking the calling frame: the files are read at once) and returns its
    // result; callbacks run before it returns. Operations that wait for the network cannot be finished this
    // way: they log an error and return the result as it stands.
    const T& WaitForCompletion() {
        Wait();
        return Result();
    }

private:
    const detail::Operation<T>& Typed() const { return static_cast<const detail::Operation<T>&>(*m_op); }
};

} // namespace orvel::platform::assets
