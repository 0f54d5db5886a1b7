/*
 * Tests coroutine routines by stepping an engine frame by frame and comparing a journal of notes
 * with the exact frames expected. A routine runs inside StartRoutine up to its first wait, then
 * goes on from the routine phase of later frames until it ends, throws, is stopped or loses its
 * host. The same pattern covers waits on frames, time, predicates, other routines, tasks and async
 * handles; frame hooks finish some of these waits at a chosen point within a frame. Journal order
 * thus shows both when routines resumed and in which order.
 */
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace orvel::platform {
namespace {

using ::testing::ElementsAre;

// An empty component for tests that need a second kind of host beside the object itself.
class Plain : public Component {};

// A fixture of one host object and a journal in which routines note "<what>@<frame>".
class RoutineTest : public ::testing::Test {
protected:
    void Note(const std::string& what) {
        journal.push_back(what + "@" + std::to_string(engine.GetTime().FrameCount()));
    }

    Routine WaitNextFrame() {
        Note("begin");
        co_await NextFrame{};
        Note("next");
        co_await NextFrame{};
        Note("next");
    }
    Routine WaitScaled(double seconds) {
        Note("begin");
        co_await Seconds{seconds};
        Note("done");
    }
    Routine WaitReal(double seconds) {
        Note("begin");
        co_await RealSeconds{seconds};
        Note("done");
    }
    // Takes a pointer so that the predicate reads the flag afresh each time it is asked; the flag
    // must outlive the wait.
    Routine WaitUntil(const bool* flag) {
        Note("begin");
        co_await Until{[flag] { return *flag; }};
        Note("done");
    }
    // With frames at 0 the loop is skipped and the routine ends without ever waiting, which Parent
    // relies on for its second child.
    Routine Child(int frames) {
        Note("child begin");
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame{};
        }
        Note("child end");
    }
    Routine Parent() {
        Note("parent begin");
        co_await Child(2);
        Note("parent resumed");
        co_await Child(0); // a child that ends at once continues the parent without a frame in between
        Note("parent end");
    }
    // The name is taken by value because a coroutine keeps its parameters in its own frame; a
    // reference to a caller's temporary would dangle after the first wait.
    Routine Forever(std::string name) {
        for (;;) {
            co_await NextFrame{};
            Note(name);
        }
    }
    // Waits first so that the exception comes out of a resumption during a frame and not out of
    // StartRoutine.
    Routine ThrowAfterOneFrame() {
        co_await NextFrame{};
        throw std::runtime_error("routine failure");
    }
    Routine ThrowingChild() {
        co_await NextFrame{};
        throw std::runtime_error("child failure");
    }
    // The try block can only catch this because awaiting a routine rethrows its exception at the
    // co_await, in the parent's own body.
    Routine CatchingParent() {
        try {
            co_await ThrowingChild();
        } catch (const std::runtime_error& e) {
            Note(std::string("caught ") + e.what());
        }
    }
    Routine AwaitTask(Task<int> task) {
        Note("begin");
        const int value = co_await task;
        Note("value " + std::to_string(value));
    }
    Routine AwaitRoutine(RoutineHandle other) {
        co_await other;
        Note("other ended");
    }

    // Declared before the engine, so it is destroyed after it and stays valid for any routine the
    // engine still holds.
    std::vector<std::string> journal;
    Engine engine;
    // Must stay below the engine: members are initialised in declaration order and this one calls
    // into it.
    GameObject* host = engine.GetScene().CreateObject("Host");
};

TEST_F(RoutineTest, NextFrameResumesInEachFollowingFrame) {
    host->StartRoutine(WaitNextFrame());
    EXPECT_THAT(journal, ElementsAre("begin@0")); // ran at once up to its first wait
    // The routine ends on frame 2; the third frame shows that an ended routine adds nothing more.
    engine.RunFrames(3);
    EXPECT_THAT(journal, ElementsAre("begin@0", "next@1", "next@2"));
}

TEST_F(RoutineTest, TimeWaitsResumeOnTheFrameTheTimeHasPassed) {
    struct Case {
        double seconds;
        int64_t frames; // after the frame it started in
    };
    // At 1/60 s per frame: 0.1 s is six frames (a sum of steps meets it within the tolerance); 0 still
    // waits one frame; 0.11 s needs a seventh.
    for (const Case& c : {Case{0.1, 6}, Case{0.05, 3}, Case{0.0, 1}, Case{0.11, 7}, Case{1.0, 60}, Case{0.1, 6}}) {
        for (const bool real : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.seconds << " s" << (real ? " real" : " scaled"));
            journal.clear();
            // The engine is not reset between cases, so frames are counted from here. The first
            // 0.1 s wait runs from 0 to 6, and its real-time twin starts at 6 and ends at 12.
            const int64_t start = engine.GetTime().FrameCount();
            host->StartRoutine(real ? WaitReal(c.seconds) : WaitScaled(c.seconds));
            // The limit turns a wait that never ends into a failed comparison instead of a hang;
            // the longest case needs 60 frames.
            for (int i = 0; i < 100 && journal.size() < 2; ++i) {
                engine.RunFrame();
            }
            EXPECT_THAT(journal,
                        ElementsAre("begin@" + std::to_string(start), "done@" + std::to_string(start + c.frames)));
        }
    }
}

