/*
 * Runs posted jobs in queue order, on worker threads or on the calling thread when there are none.
 * m_mutex guards the queue, the busy count and the stop flag, but jobs run with it released, so a
 * job may call Post itself. m_wake tells workers of a job or a stop, and m_idle tells WaitIdle
 * that the work has run out.
 */
#include "platform/core/WorkerThreads.h"

namespace orvel::platform {

WorkerThreads::WorkerThreads(int threads, std::function<void()> atThreadExit)
    : m_atThreadExit(std::move(atThreadExit)) {
    for (int i = 0; i < threads; ++i) {
        m_threads.emplace_back([this] { Loop(); });
    }
}

WorkerThreads::~WorkerThreads() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        dropped.swap(m_jobs);
    }
    m_wake.notify_all();
    m_idle.notify_all();
    for (std::thread& thread : m_threads) {
        thread.join();
    }
    // The dropped jobs (and what they hold) go here, outside the lock.
}

void WorkerThreads::Post(std::function<void()> job) {
    {
        std::lock_guard lock(m_mutex);
        if (m_stop) {
            return;
        }
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void WorkerThreads::WaitIdle() {
    // A job may post another while RunPending works, so passes repeat until one finds the queue
    // empty.
    if (m_threads.empty()) {
        while (RunPending() > 0) {
        }
        return;
    }
    std::unique_lock lock(m_mutex);
    // A running job has already left the queue, so an empty queue alone does not mean idle; m_busy
    // covers it.
    m_idle.wait(lock, [this] { return m_stop || (m_jobs.empty() && m_busy == 0); });
}

size_t WorkerThreads::RunPending() {
    std::deque<std::function<void()>> jobs;
    {
        std::lock_guard lock(m_mutex);
        if (!m_threads.empty()) {
            return 0;
        }
        // Taking the whole queue lets jobs post without a deadlock; what they post waits for the
        // next call.
        jobs.swap(m_jobs);
    }
    for (const auto& job : jobs) {
        job();
    }
    return jobs.size();
}

void WorkerThreads::Loop() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
        // Stop is tested before the queue is touched, since the destructor has emptied it and
        // front() would have nothing to return.
        if (m_stop) {
            break;
        }
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        ++m_busy;
        lock.unlock();
        job();
        job = nullptr; // what the job holds goes before the worker counts as idle
        lock.lock();
        --m_busy;
        if (m_jobs.empty() && m_busy == 0) {
            m_idle.notify_all();
        }
    }
    lock.unlock();
    if (m_atThreadExit) {
        m_atThreadExit();
    }
}

} // namespace orvel::platform
