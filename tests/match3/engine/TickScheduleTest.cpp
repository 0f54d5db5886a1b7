// The tick schedule and pooled delayed calls.

#include "match3/engine/core/runtime/TickSchedule.h"
#include "match3/engine/core/runtime/RecycleTick.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvel::match3 {
namespace {

// Frame and id are compared together, so one vector comparison checks which calls ran, when, and
// in what order within a tick.
struct TickRun {
    int frame;
    int id;
    friend bool operator==(const TickRun&, const TickRun&) = default;
};

// Records which call ran in which tick.
struct Recorder final : ITick<int> {
    // Must be set before the first tick, since OnTick reads the frame through it; the Fixture
    // constructor does so.
    TickSchedule* schedule = nullptr;
    std::vector<TickRun> runs;
    void OnTick(int id) override { runs.push_back({schedule->Frame(), id}); }
};

// The pool is declared first because the schedule is built from it. Members are destroyed in
// reverse order, so the pool also outlives the schedule.
struct Fixture {
    Pool pool{"test"};
    TickSchedule schedule{pool};
    Recorder recorder;
    Fixture() { recorder.schedule = &schedule; }
    IRecycleTick* Call(int id) { return pool.GetTick(recorder, id); }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            schedule.OnTick();
        }
    }
};

TEST(TickScheduleTest, DelayedEntriesRunOnceOnTheTickAfterTheirDelay) {
    struct Case {
        int delay;
        int runsOnFrame;
    };
    // A call runs on frame max(delay, 0) + 1: delay 5 gives frame 6, and -5 counts as 0 and gives
    // frame 1. The frame number has already advanced when calls run, so the first tick records 1.
    const Case cases[] = {{0, 1}, {1, 2}, {2, 3}, {5, 6}, {-5, 1}, {-1, 1}};
    for (const Case& c : cases) {
        Fixture f;
        // The delay doubles as the id, so a recorded run names the case it came from.
        f.schedule.AddTick(f.Call(c.delay), c.delay);
        // Ten ticks go past the latest due frame, 6, so a second run of the same entry would show
        // up in the list.
        f.Ticks(10);
        EXPECT_EQ(f.recorder.runs, (std::vector<TickRun>{{c.runsOnFrame, c.delay}})) << "delay " << c.delay;
        EXPECT_EQ(f.schedule.Count(), 0u) << "delay " << c.delay;
    }
}

TEST(TickScheduleTest, EntriesDueInOneTickRunInInsertionOrder) {
    Fixture f;
    f.schedule.AddTick(f.Call(1), 2);
    f.schedule.AddTick(f.Call(2), 0);
    f.schedule.AddTick(f.Call(3), 2);
    f.schedule.AddTick(f.Call(4), 1);
    f.Ticks(3);
    // Calls 1 and 3 share delay 2 and both run in tick 3, in the order they were added, although
    // call 4 was added after them and ran earlier.
    EXPECT_EQ(f.recorder.runs, (std::vector<TickRun>{{1, 2}, {2, 4}, {3, 1}, {3, 3}}));
}

TEST(TickScheduleTest, RepeatingEntryRunsEveryTickUntilRemoved) {
    Fixture f;
    TickHandle handle;
    // Passing a handle instead of a delay makes the entry repeat; the handle is then the means to
    // stop it.
    f.schedule.AddTick(f.Call(7), handle);
    f.Ticks(3);
    handle.Remove();
    f.Ticks(3);
    EXPECT_EQ(f.recorder.runs, (std::vector<TickRun>{{1, 7}, {2, 7}, {3, 7}}));
    EXPECT_EQ(f.schedule.Count(), 0u);
    EXPECT_FALSE(handle.IsVaild());
    handle.Remove(); // its entry is recycled: nothing happens
}

// Schedules another call from inside a running tick, or removes its own entry.
struct Reentrant final : ITick<> {
    Fixture* f = nullptr;
    // When set, OnTick removes this entry and schedules nothing; when null, the first run adds
    // call 99.
    TickHandle* own = nullptr;
    int runs = 0;
    void OnTick() override {
        ++runs;
        if (own != nullptr) {
            own->Remove();
        } else if (runs == 1) {
            f->schedule.AddTick(f->Call(99), 0);
        }
    }
};

