// The level's random generator and the seed choice.

#include "match3/engine/core/runtime/Random.h"
#include "match3/support/FakeProviders.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace orvel::match3 {
namespace {

using test::FakeHostRandom;

// Max is exclusive, and the expected values fit scaling the whole 32-bit state to the range: seed
// 1 starts at state 67634689, and 67634689 / 2^32 * 100 = 1.57 gives the first 1.
TEST(RandomTest, KnownSequencesOfKnownSeeds) {
    struct Case {
        uint32_t seed;
        int32_t min;
        int32_t max;
        std::vector<int32_t> expected;
    };
    // Worked out by hand from the xorshift step: step(step(1)) = 67634689.
    const Case cases[] = {
        {1, 0, 100, {1, 61, 7, 55, 17, 14}},
        {12345, -50, 50, {-11, 15, -5, -34, 26}},
        {0, 3, 9, {3, 3, 3, 3}}, // a zero state never moves: always the minimum
    };
    for (const Case& c : cases) {
        Random random;
        random.Init(c.seed);
        std::vector<int32_t> drawn;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            drawn.push_back(random.NextInt(c.min, c.max));
        }
        EXPECT_EQ(drawn, c.expected) << "seed " << c.seed;
    }
    Random one;
    one.Init(1);
    EXPECT_EQ(one.State(), 67634689u);
    EXPECT_EQ(one.UseTimes(), 1);
    EXPECT_EQ(one.Seed(), 1u);
}

TEST(RandomTest, NextBoolIsTheLowestBitOfTheStateBeforeTheStep) {
    Random random;
    random.Init(7);
    std::vector<bool> drawn;
    for (int i = 0; i < 6; ++i) {
        drawn.push_back(random.NextBool());
    }
    EXPECT_EQ(drawn, (std::vector<bool>{true, true, true, true, false, false}));
    // One use comes from Init and one from each of the six draws, so a bool costs a step just like
    // an integer.
    EXPECT_EQ(random.UseTimes(), 7);
}

TEST(RandomTest, ResumeByUseCountContinuesWhereTheLevelStopped) {
    Random played;
    played.Init(4242);
    for (int i = 0; i < 4; ++i) {
        played.NextInt(0, 1000);
    }
    PBLevelRecoverDef recover;
    played.FillRecoverData(recover);
    EXPECT_EQ(recover.seed_data().seed(), 4242u);
    EXPECT_EQ(recover.seed_data().use_times(), 5) << "Init itself counts one";

    FakeHostRandom host;
    Random resumed;
    // The level is empty, so the seed can only come from the resume data. Seed 4242 with use count
    // 5 must lead to the state the played generator has after Init and four draws.
    resumed.Init(PBLevelDef(), 1, &recover, host);
    EXPECT_EQ(resumed.State(), played.State());
    EXPECT_EQ(resumed.Seed(), 4242u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(resumed.NextInt(0, 1000), played.NextInt(0, 1000));
    }
    EXPECT_TRUE(host.Requests.empty()) << "a resume never asks the host for a seed";
}

TEST(RandomTest, ResumeDataWithoutSeedDataStartsFresh) {
    PBLevelDef level;
    level.add_seeds(77);
    PBLevelRecoverDef recover; // no seed_data
    FakeHostRandom host;
    Random random;
    // The record exists but holds no seed data, so Init must fall back to the level's own seed,
    // 77, and not take a seed of 0, whose state would not move.
    random.Init(level, 1, &recover, host);
    EXPECT_EQ(random.Seed(), 77u);
    EXPECT_NE(random.State(), 0u);
}

TEST(RandomTest, ListDraws) {
    Random random;
    random.Init(99);
    const uint32_t before = random.State();
    const std::vector<int> one = {42};
    EXPECT_EQ(random.Get(one), 42);
    EXPECT_EQ(random.State(), before) << "a single element is taken without a draw";

    std::vector<int> empty;
    EXPECT_THROW(random.Get(empty), std::out_of_range);
    EXPECT_THROW(random.GetAndRemove(empty), std::out_of_range);
    try {
        // EXPECT_THROW checks only the type, so another call catches the exception to compare its
        // text.
        random.Get(empty);
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "list.Count <= 0");
    }

    std::vector<int> list = {1, 2, 3, 4};
    // The copy has the same state, so its draw foretells the index the real one will take; index i
    // holds the value i + 1.
    Random copy = random;
    const int index = copy.NextInt(0, 4);
    EXPECT_EQ(random.GetAndRemove(list), index + 1);
    EXPECT_EQ(list.size(), 3u);
}

