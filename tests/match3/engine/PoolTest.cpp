// Pools, recycled items, handles and pooled lists.

#include "match3/engine/core/runtime/Pool.h"
#include "match3/engine/core/interface/ActionParam.h"
#include "match3/engine/core/runtime/Handle.h"
#include "platform/core/Log.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace orvel::match3 {
namespace {

namespace log = platform::log;

// Value is cleared on recycling while Recycles keeps climbing, so a test that reads the object
// after its release can tell no recycling, one and two apart.
struct Item : RecycleItem {
    int Value = 0;
    int Recycles = 0;
    void OnRecycle() override {
        Value = 0;
        ++Recycles;
        RecycleItem::OnRecycle();
    }
};

// Adds nothing to Item, so the type alone separates the two. The cast test uses that to show which
// free list an object returns to.
struct SpecialItem final : Item {};

TEST(PoolTest, FirstGetConstructsWithVersionZeroOneReferenceAndItsPool) {
    Pool pool("test");
    Handle<Item> handle = pool.Get<Item>();
    ASSERT_TRUE(handle.IsVaild());
    EXPECT_EQ(handle.Item->Version(), 0);
    EXPECT_EQ(handle.Item->ReferenceCount(), 1);
    EXPECT_EQ(handle.Item->GetPool(), &pool);
}

// One object is followed through two lives. The first handle carries version 0, the release
// recycles the object, and the second Get hands out the same address as version 1 with its count
// back at 1 and Value cleared.
TEST(PoolTest, ReleasedObjectComesBackWithNewVersionAndOldHandlesStayInvalid) {
    Pool pool("test");
    Handle<Item> first = pool.Get<Item>();
    // The raw pointer is kept because the object stays constructed while it is free: its Recycles
    // count can be read between the two lives.
    Item* object = first.Item;
    object->Value = 7;
    first.RemoveReference();
    EXPECT_FALSE(first.IsVaild());
    EXPECT_EQ(object->Recycles, 1);

    Handle<Item> second = pool.Get<Item>();
    EXPECT_EQ(second.Item, object);
    EXPECT_EQ(second.Item->Version(), 1);
    EXPECT_EQ(second.Item->ReferenceCount(), 1);
    EXPECT_EQ(second.Item->Value, 0);
    EXPECT_TRUE(second.IsVaild());
    // At this point the object is live again at the address the old handle holds, so a comparison
    // of addresses could not tell the handles apart. Only the version, 0 against 1, does.
    EXPECT_FALSE(first.IsVaild()) << "a handle of an earlier life never becomes valid again";
}

TEST(PoolTest, FreeListsAreLastInFirstOut) {
    Pool pool("test");
    Item* a = nullptr;
    Item* b = nullptr;
    pool.Get(a);
    pool.Get(b);
    // The order of the returns decides the order of the next takes: a goes in first and b lies on
    // top of it, so b comes out first.
    pool.Return(a);
    pool.Return(b);
    Item* next = nullptr;
    pool.Get(next);
    EXPECT_EQ(next, b);
    Item* after = nullptr;
    pool.Get(after);
    EXPECT_EQ(after, a);
    Item* fresh = nullptr;
    // The free list is empty by now, so the third Get has to construct. Version 0 marks an object
    // that was never recycled.
    pool.Get(fresh);
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
    EXPECT_EQ(fresh->Version(), 0);
}

// Get gives the first reference, so a case ends live exactly when its releases are fewer than 1 +
// addReferences. With one added and one release, 1 + 1 - 1 leaves a count of 1; with two added and
// two releases, 3 - 2 leaves 1 again.
TEST(PoolTest, ReferenceCountsAndHandleCopies) {
    Pool pool("test");
    struct Case {
        const char* name;
        int addReferences;
        int releases;
        bool live;
        int32_t count; // when still live
    };
    const Case cases[] = {
        {"one holder releases", 0, 1, false, 0},        {"two holders, one release", 1, 1, true, 1},
        {"two holders, two releases", 1, 2, false, 0},  {"copies release more than once", 0, 3, false, 0},
        {"three holders, two releases", 2, 2, true, 1},
    };
    for (const Case& c : cases) {
        Handle<Item> handle = pool.Get<Item>();
        // The pool is shared by the cases and each one ends with its object free, so the next case
        // gets that object back in a later life. Its version must be read here and cannot be
        // assumed to be 0.
        const int32_t version = handle.Item->Version();
        for (int i = 0; i < c.addReferences; ++i) {
            handle.AddReference();
        }
        // Copying a handle takes no reference: the expected counts have no term for this copy.
        // Both handles speak for the same life of the object.
        const Handle<Item> copy = handle;
        // Releases alternate between the handle and its copy. With no added reference and three
        // releases, the first recycles the object and the other two come from handles whose
        // version is out of date, so they change nothing.
        for (int i = 0; i < c.releases; ++i) {
            (i % 2 == 0 ? handle : copy).RemoveReference();
        }
        EXPECT_EQ(handle.IsVaild(), c.live) << c.name;
        if (c.live) {
            EXPECT_EQ(handle.Item->Version(), version) << c.name;
            EXPECT_EQ(handle.Item->ReferenceCount(), c.count) << c.name;
            // Gives back what is left, so that the next case starts from a free object with a
            // single reference.
            while (handle.IsVaild()) {
                handle.RemoveReference();
            }
        } else {
            EXPECT_EQ(handle.Item->ReferenceCount(), 1) << c.name << ": a free object keeps count 1";
        }
    }
}

// Several holders at once, as that many single calls: the item goes back to its pool once, when the count
// reaches zero, however far past it a release goes.
TEST(PoolTest, ReferencesTakenAndGivenBackSeveralAtOnce) {
    struct Case {
        const char* name;
        int32_t added;
        int32_t released;
        bool live;
    };
    const Case cases[] = {
        {"none either way", 0, 0, true},
        {"as many back as taken, the first holder stays", 3, 3, true},
        {"all holders", 3, 4, false},
        {"past zero", 1, 5, false},
    };
    for (const Case& c : cases) {
        // A new pool for each case lets the free count start at zero, so a count of 1 below can
        // only come from this case's item.
        Pool pool("test");
        Handle<Item> handle = pool.Get<Item>();
        Item* item = handle.Item;
        handle.AddReferences(c.added);
        EXPECT_EQ(item->ReferenceCount(), 1 + c.added) << c.name;
        // In the last case the count is 1 + 1 = 2 and five are given back. The item must still be
        // recycled once, when the count reaches zero, and the three left over must have no effect.
        handle.RemoveReferences(c.released);
        EXPECT_EQ(handle.IsVaild(), c.live) << c.name;
        EXPECT_EQ(item->Recycles, c.live ? 0 : 1) << c.name;
        EXPECT_EQ(pool.FreeCount<Item>(), c.live ? 0u : 1u) << c.name;
        // A live case has a count of 1 here, so this is the last release plus one too many; for
        // the others the handle is already stale. Both paths must end at exactly one recycling and
        // one free object.
        handle.RemoveReferences(2);
        EXPECT_EQ(item->Recycles, 1) << c.name << ": never recycled twice";
        EXPECT_EQ(pool.FreeCount<Item>(), 1u) << c.name;
    }
}

// A default handle was never given an object, so taking and releasing through it must simply
// return instead of reaching for one.
TEST(PoolTest, DefaultHandleIsNeverValidAndItsReferenceOperationsDoNothing) {
    Handle<Item> empty;
    EXPECT_FALSE(empty.IsVaild());
    empty.AddReference();
    empty.RemoveReference();
    EXPECT_FALSE(empty.CheckState());
}

TEST(PoolTest, CastWidensToTheBaseKindWithTheSameItemAndVersion) {
    Pool pool("test");
    Handle<SpecialItem> special = pool.Get<SpecialItem>();
    Handle<Item> base = special.Cast<Item>();
    EXPECT_TRUE(base.IsVaild());
    EXPECT_EQ(base.Item, special.Item);
    EXPECT_EQ(base.Version, special.Version);
    // The reference count and the version belong to the object, not to the handle's type, so a
    // release through the base handle also ends the validity of the derived one.
    base.RemoveReference();
    EXPECT_FALSE(special.IsVaild());
    // The object went back to the free list of its own kind.
    EXPECT_EQ(pool.FreeCount<SpecialItem>(), 1u);
    EXPECT_EQ(pool.FreeCount<Item>(), 0u);
}

TEST(PoolTest, ItemWithoutPoolIsOnlyRecycledByItsLastRelease) {
    Pool pool("test");
    // A plain local object starts with one reference like a pooled one, so a single release is its
    // last. Recycling still clears it and raises its version to 1, but it enters no free list; the
    // pool above is there to show that.
    Item loose;
    loose.Value = 3;
    loose.RemoveReference();
    EXPECT_EQ(loose.Recycles, 1);
    EXPECT_EQ(loose.Version(), 1);
    EXPECT_EQ(loose.Value, 0);
    EXPECT_EQ(pool.FreeCount<Item>(), 0u);
}

TEST(PoolTest, UnloadDropsFreeObjectsAndLiveOnesReturnToANewFreeList) {
    Pool pool("test");
    Handle<Item> live = pool.Get<Item>();
    Handle<Item> freed = pool.Get<Item>();
    freed.RemoveReference();
    ASSERT_EQ(pool.FreeCount<Item>(), 1u);
    // OwnedCount covers live and free objects together: one of each here. Unload drops the free
    // one, which brings it to 1 while the live object stays with its holder.
    ASSERT_EQ(pool.OwnedCount(), 2u);

    pool.Unload();
    EXPECT_EQ(pool.FreeCount<Item>(), 0u);
    EXPECT_EQ(pool.OwnedCount(), 1u);
    live.Item->Value = 5; // still works for its holder
    EXPECT_TRUE(live.IsVaild());

    Item* itemAfterUnload = live.Item;
    // The pool still takes back an object that was live across Unload, so the release puts it on a
    // free list and the next Get hands it out again.
    live.RemoveReference();
    EXPECT_EQ(pool.FreeCount<Item>(), 1u);
    Handle<Item> again = pool.Get<Item>();
    EXPECT_EQ(again.Item, itemAfterUnload);
    Handle<Item> constructed = pool.Get<Item>();
    // The version is checked and not the address, because the heap may give the address of the
    // dropped object to the new one. Version 0 proves a construction.
    EXPECT_EQ(constructed.Item->Version(), 0);
}

TEST(PoolTest, SecondReturnOfAFreeObjectIsRefusedAndNeverHandsItOutTwice) {
    Pool pool("test");
    Item* item = nullptr;
    pool.Get(item);
    pool.Return(item);
    const int32_t version = item->Version();
    // The capture starts after the first, proper return, so the message it finds belongs to the
    // second one.
    log::Capture capture;
    pool.Return(item);
    EXPECT_TRUE(capture.Contains("already free", log::Level::Error));
    EXPECT_EQ(item->Version(), version) << "a refused return does not recycle again";
    EXPECT_EQ(pool.FreeCount<Item>(), 1u);

    Item* first = nullptr;
    Item* second = nullptr;
    pool.Get(first);
    pool.Get(second);
    // If the second return had been stored, the free list would hold the item twice and both takes
    // would get the same object. As it is, the first comes from the list and the second is
    // constructed.
    EXPECT_NE(first, second);
}

TEST(PoolTest, ReleaseOfAFreeObjectIsRefused) {
    Pool pool("test");
    Handle<Item> handle = pool.Get<Item>();
    Item* item = handle.Item;
    handle.RemoveReference();
    log::Capture capture;
    // A free object keeps a count of 1, so the count alone would let this release through as a
    // last one and return the object again. The object's own free state has to stop it.
    item->RemoveReference(); // a raw release, past the handle's guard
    EXPECT_TRUE(capture.Contains("released again", log::Level::Error));
    EXPECT_EQ(pool.FreeCount<Item>(), 1u);
}

TEST(PoolTest, ReturnToAPoolThatDidNotMakeTheObjectIsRefused) {
    Pool a("a");
    Pool b("b");
    Item* item = nullptr;
    a.Get(item);
    log::Capture capture;
    b.Return(item);
    EXPECT_TRUE(capture.Contains("did not make", log::Level::Error));
    EXPECT_EQ(b.FreeCount<Item>(), 0u);
    // The refusal must leave the item live and untouched, since its holder still has it and the
    // pool that made it must be able to take it back afterwards.
    EXPECT_FALSE(item->IsFree());
    a.Return(item);
    EXPECT_EQ(a.FreeCount<Item>(), 1u);
}

TEST(PoolTest, RecycledListComesBackEmptyWithItsCapacity) {
    Pool pool("test");
    ListHandle<int> list = pool.GetList<int>();
    EXPECT_EQ(list.Count(), 0);
    list.Add(3);
    list.Add(5);
    list.RemoveAt(0);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], 5);
    EXPECT_TRUE(list.Contains(5));
    EXPECT_EQ(list.IndexOf(4), -1);
    // With the 5 already there the list reaches 101 items, which makes it grow its storage. The
    // capacity and the address are read before the release, to be compared with what the next
    // holder gets.
    for (int i = 0; i < 100; ++i) {
        list.Add(i);
    }
    const size_t capacity = list.List().capacity();
    const int* storage = list.List().data();

    list.RemoveReference();
    EXPECT_FALSE(list.IsVaild());
    ListHandle<int> again = pool.GetList<int>();
    // The same address and capacity with a count of 0 mean that recycling removed the items and
    // kept the storage, so a reused list need not allocate again.
    EXPECT_EQ(again.List().data(), storage);
    EXPECT_EQ(again.Count(), 0);
    EXPECT_EQ(again.List().capacity(), capacity);
}

