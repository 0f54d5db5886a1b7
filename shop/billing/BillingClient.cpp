/*
 * Puts retries, logging and lifetime checks between the game and the plain store client. A
 * connection round runs through Attempt, whose answers go to OnSetup or OnDisconnected; these two
 * share the state and the retry counter and decide whether to try again or tell the owner.
 * Purchases from updates and from queries are both remembered by token, so that a later consume
 * can log its order, and a successful consume forgets them again.
 */
#include "shop/billing/BillingClient.h"

#include "platform/core/Log.h"
#include "sdk/billing/StoreBillingClient.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace orvel::shop {

namespace log = platform::log;
namespace store_code = platform::services::store_code;

BillingClient::BillingClient(platform::services::StoreStandIn& store, platform::MainThreadQueue& queue,
                             PurchasesUpdated onPurchasesUpdated) {
    // The plain client is owned here and drops its answers once gone, so `this` outlives every call.
    m_store = std::make_unique<sdk::billing::StoreBillingClient>(
        store, queue, [this, updated = std::move(onPurchasesUpdated)](int code, std::vector<StorePurchase> bought) {
            log::Info("购买更新返回代码: {}", code);
            if (bought.empty()) {
                log::Info("支付订单为空");
            }
            // Noted before the list is moved into the owner's callback, which leaves it unusable
            // here.
            for (const StorePurchase& purchase : bought) {
                Note(purchase);
            }
            if (updated) {
                updated(code, std::move(bought));
            }
        });
}

// Members go in reverse order of declaration, so m_lifetime is destroyed before m_store; keep it
// the last member, so that the watches end before the store client does.
BillingClient::~BillingClient() = default;

void BillingClient::Note(const StorePurchase& purchase) {
    // The store's own description of a purchase carries its token: only the order and the products go out.
    log::Info("[GoogleSDK] Purchase：order {} products {} state {}", purchase.orderId, purchase.productId,
              static_cast<int>(purchase.state));
    // Assignment rather than insertion: a purchase reported again, perhaps in another state,
    // replaces the earlier entry for its token.
    m_byToken[purchase.token] = purchase;
}

// The callbacks are kept, not used up, because a round that follows a lost connection answers
// through them again. A new call replaces both.
void BillingClient::StartConnection(std::function<void(int)> onSetup, std::function<void()> onDisconnected) {
    m_onSetup = std::move(onSetup);
    m_onDisconnected = std::move(onDisconnected);
    m_retryTimes = -1;
    Attempt();
}

void BillingClient::Attempt() {
    m_state = State::Connecting;
    ++m_attempts;
    // Each callback holds a weak watch beside `this` and checks it first, so an answer that
    // arrives after this client is gone touches nothing.
    std::weak_ptr<const void> alive = m_lifetime.Watch();
    m_store->StartConnection(
        [this, alive](int code) {
            if (alive.lock()) {
                OnSetup(code);
            }
        },
        [this, alive] {
            if (alive.lock()) {
                OnDisconnected();
            }
        });
}

void BillingClient::OnSetup(int code) {
    log::Info("[GoogleSDK] onBillingSetupFinished code {}", code);
    // A set-up that answers with an error is passed on as it is and not retried; only drops lead
    // to new attempts.
    m_state = code == store_code::kOk ? State::Connected : State::Idle;
    // Any answer ends the round, so the next drop gets the full number of retries.
    m_retryTimes = -1;
    if (m_onSetup) {
        m_onSetup(code);
    }
}

void BillingClient::OnDisconnected() {
    log::Warning("[GoogleSDK] onBillingServiceDisconnected");
    if (m_state == State::Connected) {
        // A working connection went away: the owner hears it, and a new round of attempts starts.
        m_state = State::Idle;
        if (m_onDisconnected) {
            m_onDisconnected();
        }
        m_retryTimes = -1;
    }
    // The first drop loads the counter and tries again without using up a retry. Traced from
    // StartConnection: drop one sets 3 and starts attempt two, drop two leaves 2 and starts
    // attempt three, drop three leaves 1 and starts attempt four, and drop four reaches 0 and
    // falls through to the report.
    if (m_retryTimes < 0) {
        m_retryTimes = kRetryTimes;
        Attempt();
        return;
    }
    if (--m_retryTimes > 0) {
        Attempt();
        return;
    }
    m_state = State::Idle;
    // Back to -1, since a counter left at 0 would make the next drop give up at once instead of
    // starting a round.
    m_retryTimes = -1;
    log::Error("[GoogleSDK] the billing service could not be reached after {} attempts", kRetryTimes + 1);
    if (m_onSetup) {
        // The owner hears the failure through the set-up callback, so it needs only one place to
        // handle a connection that didn't come about.
        m_onSetup(store_code::kServiceDisconnected);
    }
}

void BillingClient::EndConnection() {
    m_state = State::Idle;
    m_store->EndConnection();
}

bool BillingClient::IsReady() const {
    return m_store->IsReady();
}

void BillingClient::QueryProductDetails(std::vector<std::string> productIds,
                                        std::function<void(int, std::vector<StoreProductDetails>)> done) {
    log::Info("[GoogleSDK] {}", fmt::join(productIds, " "));
    // The callback captures only `done` and not this client, so it needs no lifetime check.
    m_store->QueryProductDetails(std::move(productIds),
                                 [done = std::move(done)](int code, std::vector<StoreProductDetails> details) {
                                     log::Info("[GoogleSDK] onProductDetailsResponse {}", details.size());
                                     if (done) {
                                         done(code, std::move(details));
                                     }
                                 });
}

// The code tells only how the launch went; what was bought comes later through the updates
// callback given to the constructor.
int BillingClient::LaunchBillingFlow(const std::string& productId) {
    const int code = m_store->LaunchBillingFlow(productId);
    log::Info("拉起支付返回代码: {}", code);
    return code;
}

void BillingClient::QueryPurchases(std::function<void(int, std::vector<StorePurchase>)> done) {
    log::Info("查询补单流程");
    std::weak_ptr<const void> alive = m_lifetime.Watch();
    m_store->QueryPurchases([this, alive, done = std::move(done)](int code, std::vector<StorePurchase> owned) {
        if (!alive.lock()) {
            return;
        }
        log::Info("漏单检查: {}", code);
        // Purchases left from an earlier run enter the token map here, which lets their consume
        // log the order as well.
        for (const StorePurchase& purchase : owned) {
            Note(purchase);
        }
        if (done) {
            done(code, std::move(owned));
        }
        log::Info("漏单检查打印结束");
    });
}

void BillingClient::Consume(std::string token, std::function<void(int, std::string)> done) {
    // Looked up before the token is moved into the store call. A token that was never noted is
    // logged as "?" and still consumed.
    const auto known = m_byToken.find(token);
    log::Info("[GoogleSDK] ConsumeAsync: {} {}", known != m_byToken.end() ? known->second.orderId : "?",
              known != m_byToken.end() ? known->second.productId : "?");
    std::weak_ptr<const void> alive = m_lifetime.Watch();
    m_store->Consume(std::move(token), [this, alive, done = std::move(done)](int code, std::string consumed) {
        if (!alive.lock()) {
            return;
        }
        log::Info("ConsumeAsync 结束");
        // A failed consume keeps the entry, so another try can still name its order. The erase
        // comes before `consumed` is moved to the callback.
        if (code == store_code::kOk) {
            m_byToken.erase(consumed);
        }
        if (done) {
            done(code, std::move(consumed));
        }
    });
}

} // namespace orvel::shop