TEST_F(RoutineTest, SecondsFollowTimeScaleAndRealSecondsDoNot) {
    engine.GetTime().SetTimeScale(0.5);
    host->StartRoutine(WaitScaled(0.1));
    host->StartRoutine(WaitReal(0.1));
    // At half scale a frame adds 1/120 s of scaled time, so 0.1 s takes 12 frames, while the real
    // wait still takes 6. The "done@6" is therefore the routine started second.
    engine.RunFrames(12);
    EXPECT_THAT(journal, ElementsAre("begin@0", "begin@0", "done@6", "done@12"));
}

TEST_F(RoutineTest, SecondsStartedInsideAFrameCountFromThatFrame) {
    class Starter : public Component {
    public:
        Routine routine;

    protected:
        void Update() override {
            if (GetTime().FrameCount() == 2) {
                // Starting a routine takes it over, hence the move; the frame test above lets this
                // happen once.
                StartRoutine(std::move(routine));
            }
        }
    };
    // The coroutine is called here, before the first frame, yet its "begin" is noted on frame 2:
    // calling it only creates the routine, and the body waits for StartRoutine. Six frames counted
    // from 2 give 8.
    host->AddComponent<Starter>()->routine = WaitScaled(0.1);
    engine.RunFrames(10);
    EXPECT_THAT(journal, ElementsAre("begin@2", "done@8"));
}

TEST_F(RoutineTest, UntilResumesOnTheFrameThePredicateTurnsTrue) {
    bool flag = false;
    host->StartRoutine(WaitUntil(&flag));
    engine.RunFrames(3);
    EXPECT_THAT(journal, ElementsAre("begin@0"));
    // Turned true during frame 4 (before the routine phase): seen in that same frame.
    const FrameHookId hook = engine.AddFrameHook(FramePhase::Input, [&] {
        if (engine.GetTime().FrameCount() == 4) {
            flag = true;
        }
    });
    engine.RunFrames(2);
    // The hook's lambda refers to locals of this test, so it is taken out before they go.
    engine.RemoveFrameHook(hook);
    EXPECT_THAT(journal, ElementsAre("begin@0", "done@4"));

    // Already true: no wait at all.
    journal.clear();
    // No frame is run after this, so both notes come from within StartRoutine: the predicate is
    // asked once before any waiting.
    host->StartRoutine(WaitUntil(&flag));
    EXPECT_THAT(journal, ElementsAre("begin@5", "done@5"));
}

// Waits on a predicate that owns state (as a tween copy would) and stops its own routine before reading it.
Routine WaitStoppingItself(const RoutineHandle* handle, int* seen, std::shared_ptr<int> value) {
    // The lambda holds its own copy of the shared pointer, so the value lives only as long as
    // something keeps the lambda or the coroutine frame.
    Until wait{[handle, seen, value] {
        // The stop must not free the running lambda: the next statement still reads its captures.
        handle->Stop();
        *seen = *value; // read after the stop
        return false;
    }};
    co_await std::move(wait);
    *seen = -1; // never reached
}