TEST(PoolTest, ReservedObjectsAreHandedOutWithoutConstructionAndGrowingIsCounted) {
    Pool pool("test");
    // Three lists are made ahead, each with room for 40 items. Both numbers matter below: three
    // takes and 40 adds a list are the most that must work without touching the heap.
    pool.Reserve<RecycleList<int>>(3, 40);
    EXPECT_EQ(pool.FreeCount<RecycleList<int>>(), 3u);
    EXPECT_EQ(pool.OwnedCount(), 3u);
    std::vector<ListHandle<int>> taken;
    // The test's own vector gets its storage before the counter starts; otherwise its growth would
    // be counted as an allocation of the pool.
    taken.reserve(8);
    test::AllocationCounter counter;
    for (int i = 0; i < 3; ++i) {
        taken.push_back(pool.GetList<int>());
        for (int v = 0; v < 40; ++v) {
            taken.back().Add(v);
        }
    }
    for (const ListHandle<int>& list : taken) {
        list.RemoveReference();
    }
    EXPECT_EQ(counter.Count(), 0u) << "reserved lists come with room for 40 items, returned into room kept for them";
    EXPECT_EQ(pool.GrownCount(), 0u);
    // The references were already given back, so this only drops the stale handles. All three
    // lists are free, and the four takes below use them up and construct one more.
    taken.clear();
    for (int i = 0; i < 4; ++i) {
        taken.push_back(pool.GetList<int>());
    }
    EXPECT_EQ(pool.GrownCount(), 1u) << "the fourth list outgrew the reservation";
    EXPECT_EQ(pool.OwnedCount(), 4u);
    // A smaller reservation later keeps what the pool owns.
    pool.Reserve<RecycleList<int>>(2);
    EXPECT_EQ(pool.OwnedCount(), 4u);
    for (const ListHandle<int>& list : taken) {
        list.RemoveReference();
    }
    EXPECT_EQ(pool.FreeCount<RecycleList<int>>(), 4u);
}

