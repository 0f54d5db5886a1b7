#include "platform/core/WorkerThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

namespace orvel::platform {
namespace {

// Every job runs once, those posted by jobs included, before WaitIdle returns; with threads they run off the
// caller's thread, and each thread's exit hook runs once as the workers go.
TEST(WorkerThreads, RunsEveryJobOnceOffTheCallersThreadAndEachExitHookOnce) {
    for (const int threads : {1, 3}) {
        SCOPED_TRACE(threads);
        std::atomic<int> ran = 0;
        std::atomic<int> exits = 0;
        std::mutex mutex;
        std::set<std::thread::id> where;
        {
            WorkerThreads workers(threads, [&] { ++exits; });
            EXPECT_EQ(workers.ThreadCount(), threads);
            for (int i = 0; i < 200; ++i) {
                workers.Post([&, i] {
                    ++ran;
                    if (i % 10 == 0) {
                        workers.Post([&] { ++ran; });
                    }
                    std::lock_guard lock(mutex);
                    where.insert(std::this_thread::get_id());
                });
            }
            workers.WaitIdle();
            EXPECT_EQ(ran.load(), 220);
            EXPECT_EQ(workers.RunPending(), 0u) << "threads run the jobs, not the caller";
            EXPECT_EQ(exits.load(), 0);
        }
        EXPECT_EQ(exits.load(), threads);
        EXPECT_EQ(where.count(std::this_thread::get_id()), 0u);
        EXPECT_LE(where.size(), static_cast<size_t>(threads));
    }
}

// Without threads the caller steps the queue: a job posted by a job waits for the next step, WaitIdle runs all,
// and what is still queued at the end is dropped unrun.
TEST(WorkerThreads, SteppedJobsRunOnTheCallersThreadAndQueuedOnesAreDropped) {
    int ran = 0;
    {
        WorkerThreads stepped(0);
        stepped.Post([&] {
            ++ran;
            stepped.Post([&] { ++ran; });
        });
        EXPECT_EQ(ran, 0);
        EXPECT_EQ(stepped.RunPending(), 1u);
        EXPECT_EQ(ran, 1);
        stepped.Post([&] { stepped.Post([&] { ++ran; }); });
        stepped.WaitIdle();
        EXPECT_EQ(ran, 3);
        stepped.Post([&] { ++ran; });
    }
    EXPECT_EQ(ran, 3);
}

} // namespace
} // namespace orvel::platform
