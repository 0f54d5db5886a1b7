#pragma once
// The game's billing client over the platform store: connection with retries, product details, the
// purchase sheet, its updates, the owned purchases and consume. It drives the store stand-in through the
// bridge's plain client (StoreBillingClient, which hands every answer to the main thread) and adds what the
// game relies on:
//
//   BillingClient client(store, queue, [](int code, std::vector<StorePurchase> bought) { ... });
//   client.StartConnection([](int code) { ... }, [] { ... });   // the set-up's answer, possibly repeated
//   client.QueryProductDetails(ids, ...);  client.LaunchBillingFlow("gems_1");  client.Consume(token, ...);
//
// Connection: a service that drops while connecting is tried again at once, three more times; the fourth
// drop is reported to `onSetup` as kServiceDisconnected. A drop after a successful set-up reaches
// `onDisconnected` and starts the retries anew; their answer comes through the same `onSetup`.
// Log lines name codes, products and order ids, never purchase tokens. Main thread only.

#include "platform/core/LifetimeToken.h"
#include "sdk/billing/IBillingClient.h"

#include <map>
#include <memory>
#include <string>

namespace orvel::platform {
class MainThreadQueue;
}

namespace orvel::shop {

using sdk::billing::IBillingClient;
using sdk::billing::StoreProductDetails;
using sdk::billing::StorePurchase;

class BillingClient final : public IBillingClient {
public:
    // Retries after the first drop while connecting: four attempts in all.
    static constexpr int kRetryTimes = 3;

    BillingClient(platform::services::StoreStandIn& store, platform::MainThreadQueue& queue,
                  PurchasesUpdated onPurchasesUpdated);
    ~BillingClient() override;

    void StartConnection(std::function<void(int code)> onSetup, std::function<void()> onDisconnected) override;
    void EndConnection() override;
    bool IsReady() const override;
    void QueryProductDetails(std::vector<std::string> productIds,
                             std::function<void(int code, std::vector<StoreProductDetails>)> done) override;
    int LaunchBillingFlow(const std::string& productId) override;
    void QueryPurchases(std::function<void(int code, std::vector<StorePurchase>)> done) override;
    void Consume(std::string token, std::function<void(int code, std::string token)> done) override;

    // How many times the store was asked to connect since construction.
    int ConnectionAttempts() const { return m_attempts; }

private:
    enum class State { Idle, Connecting, Connected };

    void Attempt();
    void OnSetup(int code);
    void OnDisconnected();
    // Remembers the order behind a token (for the consume's log line) and logs the purchase without it.
    void Note(const StorePurchase& purchase);

    std::unique_ptr<IBillingClient> m_store;
    std::function<void(int)> m_onSetup;
    std::function<void()> m_onDisconnected;
    State m_state = State::Idle;
    // -1 before the first drop of a connection round.
    int m_retryTimes = -1;
    int m_attempts = 0;
    std::map<std::string, StorePurchase> m_byToken;
    platform::LifetimeToken m_lifetime;
};

} // namespace orvel::shop
