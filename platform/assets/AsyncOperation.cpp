/*
 * Runs the life of one asynchronous operation and answers what its handles ask about it. While the
 * operation is pending, callbacks queue up in it; Finish records the outcome, then empties the
 * queue. Handles pass their questions on to the shared operation, and a handle without one behaves
 * as already done.
 */
#include "platform/assets/AsyncOperation.h"

#include "platform/core/Log.h"

#include <exception>

namespace orvel::platform::assets {

float DownloadStatus::Percent() const {
    if (isDone || totalBytes <= 0) {
        return 1.0f;
    }
    return static_cast<float>(static_cast<double>(downloadedBytes) / static_cast<double>(totalBytes));
}

namespace detail {

void OperationBase::AddCallback(std::function<void()> callback) {
    if (!callback) {
        return;
    }
    if (m_done) {
        callback();
    } else {
        m_callbacks.push_back(std::move(callback));
    }
}

void OperationBase::Finish(AsyncStatus status, std::string error) {
    if (m_done) {
        return;
    }
    // Set before any callback runs, so a nested Finish returns at once and the first outcome
    // stands.
    m_done = true;
    m_status = status;
    m_error = std::move(error);
    completeNow = nullptr;
    download.isDone = true;
    // Callbacks may add callbacks (they run at once, the operation being done) or drop the last handle.
    std::vector<std::function<void()>> callbacks;
    callbacks.swap(m_callbacks);
    for (auto& callback : callbacks) {
        try {
            callback();
        } catch (const std::exception& e) {
            log::Error("[Assets] a completion callback threw: {}", e.what());
        } catch (...) {
            log::Error("[Assets] a completion callback threw");
        }
    }
}

void OperationBase::Abandon() {
    // With this gone, a later Wait logs and returns instead of calling it.
    completeNow = nullptr;
    m_callbacks.clear();
}

} // namespace detail

const std::string& AsyncOperationHandleBase::Error() const {
    // Returned by reference, so the empty text has to outlive the call.
    static const std::string none;
    return m_op ? m_op->Error() : none;
}

float AsyncOperationHandleBase::PercentComplete() const {
    if (!m_op || m_op->IsDone()) {
        return 1.0f;
    }
    // While pending, a total of 0 reads as 0, since Percent would turn it into 1; 50 of 200 bytes
    // gives 0.25.
    return m_op->download.totalBytes > 0 ? m_op->download.Percent() : 0.0f;
}

DownloadStatus AsyncOperationHandleBase::GetDownloadStatus() const {
    return m_op ? m_op->download : DownloadStatus{0, 0, true};
}

void AsyncOperationHandleBase::OnCompleted(std::function<void()> callback) {
    if (!m_op) {
        if (callback) {
            callback();
        }
        return;
    }
    m_op->AddCallback(std::move(callback));
}

void AsyncOperationHandleBase::Wait() {
    if (!m_op || m_op->IsDone()) {
        return;
    }
    if (!m_op->completeNow) {
        log::Error("[Assets] WaitForCompletion: this operation waits for the network and cannot finish at once");
        return;
    }
    // A copy: finishing clears the member while it runs.
    std::function<void()> complete = m_op->completeNow;
    complete();
}

} // namespace orvel::platform::assets