TEST(TickScheduleTest, EntryAddedDuringATickRunsInTheNextOne) {
    Fixture f;
    Reentrant adder;
    adder.f = &f;
    // The adder runs in tick 1 and adds call 99 with delay 0 from inside that tick. The new entry
    // waits for tick 2, so one entry is left after the first tick: the adder is gone and 99 is
    // pending.
    f.schedule.AddTick(f.pool.GetTick(adder), 0);
    f.Ticks(1);
    EXPECT_TRUE(f.recorder.runs.empty());
    EXPECT_EQ(f.schedule.Count(), 1u);
    f.Ticks(1);
    EXPECT_EQ(f.recorder.runs, (std::vector<TickRun>{{2, 99}}));
    EXPECT_EQ(f.schedule.Count(), 0u);
}

TEST(TickScheduleTest, RepeatingEntryRemovingItselfIsDroppedInThatTick) {
    Fixture f;
    TickHandle handle;
    Reentrant self;
    self.own = &handle;
    // The handle is removed while its own call is running, and the entry must be gone by the end
    // of that tick, not one tick later.
    f.schedule.AddTick(f.pool.GetTick(self), handle);
    f.Ticks(1);
    EXPECT_EQ(self.runs, 1);
    EXPECT_EQ(f.schedule.Count(), 0u);
    f.Ticks(2);
    EXPECT_EQ(self.runs, 1);
}

TEST(TickScheduleTest, FrameCountsTicks) {
    Fixture f;
    EXPECT_EQ(f.schedule.Frame(), 0);
    f.Ticks(4);
    EXPECT_EQ(f.schedule.Frame(), 4);
}

TEST(TickScheduleTest, DoneEntriesGiveTheirCallsBackToThePool) {
    Fixture f;
    f.schedule.AddTick(f.Call(1), 0);
    f.schedule.AddTick(f.Call(2), 0);
    f.Ticks(1);
    // Both calls were pending at the same time, so each needed its own schedule item and its own
    // call object; all four objects are free after the tick.
    EXPECT_EQ(f.pool.FreeCount<TickItem>(), 2u);
    EXPECT_EQ(f.pool.FreeCount<RecycleTick<int>>(), 2u);
}

struct Pair final : ITick<int, float> {
    std::vector<std::pair<int, float>> calls;
    void OnTick(int a, float b) override { calls.emplace_back(a, b); }
};

TEST(RecycleTickTest, RunsItsCallbackWithTheStoredArgumentsEveryTime) {
    Pool pool("test");
    Pair pair;
    // No schedule owns this call, so the test holds the reference and has to release it with
    // RemoveReference.
    IRecycleTick* call = pool.GetTick(pair, 3, 0.5f);
    call->OnTick();
    call->OnTick();
    EXPECT_EQ(pair.calls, (std::vector<std::pair<int, float>>{{3, 0.5f}, {3, 0.5f}}));
    call->RemoveReference();

    IRecycleTick* reused = pool.GetTick(pair, 4, 1.5f);
    EXPECT_EQ(reused, call) << "the same argument list reuses the released call";
    reused->OnTick();
    EXPECT_EQ(pair.calls.back(), (std::pair<int, float>{4, 1.5f}));
    reused->RemoveReference();
}

struct Target : RecycleItem {};

struct HandleUser final : ITick<Handle<Target>> {
    int skipped = 0;
    int used = 0;
    void OnTick(Handle<Target> target) override { target.IsVaild() ? ++used : ++skipped; }
};

TEST(RecycleTickTest, HandleArgumentsTakeNoReferenceAndArriveInvalidOnceRecycled) {
    Pool pool("test");
    Handle<Target> target = pool.Get<Target>();
    HandleUser user;
    IRecycleTick* call = pool.GetTick(user, target);
    // The one reference is the test's own from Get; storing the handle in the call added none.
    EXPECT_EQ(target.Item->ReferenceCount(), 1);
    call->OnTick();
    // This drops the last reference and recycles the target. The call still runs afterwards, and
    // its callback has to check the handle: the first run counts as used, the second as skipped.
    target.RemoveReference();
    call->OnTick();
    EXPECT_EQ(user.used, 1);
    EXPECT_EQ(user.skipped, 1);
    call->RemoveReference();
}

} // namespace
} // namespace orvel::match3
