/*
 * Drives small coroutines through Task, TaskCompletionSource, Delay and WhenAll, and checks when
 * they resume, how failures travel and when their frames are freed. With an Engine alive,
 * completing a source only queues the waiting flow, and a later RunFrame resumes it on the main
 * thread; without one, the flow resumes inline. Tests therefore complete a source first, step
 * frames by hand and then look at the outcome. Flows report through pointers to test locals, which
 * have to outlive them.
 */
#include "platform/core/Task.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace orvel::platform {
namespace {

using ::testing::ElementsAre;

// Counts live instances, to show that abandoned flows release what their frames hold.
struct Tracked {
    explicit Tracked(int* live) : m_live(live) { ++*m_live; }
    Tracked(const Tracked&) = delete;
    ~Tracked() { --*m_live; }
    int* m_live;
};

Task<int> Immediate(int value) {
    co_return value;
}

Task<int> AddOne(Task<int> source) {
    const int value = co_await source;
    co_return value + 1;
}

Task<int> Throws() {
    co_await Delay(10);
    throw std::runtime_error("lost connection");
}

Task<std::string> Catches(Task<int> source) {
    try {
        co_await source;
        co_return "no error";
    } catch (const std::runtime_error& e) {
        co_return std::string("caught: ") + e.what();
    }
}

// Needs a current Engine when it resumes, because it stores the frame number along with the value.
Task<void> Record(Task<int> source, std::vector<std::string>* journal, std::thread::id* thread) {
    const int value = co_await source;
    *thread = std::this_thread::get_id();
    journal->push_back("got " + std::to_string(value) + "@" +
                       std::to_string(Engine::Current()->GetTime().FrameCount()));
}

// The Tracked object lives in the coroutine frame, so the count falls when the frame is destroyed,
// whether the flow finished or was abandoned; the flag tells these two apart.
Task<void> HoldWhileWaiting(Task<int> source, int* live, bool* resumed) {
    Tracked tracked(live);
    co_await source;
    *resumed = true;
}

// Waits through a second coroutine, so freeing this frame requires the release to pass through
// AddOne's frame as well.
Task<int> Chain(Task<int> source, int* live) {
    Tracked tracked(live);
    co_return co_await AddOne(source);
}

Task<double> DelayThen(int64_t ms, double value) {
    co_await Delay(ms);
    co_return value;
}

class TaskTest : public ::testing::Test {
protected:
    // Declared before the engine and so destroyed after it, which keeps the journal valid for
    // anything the engine releases on shutdown.
    std::vector<std::string> journal;
    Engine engine;
};

TEST_F(TaskTest, CompletedTasksContinueWithoutSuspending) {
    // No frame is run here: awaiting a task that is already complete must not go through the
    // queue.
    Task<int> task = AddOne(Immediate(1));
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 2);
    EXPECT_EQ(Task<int>::FromResult(7).Result(), 7);
    EXPECT_TRUE(Task<void>::CompletedTask().IsCompleted());
}

TEST_F(TaskTest, ContinuationsRunFromTheQueueOnTheMainThread) {
    TaskCompletionSource<int> source;
    std::thread::id thread;
    Task<void> flow = Record(source.GetTask(), &journal, &thread);
    EXPECT_FALSE(flow.IsCompleted());
    // This is frame 1, with the flow still waiting, which is why the journal later shows frames 2
    // and 3.
    engine.RunFrame();

    // The lambda's copy of the source completes the same task. Joining before the checks makes the
    // queued state certain.
    std::thread worker([source]() mutable { source.SetResult(5); });
    worker.join();
    EXPECT_TRUE(journal.empty()); // not inline on the worker
    EXPECT_EQ(engine.GetMainThreadQueue().PendingCount(), 1u);
    engine.RunFrame();
    EXPECT_THAT(journal, ElementsAre("got 5@2"));
    EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_TRUE(flow.IsCompleted());

    // Completed on the main thread during a frame: still through the queue, never inline.
    TaskCompletionSource<int> second;
    // The returned task is dropped, yet the flow still runs to its end.
    Record(second.GetTask(), &journal, &thread);
    second.SetResult(6);
    EXPECT_EQ(journal.size(), 1u);
    engine.RunFrame();
    EXPECT_THAT(journal, ElementsAre("got 5@2", "got 6@3"));
}