TEST(PoolTest, ReservedListsTakeTheirRoomFromThePoolAndGrowOntoTheHeap) {
    std::vector<int> expected;
    // Declared outside the inner block so that it is still there to be compared once the pool has
    // been destroyed.
    PoolVector<int> copy;
    {
        Pool pool("test");
        {
            test::AllocationCounter counter;
            pool.Reserve<RecycleList<int>>(200, 50);
            EXPECT_LT(counter.Count(), 10u) << "the lists' room comes in a few chunks, not one piece a list";
        }
        std::vector<ListHandle<int>> lists;
        lists.reserve(201);
        for (int i = 0; i < 201; ++i) {
            lists.push_back(pool.GetList<int>());
        }
        ListHandle<int>& grown = lists[200]; // made past the reservation, on the heap
        // These two lists are filled exactly to the 50 items they were reserved with, so no add
        // may allocate. The list past the reservation is filled outside the counter, because it
        // has no reserved room to use.
        for (ListHandle<int>* list : {&lists[0], &lists[1]}) {
            test::AllocationCounter counter;
            for (int v = 0; v < 50; ++v) {
                list->Add(v);
            }
            EXPECT_EQ(counter.Count(), 0u);
        }
        for (int v = 0; v < 50; ++v) {
            grown.Add(v);
        }
        // Growing past the reserved room moves the items to the heap; a neighbour's room is untouched.
        for (int v = 50; v < 120; ++v) {
            lists[0].Add(v);
        }
        for (int v = 0; v < 120; ++v) {
            expected.push_back(v);
        }
        EXPECT_TRUE(std::equal(lists[0].List().begin(), lists[0].List().end(), expected.begin(), expected.end()));
        // The second list stopped at 50 items, so the expected values are cut to 0 to 49. Had the
        // first list written past its room while growing to 120, the damage could show up here.
        expected.resize(50);
        EXPECT_TRUE(std::equal(lists[1].List().begin(), lists[1].List().end(), expected.begin(), expected.end()));
        copy = lists[1].List();
        for (ListHandle<int>& list : lists) {
            list.RemoveReference();
        }
        // The lists are all free by now, so Unload drops them together with the room they used,
        // and the copy has to stand on its own storage from here on.
        pool.Unload();
    }
    // A copy of a pooled list owns heap storage of its own: it outlives the pool.
    EXPECT_TRUE(std::equal(copy.begin(), copy.end(), expected.begin(), expected.end()));
}

