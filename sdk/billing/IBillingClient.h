#pragma once
// The store billing client the Google wrapper drives: connect, product details, the purchase sheet, the
// owned purchases and consume. Every callback and listener call runs on the main thread (the client hands
// the store's answers over through the main-thread queue). Codes are the store's (services::store_code).

#include "platform/services/StoreStandIn.h"

#include <functional>
#include <string>
#include <vector>

namespace orvel::sdk::billing {

using platform::services::StoreProductDetails;
using platform::services::StorePurchase;
using platform::services::StorePurchaseState;

class IBillingClient {
public:
    using PurchasesUpdated = std::function<void(int code, std::vector<StorePurchase> purchases)>;

    virtual ~IBillingClient() = default;

    // `onSetup` hears each connect's answer (it may come more than once); `onDisconnected` a dropped
    // connection. Both on the main thread.
    virtual void StartConnection(std::function<void(int code)> onSetup, std::function<void()> onDisconnected) = 0;
    virtual void EndConnection() = 0;
    virtual bool IsReady() const = 0;

    virtual void QueryProductDetails(std::vector<std::string> productIds,
                                     std::function<void(int code, std::vector<StoreProductDetails>)> done) = 0;
    // The sheet's own answer now (kOk: opened); the outcome reaches the purchases-updated listener.
    virtual int LaunchBillingFlow(const std::string& productId) = 0;
    virtual void QueryPurchases(std::function<void(int code, std::vector<StorePurchase>)> done) = 0;
    virtual void Consume(std::string token, std::function<void(int code, std::string token)> done) = 0;
};

} // namespace orvel::sdk::billing
