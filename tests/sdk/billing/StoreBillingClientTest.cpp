#include "sdk/billing/StoreBillingClient.h"

#include "platform/core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>

namespace orvel::sdk::billing {
namespace {

using namespace platform::services::store_code;
using platform::services::ServiceWorker;
using platform::services::StoreOptions;
using platform::services::StoreStandIn;

StoreOptions ThreadedStore(std::string_view outcome) {
    return StoreOptions::FromServices({{"store_products", "gems_1=0.99"}, {"store_outcome", std::string(outcome)}},
                                      std::nullopt);
}

// Waits for the store's worker, then drains the queue as the frame loop does.
void Frame(StoreStandIn& store, platform::MainThreadQueue& queue) {
    store.Worker().WaitIdle();
    queue.Drain();
}

TEST(StoreBillingClient, EveryAnswerArrivesThroughTheMainThreadQueue) {
    StoreStandIn store(ThreadedStore("complete"));
    platform::MainThreadQueue queue;
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> heard; // main thread only
    const auto hear = [&](std::string what) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread) << what;
        heard.push_back(std::move(what));
    };
    StoreBillingClient client(store, queue, [&](int code, std::vector<StorePurchase> bought) {
        hear("updated " + std::to_string(code) + " " + std::to_string(bought.size()));
    });
    client.StartConnection([&](int code) { hear("setup " + std::to_string(code)); }, [&] { hear("disconnected"); });
    store.Worker().WaitIdle();
    EXPECT_TRUE(heard.empty()); // nothing before the drain
    queue.Drain();
    ASSERT_TRUE(client.IsReady());

    client.QueryProductDetails({"gems_1"}, [&](int code, std::vector<StoreProductDetails> d) {
        hear("details " + std::to_string(code) + " " + d.at(0).priceText);
    });
    EXPECT_EQ(client.LaunchBillingFlow("gems_1"), kOk);
    Frame(store, queue);
    std::string token;
    client.QueryPurchases([&](int code, std::vector<StorePurchase> owned) {
        hear("owned " + std::to_string(code) + " " + std::to_string(owned.size()));
        token = owned.at(0).token;
    });
    Frame(store, queue);
    client.Consume(token, [&](int code, std::string) { hear("consume " + std::to_string(code)); });
    client.Consume(token, [&](int code, std::string) { hear("consume " + std::to_string(code)); });
    store.Worker().WaitIdle();
    store.DropConnection();
    Frame(store, queue);
    const std::vector<std::string> expected = {"setup 0",   "details 0 $0.99", "updated 0 1", "owned 0 1",
                                               "consume 0", "consume 8",       "disconnected"};
    EXPECT_EQ(heard, expected);
}

TEST(StoreBillingClient, AnswersAfterTheClientIsGoneAreDropped) {
    auto options = ThreadedStore("complete");
    options.mode = ServiceWorker::Mode::Stepped;
    StoreStandIn store(options);
    platform::MainThreadQueue queue;
    int heard = 0;
    {
        StoreBillingClient client(store, queue, [&](int, std::vector<StorePurchase>) { ++heard; });
        client.StartConnection([&](int) { ++heard; }, [&] { ++heard; });
        store.Worker().WaitIdle();
        EXPECT_EQ(client.LaunchBillingFlow("gems_1"), kOk);
        client.QueryPurchases([&](int, std::vector<StorePurchase>) { ++heard; });
        store.Worker().WaitIdle(); // answered, not yet handed over
    }
    EXPECT_EQ(queue.Drain(), 3u);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(store.Owned().size(), 1u); // the purchase itself stays owned for the next client
}

} // namespace
} // namespace orvel::sdk::billing
