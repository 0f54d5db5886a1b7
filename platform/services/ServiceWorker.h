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

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace orvel::platform::services {

class ServiceWorker {
public:
    enum class Mode { Thread, Stepped };

    explicit ServiceWorker(Mode mode = Mode::Thread);
    ~ServiceWorker();
    ServiceWorker(const ServiceWorker&) = delete;
    ServiceWorker& operator=(const ServiceWorker&) = delete;

    Mode GetMode() const { return m_mode; }

    // Any thread.
    void Post(std::function<void()> job);
    // Thread mode: blocks until the queue is empty and no job runs (jobs posted meanwhile included).
    // Stepped mode: runs every job, those posted by the jobs included.
    void WaitIdle();
    // Stepped mode: runs the jobs posted before this call on the calling thread; returns how many ran.
    size_t RunPending();

private:
    void Loop();
    static void RunOne(const std::function<void()>& job);

    const Mode m_mode;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_jobs;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread; // last: started after the state above exists, joined first
};

} // namespace orvel::platform::services