TEST_F(RoutineTest, APredicateThatStopsItsOwnRoutineIsNotFreedWhileItRuns) {
    RoutineHandle handle;
    int seen = 0;
    // The handle goes in by address because it is only assigned once StartRoutine returns. The
    // predicate is first asked during that call, with the handle still empty; the stop takes hold
    // when it is asked again in a later frame.
    handle = host->StartRoutine(WaitStoppingItself(&handle, &seen, std::make_shared<int>(7)));
    engine.RunFrames(2);
    EXPECT_EQ(seen, 7);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, NestedRoutineResumesItsCallerWhenItEnds) {
    host->StartRoutine(Parent());
    // Child(2) starts inside the parent's own start and ends on frame 2, where the parent goes on
    // at once, so nesting itself costs no frame.
    engine.RunFrames(4);
    EXPECT_THAT(journal, ElementsAre("parent begin@0", "child begin@0", "child end@2", "parent resumed@2",
                                     "child begin@2", "child end@2", "parent end@2"));
}

TEST_F(RoutineTest, ExceptionOfANestedRoutineReachesItsCaller) {
    host->StartRoutine(CatchingParent());
    // The child throws on frame 1, after a wait, and the parent notes the catch in that same
    // frame.
    engine.RunFrames(2);
    EXPECT_THAT(journal, ElementsAre("caught child failure@1"));
}

TEST_F(RoutineTest, AwaitingAStartedRoutineResumesWhenItEnds) {
    RoutineHandle child = host->StartRoutine(Child(3));
    // Unlike a nested child, this one was started on its own and is awaited through its handle.
    host->StartRoutine(AwaitRoutine(child));
    engine.RunFrames(5);
    // The waiter comes later in start order, so it is resumed in the same routine phase.
    EXPECT_THAT(journal, ElementsAre("child begin@0", "child end@3", "other ended@3"));

    // However it ends: a stopped routine releases its waiters too.
    journal.clear();
    RoutineHandle forever = host->StartRoutine(Forever("tick"));
    host->StartRoutine(AwaitRoutine(forever));
    // Five frames have passed, so this is frame 6: the endless routine ticks once and its waiter
    // stays suspended.
    engine.RunFrame();
    // Stopped between frames, so the waiter's earliest chance to resume is the routine phase of
    // frame 7.
    forever.Stop();
    engine.RunFrames(2);
    EXPECT_THAT(journal, ElementsAre("tick@6", "other ended@7"));
}

TEST_F(RoutineTest, StoppedRoutineNeverResumes) {
    RoutineHandle handle = host->StartRoutine(Forever("a"));
    host->StartRoutine(Forever("b"));
    engine.RunFrame();
    EXPECT_TRUE(handle.IsRunning());
    host->StopRoutine(handle);
    EXPECT_FALSE(handle.IsRunning());
    engine.RunFrames(2);
    // Both ran on frame 1; after the stop only "b" goes on, so stopping one routine leaves its
    // neighbour on the same host alone.
    EXPECT_THAT(journal, ElementsAre("a@1", "b@1", "b@2", "b@3"));
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
    class SelfStopper : public Component {
    public:
        std::vector<std::string>* journal = nullptr;
        RoutineHandle handle;
        Routine Run() {
            // This first wait is needed: the handle is stored only after StartRoutine returns, and
            // a stop before that would act on an empty one.
            co_await NextFrame{};
            StopRoutine(handle);
            journal->push_back("after stop"); // still runs: the stop takes effect at the next wait
            co_await NextFrame{};
            journal->push_back("never");
        }
    };
    auto* stopper = host->AddComponent<SelfStopper>();
    stopper->journal = &journal;
    stopper->handle = stopper->StartRoutine(stopper->Run());
    engine.RunFrames(3);
    EXPECT_THAT(journal, ElementsAre("after stop"));
    EXPECT_FALSE(stopper->handle.IsRunning());
}

