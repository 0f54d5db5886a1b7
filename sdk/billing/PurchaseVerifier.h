#pragma once
// The road of one owned store purchase: the server verifies it, the game grants and saves it, then the
// store consumes it. Used for a live purchase and for each order of the missed-order check.
//
//   PurchaseVerifier verifier(client, verify, {.hasRows = ..., .wasGranted = ..., .grant = ...});
//   verifier.Process(purchase, /*resumed*/ false, [](PurchaseVerifier::Outcome o) { ... });
//   verifier.CheckMissedOrders([](int granted) { ... });
//
// Rules, each guarding a paid purchase:
// - Nothing is granted unless the server's verdict is Valid; a rejection or a transport failure leaves the
//   purchase owned and unconsumed, for the next check.
// - A pending (unpaid) purchase is never verified nor granted.
// - The grant (and its save) comes before the consume, so a stop in between loses nothing: the next check
//   finds the order granted (by its order id, else its token) and only consumes it.
// - Only a granted order (now or before) is consumed: a grant that failed (no save loaded, a throw, the save
//   not written) leaves the purchase owned for the next check.
// - A product without a row is not consumed.
// - One road per token at a time: a purchase already on its way answers InFlight and is not verified again.
// - Log lines name products and order ids, never tokens.
// Main thread only; the client's answers arrive on the main thread.

#include "platform/core/LifetimeToken.h"
#include "sdk/billing/IBillingClient.h"

#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace orvel::sdk::billing {

enum class VerifyVerdict { Valid, Rejected, TransportFailure };

class PurchaseVerifier {
public:
    // Asks the game server about a purchase; `done` must be called once, on the main thread.
    using Verify = std::function<void(const StorePurchase& purchase, std::function<void(VerifyVerdict)> done)>;

    struct Grants {
        std::function<bool(std::span<const std::string> productIds)> hasRows;
        std::function<bool(std::string_view orderKey)> wasGranted;
        // Grants and saves; false when nothing was granted (then the purchase is not consumed).
        std::function<bool(std::span<const std::string> productIds, std::string_view orderKey, bool resumed)> grant;
    };

    enum class Step { Pending, InFlight, Rejected, TransportFailure, NoRow, GrantFailed, ConsumeFailed, Consumed };
    struct Outcome {
        Step step = Step::Rejected;
        bool verified = false; // the server said Valid
        bool granted = false;  // granted on this road (false for an order granted before)
        int consumeCode = -2;  // the store's consume answer, when it was asked
    };

    PurchaseVerifier(IBillingClient& client, Verify verify, Grants grants);

    void Process(const StorePurchase& purchase, bool resumed, std::function<void(Outcome)> done);
    // Every owned purchase (of `productId` only, when given) through Process (as recovered). `done` hears how
    // many were granted.
    void CheckMissedOrders(std::function<void(int granted)> done, std::string productId = {});

    bool IsInFlight(std::string_view token) const { return m_inFlight.contains(std::string(token)); }

    // The key an order is granted once under: its order id, else its token.
    static std::string OrderKey(const StorePurchase& purchase);

private:
    void Finish(const std::string& token, const std::function<void(Outcome)>& done, Outcome outcome);

    IBillingClient& m_client;
    Verify m_verify;
    Grants m_grants;
    std::set<std::string> m_inFlight;
    platform::LifetimeToken m_lifetime;
};

} // namespace orvel::sdk::billing
