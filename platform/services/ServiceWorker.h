#pragma once
// The thread a desktop stand-in answers on, as a vendor SDK answers on its own threads. Jobs run one at a
// time in the order they were posted. A stand-in's callbacks therefore never run on the main thread: the
// game hands them over with the main-thread queue.
//
//   ServiceWorker worker;                           // its own thread
//   worker.Post([&] { done(kOk); });
//   worker.WaitIdle();                              // tests: every posted job has run
//
//   ServiceWorker stepped(ServiceWorker::Mode::Stepped);
//   stepped.Post(job);                              // held
//   stepped.RunPending();                           // runs it now, on the calling thread
//
// A job that throws is logged and the worker goes on. On destruction the running job finishes and the jobs
// still queued are dropped, as when the process stops.

#include "platform/core/WorkerThreads.h"

#include <cstddef>
#include <functional>

namespace orvel::platform::services {

class ServiceWorker {
public:
    enum class Mode { Thread, Stepped };

    explicit ServiceWorker(Mode mode = Mode::Thread);
    ~ServiceWorker();
    ServiceWorker(const ServiceWorker&) = delete;
    ServiceWorker& operator=(const ServiceWorker&) = delete;

    Mode GetMode() const { return m_worker.ThreadCount() > 0 ? Mode::Thread : Mode::Stepped; }

    // Any thread.
    void Post(std::function<void()> job);
    // Thread mode: blocks until the queue is empty and no job runs (jobs posted meanwhile included).
    // Stepped mode: runs every job, those posted by the jobs included.
    void WaitIdle();
    // Stepped mode: runs the jobs posted before this call on the calling thread; returns how many ran.
    size_t RunPending();

private:
    static void RunOne(const std::function<void()>& job);

    WorkerThreads m_worker; // one thread, or none when stepped
};

} // namespace orvel::platform::services