TEST_F(TaskTest, ExceptionsPropagateToTheAwaiter) {
    Task<std::string> caught = Catches(Throws());
    // One frame is 1/60 s, about 16.7 ms, which already passes the 10 ms delay.
    engine.RunFrames(2);
    ASSERT_TRUE(caught.IsCompleted());
    EXPECT_EQ(caught.Result(), "caught: lost connection");

    // The stored exception is rethrown at the co_await and leaves AddOne, so its own task is
    // faulted without any frame being run.
    Task<int> failed = AddOne(Task<int>::FromException(std::make_exception_ptr(std::runtime_error("bad"))));
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.Result(), std::runtime_error);

    TaskCompletionSource<int> canceled;
    Task<int> afterCancel = AddOne(canceled.GetTask());
    // Cancelling reaches the awaiting flow as a TaskCanceled exception, and like a result it needs
    // a frame to arrive.
    canceled.SetCanceled();
    engine.RunFrame();
    EXPECT_THROW(afterCancel.Result(), TaskCanceled);
}

TEST_F(TaskTest, ReadingAResultEarlyThrowsInsteadOfBlocking) {
    TaskCompletionSource<int> source;
    EXPECT_THROW(source.GetTask().Result(), std::logic_error);
    EXPECT_THROW(Task<int>().Result(), std::logic_error);
}

TEST_F(TaskTest, UnobservedFailureIsLogged) {
    log::Capture capture;
    {
        // The inner scope releases the last reference to the failed task, and that is when the
        // error is logged.
        TaskCompletionSource<int> source;
        source.SetException(std::make_exception_ptr(std::runtime_error("nobody listened")));
    }
    EXPECT_TRUE(capture.Contains("A task failed and nothing awaited it: nobody listened", log::Level::Error));

    capture.Clear();
    {
        Task<int> observed = Task<int>::FromException(std::make_exception_ptr(std::runtime_error("seen")));
        // Reading the exception counts as observing it, so nothing is logged when the task goes.
        EXPECT_NE(observed.Exception(), nullptr);
    }
    EXPECT_FALSE(capture.Contains("seen"));
}

TEST_F(TaskTest, SecondCompletionIsRefusedAndLogged) {
    log::Capture capture;
    TaskCompletionSource<int> source;
    EXPECT_TRUE(source.TrySetResult(1));
    EXPECT_FALSE(source.TrySetResult(2));
    source.SetResult(3);
    // The first value stays, although 2 and 3 were offered later.
    EXPECT_EQ(source.GetTask().Result(), 1);
    EXPECT_TRUE(capture.Contains("already complete", log::Level::Error));
}

TEST_F(TaskTest, DelayUsesUnscaledTime) {
    engine.GetTime().SetTimeScale(0); // a paused game does not hold up network time-outs
    Task<double> task = DelayThen(100, 2.5);
    // Five frames make about 83 ms, still short of 100.
    engine.RunFrames(5);
    EXPECT_FALSE(task.IsCompleted());
    engine.RunFrame(); // 6 x 1/60 s = 0.1 s
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 2.5);
    EXPECT_TRUE(Delay(0).IsCompleted());
}