TEST(RandomTest, ShuffleDrawsOncePerElementAndKeepsTheElements) {
    Random random;
    random.Init(5);
    std::vector<int> list = {1, 2, 3, 4, 5};
    const int before = random.UseTimes();
    // Five elements cost five draws, while the single-element list below costs none. The count
    // matters because each draw moves the stream: one more or fewer would shift the draws that
    // follow.
    random.Shuffle(list);
    EXPECT_EQ(random.UseTimes(), before + 5) << "the last pass still draws";
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5}));

    std::vector<int> single = {9};
    random.Shuffle(single);
    EXPECT_EQ(random.UseTimes(), before + 5);
}

TEST(RandomTest, NextIntStaysInRangeAtTheExtremes) {
    Random random;
    random.Init(31337);
    for (int i = 0; i < 1000; ++i) {
        // The span is 2^32 - 1, too large for a signed 32-bit difference. The upper bound stays
        // exclusive, and equal bounds give that bound.
        const int32_t v = random.NextInt(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
        EXPECT_EQ(random.NextInt(5, 5), 5);
    }
}

// Each fixed entry pairs the attempt numbers it applies to with its seeds; the seed list may be
// empty.
PBLevelDef LevelWithSeeds(std::vector<uint32_t> seeds,
                          std::vector<std::pair<std::vector<int32_t>, std::vector<uint32_t>>> fixed) {
    PBLevelDef level;
    for (uint32_t s : seeds) {
        level.add_seeds(s);
    }
    for (const auto& [times, values] : fixed) {
        auto* entry = level.add_fixed_seeds();
        for (int32_t t : times) {
            entry->add_times(t);
        }
        for (uint32_t v : values) {
            entry->add_seeds(v);
        }
    }
    return level;
}

TEST(SeedChoiceTest, Rules) {
    struct Case {
        const char* name;
        PBLevelDef level;
        int32_t challengeTimes;
        // What the fake host returns as its draws. It is empty where the rules leave just one
        // candidate.
        std::vector<int32_t> hostValues;
        uint32_t expected;
    };
    // Fixed seeds of a matching attempt go before the level's own: attempt 3 takes index 1 of {22,
    // 33}, so 33, while attempts 2 and 4 fall back to 5. In the last case the zero is dropped
    // before the draw, so index 2 of {10, 20, 30} is 30.
    const PBLevelDef mixed = LevelWithSeeds({5}, {{{1}, {11}}, {{3}, {22, 33}}});
    const Case cases[] = {
        {"zero seeds are skipped", LevelWithSeeds({0, 0, 7}, {}), 1, {}, 7},
        {"first attempt takes its fixed seed", mixed, 1, {}, 11},
        {"second attempt has no fixed seed", mixed, 2, {}, 5},
        {"third attempt draws among its fixed seeds", mixed, 3, {1}, 33},
        {"fourth attempt", mixed, 4, {}, 5},
        {"an entry without seeds is passed over", LevelWithSeeds({}, {{{2}, {}}, {{2}, {44}}}), 2, {}, 44},
        {"a fixed seed of 0 applies", LevelWithSeeds({9}, {{{1}, {0}}}), 1, {}, 0},
        {"a battle (attempt 0) matches only an entry listing 0",
         LevelWithSeeds({8}, {{{1}, {3}}, {{0}, {4}}}),
         0,
         {},
         4},
        {"seeds are drawn by the host", LevelWithSeeds({10, 0, 20, 30}, {}), 1, {2}, 30},
    };
    for (const Case& c : cases) {
        FakeHostRandom host;
        host.Values.assign(c.hostValues.begin(), c.hostValues.end());
        EXPECT_EQ(Random::GetSeed(c.level, c.challengeTimes, host), c.expected) << c.name;
    }
}

TEST(SeedChoiceTest, WithoutCandidatesTheHostDrawsFromOneTo2147483646) {
    FakeHostRandom host;
    host.Values = {2147483646};
    // Both level seeds are 0 and the fixed entry is for attempt 5, so attempt 1 has no candidate.
    const uint32_t seed = Random::GetSeed(LevelWithSeeds({0, 0}, {{{5}, {1}}}), 1, host);
    EXPECT_EQ(seed, 2147483646u);
    ASSERT_EQ(host.Requests.size(), 1u);
    // The upper bound asked for is exclusive, so 2147483646 is the highest possible seed, and the
    // lower bound of 1 keeps out the zero that would freeze the generator.
    EXPECT_EQ(host.Requests[0], (std::pair<int32_t, int32_t>{1, 2147483647}));
}

} // namespace
} // namespace orvel::match3
