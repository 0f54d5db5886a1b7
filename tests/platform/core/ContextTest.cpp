/*
 * Checks how a Context holds one object per type, makes it on first use and destroys it with the
 * context. ContextSlot works on the current context, and a ContextScope puts a fresh one in its
 * place until the scope ends. The small structs here serve as slot types whose destructors record
 * when, and in which context, they were destroyed. Slots go in reverse order of creation while
 * their own context is still current.
 */
#include "platform/core/Context.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace orvel::platform;
using ::testing::ElementsAre;

namespace {

struct CounterSeam {
    int value = 0;
};

// Writes its name to a journal when destroyed, with whether its own context was current then.
struct JournalSeam {
    std::vector<std::string>* journal = nullptr;
    std::string name;
    Context* owner = nullptr;
    // The null check matters because tests also make this slot without giving it a journal, and
    // such a slot must be destroyed quietly.
    ~JournalSeam() {
        if (journal != nullptr) {
            journal->push_back(name + (&Context::Current() == owner ? " in its context" : " elsewhere"));
        }
    }
};
// Slots are found by type, so a second journal in the same context needs a type of its own even
// though it adds nothing.
struct OtherJournalSeam : JournalSeam {};

// Shared by the tests that use CountedSeam. Each of them must leave it at 0, or the exact counts
// in the others would be off.
int g_liveCounted = 0;
struct CountedSeam {
    CountedSeam() { ++g_liveCounted; }
    ~CountedSeam() { --g_liveCounted; }
};

// Reads the counted slot while it is destroyed (after that slot, made later, is gone).
struct ReaderSeam {
    bool armed = false;
    ~ReaderSeam() {
        // Off by default, so that just the test that sets it makes a slot during destruction.
        if (armed) {
            ContextSlot<CountedSeam>();
        }
    }
};

} // namespace

// Under the test main each case finds a context of its own, with nothing made in it yet, whatever ran before.
TEST(Context, EachTestCaseStartsInAnEmptyContext) {
    EXPECT_EQ(Context::Current().SlotCount(), 0u);
    ContextSlot<CounterSeam>().value = 5;
}
TEST(Context, EachTestCaseStartsInAnEmptyContextAgain) {
    EXPECT_EQ(Context::Current().SlotCount(), 0u);
    // The case before left 5 in this slot type, so a context carried over would show 5 here.
    EXPECT_EQ(ContextSlot<CounterSeam>().value, 0);
    ContextSlot<CounterSeam>().value = 6;
}

TEST(Context, AScopeHidesTheOuterSlotsAndGivesThemBackWhenItEnds) {
    ContextSlot<CounterSeam>().value = 3;
    Context& outer = Context::Current();
    {
        ContextScope inner;
        EXPECT_EQ(&Context::Current(), &inner.Get());
        EXPECT_EQ(ContextSlot<CounterSeam>().value, 0) << "a fresh context starts value-initialised";
        ContextSlot<CounterSeam>().value = 9;
        {
            ContextScope innermost;
            EXPECT_EQ(ContextSlot<CounterSeam>().value, 0);
        }
        // Reads the 9 set before the innermost scope, whose own slot began at 0 and has gone.
        EXPECT_EQ(ContextSlot<CounterSeam>().value, 9);
    }
    EXPECT_EQ(&Context::Current(), &outer);
    EXPECT_EQ(ContextSlot<CounterSeam>().value, 3);
}

TEST(Context, ASlotKeepsItsAddressWithinAContext) {
    CounterSeam* first = &ContextSlot<CounterSeam>();
    ContextSlot<JournalSeam>();
    // Code may hold the reference it got from ContextSlot, so making another slot must not move
    // the first.
    EXPECT_EQ(&ContextSlot<CounterSeam>(), first);
    EXPECT_EQ(Context::Current().SlotCount(), 2u);
}

TEST(Context, SlotsGoWithTheirScopeTheLastMadeFirstWhileItIsCurrent) {
    std::vector<std::string> journal;
    {
        ContextScope scope;
        JournalSeam& a = ContextSlot<JournalSeam>();
        a.journal = &journal;
        a.name = "first";
        // The owner is compared with the current context when the slot is destroyed. A scope that
        // put the outer context back too early would journal "elsewhere".
        a.owner = &scope.Get();
        OtherJournalSeam& b = ContextSlot<OtherJournalSeam>();
        b.journal = &journal;
        b.name = "second";
        b.owner = &scope.Get();
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_THAT(journal, ElementsAre("second in its context", "first in its context"));
}

TEST(Context, ASlotMadeAgainByADestructorGoesInTheSamePass) {
    const std::size_t outerSlots = Context::Current().SlotCount();
    {
        ContextScope scope;
        // The reader is made first and so destroyed last. The counted slot goes first (count 0),
        // then the reader's destructor makes a new one (count 1), and the same teardown must
        // destroy that too (back to 0).
        ContextSlot<ReaderSeam>().armed = true;
        ContextSlot<CountedSeam>();
        EXPECT_EQ(g_liveCounted, 1);
    }
    EXPECT_EQ(g_liveCounted, 0) << "the counted slot the reader made anew is destroyed with its scope";
    EXPECT_EQ(Context::Current().SlotCount(), outerSlots) << "and not made in the context before it";
}

TEST(Context, ThreadsUsingASlotFirstAllGetTheSameOne) {
    ContextScope scope;
    constexpr int kThreads = 8;
    std::vector<CountedSeam*> seen(kThreads, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        // The vector already has its full size, so each thread writes an element of its own and
        // nothing is reallocated under it.
        threads.emplace_back([&seen, &scope, i] { seen[i] = &scope.Get().Slot<CountedSeam>(); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // If two threads had each made a slot, the count would be above 1 even if one copy had been
    // discarded without being destroyed.
    EXPECT_EQ(g_liveCounted, 1);
    for (CountedSeam* slot : seen) {
        EXPECT_EQ(slot, seen.front());
    }
}
