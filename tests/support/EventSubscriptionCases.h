#pragma once
// The cases every event kind's Subscribe must pass, as a typed suite: instantiate it with
//   INSTANTIATE_TYPED_TEST_SUITE_P(Kind, EventSubscription, ::testing::Types<SomeEvent<int>>);
// The event type needs Invoke(int) and Subscribe(std::function<void(int)>).

#include "platform/core/Subscription.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orvel::testing_support {

template <class EventT> class EventSubscription : public ::testing::Test {
protected:
    // A subscription that journals "<name>:<value>" each time its handler runs.
    platform::Subscription Journalled(EventT& event, std::string name) {
        return event.Subscribe([this, name](int value) { journal.push_back(name + ":" + std::to_string(value)); });
    }
    std::vector<std::string> journal;
};

TYPED_TEST_SUITE_P(EventSubscription);

TYPED_TEST_P(EventSubscription, HandlerRunsUntilTheSubscriptionGoes) {
    TypeParam event;
    {
        platform::Subscription kept = this->Journalled(event, "a");
        EXPECT_TRUE(kept.Active());
        event.Invoke(1);
    }
    event.Invoke(2);
    EXPECT_THAT(this->journal, ::testing::ElementsAre("a:1"));
}

TYPED_TEST_P(EventSubscription, EndingItTwiceOrAfterTheEventWentIsHarmless) {
    platform::Subscription outlived;
    {
        TypeParam event;
        outlived = this->Journalled(event, "a");
        platform::Subscription twice = this->Journalled(event, "b");
        twice.Reset();
        twice.Reset();
        EXPECT_FALSE(twice.Active());
        event.Invoke(1);
    }
    EXPECT_FALSE(outlived.Active()); // the event went first: ending now must not touch it
    outlived.Reset();
    outlived.Reset();
    EXPECT_THAT(this->journal, ::testing::ElementsAre("a:1"));
}

TYPED_TEST_P(EventSubscription, EndedDuringARunIsNotCalledAgain) {
    TypeParam event;
    platform::Subscription later;
    platform::Subscription self;
    platform::Subscription first = event.Subscribe([&](int value) {
        this->journal.push_back("first:" + std::to_string(value));
        later.Reset(); // a handler further down the list, in the same run
    });
    self = event.Subscribe([&](int value) {
        this->journal.push_back("self:" + std::to_string(value));
        self.Reset(); // itself, from inside
    });
    later = this->Journalled(event, "later");
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_THAT(this->journal, ::testing::ElementsAre("first:1", "self:1", "first:2"));
}

TYPED_TEST_P(EventSubscription, DestroyedWithItsOwnerDuringARun) {
    // An earlier handler destroys an owner: the owner's handler must not run on it in the same run.
    struct Owner {
        Owner(TypeParam& event, std::vector<std::string>& journal)
            : journal(journal), subscription(event.Subscribe([this](int) { this->journal.push_back(name); })) {}
        std::vector<std::string>& journal;
        std::string name = "owner";
        platform::Subscription subscription;
    };
    TypeParam event;
    std::unique_ptr<Owner> owner;
    platform::Subscription closer = event.Subscribe([&](int) { owner.reset(); });
    owner = std::make_unique<Owner>(event, this->journal);
    event.Invoke(1);
    EXPECT_EQ(owner, nullptr);
    EXPECT_THAT(this->journal, ::testing::IsEmpty());
}

TYPED_TEST_P(EventSubscription, MovingKeepsOneSubscription) {
    TypeParam event;
    platform::Subscription moved = this->Journalled(event, "a");
    platform::Subscription target = std::move(moved);
    EXPECT_FALSE(moved.Active()); // NOLINT(bugprone-use-after-move): moved-from is empty by contract
    moved.Reset();                // and ending it leaves the target's handler in place
    event.Invoke(1);
    target = this->Journalled(event, "b"); // assigning ends the one it held
    event.Invoke(2);
    EXPECT_THAT(this->journal, ::testing::ElementsAre("a:1", "b:2"));
}

REGISTER_TYPED_TEST_SUITE_P(EventSubscription, HandlerRunsUntilTheSubscriptionGoes,
                            EndingItTwiceOrAfterTheEventWentIsHarmless, EndedDuringARunIsNotCalledAgain,
                            DestroyedWithItsOwnerDuringARun, MovingKeepsOneSubscription);

} // namespace orvel::testing_support
