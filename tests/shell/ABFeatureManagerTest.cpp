/*
 * Checks how A/B tests reach their features and when a feature counts as enabled. A feature is
 * registered under an experiment name and then gets its test either directly through `SetFeature`
 * or from the manager's `SetABFeatures`, which also stores the whole collection in the player
 * store. Expiry is judged against the game clock given to the manager, so the fixture drives a
 * real `TimeManager` from a number the tests set.
 */
#include "shell/config/ABFeatureManager.h"

#include "ShellTestSupport.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "shell/time/TimeManager.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvel::shell {
namespace {

using platform::DateTime;
using platform::DateTimeKind;

using test::FakePlayerStore;

using test::MakeCollection;
using test::MakeTest;

class ABFeatureTest : public ::testing::Test {
protected:
    // The game clock at 2024-01-01 00:00:00 UTC, moved by `m_realtime`.
    ABFeatureTest() : m_clock(m_prefs, m_device, [this] { return m_realtime; }) { m_manager.SetGameClock(&m_clock); }
    // `m_realtime` is an offset from the start second, and it must be set before `OnUpdate`, which
    // brings it into the clock. For `m_startUnix + 3600` it becomes 3600.0.
    void AdvanceTo(int64_t unixSeconds) {
        m_realtime = static_cast<double>(unixSeconds - m_startUnix);
        m_clock.OnUpdate();
    }

    // The order of these members matters: `m_clock` is built from `m_prefs` and `m_device` and its
    // lambda reads `m_realtime`, so all three come first. `m_manager` comes last, so it is
    // destroyed before the clock it points to.
    orvel::test::TempDir m_dir;
    platform::prefs::Preferences m_prefs{m_dir / "prefs.json"};
    platform::ManualClock m_device{DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc)};
    const int64_t m_startUnix = DateTime(2024, 1, 1).ToUnixSeconds();
    double m_realtime = 0.0;
    TimeManager m_clock;
    ABFeatureManager m_manager;
};

TEST_F(ABFeatureTest, EnabledUntilTheExpirySecondOnTheGameClock) {
    ABFeature feature;
    m_manager.RegisterFeature("LvTest", feature);
    EXPECT_FALSE(feature.IsAbEnabled()) << "no test";

    // Zero and negative expiry times both mean no expiry; ten years on the clock would outrun an
    // ordinary one.
    for (const int64_t forever : {int64_t{0}, int64_t{-1}, int64_t{-500}}) {
        feature.SetFeature(MakeTest("LvTest", "mainB", forever));
        AdvanceTo(m_startUnix + 10 * 365 * 86'400);
        EXPECT_TRUE(feature.IsAbEnabled()) << "ExpiredTime " << forever << " never expires";
    }

    const int64_t expiry = m_startUnix + 3'600;
    feature.SetFeature(MakeTest("LvTest", "mainB", expiry));
    // The loop left the clock ten years ahead, so this moves it back. The limit is exclusive:
    // offset 3599 is still on, offset 3600 is off.
    AdvanceTo(expiry - 1);
    EXPECT_TRUE(feature.IsAbEnabled());
    AdvanceTo(expiry);
    EXPECT_FALSE(feature.IsAbEnabled());
}

TEST_F(ABFeatureTest, WithoutAGameClockAnExpiringTestIsOff) {
    // The fixture's manager already has a clock, so a fresh one is needed here.
    ABFeatureManager manager;
    ABFeature feature;
    manager.RegisterFeature("LvTest", feature);
    feature.SetFeature(MakeTest("LvTest", "mainB", m_startUnix + 3'600));
    EXPECT_FALSE(feature.IsAbEnabled());
    feature.SetFeature(MakeTest("LvTest", "mainB", -1));
    EXPECT_TRUE(feature.IsAbEnabled());
}

TEST_F(ABFeatureTest, SetABFeaturesStoresAndHandsEachTestToItsFeature) {
    FakePlayerStore store;
    m_manager.SetPlayerStore(&store);
    ABFeature levels;
    ABFeature other;
    ASSERT_TRUE(m_manager.RegisterFeature("LvTest", levels));
    ASSERT_TRUE(m_manager.RegisterFeature("Shop", other));
    // Set directly, so that the collection below, which has no "Shop" entry, can be seen to leave
    // it alone.
    other.SetFeature(MakeTest("Shop", "old"));

    // An unknown experiment between two known tests stops neither; the later of two tests of one experiment
    // is the one that stays.
    m_manager.SetABFeatures(MakeCollection({{"5", MakeTest("LvTest", "mainB")},
                                            {"6", MakeTest("NoSuchFeature", "x")},
                                            {"7", MakeTest("LvTest", "mainC")}}));
    ASSERT_NE(levels.Feature(), nullptr);
    EXPECT_EQ(levels.Feature()->treatment(), "mainC");
    EXPECT_EQ(other.Feature()->treatment(), "old") << "a feature no test names keeps its test";
    ASSERT_TRUE(store.stored);
    // All three entries are stored, including the unknown experiment and the "LvTest" entry that
    // was overridden.
    EXPECT_EQ(store.stored->testcollection_size(), 3);
    EXPECT_EQ(m_manager.AbTestCollection().testcollection_size(), 3);

    m_manager.SetABFeatures(pb::AbTestCollection());
    EXPECT_EQ(store.saves, 2);
    EXPECT_EQ(store.stored->testcollection_size(), 0) << "the empty collection is stored";
    EXPECT_EQ(levels.Feature()->treatment(), "mainC") << "and changes no feature";
}

TEST_F(ABFeatureTest, ApplyingTheStoresOwnCollectionIsSafe) {
    FakePlayerStore store;
    store.stored = MakeCollection({{"1", MakeTest("LvTest", "mainB")}});
    m_manager.SetPlayerStore(&store);
    ABFeature levels;
    m_manager.RegisterFeature("LvTest", levels);
    // The argument comes from the store that `SetABFeatures` writes to, so its entries must
    // survive the write and still be there to hand out.
    m_manager.SetABFeatures(*store.TestCollection());
    EXPECT_EQ(store.stored->testcollection_size(), 1);
    EXPECT_EQ(levels.Feature()->treatment(), "mainB");
}

TEST_F(ABFeatureTest, AnExperimentNameRegisteredTwiceIsRefused) {
    ABFeature first;
    ABFeature second;
    EXPECT_TRUE(m_manager.RegisterFeature("LvTest", first));
    platform::log::Capture capture;
    EXPECT_FALSE(m_manager.RegisterFeature("LvTest", second));
    EXPECT_TRUE(capture.Contains("already has a feature", platform::log::Level::Error));
    // The refused feature must also stay out of the hand-out, which goes to the first one only.
    m_manager.SetABFeatures(MakeCollection({{"1", MakeTest("LvTest", "mainB")}}));
    EXPECT_NE(first.Feature(), nullptr);
    EXPECT_EQ(second.Feature(), nullptr);
}

} // namespace
} // namespace orvel::shell
