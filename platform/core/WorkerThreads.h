#pragma once
// Jobs run off the caller's thread: a queue and the threads that take jobs from it, in the order they were
// posted. With no threads the owner steps the queue itself (tests and deterministic runs):
//
//   WorkerThreads workers(2);                       // two threads
//   workers.Post([&] { Decode(picture); });         // any thread
//   workers.WaitIdle();                             // every posted job has run
//
//   WorkerThreads stepped(0);
//   stepped.Post(job);                              // held
//   stepped.RunPending();                           // runs it now, on the calling thread
//
// A job must not throw (wrap what may). On destruction the running jobs finish and the queued ones are
// dropped; a job posted after that is dropped at once. `atThreadExit` runs on each thread as it ends.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace orvel::platform {

class WorkerThreads {
public:
    explicit WorkerThreads(int threads, std::function<void()> atThreadExit = {});
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    // 0: stepped by RunPending.
    int ThreadCount() const { return static_cast<int>(m_threads.size()); }

    // Any thread.
    void Post(std::function<void()> job);
    // With threads: blocks until the queue is empty and no job runs (jobs posted meanwhile included).
    // Stepped: runs every job, those posted by the jobs included.
    void WaitIdle();
    // Stepped: runs the jobs posted before this call on the calling thread; returns how many ran (0 with threads).
    size_t RunPending();

private:
    void Loop();

    std::function<void()> m_atThreadExit;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_jobs;
    size_t m_busy = 0;
    bool m_stop = false;
    std::vector<std::thread> m_threads; // last: started after the state above exists, joined first
};

} // namespace orvel::platform
