// The events' providers by id: the closed default, a later registration in front of an earlier one until it
// ends (in whatever order they end), moves, and registrations outliving a reset.

#include "ui/level/events/LevelEventProviders.h"
#include "ui/level/events/LevelEventIds.h"
#include "ui/level/events/LevelEventServices.h"

#include <gtest/gtest.h>

#include <utility>

namespace orvel::ui::level {
namespace {

namespace ids = level_events;

// Overrides just the two queries these tests steer and leaves the others to the interface's own
// defaults. The reward count doubles as a name tag: reading it back through the registry tells
// which provider answered.
struct CountingProvider final : ILevelEventProvider {
    explicit CountingProvider(int32_t rewards, bool open = true) : rewards(rewards), open(open) {}
    bool IsOpenInMatch() const override { return open; }
    int32_t RewardCount() const override { return rewards; }
    int32_t rewards;
    bool open;
};

class LevelEventProvidersTest : public ::testing::Test {
protected:
    // The registry is static, so whatever one test leaves in it would be seen by the next. This
    // runs after the test body's local registrations have already ended.
    ~LevelEventProvidersTest() override { LevelEventProviders::Reset(); }
};

TEST_F(LevelEventProvidersTest, AnUnregisteredEventReadsClosed) {
    // Find reports absence with null, while Get returns a reference and so needs an object to
    // answer for the missing event.
    EXPECT_EQ(LevelEventProviders::Find(ids::kPinata), nullptr);
    const ILevelEventProvider& pinata = LevelEventProviders::Get(ids::kPinata);
    EXPECT_FALSE(pinata.IsOpenInMatch());
    EXPECT_FALSE(pinata.IsFinished());
    EXPECT_FALSE(pinata.IsUnlocked());
    EXPECT_EQ(pinata.RewardCount(), 0);
    EXPECT_EQ(pinata.WelldoneIcon(), "");
    EXPECT_FALSE(LevelEventProviders::AnyOpenInMatch(ids::kColumnEvents));
}

TEST_F(LevelEventProvidersTest, ALaterRegistrationStandsInFrontUntilItEndsInAnyOrder) {
    CountingProvider first(1);
    CountingProvider second(2);
    CountingProvider other(7);
    // The registration has to be kept in a variable: its destruction is what takes the provider
    // out again.
    const auto otherRegistration = LevelEventProviders::Register(ids::kGVG, other);
    {
        auto firstRegistration = LevelEventProviders::Register(ids::kPinata, first);
        {
            // The inner scope lets the later registration end after the earlier one, which is
            // emptied by assignment below. Plain nesting could only end them in the reverse order
            // of their making.
            const auto secondRegistration = LevelEventProviders::Register(ids::kPinata, second);
            EXPECT_EQ(LevelEventProviders::Get(ids::kPinata).RewardCount(), 2);
            // The earlier one ends first: the later one stays in front.
            firstRegistration = {};
            EXPECT_EQ(LevelEventProviders::Get(ids::kPinata).RewardCount(), 2);
        }
        // The first provider was removed while it stood behind the second, so it must not come
        // back when the second goes.
        EXPECT_EQ(LevelEventProviders::Find(ids::kPinata), nullptr) << "both ended";
    }
    EXPECT_EQ(LevelEventProviders::Get(ids::kGVG).RewardCount(), 7) << "other ids untouched";

    // The same provider twice under one id: each end takes off one registration.
    auto once = LevelEventProviders::Register(ids::kPinata, first);
    { const auto twice = LevelEventProviders::Register(ids::kPinata, first); }
    // Both registrations carry the same address. An end that removed by address alone would take
    // both away and leave null here.
    EXPECT_EQ(LevelEventProviders::Find(ids::kPinata), &first);
}

TEST_F(LevelEventProvidersTest, AMovedRegistrationEndsOnceWithItsNewHolder) {
    CountingProvider pinata(3);
    // A default-made registration holds nothing; the move below gives it one that outlives the
    // scope it was made in.
    LevelEventProviders::Registration held;
    {
        auto made = LevelEventProviders::Register(ids::kPinata, pinata);
        held = std::move(made);
    }
    EXPECT_EQ(LevelEventProviders::Find(ids::kPinata), &pinata) << "the moved-from one ends nothing";
    LevelEventProviders::Registration again(std::move(held));
    // Emptying the moved-from holder must leave the entry alone, since it now belongs to `again`.
    held = {};
    EXPECT_EQ(LevelEventProviders::Find(ids::kPinata), &pinata);
    again = {};
    EXPECT_EQ(LevelEventProviders::Find(ids::kPinata), nullptr);
}

TEST_F(LevelEventProvidersTest, RegistrationsHeldOverAResetEndQuietly) {
    CountingProvider before(1);
    CountingProvider after(2);
    auto stale = LevelEventProviders::Register(ids::kTotalPass, before);
    // Resetting the event services empties the provider registry too, while `stale` still believes
    // it holds an entry.
    LevelEventServices::Reset();
    EXPECT_EQ(LevelEventProviders::Find(ids::kTotalPass), nullptr);
    const auto fresh = LevelEventProviders::Register(ids::kTotalPass, after);
    stale = {};
    EXPECT_EQ(LevelEventProviders::Find(ids::kTotalPass), &after) << "the stale end leaves the new one";
}

TEST_F(LevelEventProvidersTest, TheColumnOpensForAnyOfItsEvents) {
    CountingProvider closed(0, false);
    CountingProvider open(0, true);
    const auto rank = LevelEventProviders::Register(ids::kPlayerRank, closed);
    const auto pinata = LevelEventProviders::Register(ids::kPinata, open);
    EXPECT_FALSE(LevelEventProviders::AnyOpenInMatch(ids::kColumnEvents)) << "the pinata alone gives no column";
    // One provider object may stand under several ids at once; here the open one serves both the
    // pinata and the guild battle.
    const auto gvg = LevelEventProviders::Register(ids::kGVG, open);
    EXPECT_TRUE(LevelEventProviders::AnyOpenInMatch(ids::kColumnEvents));
}

} // namespace
} // namespace orvel::ui::level
