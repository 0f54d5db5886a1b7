#pragma once
// The default billing client: a thin layer over the desktop store stand-in that hands each of its
// worker-thread answers to the main thread. It holds no purchase state of its own.
//
//   StoreBillingClient client(store, engine.MainThreadQueue(), [](int code, auto purchases) { ... });
//   client.StartConnection([](int code) { ... }, [] { ... });
//
// An answer that arrives after the client is gone is dropped (the store may outlive it). The store must
// outlive the client.

#include "platform/core/LifetimeToken.h"
#include "sdk/billing/IBillingClient.h"

#include <memory>

namespace orvel::platform {
class MainThreadQueue;
}

namespace orvel::sdk::billing {

class StoreBillingClient final : public IBillingClient {
public:
    StoreBillingClient(platform::services::StoreStandIn& store, platform::MainThreadQueue& queue,
                       PurchasesUpdated onPurchasesUpdated);
    ~StoreBillingClient() override;

    void StartConnection(std::function<void(int code)> onSetup, std::function<void()> onDisconnected) override;
    void EndConnection() override;
    bool IsReady() const override;
    void QueryProductDetails(std::vector<std::string> productIds,
                             std::function<void(int code, std::vector<StoreProductDetails>)> done) override;
    int LaunchBillingFlow(const std::string& productId) override;
    void QueryPurchases(std::function<void(int code, std::vector<StorePurchase>)> done) override;
    void Consume(std::string token, std::function<void(int code, std::string token)> done) override;

private:
    // Wraps a callback so that it runs on the main thread, and only while this client lives.
    template <class... Args> std::function<void(Args...)> OnMain(std::function<void(Args...)> callback);

    platform::services::StoreStandIn& m_store;
    platform::MainThreadQueue& m_queue;
    platform::LifetimeToken m_lifetime; // read on the main thread only
};

} // namespace orvel::sdk::billing
