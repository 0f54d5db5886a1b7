/*
 * Drives the static ObjectPool with small stub types and checks what it hands out, what it keeps
 * and which callbacks it makes. Objects travel as unique_ptr: GetObject gives ownership to the
 * test, StoreObject takes it back, and Count sees just the objects lying in the pool. The Loader
 * stubs write their callbacks to one shared journal, so a test can compare the exact order of
 * calls. Stacks and journal outlive a single test, hence the clearing before each one. The last
 * tests cover a callback that re-enters the pool and several threads sharing one stack.
 */
#include "shell/common/ObjectPool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace orvel::shell {
namespace {

using ::testing::ElementsAre;

// Records every call the pool makes, in one journal shared by all instances of a test.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// The capacity is a template argument because the pool keeps one stack per type: Loader<2> and
// Loader<0> are distinct types and never share objects.
template <int Max> class Loader : public IStorable {
public:
    int MaxStackCount() const override { return Max; }
    bool IsDirty() const override { return m_dirty; }
    void SetDirty(bool dirty) override { m_dirty = dirty; }
    void OnNew() override { Journal().push_back("new"); }
    void OnPop() override { Journal().push_back("pop"); }
    void OnPush() override { Journal().push_back("push"); }
    void OnDispos() override { Journal().push_back("dispose"); }

private:
    // Starts dirty, so a clean flag after the first GetObject proves that the pool cleared it and
    // not that it was clean from the start.
    bool m_dirty = true;
};

// Each test uses its own types, and clears them, so that stacks left by one test do not feed another.
class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        ObjectPool::Clear<Loader<2>>();
        ObjectPool::Clear<Loader<0>>();
    }
};

TEST_F(ObjectPoolTest, TheFirstGetCreatesAndAStoredObjectComesBack) {
    auto loader = ObjectPool::GetObject<Loader<2>>();
    ASSERT_NE(loader, nullptr);
    EXPECT_FALSE(loader->IsDirty());
    EXPECT_THAT(Journal(), ElementsAre("new")) << "an empty pool creates, it does not pop";

    // StoreObject empties the unique_ptr, so the address is kept to look at the object afterwards.
    // It stays valid because one object fits in a stack of two and the pool now owns it.
    Loader<2>* raw = loader.get();
    ObjectPool::StoreObject(std::move(loader));
    EXPECT_TRUE(raw->IsDirty()) << "dirty while it lies in the pool";
    EXPECT_EQ(ObjectPool::Count<Loader<2>>(), 1u);

    auto again = ObjectPool::GetObject<Loader<2>>();
    EXPECT_EQ(again.get(), raw) << "the same object is reused";
    EXPECT_FALSE(again->IsDirty());
    EXPECT_EQ(ObjectPool::Count<Loader<2>>(), 0u);
    EXPECT_THAT(Journal(), ElementsAre("new", "push", "pop"));
}

TEST_F(ObjectPoolTest, AFullStackDisposesTheNewcomerAndKeepsWhatItHolds) {
    auto a = ObjectPool::GetObject<Loader<2>>();
    auto b = ObjectPool::GetObject<Loader<2>>();
    auto c = ObjectPool::GetObject<Loader<2>>();
    // b is stored after a, so it lies on top of the stack and is the one the next GetObject must
    // return.
    Loader<2>* second = b.get();
    ObjectPool::StoreObject(std::move(a));
    ObjectPool::StoreObject(std::move(b));
    // Drops the three "new" and two "push" entries, so that only the reaction to the third object
    // is compared.
    Journal().clear();
    ObjectPool::StoreObject(std::move(c));
    EXPECT_THAT(Journal(), ElementsAre("dispose"));
    EXPECT_EQ(ObjectPool::Count<Loader<2>>(), 2u);
    EXPECT_EQ(ObjectPool::GetObject<Loader<2>>().get(), second) << "last in, first out";
}

