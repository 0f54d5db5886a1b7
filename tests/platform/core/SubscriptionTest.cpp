/*
 * Checks that a Subscription runs its removal callback once when it ends while its event lives,
 * and not at all once the event is gone. Most tests build the subscription directly from a
 * shared_ptr that stands for the event's lifetime, plus a callback. The last one takes
 * subscriptions from an Engine and follows its frame hooks through two frames and the engine's
 * destruction.
 */
#include "platform/core/Subscription.h"
#include "platform/core/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace orvel::platform;
using ::testing::ElementsAre;

namespace {

// What a subscription did to its event: how many removals reached it.
struct FakeEvent {
    // The callback captures this, so the event must neither move nor die while a subscription can
    // still call it.
    Subscription Subscribe() {
        return Subscription(alive, [this] { ++removals; });
    }
    std::shared_ptr<const char> alive = std::make_shared<const char>();
    int removals = 0;
};

} // namespace

TEST(Subscription, RemovesOnceWhicheverWayItEnds) {
    enum class End { Destroyed, Reset, ResetTwice, ResetThenDestroyed, AssignedOver, MovedAndDestroyed };
    const struct {
        const char* name;
        End end;
    } cases[] = {
        {"destroyed", End::Destroyed},        {"reset", End::Reset},
        {"reset twice", End::ResetTwice},     {"reset then destroyed", End::ResetThenDestroyed},
        {"assigned over", End::AssignedOver}, {"moved, then the target destroyed", End::MovedAndDestroyed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeEvent event;
        {
            // The optional allows destruction at a chosen point: subscription.reset() destroys the
            // object, while subscription->Reset() ends it and leaves the object usable.
            std::optional<Subscription> subscription{event.Subscribe()};
            EXPECT_TRUE(subscription->Active());
            switch (c.end) {
            case End::Destroyed:
                subscription.reset();
                break;
            case End::Reset:
                subscription->Reset();
                EXPECT_FALSE(subscription->Active());
                break;
            case End::ResetTwice:
            case End::ResetThenDestroyed:
                subscription->Reset();
                if (c.end == End::ResetTwice)
                    subscription->Reset();
                subscription.reset();
                break;
            // Assigning an empty subscription has to run the removal of the one being replaced;
            // the destructor that follows must add nothing.
            case End::AssignedOver:
                *subscription = Subscription();
                EXPECT_FALSE(subscription->Active());
                break;
            case End::MovedAndDestroyed: {
                // The target dies when the break leaves this block, so its removal is counted
                // before the final check.
                Subscription target = std::move(*subscription);
                subscription.reset();
                EXPECT_EQ(event.removals, 0); // the moved-from one owns nothing
                EXPECT_TRUE(target.Active());
                break;
            }
            }
        }
        // Checked after the scope has closed, so a second removal made by a destructor would show
        // up as 2.
        EXPECT_EQ(event.removals, 1);
    }
}

TEST(Subscription, OneThatOutlivesItsEventDoesNotTouchIt) {
    int removals = 0;
    Subscription subscription;
    {
        auto alive = std::make_shared<const char>();
        // The local pointer is the only other owner, so a subscription that held a strong
        // reference would still be active after the block.
        subscription = Subscription(alive, [&removals] { ++removals; });
    }
    EXPECT_FALSE(subscription.Active());
    subscription.Reset();
    EXPECT_EQ(removals, 0);
}

TEST(Subscription, ReleasesWhatItHoldsWhenItEnds) {
    auto event = std::make_shared<const char>();
    auto held = std::make_shared<const char>();
    std::weak_ptr<const char> watch = held;
    // Moving the third argument in leaves the subscription as sole owner, so the weak_ptr shows
    // exactly when it lets go: at Reset, without waiting for destruction.
    Subscription subscription(
        event, [] {}, std::move(held));
    EXPECT_FALSE(watch.expired());
    subscription.Reset();
    EXPECT_TRUE(watch.expired());
}

TEST(Subscription, FrameHookGoesWithItsSubscriptionAndOutlivesTheEngineSafely) {
    std::vector<std::string> journal;
    Subscription outlived;
    {
        Engine engine;
        // Declared before it is assigned because the hook captures it by reference.
        Subscription once;
        once = engine.SubscribeFrameHook(FramePhase::AfterUpdate, [&] {
            journal.push_back("once");
            once.Reset(); // from inside its own hook
        });
        outlived = engine.SubscribeFrameHook(FramePhase::AfterUpdate, [&] { journal.push_back("kept"); });
        {
            Subscription scoped = engine.SubscribeFrameHook(FramePhase::Render, [&] { journal.push_back("scoped"); });
            engine.RunFrame();
        }
        engine.RunFrame();
    }
    EXPECT_FALSE(outlived.Active());
    outlived.Reset();
    // Frame one runs all three hooks, with Render after AfterUpdate. By frame two "once" has
    // removed itself and "scoped" has left its block, so only "kept" runs again.
    EXPECT_THAT(journal, ElementsAre("once", "kept", "scoped", "kept"));
}
