#include "platform/core/MainThreadQueue.h"

#include "platform/core/Log.h"

#include <atomic>
#include <exception>
#include <thread>

namespace orvel::platform {
namespace {
std::atomic<MainThreadQueue*> g_currentQueue{nullptr};
std::atomic<std::thread::id> g_mainThread{};
} // namespace

void MainThreadQueue::Post(std::function<void()> action) {
    std::lock_guard lock(m_mutex);
    m_pending.push_back(std::move(action));
}

size_t MainThreadQueue::Drain() {
    {
        std::lock_guard lock(m_mutex);
        if (m_pending.empty()) {
            return 0;
        }
        m_running.swap(m_pending);
    }
    const size_t count = m_running.size();
    for (auto& action : m_running) {
        try {
            action();
        } catch (const std::exception& e) {
            log::Error("Main-thread action failed: {}", e.what());
        } catch (...) {
            log::Error("Main-thread action failed with an unknown exception");
        }
        // Release what the action holds (possibly a suspended flow) before the next one runs.
        action = nullptr;
    }
    m_running.clear();
    return count;
}

size_t MainThreadQueue::PendingCount() const {
    std::lock_guard lock(m_mutex);
    return m_pending.size();
}

void MainThreadQueue::Clear() {
    // Destroying an action can post again (a dropped flow releasing its own task): loop until empty, and
    // never hold the lock while actions are destroyed.
    for (;;) {
        std::vector<std::function<void()>> dropped;
        {
            std::lock_guard lock(m_mutex);
            if (m_pending.empty()) {
                return;
            }
            dropped.swap(m_pending);
        }
        dropped.clear();
    }
}

namespace detail {

MainThreadQueue* CurrentMainThreadQueue() {
    return g_currentQueue.load(std::memory_order_acquire);
}

void SetCurrentMainThreadQueue(MainThreadQueue* queue) {
    g_currentQueue.store(queue, std::memory_order_release);
}

void PostToMainThread(std::function<void()> action) {
    if (MainThreadQueue* queue = CurrentMainThreadQueue()) {
        queue->Post(std::move(action));
    } else {
        action();
    }
}

bool IsMainThread() {
    const std::thread::id main = g_mainThread.load();
    return main == std::thread::id() || main == std::this_thread::get_id();
}

void SetMainThread(bool clear) {
    g_mainThread.store(clear ? std::thread::id() : std::this_thread::get_id());
}

} // namespace detail
} // namespace orvel::platform
