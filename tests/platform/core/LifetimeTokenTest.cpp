#include "platform/core/LifetimeToken.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace orvel::platform;
using ::testing::ElementsAre;

namespace {

// An owner handing out a guarded reply, as a panel does to a request.
struct Owner {
    Owner(std::vector<std::string>* journal, std::string name) : journal(journal), name(std::move(name)) {}
    std::function<void(const std::string&)> Reply() {
        return lifetime.Guard([this](const std::string& text) { journal->push_back(name + ":" + text); });
    }
    std::vector<std::string>* journal = nullptr;
    std::string name;
    LifetimeToken lifetime;
};

} // namespace

TEST(LifetimeToken, AGuardedCallRunsOnlyWhileItsLifetimeLasts) {
    std::vector<std::string> journal;
    std::function<void(const std::string&)> early;
    std::function<void(const std::string&)> late;
    {
        Owner owner(&journal, "panel");
        early = owner.Reply();
        early("before");
        owner.lifetime.Reset(); // e.g. the panel closed: replies asked for before are dropped
        early("after reset");
        late = owner.Reply();
        late("new");
    }
    late("gone"); // the owner is destroyed: dropped, not run on it
    early("gone");
    EXPECT_THAT(journal, ElementsAre("panel:before", "panel:new"));
}

TEST(LifetimeToken, ACopyOfTheOwnerHasALifetimeOfItsOwn) {
    std::vector<std::string> journal;
    std::optional<Owner> original(std::in_place, &journal, "original");
    auto reply = original->Reply();
    Owner copy = *original;
    Owner assigned(&journal, "assigned");
    auto assignedReply = assigned.Reply();
    assigned = copy; // keeps its own lifetime: its earlier replies still run
    original.reset();
    reply("late");
    assignedReply("kept");
    copy.Reply()("copy");
    EXPECT_THAT(journal, ElementsAre("original:kept", "original:copy"));
}
