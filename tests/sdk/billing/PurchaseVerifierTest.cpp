#include "sdk/billing/PurchaseVerifier.h"

#include "platform/core/MainThreadQueue.h"
#include "sdk/billing/StoreBillingClient.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <map>

namespace orvel::sdk::billing {
namespace {

using platform::services::ServiceWorker;
using platform::services::StoreOptions;
using platform::services::StoreStandIn;
using Step = PurchaseVerifier::Step;

// A store, its client and a verifier over a scripted server; `granted` plays the saved player state.
struct Rig {
    explicit Rig(std::map<std::string, std::string, std::less<>> services = {},
                 std::optional<std::filesystem::path> folder = std::nullopt)
        : store(Options(std::move(services), std::move(folder))),
          client(store, queue,
                 [this](int code, std::vector<StorePurchase> bought) {
                     launches.push_back(code);
                     bought_.insert(bought_.end(), bought.begin(), bought.end());
                 }),
          verifier(client,
                   [this](const StorePurchase& p, std::function<void(VerifyVerdict)> done) {
                       ++verifies;
                       const auto it = verdicts.find(p.productId);
                       const VerifyVerdict verdict = it == verdicts.end() ? VerifyVerdict::Valid : it->second;
                       // Posting the verdict leaves the purchase in flight after Process returns,
                       // which lets a test start a second run on the same token.
                       queue.Post([done, verdict] { done(verdict); }); // the server answers later
                   },
                   {.hasRows = [](std::span<const std::string> ids) { return ids[0] != "no_row"; },
                    .wasGranted = [this](std::string_view key) { return granted.contains(std::string(key)); },
                    .grant =
                        [this](std::span<const std::string>, std::string_view key, bool) {
                            // A failing grant records nothing, so wasGranted stays false and a
                            // later check can try again.
                            if (grantFails) {
                                return false;
                            }
                            granted.insert(std::string(key));
                            // The set would hide a repeated key, so this counter is what shows a
                            // second grant.
                            ++grants;
                            return true;
                        }}) {
        // Connects in the constructor's body, when all members exist: the client's callback writes
        // to launches and bought_, which are declared after the client.
        client.StartConnection([](int) {}, [] {});
        Pump();
    }
    static StoreOptions Options(std::map<std::string, std::string, std::less<>> services,
                                std::optional<std::filesystem::path> folder) {
        services.try_emplace("store_products", "gems_1=0.99,gems_2=4.99,no_row=1.99");
        auto options = StoreOptions::FromServices(services, std::move(folder));
        options.mode = ServiceWorker::Mode::Stepped;
        return options;
    }
    void Pump() {
        // Drained callbacks can give the worker new work, and the worker can post new callbacks,
        // so both are repeated until a drain runs nothing.
        do {
            store.Worker().WaitIdle();
        } while (queue.Drain() > 0);
    }
    StorePurchase Buy(const std::string& id) {
        client.LaunchBillingFlow(id);
        Pump();
        // Needs a purchase delivered by this launch; otherwise it would give back an earlier one,
        // or read an empty vector.
        return bought_.back();
    }
    PurchaseVerifier::Outcome Process(const StorePurchase& p, bool resumed = false) {
        PurchaseVerifier::Outcome outcome;
        verifier.Process(p, resumed, [&](PurchaseVerifier::Outcome o) { outcome = o; });
        Pump();
        return outcome;
    }