TEST_F(RoutineTest, OrphanedRoutinesNeverResume) {
    struct Case {
        const char* name;
        // Gets both the object and its component, and each case uses the one it needs.
        std::function<void(GameObject*, Component*)> orphan;
    };
    const Case cases[] = {
        {"host object destroyed", [](GameObject* object, Component*) { Destroy(object); }},
        {"host component destroyed", [](GameObject*, Component* component) { Destroy(component); }},
        {"host object deactivated", [](GameObject* object, Component*) { object->SetActive(false); }},
        {"parent deactivated", [](GameObject* object, Component*) { object->GetParent()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        // Each case gets a parent of its own, so that one case can deactivate the level above the
        // host.
        GameObject* parent = engine.GetScene().CreateObject("parent");
        GameObject* object = parent->CreateChild("object");
        Component* component = object->AddComponent<Plain>();
        RoutineHandle onComponent = component->StartRoutine(Forever("component"));
        RoutineHandle onObject = object->StartRoutine(Forever("object"));
        engine.RunFrame();
        c.orphan(object, component);
        engine.RunFrames(3);
        EXPECT_FALSE(onComponent.IsRunning());
        // The expected counts are chosen by the case's name, so the word "destroyed" and this
        // exact text must stay in step with the table.
        const bool objectSurvives = std::string(c.name) == "host component destroyed";
        EXPECT_EQ(onObject.IsRunning(), objectSurvives);
        // Searching backwards from position 0 can only match at the start, so this counts the
        // lines that begin with the name and "@".
        const auto count = [&](const std::string& name) {
            return std::count_if(journal.begin(), journal.end(),
                                 [&](const std::string& line) { return line.rfind(name + "@", 0) == 0; });
        };
        // One resumption before; none after (a destroy takes effect at the end of the frame it was asked).
        const bool destroyedLater = std::string(c.name).find("destroyed") != std::string::npos;
        EXPECT_EQ(count("component"), destroyedLater ? 2 : 1);
        // A surviving routine resumes in all four frames, one before the orphaning and three
        // after. A destroyed host still gives 2, since its routine runs in the frame that carries
        // out the destroy.
        EXPECT_EQ(count("object"), objectSurvives ? 4 : (destroyedLater ? 2 : 1));
        // Removes what the case left behind, with a frame to carry it out, before the next case
        // builds its own objects.
        Destroy(parent);
        engine.RunFrame();
    }
}

TEST_F(RoutineTest, StartOnAnInactiveHostIsRefused) {
    log::Capture capture;
    host->SetActive(false);
    RoutineHandle handle = host->StartRoutine(WaitNextFrame());
    EXPECT_FALSE(handle.IsRunning());
    // Not even the part before the first wait has run: the host is checked before the body is
    // entered.
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(capture.Contains("'Host' is inactive", log::Level::Error));
}

TEST_F(RoutineTest, ThrowingRoutineEndsAloneAndIsLogged) {
    log::Capture capture;
    RoutineHandle failing = host->StartRoutine(ThrowAfterOneFrame());
    // Started on the same host, to show that the failure of one routine ends neither the other nor
    // the frame loop.
    host->StartRoutine(Forever("other"));
    engine.RunFrames(3);
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_THAT(journal, ElementsAre("other@1", "other@2", "other@3"));
    EXPECT_TRUE(capture.Contains("Routine on 'Host' ended by an exception: routine failure", log::Level::Error));
}

TEST_F(RoutineTest, TaskCompletedOnAnotherThreadResumesOnTheMainThread) {
    TaskCompletionSource<int> source;
    std::thread::id resumedOn;
    struct Host : Component {
        std::thread::id* resumedOn = nullptr;
        Routine Wait(Task<int> task, std::vector<std::string>* journal) {
            const int value = co_await task;
            *resumedOn = std::this_thread::get_id();
            journal->push_back("value " + std::to_string(value));
        }
    };
    auto* component = host->AddComponent<Host>();
    component->resumedOn = &resumedOn;
    component->StartRoutine(component->Wait(source.GetTask(), &journal));
    // The lambda owns a copy of the source, and completing the copy completes the task the routine
    // awaits. It is mutable so that SetResult can be called on that copy.
    std::thread worker([source]() mutable { source.SetResult(42); });
    // Joining before any frame is run makes sure the result is set, and keeps the journal check
    // below free of a race with the worker.
    worker.join();
    EXPECT_TRUE(journal.empty()); // nothing ran on the worker
    engine.RunFrame();            // the continuation is drained in this frame's task phase...
    engine.RunFrame();            // ...and the routine resumes in the next routine phase
    EXPECT_THAT(journal, ElementsAre("value 42"));
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST_F(RoutineTest, TaskCompletedOnTheMainThreadResumesTheRoutineInThatFrame) {
    TaskCompletionSource<int> source;
    // Here the result is set on the main thread in the input phase, ahead of the routine phase, so
    // no extra frame passes as it does after a completion from a worker.
    host->StartRoutine(AwaitTask(source.GetTask()));
    const FrameHookId hook = engine.AddFrameHook(FramePhase::Input, [&] {
        if (engine.GetTime().FrameCount() == 3) {
            source.SetResult(7);
        }
    });
    engine.RunFrames(4);
    engine.RemoveFrameHook(hook);
    EXPECT_THAT(journal, ElementsAre("begin@0", "value 7@3"));
}

TEST_F(RoutineTest, AwaitingAFailedTaskRethrowsInTheRoutine) {
    log::Capture capture;
    // The task has already failed, so the co_await throws during StartRoutine: "begin" is noted,
    // "value" is not, and the exception is logged without a frame being run.
    host->StartRoutine(AwaitTask(Task<int>::FromException(std::make_exception_ptr(std::runtime_error("bad")))));
    EXPECT_THAT(journal, ElementsAre("begin@0"));
    EXPECT_TRUE(capture.Contains("ended by an exception: bad"));
}

// A minimal handle, as the asset catalog's will be.
class FakeHandle : public AsyncHandle {
public:
    bool IsDone() const override { return m_done; }
    // Keeps the rule that a callback runs once either way: at once if the handle is done,
    // otherwise when Complete is called.
    void OnCompleted(std::function<void()> callback) override {
        if (m_done) {
            callback();
        } else {
            m_callbacks.push_back(std::move(callback));
        }
    }
    void Complete() {
        // Set before the callbacks run, so that one which asks again sees a done handle, and one
        // which registers another callback has it run at once instead of growing the list during
        // the loop.
        m_done = true;
        for (auto& callback : m_callbacks) {
            callback();
        }
        m_callbacks.clear();
    }

private:
    bool m_done = false;
    std::vector<std::function<void()>> m_callbacks;
};

TEST_F(RoutineTest, AsyncHandleResumesTheRoutineAfterItIsDone) {
    struct Waiter : Component {
        Routine Wait(FakeHandle* handle, std::vector<std::string>* journal) {
            co_await *handle;
            journal->push_back("loaded@" + std::to_string(GetTime().FrameCount()));
        }
    };
    FakeHandle handle;
    auto* waiter = host->AddComponent<Waiter>();
    waiter->StartRoutine(waiter->Wait(&handle, &journal));
    engine.RunFrames(2);
    // Completed during frame 3's pumps, as the asset catalog will: resumed in that frame's routine phase.
    const FrameHookId hook = engine.AddFrameHook(FramePhase::AfterUpdate, [&] {
        if (engine.GetTime().FrameCount() == 3) {
            handle.Complete();
        }
    });
    // Runs frames 3 and 4: the handle completes in the first, and the second shows that the
    // routine is not resumed twice.
    engine.RunFrames(2);
    engine.RemoveFrameHook(hook);
    EXPECT_THAT(journal, ElementsAre("loaded@3"));

    // Done already: no wait.
    journal.clear();
    waiter->StartRoutine(waiter->Wait(&handle, &journal));
    EXPECT_THAT(journal, ElementsAre("loaded@4"));
}

TEST_F(RoutineTest, ManyRoutinesResumeInStartOrder) {
    for (int i = 0; i < 5; ++i) {
        host->StartRoutine(Forever(std::to_string(i)));
    }
    engine.RunFrame();
    // One frame resumes all five, in the order they were started.
    EXPECT_THAT(journal, ElementsAre("0@1", "1@1", "2@1", "3@1", "4@1"));
    EXPECT_EQ(engine.GetRoutines().RunningCount(), 5u);
    host->StopAllRoutines();
    // Checked without running a frame: StopAllRoutines takes effect on the count at once.
    EXPECT_EQ(engine.GetRoutines().RunningCount(), 0u);
}

} // namespace
} // namespace orvel::platform
