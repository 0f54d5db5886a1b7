#include "shop/billing/BillingClient.h"

#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"

#include <gtest/gtest.h>

namespace orvel::shop {
namespace {

using namespace platform::services::store_code;
using platform::services::StoreOptions;
using platform::services::StoreStandIn;

StoreOptions Store(std::map<std::string, std::string, std::less<>> services) {
    // Adds one product only if the caller has not given a list; try_emplace leaves an existing
    // entry alone.
    services.try_emplace("store_products", "gems_1=0.99");
    return StoreOptions::FromServices(services, std::nullopt);
}

// Runs the store's worker and the main-thread drain until neither has anything left.
void Settle(StoreStandIn& store, platform::MainThreadQueue& queue) {
    // A drained callback may give the worker new work, so one pass is not enough. The loop ends
    // when the worker is idle and the drain ran nothing.
    do {
        store.Worker().WaitIdle();
    } while (queue.Drain() > 0);
}

TEST(BillingClient, ADroppingServiceIsTriedFourTimesBeforeOneFailure) {
    const struct {
        int drops;
        int attempts;
        // Three drops still connect on the fourth attempt. Four or nine drops both end after four
        // attempts with a single failure code, and the retries in between are never reported.
        std::vector<int> setups; // what the owner heard
    } cases[] = {
        {0, 1, {kOk}}, {1, 2, {kOk}}, {3, 4, {kOk}}, {4, 4, {kServiceDisconnected}}, {9, 4, {kServiceDisconnected}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drops);
        StoreStandIn store(Store({{"store_connect_disconnects", std::to_string(c.drops)}}));
        platform::MainThreadQueue queue;
        BillingClient client(store, queue, {});
        std::vector<int> setups;
        int disconnected = 0;
        client.StartConnection([&](int code) { setups.push_back(code); }, [&] { ++disconnected; });
        Settle(store, queue);
        EXPECT_EQ(client.ConnectionAttempts(), c.attempts);
        EXPECT_EQ(setups, c.setups);
        EXPECT_EQ(client.IsReady(), c.setups.back() == kOk);
        EXPECT_EQ(disconnected, 0) << "a connection that never came up is not reported as dropped";
    }
}

TEST(BillingClient, ADropAfterTheSetUpIsReportedAndConnectsAgain) {
    StoreStandIn store(Store({}));
    platform::MainThreadQueue queue;
    BillingClient client(store, queue, {});
    std::vector<int> setups;
    int disconnected = 0;
    client.StartConnection([&](int code) { setups.push_back(code); }, [&] { ++disconnected; });
    Settle(store, queue);
    store.DropConnection();
    Settle(store, queue);
    EXPECT_EQ(disconnected, 1);
    EXPECT_EQ(setups, (std::vector<int>{kOk, kOk})) << "the same callback hears the reconnection";
    // One attempt for the first connection and one after the drop.
    EXPECT_EQ(client.ConnectionAttempts(), 2);
    EXPECT_TRUE(client.IsReady());
}

TEST(BillingClient, APurchaseAndItsConsumeNameTheOrderButNeverTheToken) {
    StoreStandIn store(Store({}));
    platform::MainThreadQueue queue;
    std::vector<StorePurchase> updated;
    BillingClient client(store, queue, [&](int code, std::vector<StorePurchase> bought) {
        EXPECT_EQ(code, kOk);
        updated.insert(updated.end(), bought.begin(), bought.end());
    });
    // Capturing starts before the connection, so the token check below covers the lines of the
    // whole exchange.
    platform::log::Capture logs;
    client.StartConnection({}, {});
    Settle(store, queue);
    // The returned code only says that the launch was accepted; the purchase itself arrives
    // through the update callback after Settle.
    ASSERT_EQ(client.LaunchBillingFlow("gems_1"), kOk);
    Settle(store, queue);
    ASSERT_EQ(updated.size(), 1u);
    const StorePurchase bought = updated.front();
    // Starts at a value other than the expected code, so a callback that never runs fails the
    // check.
    int consumed = -100;
    client.Consume(bought.token, [&](int code, std::string) { consumed = code; });
    Settle(store, queue);
    EXPECT_EQ(consumed, kOk);
    EXPECT_TRUE(logs.Contains("ConsumeAsync: " + bought.orderId + " gems_1"));
    EXPECT_TRUE(logs.Contains("ConsumeAsync 结束"));
    // The order id may appear in the log, but every captured line is searched for the token, not
    // just those of the consume.
    for (const auto& line : logs.Lines()) {
        EXPECT_EQ(line.text.find(bought.token), std::string::npos) << line.text;
    }
}

TEST(BillingClient, ALaunchRefusedAsOwnedEndsWithThatCodeAndTheOwnedPurchaseIsListed) {
    StoreStandIn store(Store({}));
    platform::MainThreadQueue queue;
    std::vector<int> updates;
    BillingClient client(store, queue, [&](int code, std::vector<StorePurchase>) { updates.push_back(code); });
    client.StartConnection({}, {});
    Settle(store, queue);
    ASSERT_EQ(client.LaunchBillingFlow("gems_1"), kOk);
    Settle(store, queue);
    // Not consumed: the store refuses a second purchase of the product.
    ASSERT_EQ(client.LaunchBillingFlow("gems_1"), kOk);
    Settle(store, queue);
    // Both launches return kOk, so the refusal is seen only in the second update.
    EXPECT_EQ(updates, (std::vector<int>{kOk, kItemAlreadyOwned}));
    std::vector<StorePurchase> owned;
    // The first purchase was never consumed, so the query finds exactly that one.
    client.QueryPurchases([&](int code, std::vector<StorePurchase> found) {
        EXPECT_EQ(code, kOk);
        owned = std::move(found);
    });
    Settle(store, queue);
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_EQ(owned.front().productId, "gems_1");
}

} // namespace
} // namespace orvel::shop