    StoreStandIn store;
    platform::MainThreadQueue queue;
    StoreBillingClient client;
    PurchaseVerifier verifier;
    std::map<std::string, VerifyVerdict> verdicts;
    std::set<std::string> granted;
    bool grantFails = false; // no save loaded, a hook threw, the save not written
    int grants = 0;
    int verifies = 0;
    std::vector<int> launches;
    std::vector<StorePurchase> bought_;
};

TEST(PurchaseVerifier, GrantsOnlyVerifiedPaidPurchasesWithRowsAndThenConsumes) {
    struct Case {
        const char* name;
        std::string product;
        std::string outcome = "complete";
        std::optional<VerifyVerdict> verdict;
        bool grantedBefore = false;
        bool grantFails = false;
        Step step;
        int grants;
        bool ownedAfter;
        int verifies = 1;
    };
    // Rows that stop before the grant or fail at it leave the purchase owned, since consuming it
    // would take away what a later check has to find. An order granted before still goes to the
    // server (verifies 1), then skips the grant (grants 0) and is consumed.
    const Case cases[] = {
        {"valid", "gems_1", "complete", std::nullopt, false, false, Step::Consumed, 1, false},
        {"rejected", "gems_1", "complete", VerifyVerdict::Rejected, false, false, Step::Rejected, 0, true},
        {"no answer from the server", "gems_1", "complete", VerifyVerdict::TransportFailure, false, false,
         Step::TransportFailure, 0, true},
        {"no row: not consumed", "no_row", "complete", std::nullopt, false, false, Step::NoRow, 0, true},
        {"pending: not even verified", "gems_1", "pending", std::nullopt, false, false, Step::Pending, 0, true, 0},
        {"granted before: consumed only", "gems_1", "complete", std::nullopt, true, false, Step::Consumed, 0, false},
        {"the grant failed: not consumed", "gems_1", "complete", std::nullopt, false, true, Step::GrantFailed, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig({{"store_outcome", c.outcome}});
        if (c.verdict) {
            rig.verdicts[c.product] = *c.verdict;
        }
        const StorePurchase purchase = rig.Buy(c.product);
        if (c.grantedBefore) {
            // The order id is known only once the purchase is made, so the earlier grant is
            // planted after Buy.
            rig.granted.insert(purchase.orderId);
        }
        rig.grantFails = c.grantFails;
        const auto outcome = rig.Process(purchase);
        EXPECT_EQ(outcome.step, c.step);
        EXPECT_EQ(outcome.granted, c.grants == 1);
        EXPECT_EQ(rig.grants, c.grants);
        EXPECT_EQ(rig.verifies, c.verifies);
        EXPECT_EQ(rig.store.Owned().size(), c.ownedAfter ? 1u : 0u);
        EXPECT_FALSE(rig.verifier.IsInFlight(purchase.token));
    }
}

TEST(PurchaseVerifier, AFailedGrantIsGrantedByTheNextCheckOfItsProductOnly) {
    Rig rig;
    const StorePurchase gems = rig.Buy("gems_1");
    const StorePurchase other = rig.Buy("gems_2");
    rig.grantFails = true;
    EXPECT_EQ(rig.Process(gems).step, Step::GrantFailed);
    EXPECT_EQ(rig.store.Owned().size(), 2u);
    rig.grantFails = false;
    // Starts at -1, so a callback that did not run differs from a count of 0.
    int granted = -1;
    rig.verifier.CheckMissedOrders([&](int n) { granted = n; }, "gems_1");
    rig.Pump();
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(rig.granted.contains(gems.orderId));
    EXPECT_FALSE(rig.granted.contains(other.orderId)) << "the check of one product leaves the others";
    ASSERT_EQ(rig.store.Owned().size(), 1u);
    EXPECT_EQ(rig.store.Owned()[0].orderId, other.orderId);
}

TEST(PurchaseVerifier, OverlappingRoadsOfOneTokenVerifyAndGrantOnce) {
    Rig rig;
    const StorePurchase purchase = rig.Buy("gems_1");
    std::vector<Step> steps;
    // Nothing is pumped between these three calls, so the first still waits for its verdict. The
    // second Process is answered with InFlight before the first reaches Consumed, and the check
    // between them starts no second verification.
    rig.verifier.Process(purchase, false, [&](auto o) { steps.push_back(o.step); });
    rig.verifier.CheckMissedOrders([](int) {});
    rig.verifier.Process(purchase, true, [&](auto o) { steps.push_back(o.step); });
    rig.Pump();
    EXPECT_EQ(steps, (std::vector<Step>{Step::InFlight, Step::Consumed}));
    EXPECT_EQ(rig.verifies, 1);
    EXPECT_EQ(rig.grants, 1);
    // Once done, the same token may go again: it is only found consumed.
    EXPECT_EQ(rig.Process(purchase).step, Step::ConsumeFailed);
    // The recorded order id kept this last run from granting again, although the store had nothing
    // left to consume.
    EXPECT_EQ(rig.grants, 1);
}

TEST(PurchaseVerifier, AStopBetweenGrantAndConsumeRecoversWithOneGrant) {
    test::TempDir data;
    std::set<std::string> saved; // the player's granted orders, as saved
    StorePurchase first;
    {
        // The consume never gets through: the connection drops at it (the process stops there).
        Rig rig({{"store_drop_after", "2"}}, data / "services");
        first = rig.Buy("gems_1");
        const auto outcome = rig.Process(first);
        EXPECT_EQ(outcome.step, Step::ConsumeFailed);
        EXPECT_TRUE(outcome.granted);
        // The set plays the player's save and outlives the rig; the purchase itself stays in the
        // services folder, granted but not consumed.
        saved = rig.granted;
    }
    StorePurchase second, pending, unpaid;
    {
        Rig rig({{"store_outcome.gems_2", "pending"}}, data / "services");
        rig.granted = saved;
        rig.verdicts["no_row"] = VerifyVerdict::Valid;
        unpaid = rig.Buy("gems_2");
        second = rig.Buy("no_row");
        int granted = -1;
        // This check does consume gems_1, which is why the store is left with two of the three
        // purchases. The number passed back counts new grants, not orders handled.
        rig.verifier.CheckMissedOrders([&](int n) { granted = n; });
        rig.Pump();
        EXPECT_EQ(granted, 0); // gems_1 was granted before the stop; no_row has no row; gems_2 unpaid
        EXPECT_EQ(rig.grants, 0);
        EXPECT_EQ(rig.verifies, 2); // the unpaid one is not verified
        ASSERT_EQ(rig.store.Owned().size(), 2u);
        EXPECT_EQ(rig.store.Owned()[0].productId, "gems_2");
        EXPECT_EQ(rig.store.Owned()[1].productId, "no_row");
        saved = rig.granted;
    }
    // Paid later: granted once at the next check after a restart.
    Rig rig({{"store_pending_settles", "restart"}}, data / "services");
    rig.granted = saved;
    int granted = -1;
    rig.verifier.CheckMissedOrders([&](int n) { granted = n; });
    rig.Pump();
    EXPECT_EQ(granted, 1);
    // A pending purchase keeps its order id when it settles, so the id taken in the earlier rig
    // still finds it.
    EXPECT_TRUE(rig.granted.contains(unpaid.orderId));
    EXPECT_EQ(rig.granted.size(), 2u);
}

// The purchase listener refuses an empty key, so an order without an id needs its token to be
// granted at all.
TEST(PurchaseVerifier, TheOrderKeyIsTheOrderIdElseTheToken) {
    EXPECT_EQ(PurchaseVerifier::OrderKey({.productId = "a", .orderId = "GPA.1", .token = "tok.1"}), "GPA.1");
    EXPECT_EQ(PurchaseVerifier::OrderKey({.productId = "a", .orderId = "", .token = "tok.1"}), "tok.1");
}

} // namespace
} // namespace orvel::sdk::billing