// Counts its destructions; over-aligned, so that a reservation's shared storage must honour the alignment.
struct alignas(64) CountedItem final : RecycleItem {
    // Static, so it is shared by every test in the process that makes these items. A test that
    // reads it must set it to zero first.
    static inline int Destroyed = 0;
    ~CountedItem() override { ++Destroyed; }
};

TEST(PoolTest, ReservedAndGrownObjectsAreEachDestroyedOnceByUnloadOrByThePool) {
    CountedItem::Destroyed = 0;
    {
        Pool pool("test");
        pool.Reserve<CountedItem>(3);
        // Reserve takes a total, not an addition: with three owned, a request for five adds two.
        // The six takes below therefore use five reserved objects and one grown one.
        pool.Reserve<CountedItem>(5); // a second reservation adds two more
        std::vector<Handle<CountedItem>> taken;
        for (int i = 0; i < 6; ++i) {
            taken.push_back(pool.Get<CountedItem>());
            // Holds for the sixth object as well, which is constructed outside any reservation and
            // needs the same 64-byte alignment.
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(taken.back().Item) % alignof(CountedItem), 0u);
        }
        EXPECT_EQ(pool.GrownCount(), 1u);
        // Two reserved and the grown one go back and are dropped by Unload; the other three stay live.
        taken[0].RemoveReference();
        taken[3].RemoveReference();
        taken[5].RemoveReference();
        pool.Unload();
        EXPECT_EQ(CountedItem::Destroyed, 3);
        EXPECT_EQ(pool.OwnedCount(), 3u);
        // The count goes from 1 to 2 and back, so nothing is recycled. Storage shared with the
        // dropped objects of the reservation must stay until the live ones are done with it.
        taken[1].Item->AddReference(); // live objects of a reservation still work after Unload
        taken[1].Item->RemoveReference();
        EXPECT_EQ(CountedItem::Destroyed, 3);
    }
    EXPECT_EQ(CountedItem::Destroyed, 6) << "the pool's destruction takes the rest, none twice";
}

