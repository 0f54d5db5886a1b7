/*
 * Takes a store purchase from owned to consumed. Process reserves the token in m_inFlight, then
 * verify, grant and consume follow in callbacks, and Finish frees the token and reports the
 * outcome. CheckMissedOrders sends the owned purchases down the same road and adds up the grants.
 * Each callback first checks a weak pointer from m_lifetime; once the verifier is gone it returns
 * without calling done.
 */
#include "sdk/billing/PurchaseVerifier.h"

#include "platform/core/KillPoint.h"
#include "platform/core/Log.h"

#include <memory>

namespace orvel::sdk::billing {

namespace log = platform::log;
namespace store_code = platform::services::store_code;

PurchaseVerifier::PurchaseVerifier(IBillingClient& client, Verify verify, Grants grants)
    : m_client(client), m_verify(std::move(verify)), m_grants(std::move(grants)) {}

std::string PurchaseVerifier::OrderKey(const StorePurchase& purchase) {
    // Must give the same key on a live purchase and on a later check, or the earlier grant is not
    // found. Order "A1" is keyed "A1"; an empty order id with token "t1" is keyed "t1".
    return purchase.orderId.empty() ? purchase.token : purchase.orderId;
}

void PurchaseVerifier::Finish(const std::string& token, const std::function<void(Outcome)>& done, Outcome outcome) {
    // Freed before done runs, so done may start the same purchase again.
    m_inFlight.erase(token);
    if (done) {
        done(outcome);
    }
}

void PurchaseVerifier::Process(const StorePurchase& purchase, bool resumed, std::function<void(Outcome)> done) {
    if (purchase.state != StorePurchaseState::Purchased) {
        log::Info("[SDK] order {} of {} is not paid yet; left for a later check", purchase.orderId, purchase.productId);
        if (done) {
            done({.step = Step::Pending});
        }
        return;
    }
    // A failed insert means another road holds this token. That road will free it, so this exit
    // must not go through Finish.
    if (!m_inFlight.insert(purchase.token).second) {
        if (done) {
            done({.step = Step::InFlight});
        }
        return;
    }
    std::weak_ptr<const void> alive = m_lifetime.Watch();
    // The purchase and done are captured by value, since the answer may come after the caller's
    // purchase is gone.
    m_verify(purchase, [this, alive, purchase, resumed, done = std::move(done)](VerifyVerdict verdict) {
        if (!alive.lock()) {
            return;
        }
        if (verdict != VerifyVerdict::Valid) {
            log::Warning("[SDK] order {} of {} not verified ({})", purchase.orderId, purchase.productId,
                         verdict == VerifyVerdict::Rejected ? "rejected" : "no answer");
            Finish(purchase.token, done,
                   {.step = verdict == VerifyVerdict::Rejected ? Step::Rejected : Step::TransportFailure});
            return;
        }
        log::Info("charge verify productId success,productId {}", purchase.productId);
        platform::KillPoint("purchase.verified");
        const std::string ids[] = {purchase.productId};
        if (!m_grants.hasRows(ids)) {
            Finish(purchase.token, done, {.step = Step::NoRow, .verified = true});
            return;
        }
        const std::string key = OrderKey(purchase);
        bool granted = false;
        // An order granted earlier goes on to the consume with granted still false, so it is not
        // counted as a new grant.
        if (m_grants.wasGranted(key)) {
            log::Info("[SDK] order {} was granted before; consumed only", purchase.orderId);
        } else if (m_grants.grant(ids, key, resumed)) {
            granted = true;
        } else {
            // Paid and not granted: the store keeps it owned, so the next missed-order check grants it.
            log::Error("[SDK] order {} of {} was verified but not granted; it is not consumed and waits for the "
                       "next missed-order check",
                       purchase.orderId, purchase.productId);
            Finish(purchase.token, done, {.step = Step::GrantFailed, .verified = true});
            return;
        }
        if (granted) {
            log::Info("[SDK] order {} of {} granted and saved; consuming", purchase.orderId, purchase.productId);
        }
        platform::KillPoint("purchase.saved");
        m_client.Consume(purchase.token, [this, alive, purchase, granted, done](int code, std::string) {
            if (!alive.lock()) {
                return;
            }
            if (code != store_code::kOk) {
                log::Warning("[SDK] order {} of {}: consume answered {}", purchase.orderId, purchase.productId, code);
            }
            // A failed consume does not undo the grant: the outcome says ConsumeFailed and still
            // carries granted as it was.
            Finish(purchase.token, done,
                   {.step = code == store_code::kOk ? Step::Consumed : Step::ConsumeFailed,
                    .verified = true,
                    .granted = granted,
                    .consumeCode = code});
        });
    });
}

void PurchaseVerifier::CheckMissedOrders(std::function<void(int)> done, std::string productId) {
    std::weak_ptr<const void> alive = m_lifetime.Watch();
    m_client.QueryPurchases([this, alive, done = std::move(done),
                             productId = std::move(productId)](int code, std::vector<StorePurchase> owned) {
        if (!alive.lock()) {
            return;
        }
        if (!productId.empty()) {
            // Filtered before the empty test, so a product with no owned purchase is answered with
            // 0.
            std::erase_if(owned, [&productId](const StorePurchase& p) { return p.productId != productId; });
        }
        // The empty case needs its own answer: the countdown below runs once per purchase, so with
        // none done would never be called.
        if (code != store_code::kOk || owned.empty()) {
            if (done) {
                done(0);
            }
            return;
        }
        struct Tally {
            size_t left;
            int granted = 0;
        };
        // Shared by the callbacks, which may outlive this handler. It starts at the full count, so
        // an outcome that comes at once, such as Pending, cannot end the count early.
        auto tally = std::make_shared<Tally>(Tally{owned.size()});
        for (const auto& purchase : owned) {
            Process(purchase, true, [tally, done](Outcome outcome) {
                tally->granted += outcome.granted ? 1 : 0;
                // With three purchases, one pending, one granted before and one granted now, left
                // goes 3, 2, 1, 0 and done hears 1.
                if (--tally->left == 0 && done) {
                    done(tally->granted);
                }
            });
        }
    });
}

} // namespace orvel::sdk::billing