TEST_F(TaskTest, WhenAllKeepsOrderAndRethrowsTheFirstFailureAfterAll) {
    // Results follow the order of the input, not of completion: the third is ready at once, the
    // second after 10 ms and the first after 50 ms. Two frames (about 33 ms) are too few, five
    // (about 83 ms) are enough.
    Task<std::vector<double>> all =
        WhenAll(std::vector<Task<double>>{DelayThen(50, 1.0), DelayThen(10, 2.0), Task<double>::FromResult(3.0)});
    engine.RunFrames(2);
    EXPECT_FALSE(all.IsCompleted());
    engine.RunFrames(3);
    ASSERT_TRUE(all.IsCompleted());
    EXPECT_THAT(all.Result(), ElementsAre(1.0, 2.0, 3.0));

    TaskCompletionSource<void> slow;
    // Both failures exist from the start, and the differing exception types show that the one
    // earlier in the list is rethrown.
    Task<void> failing = WhenAll(std::vector<Task<void>>{
        Task<void>::FromException(std::make_exception_ptr(std::runtime_error("first"))), slow.GetTask(),
        Task<void>::FromException(std::make_exception_ptr(std::logic_error("second")))});
    engine.RunFrames(2);
    EXPECT_FALSE(failing.IsCompleted()); // waits for the slow one despite the early failure
    slow.SetResult();
    engine.RunFrames(2);
    ASSERT_TRUE(failing.IsFaulted());
    EXPECT_THROW(failing.Result(), std::runtime_error);

    // With nothing to wait for, the combined task is complete at once.
    EXPECT_TRUE(WhenAll(std::vector<Task<void>>{}).IsCompleted());
}

TEST_F(TaskTest, DroppedSourceAbandonsTheWaitingFlowAndFreesIt) {
    int live = 0;
    bool resumed = false;
    // Held by pointer so the test can destroy the only completing end while the flows still wait.
    auto source = std::make_unique<TaskCompletionSource<int>>();
    Task<int> chained = Chain(source->GetTask(), &live);
    HoldWhileWaiting(source->GetTask(), &live, &resumed);
    EXPECT_EQ(live, 2);
    source.reset(); // nobody can complete it any more
    EXPECT_EQ(live, 0);
    EXPECT_FALSE(resumed);
    // The caller still holds this task, but that does not keep the flow's frame alive; the task
    // simply stays incomplete.
    EXPECT_FALSE(chained.IsCompleted());
    engine.RunFrames(2);
    EXPECT_FALSE(resumed);

    // Awaiting a task that is already abandoned frees the flow at once.
    TaskCompletionSource<int> gone;
    Task<int> orphan = gone.GetTask();
    // Assigning over the source drops the old one while the orphan task remains.
    gone = TaskCompletionSource<int>();
    HoldWhileWaiting(orphan, &live, &resumed);
    EXPECT_EQ(live, 0);
}

TEST_F(TaskTest, OnlyOneEngineRunsAtATime) {
    // The fixture already holds an engine, so constructing another throws.
    EXPECT_THROW(Engine(), std::logic_error);
}

TEST(TaskWithoutEngine, RunsContinuationsInline) {
    // Uses no fixture, since any live engine would send the continuation to its queue.
    ASSERT_EQ(Engine::Current(), nullptr);
    TaskCompletionSource<int> source;
    Task<int> task = AddOne(source.GetTask());
    source.SetResult(1);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 2);
}

Task<void> WaitForDelay(int* live, bool* resumed) {
    Tracked tracked(live);
    co_await Delay(1000);
    *resumed = true;
}

TEST(TaskShutdown, EngineShutdownFreesFlowsWaitingOnDelaysAndInTheQueue) {
    // Both locals are declared outside the engine's scope because the flows' destructors still
    // write to the counter during shutdown.
    int live = 0;
    bool resumed = false;
    {
        Engine engine;
        WaitForDelay(&live, &resumed);
        TaskCompletionSource<int> source;
        HoldWhileWaiting(source.GetTask(), &live, &resumed);
        source.SetResult(1); // its continuation now sits in the queue, never drained
        // Zero frames leave the queue untouched, so both flows are still alive at the next check.
        engine.RunFrames(0);
        EXPECT_EQ(live, 2);
    }
    EXPECT_EQ(live, 0);
    EXPECT_FALSE(resumed);
}

} // namespace
} // namespace orvel::platform
