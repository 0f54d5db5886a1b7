/*
 * Checks a cache that shares ownership of decoded objects and keeps them within a byte budget,
 * letting the least recently used go first. An object is looked up by its type and by the entry's
 * address, and is handed out only while the entry's hash matches the one it was stored with. Sizes
 * are whatever the caller passes to Store, so the tests use small made-up numbers. Counts, bytes
 * and statistics are checked along with the lookups, as Find itself can change them.
 */
#include "platform/assets/DecodedCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orvel::platform::assets {
namespace {

// A decoded picture stand-in: its value names it.
struct Picture {
    std::string name;
};

// Sets only the address and the hash. The hash is one character repeated 64 times, so 'a' and 'b'
// stand for two different contents under the same address.
CatalogEntry CacheEntry(std::string address, char hash = 'a') {
    CatalogEntry entry;
    entry.address = std::move(address);
    entry.sha256 = std::string(64, hash);
    return entry;
}

std::shared_ptr<const Picture> PictureNamed(std::string name) {
    return std::make_shared<const Picture>(Picture{std::move(name)});
}

TEST(DecodedCacheTest, KeepsTheMostRecentlyUsedWithinItsBudget) {
    // Budget 10: three 4-byte pictures do not fit; what goes is the one used least recently.
    struct Case {
        const char* name;
        std::vector<std::string> stored;  // in order, 4 bytes each
        std::vector<std::string> touched; // looked up after storing the first two
        std::vector<std::string> kept;
        std::vector<std::string> gone;
    };
    // In the second case A and B take 8 bytes and the lookup makes A the newer; C would bring the
    // total to 12, over 10, so B goes and 8 remain. In the third, the second A takes the place of
    // the first, so the total stays 8 and nothing is evicted.
    const Case cases[] = {
        {"the oldest goes", {"A", "B", "C"}, {}, {"B", "C"}, {"A"}},
        {"a lookup makes it recent", {"A", "B", "C"}, {"A"}, {"A", "C"}, {"B"}},
        {"storing an address again replaces it", {"A", "B", "A"}, {}, {"A", "B"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedCache cache(10);
        for (size_t i = 0; i < c.stored.size(); ++i) {
            // The lookups have to come before the third store, since that is the one that forces
            // something out.
            if (i == 2) {
                for (const std::string& address : c.touched) {
                    EXPECT_NE(cache.Find<Picture>(CacheEntry(address)), nullptr);
                }
            }
            cache.Store<Picture>(CacheEntry(c.stored[i]), PictureNamed(c.stored[i]), 4);
        }
        for (const std::string& address : c.kept) {
            const auto found = cache.Find<Picture>(CacheEntry(address));
            ASSERT_NE(found, nullptr) << address;
            EXPECT_EQ(found->name, address);
        }
        for (const std::string& address : c.gone) {
            EXPECT_EQ(cache.Find<Picture>(CacheEntry(address)), nullptr) << address;
        }
        EXPECT_EQ(cache.Count(), c.kept.size());
        EXPECT_EQ(cache.Bytes(), 4 * c.kept.size()) << "each kept picture counted once";
        // Replacing a picture is not counted as an eviction.
        EXPECT_EQ(cache.GetStats().evictions, c.gone.size());
    }
}

TEST(DecodedCacheTest, AChangedFileIsDecodedAnew) {
    DecodedCache cache(100);
    // The lambda's own pointer is gone once this statement ends, leaving the cache as the only
    // owner; the weak pointer can then tell when the cache lets go.
    std::weak_ptr<const Picture> old = [&] {
        auto picture = PictureNamed("old");
        cache.Store<Picture>(CacheEntry("MakeUp/hair", 'a'), picture, 4);
        return picture;
    }();
    // The result is not kept in a variable, because holding it would keep the old picture alive
    // and the expired check below would fail.
    ASSERT_NE(cache.Find<Picture>(CacheEntry("MakeUp/hair", 'a')), nullptr);

    // A content update gave the address other bytes: the old picture is not handed out, and goes.
    EXPECT_EQ(cache.Find<Picture>(CacheEntry("MakeUp/hair", 'b')), nullptr);
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(cache.Bytes(), 0u);
    // A drop because of a changed hash has its own counter.
    EXPECT_EQ(cache.GetStats().stale, 1u);
    EXPECT_EQ(cache.Find<Picture>(CacheEntry("MakeUp/hair", 'a')), nullptr) << "dropped, not set aside";

    cache.Store<Picture>(CacheEntry("MakeUp/hair", 'b'), PictureNamed("new"), 4);
    const auto found = cache.Find<Picture>(CacheEntry("MakeUp/hair", 'b'));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, "new");
}

TEST(DecodedCacheTest, LettingGoDropsOnlyTheCachesShare) {
    // Room for both 4-byte pictures, so neither is evicted before Clear is called.
    DecodedCache cache(8);
    const auto inUse = PictureNamed("in use");
    std::weak_ptr<const Picture> cacheOnly;
    {
        auto picture = PictureNamed("cache only");
        cacheOnly = picture;
        // Moving the pointer in leaves the cache as the sole owner, unlike the next store, which
        // shares inUse with the test.
        cache.Store<Picture>(CacheEntry("B"), std::move(picture), 4);
    }
    cache.Store<Picture>(CacheEntry("A"), inUse, 4);
    cache.Clear();
    EXPECT_TRUE(cacheOnly.expired()) << "nobody else held it";
    EXPECT_EQ(inUse.use_count(), 1) << "its user keeps it";
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(cache.Bytes(), 0u);
}

TEST(DecodedCacheTest, WhatCannotFitIsNotKept) {
    struct Case {
        const char* name;
        size_t budget;
        size_t bytes;
        bool kept;
    };
    // The limit is inclusive: 8 bytes fit a budget of 8. A budget of zero keeps nothing, not even
    // an object of zero bytes.
    const Case cases[] = {
        {"exactly the budget", 8, 8, true},
        {"larger than the whole budget", 8, 9, false},
        {"no budget", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedCache cache(c.budget);
        // Puts a 1-byte picture in first, so that the next store is a replacement; with no budget
        // this one is already refused.
        cache.Store<Picture>(CacheEntry("A"), PictureNamed("small"), 1);
        cache.Store<Picture>(CacheEntry("A"), PictureNamed("replacement"), c.bytes);
        const auto found = cache.Find<Picture>(CacheEntry("A"));
        EXPECT_EQ(found != nullptr, c.kept);
        EXPECT_EQ(cache.Bytes(), c.kept ? c.bytes : 0u) << "a refused replacement drops the old picture too";
    }
    DecodedCache cache(8);
    // A null pointer is not stored, so a failed decode leaves no entry behind.
    cache.Store<Picture>(CacheEntry("A"), nullptr, 1);
    EXPECT_EQ(cache.Count(), 0u) << "a failed decode";
}

TEST(DecodedCacheTest, ALowerBudgetLetsTheOldestGoAtOnce) {
    DecodedCache cache(12);
    for (const char* address : {"A", "B", "C"}) {
        cache.Store<Picture>(CacheEntry(address), PictureNamed(address), 4);
    }
    // 12 bytes are held. Dropping A leaves 8, still over 5, and dropping B leaves 4, so only C
    // stays. This happens within the call, without waiting for another store.
    cache.SetBudget(5);
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_NE(cache.Find<Picture>(CacheEntry("C")), nullptr);
    EXPECT_EQ(cache.GetStats().evictions, 2u);
}

TEST(DecodedCacheTest, TypesOfOneAddressAreKeptApart) {
    struct Outline {
        int points = 0;
    };
    DecodedCache cache(100);
    cache.Store<Picture>(CacheEntry("A"), PictureNamed("pixels"), 4);
    // The address and hash match but the type does not, so this is a miss, and the picture is not
    // handed out as an Outline.
    EXPECT_EQ(cache.Find<Outline>(CacheEntry("A")), nullptr);
    // Stored beside the picture under the same address, not in place of it.
    cache.Store<Outline>(CacheEntry("A"), std::make_shared<const Outline>(Outline{3}), 4);
    ASSERT_NE(cache.Find<Picture>(CacheEntry("A")), nullptr);
    EXPECT_EQ(cache.Find<Picture>(CacheEntry("A"))->name, "pixels");
    EXPECT_EQ(cache.Find<Outline>(CacheEntry("A"))->points, 3);
    // Every lookup counts, including those inside the checks: the three after the second store are
    // hits and the one before it is the miss. Adding a lookup to this test changes these numbers.
    EXPECT_EQ(cache.GetStats().hits, 3u);
    EXPECT_EQ(cache.GetStats().misses, 1u);
}

} // namespace
} // namespace orvel::platform::assets