// Counts its constructions and destructions.
struct BuiltItem final : RecycleItem {
    static inline int Built = 0;
    static inline int Destroyed = 0;
    BuiltItem() { ++Built; }
    ~BuiltItem() override { ++Destroyed; }
};

// Plays a script on a pool whose first reservation of `first` objects is made ahead or as room: 't' takes an
// object, a digit returns the object of that take, 'r' reserves four more ahead. Answers each take's object
// as its rank by address among the objects the script took.
std::vector<size_t> TakeOrder(bool asRoom, size_t first, std::string_view script) {
    Pool pool("test");
    if (asRoom) {
        pool.ReserveRoom<BuiltItem>(first);
    } else {
        pool.Reserve<BuiltItem>(first);
    }
    std::vector<Handle<BuiltItem>> taken;
    for (const char op : script) {
        if (op == 't') {
            taken.push_back(pool.Get<BuiltItem>());
        } else if (op == 'r') {
            // Reserve takes the total to own, so four more objects are asked for as the present
            // count plus four.
            pool.Reserve<BuiltItem>(pool.OwnedCount() + 4);
        } else {
            // The digit is the index of a take, not of an object. The handle stays in the vector
            // after its release, because its object is still needed for the ranks.
            taken[static_cast<size_t>(op - '0')].RemoveReference();
        }
    }
    std::vector<const BuiltItem*> objects;
    for (const Handle<BuiltItem>& handle : taken) {
        objects.push_back(handle.Item);
    }
    std::vector<const BuiltItem*> sorted = objects;
    std::sort(sorted.begin(), sorted.end());
    // An object that was returned and taken again appears more than once, so duplicates are
    // removed before ranking. For takes A, B, A with A at the lower address the answer is 0, 1, 0.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::vector<size_t> ranks;
    for (const BuiltItem* object : objects) {
        ranks.push_back(static_cast<size_t>(std::lower_bound(sorted.begin(), sorted.end(), object) - sorted.begin()));
    }
    return ranks;
}