TEST_F(ObjectPoolTest, AZeroCapacityTypeIsNeverKept) {
    // With a capacity of 0 the stack is full even when empty: the object is disposed without a
    // "push", and the second GetObject has to create again.
    ObjectPool::StoreObject(ObjectPool::GetObject<Loader<0>>());
    ObjectPool::StoreObject(ObjectPool::GetObject<Loader<0>>());
    EXPECT_THAT(Journal(), ElementsAre("new", "dispose", "new", "dispose"));
    EXPECT_EQ(ObjectPool::Count<Loader<0>>(), 0u);
}

TEST_F(ObjectPoolTest, StoringNothingAndClearingMakeNoCalls) {
    // An empty pointer is accepted as input and must not add an entry to the stack.
    ObjectPool::StoreObject(std::unique_ptr<Loader<2>>());
    ObjectPool::StoreObject(ObjectPool::GetObject<Loader<2>>());
    Journal().clear();
    ObjectPool::Clear<Loader<2>>();
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(ObjectPool::Count<Loader<2>>(), 0u);
    // The returned pointer is dropped at once; only the "new" entry in the journal matters here.
    ObjectPool::GetObject<Loader<2>>();
    EXPECT_THAT(Journal(), ElementsAre("new")) << "a cleared stack creates again";
}

// A callback that uses the pool itself runs under the lock it already holds.
class Nested : public IStorable {
public:
    int MaxStackCount() const override { return 4; }
    bool IsDirty() const override { return m_dirty; }
    void SetDirty(bool dirty) override { m_dirty = dirty; }
    // Runs inside GetObject<Nested>, and enters the pool twice more on the same thread, for
    // another type. A lock that the same thread cannot take again would hang here.
    void OnNew() override { ObjectPool::StoreObject(ObjectPool::GetObject<Loader<2>>()); }
    void OnPop() override {}
    void OnPush() override {}
    void OnDispos() override {}

private:
    bool m_dirty = false;
};

TEST_F(ObjectPoolTest, ACallbackMayUseThePool) {
    // The fixture does not clear this type. A Nested left on the stack would be popped instead of
    // created, OnNew would not run and the count below would be 0.
    ObjectPool::Clear<Nested>();
    auto nested = ObjectPool::GetObject<Nested>();
    EXPECT_NE(nested, nullptr);
    EXPECT_EQ(ObjectPool::Count<Loader<2>>(), 1u);
}

class Counted : public IStorable {
public:
    // Far above the eight objects the threads can hold together, so no object is disposed for lack
    // of room and the final count shows them all.
    int MaxStackCount() const override { return 1000; }
    bool IsDirty() const override { return m_dirty; }
    void SetDirty(bool dirty) override { m_dirty = dirty; }
    void OnNew() override {}
    void OnPop() override {}
    void OnPush() override {}
    void OnDispos() override {}

private:
    bool m_dirty = false;
};

TEST_F(ObjectPoolTest, ThreadsShareTheStacksWithoutLosingObjects) {
    ObjectPool::Clear<Counted>();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 200; ++i) {
                // Both objects are held at the same time before either goes back, which gives the
                // bounds checked at the end.
                auto a = ObjectPool::GetObject<Counted>();
                auto b = ObjectPool::GetObject<Counted>();
                ObjectPool::StoreObject(std::move(a));
                ObjectPool::StoreObject(std::move(b));
            }
        });
    }
    // All threads must have finished before counting; until then objects may still be held outside
    // the pool.
    for (auto& thread : threads) {
        thread.join();
    }
    // Each thread holds at most two at a time, so at most eight were ever created, and all came back.
    EXPECT_LE(ObjectPool::Count<Counted>(), 8u);
    // Even if the threads ran strictly one after another, the first round needs two different
    // objects at once, so fewer than two would mean one was lost.
    EXPECT_GE(ObjectPool::Count<Counted>(), 2u);
}

} // namespace
} // namespace orvel::shell
