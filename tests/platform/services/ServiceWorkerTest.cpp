#include "platform/services/ServiceWorker.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace orvel::platform::services {
namespace {

TEST(ServiceWorker, RunsJobsInOrderAndGoesOnAfterAThrow) {
    for (const auto mode : {ServiceWorker::Mode::Thread, ServiceWorker::Mode::Stepped}) {
        SCOPED_TRACE(mode == ServiceWorker::Mode::Thread ? "thread" : "stepped");
        std::vector<int> ran; // touched by one job at a time; read after WaitIdle
        {
            ServiceWorker worker(mode);
            for (int i = 0; i < 50; ++i) {
                worker.Post([&ran, i] {
                    if (i == 10) {
                        throw std::runtime_error("broken callback");
                    }
                    ran.push_back(i);
                });
            }
            // A job posted by a job runs after the ones already queued.
            worker.Post([&] { worker.Post([&] { ran.push_back(100); }); });
            worker.WaitIdle();
        }
        ASSERT_EQ(ran.size(), 50u);
        for (size_t i = 0; i + 1 < ran.size(); ++i) {
            EXPECT_LT(ran[i], ran[i + 1]);
        }
        EXPECT_EQ(ran.back(), 100);
    }
}

TEST(ServiceWorker, SteppedJobsWaitForTheStep) {
    ServiceWorker worker(ServiceWorker::Mode::Stepped);
    int ran = 0;
    worker.Post([&] {
        ++ran;
        worker.Post([&] { ++ran; });
    });
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(worker.RunPending(), 1u); // the job it posted waits for the next step
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(worker.RunPending(), 1u);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(worker.RunPending(), 0u);
}

TEST(ServiceWorker, QueuedJobsAreDroppedWhenItStops) {
    int ran = 0;
    {
        ServiceWorker worker(ServiceWorker::Mode::Stepped);
        worker.Post([&] { ++ran; });
    }
    EXPECT_EQ(ran, 0);
}

} // namespace
} // namespace orvel::platform::services