TEST(PoolTest, RoomReservedUnbuiltHandsOutObjectsInTheOrderOfAReservationMadeAhead) {
    struct Case {
        size_t first;
        std::string_view script;
    };
    const Case cases[] = {
        {4, "tt0tt1tt"},     // returns come back first, then the room from its top down
        {2, "t0tt"},         // the room used up
        {2, "trtttt"},       // a reservation ahead over unbuilt room builds the room below it
        {3, "tt1r0ttttttt"}, // the same with objects free above the room
    };
    // Two pools lie at different addresses, so the runs are compared by rank. In the first script
    // take 2 gets the object of take 0 back and take 4 that of take 1, so six takes use the four
    // reserved objects.
    for (const Case& c : cases) {
        EXPECT_EQ(TakeOrder(true, c.first, c.script), TakeOrder(false, c.first, c.script)) << c.script;
    }
}

TEST(PoolTest, RoomReservedUnbuiltCountsAsOwnedAndBuildsEachObjectOnceWhenFirstTaken) {
    BuiltItem::Built = 0;
    BuiltItem::Destroyed = 0;
    {
        Pool pool("test");
        pool.ReserveRoom<BuiltItem>(3);
        EXPECT_EQ(BuiltItem::Built, 0);
        EXPECT_EQ(pool.FreeCount<BuiltItem>(), 3u);
        EXPECT_EQ(pool.OwnedCount(), 3u);
        test::AllocationCounter counter;
        Handle<BuiltItem> first = pool.Get<BuiltItem>();
        first.RemoveReference();
        Handle<BuiltItem> again = pool.Get<BuiltItem>();
        // One object has been built so far: the returned one is reused, and only the take after
        // this builds the second. That leaves one free object, which is room still unbuilt.
        EXPECT_EQ(again.Item, first.Item) << "a returned object is taken before the room";
        Handle<BuiltItem> second = pool.Get<BuiltItem>();
        EXPECT_EQ(counter.Count(), 0u);
        EXPECT_EQ(BuiltItem::Built, 2);
        EXPECT_EQ(pool.GrownCount(), 0u);
        EXPECT_EQ(pool.FreeCount<BuiltItem>(), 1u);
        second.RemoveReference();
        // Unload destroys the free object; the room's last object was never built.
        pool.Unload();
        // Only the second object is free and built. The unbuilt one leaves the owned and free
        // counts without a destructor call, and the live one remains as the single owned object.
        EXPECT_EQ(BuiltItem::Destroyed, 1);
        EXPECT_EQ(pool.OwnedCount(), 1u);
        EXPECT_EQ(pool.FreeCount<BuiltItem>(), 0u);
        again.RemoveReference();
    }
    EXPECT_EQ(BuiltItem::Built, 2);
    EXPECT_EQ(BuiltItem::Destroyed, 2) << "the pool destroys what it built, once each";
}

// An odd size, so that the next reservation in the same chunk starts off its alignment.
struct OddItem final : RecycleItem {
    char Bytes[13] = {};
};

