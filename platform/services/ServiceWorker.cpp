/*
 * Narrows WorkerThreads to a single queue whose jobs cannot throw out of it.
 */
#include "platform/services/ServiceWorker.h"

#include "platform/core/Log.h"

#include <exception>

namespace orvel::platform::services {

// One thread keeps jobs in order without overlap; with none, they wait for RunPending or WaitIdle.
ServiceWorker::ServiceWorker(Mode mode) : m_worker(mode == Mode::Thread ? 1 : 0) {}

ServiceWorker::~ServiceWorker() = default;

void ServiceWorker::Post(std::function<void()> job) {
    m_worker.Post([job = std::move(job)] { RunOne(job); });
}

void ServiceWorker::WaitIdle() {
    m_worker.WaitIdle();
}

size_t ServiceWorker::RunPending() {
    return m_worker.RunPending();
}

// Catches everything, since an exception leaving a thread's function would end the process.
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
