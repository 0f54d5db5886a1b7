/*
 * Drives an Engine frame by frame and checks the order of work in a frame, how its time advances,
 * and when it sleeps. Frame hooks, components, routines, tasks and queued actions write to a
 * shared journal or counter, which the test then compares. Fixed-step engines advance by the same
 * amount each frame, while real-time ones are given a ManualClock, so pacing and idling can be
 * measured exactly. The last tests use MainThreadQueue on its own, without an engine.
 */
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace orvel::platform {
namespace {

using ::testing::ElementsAre;

// Journals each callback it gets, so one object shows where its updates, its routine and its
// destruction fall within a frame. The journal must be set before the first frame, because Update
// writes to it without a null check.
class PhaseProbe : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    bool destroyRequested = false;
    Routine Loop() {
        for (;;) {
            // Waiting comes before the journal entry, so starting the routine writes nothing and
            // each later resume writes one line.
            co_await NextFrame{};
            journal->push_back("routine");
        }
    }

protected:
    void Update() override { journal->push_back("Update"); }
    void LateUpdate() override {
        journal->push_back("LateUpdate");
        if (destroyRequested) {
            // Asked for during LateUpdate but carried out later in the same frame: "destroy" is
            // expected after "LateUpdate" and before "Render".
            Destroy(GetGameObject());
        }
    }
    void OnDestroy() override { journal->push_back("destroy"); }
};

Task<void> ContinueAfter(Task<void> task, std::vector<std::string>* journal) {
    // The task is unfinished when this is called, so the coroutine suspends here and writes its
    // line once the source gets its result.
    co_await task;
    journal->push_back("task continuation");
}

TEST(Engine, FramePhasesRunInOrder) {
    Engine engine;
    std::vector<std::string> journal;
    // The hooks are added in a jumbled order on purpose, so that the expected order can come only
    // from their phases and not from when they were registered.
    for (auto [phase, name] :
         {std::pair{FramePhase::Render, "Render"}, std::pair{FramePhase::BeforeInput, "BeforeInput"},
          std::pair{FramePhase::EndOfFrame, "EndOfFrame"}, std::pair{FramePhase::Input, "Input"},
          std::pair{FramePhase::AfterUpdate, "AfterUpdate"}}) {
        engine.AddFrameHook(phase, [&journal, name = std::string(name)] { journal.push_back(name); });
    }
    auto* probe = engine.GetScene().CreateObject("probe")->AddComponent<PhaseProbe>();
    probe->journal = &journal;
    probe->StartRoutine(probe->Loop());
    TaskCompletionSource<void> source;
    ContinueAfter(source.GetTask(), &journal);
    // A first frame gets the new object and its routine going. Its entries are thrown away, so the
    // journal below holds exactly one settled frame.
    engine.RunFrame();
    journal.clear();

    // The result is set between frames, but the continuation must wait for its place in the next
    // frame, after routines and before queued actions.
    source.SetResult();
    engine.GetMainThreadQueue().Post([&] { journal.push_back("queued"); });
    probe->destroyRequested = true;
    engine.RunFrame();
    EXPECT_THAT(journal, ElementsAre("BeforeInput", "Input", "Update", "AfterUpdate", "routine", "task continuation",
                                     "queued", "LateUpdate", "destroy", "Render", "EndOfFrame"));
}

TEST(Engine, HooksCanBeRemovedFromInsideAndAddedOnesWaitAFrame) {
    Engine engine;
    std::vector<std::string> journal;
    FrameHookId self = 0;
    // The hook captures self by reference, so it sees the id stored here by the time a frame runs
    // it.
    self = engine.AddFrameHook(FramePhase::AfterUpdate, [&] {
        journal.push_back("once");
        engine.RemoveFrameHook(self);
        engine.AddFrameHook(FramePhase::AfterUpdate, [&] { journal.push_back("added"); });
    });
    engine.AddFrameHook(FramePhase::AfterUpdate, [] { throw std::runtime_error("pump failed"); });
    log::Capture capture;
    engine.RunFrames(3);
    // Frame 1 runs "once", which removes itself while running and adds a hook that first runs in
    // frame 2. Frames 2 and 3 then give "added" twice, and the hook that throws does not stop the
    // others in any of the three.
    EXPECT_THAT(journal, ElementsAre("once", "added", "added"));
    EXPECT_EQ(capture.Count("pump failed"), 3u);
}

TEST(Engine, FixedStepTime) {
    Engine engine;
    const Time& time = engine.GetTime();
    EXPECT_EQ(time.FrameCount(), 0);
    engine.RunFrames(60);
    EXPECT_EQ(time.FrameCount(), 60);
    EXPECT_DOUBLE_EQ(time.DeltaTime(), 1.0 / 60.0);
    EXPECT_NEAR(time.ScaledTime(), 1.0, 1e-9);
    EXPECT_NEAR(time.RealtimeSinceStartup(), 1.0, 1e-12);
    // Scaling affects game time alone. 60 frames at 1/60 s make 1 s, and 30 more at 2/60 s bring
    // scaled time to 2 s but real time to only 1.5 s.
    engine.GetTime().SetTimeScale(2.0);
    engine.RunFrames(30);
    EXPECT_DOUBLE_EQ(time.DeltaTime(), 2.0 / 60.0);
    EXPECT_DOUBLE_EQ(time.UnscaledDeltaTime(), 1.0 / 60.0);
    EXPECT_NEAR(time.ScaledTime(), 2.0, 1e-9);
    EXPECT_NEAR(time.RealtimeSinceStartup(), 1.5, 1e-12);
    log::Capture capture;
    engine.GetTime().SetTimeScale(-1);
    // A negative scale is refused and the earlier one stays in force.
    EXPECT_EQ(time.TimeScale(), 2.0);
}

TEST(Engine, RealTimeModePacesToTheTargetFrameRate) {
    ManualClock clock;
    EngineOptions options;
    options.mode = EngineOptions::Mode::RealTime;
    options.clock = &clock;
    Engine engine(options);
    engine.GetTime().SetTargetFrameRate(50);
    EXPECT_EQ(engine.Run(10), 10);
    // The manual clock advances only by the engine's sleeps: exactly one period per frame.
    EXPECT_NEAR(clock.RealSeconds(), 0.2, 1e-9);
    // The frame's time is taken before its closing sleep, so the tenth frame has seen nine
    // periods: 9 * 0.02 = 0.18 s, while the clock already stands at 0.2 s.
    EXPECT_NEAR(engine.GetTime().RealtimeSinceStartup(), 0.18, 1e-9);
    EXPECT_NEAR(engine.GetTime().DeltaTime(), 0.02, 1e-9);

    // A stall counts as at most maxDeltaSeconds.
    clock.AdvanceSeconds(5);
    engine.RunFrame();
    // Of the 5 seconds that passed, the frame counts a third of one, so game time does not leap
    // after a stall.
    EXPECT_NEAR(engine.GetTime().DeltaTime(), 1.0 / 3.0, 1e-9);
}

// A real-time engine on a manual clock whose idle waiter notes each wait and lets that much time pass (no
// input arrives), and whose frames are still unless `moving` says otherwise.
class IdlingEngine : public ::testing::Test {
protected:
    IdlingEngine() {
        engine.GetTime().SetTargetFrameRate(50);
        // The waiter has to move the clock itself. Otherwise no time would pass while idle and
        // timers would not come due.
        engine.SetIdleWaiter([this](double seconds) {
            waits.push_back(seconds);
            clock.AdvanceSeconds(seconds);
        });
        engine.AddFrameHook(FramePhase::AfterUpdate, [this] {
            if (onFrame) {
                // The exchange empties onFrame before the call, which is what makes it run once
                // and lets the callback set a new one.
                std::exchange(onFrame, nullptr)();
            }
        });
        engine.AddFrameHook(FramePhase::Render, [this] {
            if (!moving) {
                engine.MarkFrameStill();
            }
        });
    }
    static Routine WaitScaled(double seconds) { co_await Seconds{seconds}; }
    static Routine WaitReal(double seconds) { co_await RealSeconds{seconds}; }
    static Routine WaitFrames() {
        for (;;) {
            co_await NextFrame{};
        }
    }

public:
    // The clock is declared before the engine because the engine keeps a pointer to it: members
    // are built in this order and destroyed in reverse. The host comes after the engine whose
    // scene makes it.
    ManualClock clock;
    Engine engine{{.mode = EngineOptions::Mode::RealTime, .clock = &clock}};
    GameObject* host = engine.GetScene().CreateObject("Host");
    bool moving = false;
    // Runs once, in the next frame.
    std::function<void()> onFrame;
    std::vector<double> waits;
};

TEST_F(IdlingEngine, StillFramesPaceFirstThenIdleUntilAFrameMovesAgain) {
    // The frames before the kStillFramesBeforeIdle-th still one are paced (they sleep 0.02 s through the
    // clock); after it and each still frame after it, the engine idles for the longest wait.
    constexpr int kStill = Engine::kStillFramesBeforeIdle;
    // Idling begins with still frame number kStill, so frames kStill, kStill + 1 and kStill + 2
    // each end in a wait. That makes three waits, and leaves kStill - 1 frames paced at 0.02 s.
    EXPECT_EQ(engine.Run(kStill + 2), kStill + 2);
    const auto longest = ::testing::DoubleNear(Engine::kMaxIdleSeconds, 1e-9);
    EXPECT_THAT(waits, ElementsAre(longest, longest, longest));
    EXPECT_NEAR(clock.RealSeconds(), (kStill - 1) * 0.02 + 3 * Engine::kMaxIdleSeconds, 1e-9);
    EXPECT_EQ(engine.StillFrames(), kStill + 2);

    // A frame that shows something new is paced again, and idling starts again only after as many still
    // frames as at first.
    waits.clear();
    moving = true;
    engine.Run(1);
    moving = false;
    // One moving frame resets the count to 0, so the next kStill - 1 still frames are paced and
    // the one after them idles.
    EXPECT_EQ(engine.StillFrames(), 0);
    engine.Run(kStill - 1);
    EXPECT_TRUE(waits.empty());
    engine.Run(1);
    EXPECT_EQ(waits.size(), 1u);
}

TEST_F(IdlingEngine, IdlingWaitsOnlyUntilTheNextTimer) {
    struct Case {
        const char* what;
        std::function<void(IdlingEngine&)> start;
        double seconds; // the idle wait after the frame that started it
    };
    const std::vector<Case> cases = {
        {"a delay", [](IdlingEngine& t) { (void)t.engine.StartDelay(30); }, 0.03},
        {"a real wait", [](IdlingEngine& t) { t.host->StartRoutine(WaitReal(0.07)); }, 0.07},
        {"a scaled wait at double speed",
         [](IdlingEngine& t) {
             // At double speed 0.1 s of game time takes 0.05 s of real time, and the idle wait has
             // to be the real figure.
             t.engine.GetTime().SetTimeScale(2);
             t.host->StartRoutine(WaitScaled(0.1));
         },
         0.05},
        // A stopped time scale never ends a scaled wait; frame waits are no timers.
        {"a scaled wait at time scale 0",
         [](IdlingEngine& t) {
             t.engine.GetTime().SetTimeScale(0);
             t.host->StartRoutine(WaitScaled(0.01));
         },
         Engine::kMaxIdleSeconds},
        {"frame waits", [](IdlingEngine& t) { t.host->StartRoutine(WaitFrames()); }, Engine::kMaxIdleSeconds},
        {"a timer later than the longest wait", [](IdlingEngine& t) { (void)t.engine.StartDelay(500); },
         Engine::kMaxIdleSeconds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Routines from the case before are stopped and the scale is put back first, so that only
        // this case's timer can shorten the wait.
        engine.GetRoutines().StopAll();
        engine.GetTime().SetTimeScale(1);
        engine.Run(Engine::kStillFramesBeforeIdle + 1); // idling; the earlier cases' timers have passed
        // Started from inside the frame, so the idle wait that closes this same frame must already
        // take the new timer into account.
        onFrame = [this, &c] { c.start(*this); };
        // Drops the waits of the warm-up frames, leaving the single one that belongs to this case.
        waits.clear();
        engine.Run(1);
        EXPECT_THAT(waits, ElementsAre(::testing::DoubleNear(c.seconds, 1e-9)));
    }
}

// Still frames lead to idling in real-time mode alone. Here 40 frames are marked still, and the
// waiter must not be called once.
TEST(Engine, FixedStepRunsNeverIdle) {
    Engine engine;
    int waits = 0;
    engine.SetIdleWaiter([&](double) { ++waits; });
    engine.AddFrameHook(FramePhase::Render, [&] { engine.MarkFrameStill(); });
    EXPECT_EQ(engine.Run(40), 40);
    EXPECT_EQ(waits, 0);
    EXPECT_EQ(engine.GetTime().FrameCount(), 40);
}

TEST(Engine, QuitEndsRunAfterTheCurrentFrame) {
    Engine engine;
    engine.AddFrameHook(FramePhase::EndOfFrame, [&] {
        // At the end of a frame the count already includes that frame, so quitting at 7 lets
        // exactly seven frames finish. Run has no limit here and depends on this hook to return.
        if (engine.GetTime().FrameCount() == 7) {
            engine.Quit();
        }
    });
    EXPECT_EQ(engine.Run(), 7);
}

TEST(MainThreadQueue, RunsInOrderAndDefersWhatItsActionsPost) {
    MainThreadQueue queue;
    std::vector<int> order;
    queue.Post([&] {
        order.push_back(1);
        queue.Post([&] { order.push_back(3); });
    });
    queue.Post([] { throw std::runtime_error("bad action"); });
    queue.Post([&] { order.push_back(2); });
    log::Capture capture;
    // Drain counts the three actions that were waiting when it began, including the one that
    // threw. The action posted by the first is left for the next call, so actions that keep
    // posting cannot hold a drain forever.
    EXPECT_EQ(queue.Drain(), 3u);
    EXPECT_THAT(order, ElementsAre(1, 2));
    EXPECT_TRUE(capture.Contains("Main-thread action failed: bad action", log::Level::Error));
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_THAT(order, ElementsAre(1, 2, 3));
}

TEST(MainThreadQueue, AcceptsPostsFromManyThreads) {
    MainThreadQueue queue;
    // A plain int is enough although four threads post, because the additions happen inside Drain
    // on this thread.
    int sum = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&queue, &sum] {
            for (int i = 0; i < 250; ++i) {
                queue.Post([&sum] { ++sum; }); // runs on the draining thread only
            }
        });
    }
    // The threads are joined before draining so that all 4 * 250 = 1000 posts are in the queue,
    // and one Drain must run them all.
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(queue.Drain(), 1000u);
    EXPECT_EQ(sum, 1000);
}

} // namespace
} // namespace orvel::platform