TEST(PoolTest, ReservationsShareChunksWithoutOverlapAndKeepEveryKindsAlignment) {
    Pool pool("test");
    pool.Reserve<OddItem>(3);
    pool.Reserve<CountedItem>(2);
    pool.Reserve<OddItem>(4);        // a second block of a kind, behind another kind's
    pool.Reserve<Item>(4000);        // more than a chunk: storage of its own
    pool.Reserve<CountedItem>(4000); // fills the current chunk and the next ones
    // The bytes one object occupies, with the end excluded, so two objects may touch without
    // overlapping.
    struct Span {
        std::uintptr_t begin;
        std::uintptr_t end;
    };
    std::vector<Span> spans;
    // The kind cannot be deduced from the count, so the calls below have to name it through
    // operator().
    auto take = [&]<class T>(size_t count) {
        for (size_t i = 0; i < count; ++i) {
            T* item = nullptr;
            pool.Get(item);
            const auto begin = reinterpret_cast<std::uintptr_t>(item);
            EXPECT_EQ(begin % alignof(T), 0u);
            spans.push_back({begin, begin + sizeof(T)});
        }
    };
    // Reserve counts totals, so the takes match the reservations exactly: 4, 4000 and 4000.
    // GrownCount staying 0 confirms that every object checked comes from reserved storage.
    take.operator()<OddItem>(4);
    take.operator()<CountedItem>(4000);
    take.operator()<Item>(4000);
    EXPECT_EQ(pool.GrownCount(), 0u);
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.begin < b.begin; });
    // With the objects sorted by start, comparing neighbours is enough: if any two overlapped,
    // some neighbouring pair would too.
    for (size_t i = 1; i < spans.size(); ++i) {
        ASSERT_LE(spans[i - 1].end, spans[i].begin) << "objects " << i - 1 << " and " << i << " overlap";
    }
}

TEST(PoolTest, ListHandleRefusesTheOperationsItDoesNotOffer) {
    Pool pool("test");
    ListHandle<int> list = pool.GetList<int>();
    list.Add(1);
    EXPECT_THROW(list.Insert(0, 2), std::logic_error);
    EXPECT_THROW(list.CopyTo(nullptr, 0), std::logic_error);
    // One removal has to empty the list, which also shows that the refused Insert added nothing
    // before it threw.
    list.RemoveAt(0);
    EXPECT_EQ(list.Count(), 0);
    list.RemoveReference();
}

TEST(PoolTest, AddRangeAppendsInOrderAndMayAppendAListToItself) {
    Pool pool("test");
    Handle<RecycleList<int>> a = pool.Get<RecycleList<int>>();
    Handle<RecycleList<int>> b = pool.Get<RecycleList<int>>();
    a.Item->Add(1);
    a.Item->Add(2);
    b.Item->Add(9);
    b.Item->AddRange(*a.Item);
    EXPECT_EQ(b.Item->List, (PoolVector<int>{9, 1, 2}));
    // Source and target are the same list, which grows while it is being read. Just the two items
    // present at the start may be copied, and a move of the storage must not cut off the reading.
    a.Item->AddRange(*a.Item);
    EXPECT_EQ(a.Item->List, (PoolVector<int>{1, 2, 1, 2}));
    a.RemoveReference();
    b.RemoveReference();
}

TEST(PoolTest, ClearAndRemoveReferenceReleasesOncePerValidEntry) {
    Pool pool("test");
    Handle<Item> live = pool.Get<Item>();
    live.AddReference();
    live.AddReference(); // three references
    Handle<Item> stale = pool.Get<Item>();
    stale.RemoveReference();
    // The copies add no references, so the live item still has three. Its two entries release two
    // of them and leave 1; the stale entry is passed over.
    std::vector<Handle<Item>> list = {live, stale, live};
    ListExtensions::ClearAndRemoveReference(list);
    EXPECT_TRUE(list.empty());
    ASSERT_TRUE(live.IsVaild());
    EXPECT_EQ(live.Item->ReferenceCount(), 1);
    live.RemoveReference();
}

struct Note final : IActionParam {
    EActionType ActionType() const override { return EActionType::None; }
    void Return() override {}
    // Counts only, so a test can see whether a refused return ran the recycling step a second
    // time.
    void OnRecycle() override { ++Recycles; }
    int Recycles = 0;
};

TEST(PoolTest, ActionParamsArePooledWithoutCounting) {
    Pool pool("test");
    Note* first = pool.GetActionParam<Note>();
    Note* second = pool.GetActionParam<Note>();
    EXPECT_NE(first, second);
    pool.ReturnActionParam(first);
    EXPECT_EQ(first->Recycles, 1) << "OnRecycle runs before the message is stored";
    EXPECT_EQ(pool.GetActionParam<Note>(), first);
    log::Capture capture;
    // The first of these two calls stores the message and recycles it. The second must be refused
    // before OnRecycle runs, which keeps the count at 1.
    pool.ReturnActionParam(second);
    pool.ReturnActionParam(second);
    EXPECT_EQ(second->Recycles, 1);
    EXPECT_TRUE(capture.Contains("already free", log::Level::Error));
}

} // namespace
} // namespace orvel::match3
