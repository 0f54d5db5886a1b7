#include "platform/services/ServiceWorker.h"

#include "platform/core/Log.h"

#include <exception>

namespace orvel::platform::services {

ServiceWorker::ServiceWorker(Mode mode) : m_mode(mode) {
    if (m_mode == Mode::Thread) {
        m_thread = std::thread([this] { Loop(); });
    }
}

ServiceWorker::~ServiceWorker() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void ServiceWorker::Post(std::function<void()> job) {
    {
        std::lock_guard lock(m_mutex);
        if (m_stop) {
            return;
        }
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void ServiceWorker::WaitIdle() {
    if (m_mode == Mode::Stepped) {
        while (RunPending() > 0) {
        }
        return;
    }
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_stop || (m_jobs.empty() && !m_busy); });
}

size_t ServiceWorker::RunPending() {
    std::deque<std::function<void()>> jobs;
    {
        std::lock_guard lock(m_mutex);
        if (m_mode != Mode::Stepped) {
            return 0;
        }
        jobs.swap(m_jobs);
    }
    for (const auto& job : jobs) {
        RunOne(job);
    }
    return jobs.size();
}

void ServiceWorker::Loop() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
        if (m_stop) {
            break;
        }
        auto job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_busy = true;
        lock.unlock();
        RunOne(job);
        lock.lock();
        m_busy = false;
        if (m_jobs.empty()) {
            m_idle.notify_all();
        }
    }
    m_idle.notify_all();
}

void ServiceWorker::RunOne(const std::function<void()>& job) {
    try {
        job();
    } catch (const std::exception& e) {
        log::Error("[services] a service callback threw: {}", e.what());
    } catch (...) {
        log::Error("[services] a service callback threw");
    }
}

} // namespace orvel::platform::services
