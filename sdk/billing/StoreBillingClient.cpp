/*
 * Forwards billing calls to the store and routes the callbacks back through the main-thread queue.
 * Every callback passes OnMain, whose wrapper posts a job and checks the lifetime token only when
 * that job runs. Calls that return a value directly skip the queue.
 */
#include "sdk/billing/StoreBillingClient.h"

#include "platform/core/MainThreadQueue.h"

namespace orvel::sdk::billing {

template <class... Args>
std::function<void(Args...)> StoreBillingClient::OnMain(std::function<void(Args...)> callback) {
    // An empty callback stays empty; wrapping it would give the store a callable that throws when
    // its job runs.
    if (!callback) {
        return {};
    }
    return [queue = &m_queue, alive = m_lifetime.Watch(), callback = std::move(callback)](Args... args) mutable {
        // The callback is copied into each job, not moved, because a listener can fire many times.
        // The arguments belong to one call, so they move.
        queue->Post([alive, callback, ... args = std::move(args)]() mutable {
            if (alive.lock()) {
                callback(std::move(args)...);
            }
        });
    };
}

StoreBillingClient::StoreBillingClient(platform::services::StoreStandIn& store, platform::MainThreadQueue& queue,
                                       PurchasesUpdated onPurchasesUpdated)
    : m_store(store), m_queue(queue) {
    m_store.SetPurchasesListener(OnMain(std::move(onPurchasesUpdated)));
}

StoreBillingClient::~StoreBillingClient() {
    // Jobs already queued are not recalled here; the token stops them.
    m_store.SetPurchasesListener({});
    m_store.SetDisconnectListener({});
}

void StoreBillingClient::StartConnection(std::function<void(int)> onSetup, std::function<void()> onDisconnected) {
    // Set before connecting, so a disconnect during the connection already has its listener.
    m_store.SetDisconnectListener(OnMain(std::move(onDisconnected)));
    m_store.Connect(OnMain(std::move(onSetup)));
}

void StoreBillingClient::EndConnection() {
    m_store.EndConnection();
}

bool StoreBillingClient::IsReady() const {
    return m_store.IsReady();
}

void StoreBillingClient::QueryProductDetails(std::vector<std::string> productIds,
                                             std::function<void(int, std::vector<StoreProductDetails>)> done) {
    m_store.QueryProducts(std::move(productIds), OnMain(std::move(done)));
}

int StoreBillingClient::LaunchBillingFlow(const std::string& productId) {
    return m_store.LaunchPurchase(productId);
}

void StoreBillingClient::QueryPurchases(std::function<void(int, std::vector<StorePurchase>)> done) {
    m_store.QueryPurchases(OnMain(std::move(done)));
}

void StoreBillingClient::Consume(std::string token, std::function<void(int, std::string)> done) {
    m_store.Consume(std::move(token), OnMain(std::move(done)));
}

} // namespace orvel::sdk::billing
