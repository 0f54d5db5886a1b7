/*
 * Fits the App Store's callbacks to the billing client interface used by the shop. The Handle
 * methods pass native answers to the delegate, which is the StoreKitClient; it converts them and
 * posts the results to the main thread queue, where the caller's callbacks run. A product answer
 * goes to the one waiting query, while purchase results go to the lasting update callback. Posted
 * work is tied to the client's lifetime, so answers still queued when it is destroyed are dropped.
 */
#include "shop/ios/StoreKit.h"

#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"

namespace orvel::shop {

namespace log = platform::log;
namespace store_code = platform::services::store_code;
using sdk::billing::StoreProductDetails;
using sdk::billing::StorePurchase;

namespace {

// Splits a transaction message into receipt, product and transaction id; the first two must not
// contain it themselves.
constexpr std::string_view kFieldSeparator = "...";

// A null native string becomes an empty one, since building a std::string from null is undefined.
std::string NativeText(const char* native) {
    return native != nullptr ? std::string(native) : std::string();
}

} // namespace

// Copies the bytes into a local struct, so the address needs no alignment. The texts are copied
// too, and the product does not point into native memory.
template <> StoreProduct StoreKit::ReadNative<StoreProduct>(const std::byte* at) {
    NativeStoreProduct native{};
    std::memcpy(&native, at, sizeof(native));
    return StoreProduct(NativeText(native.ID), NativeText(native.Title), NativeText(native.Price),
                        NativeText(native.Description));
}

void StoreKit::LogMarshalled(const StoreProduct& product) {
    LogMarshalledText(fmt::format("{} {} {} {}", product.ID, product.Title, product.Price, product.Description));
}

void StoreKit::LogMarshalledText(const std::string& text) {
    log::Info("Marshall To : {}", text);
}

void StoreKit::LogMarshalStart(uint64_t address) {
    log::Info("[Marshall Start]: {}", address);
}

void StoreKit::LogMarshalError(const std::exception& error) {
    log::Error("[StoreKit] reading a native element failed: {}", error.what());
}

void StoreKit::Request(std::span<const std::string>) {}
void StoreKit::Purchase(std::string_view) {}
void StoreKit::Restore() {}

// Like the other handlers, drops the answer when no delegate is set, which is the state before a
// client is made and after it is destroyed.
void StoreKit::HandleRequestSuccess() {
    if (m_delegate == nullptr) {
        return;
    }
    // This build's plug-in leaves no array to read.
    const std::vector<StoreProduct> products = ObjCMarshalArray<StoreProduct>(nullptr, 0, {});
    m_delegate->OnStoreRequestSuccess(products);
}

void StoreKit::HandleRequestFailed(std::string_view error) {
    if (m_delegate != nullptr) {
        m_delegate->OnStoreRequestFailed(error);
    }
}

void StoreKit::HandleTransactionSuccess(std::string_view message) {
    if (m_delegate != nullptr) {
        m_delegate->OnStoreTransactionSuccess(message);
    }
}

void StoreKit::HandleTransactionFailed(std::string_view identifier) {
    if (m_delegate != nullptr) {
        m_delegate->OnStoreTransactionFailed(identifier);
    }
}

void StoreKit::HandleTransactionRestore(std::string_view identifier) {
    if (m_delegate != nullptr) {
        m_delegate->OnStoreTransactionRestore(identifier);
    }
}

// For "abc...gems1...77" the separators are at 3 and 11: the receipt is the first 3 characters,
// the product the 11 - 3 - 3 = 5 from position 6, and the id the rest from 14. Further separators
// stay in the id. With fewer than two, out is untouched; with an empty field the result is false
// although out has been written, so use out only on true.
bool StoreKit::SplitTransaction(std::string_view message, Transaction& out) {
    const size_t first = message.find(kFieldSeparator);
    // A first search without a result is carried over as npos, so the single test below covers
    // both separators.
    const size_t second =
        first == std::string_view::npos ? first : message.find(kFieldSeparator, first + kFieldSeparator.size());
    if (second == std::string_view::npos) {
        return false;
    }
    out.receipt = std::string(message.substr(0, first));
    out.productId =
        std::string(message.substr(first + kFieldSeparator.size(), second - first - kFieldSeparator.size()));
    out.transactionId = std::string(message.substr(second + kFieldSeparator.size()));
    return !out.receipt.empty() && !out.productId.empty() && !out.transactionId.empty();
}

// Registers itself as the store's delegate. Store and queue are held by reference and must outlive
// the client, whose destructor still calls the store.
StoreKitClient::StoreKitClient(IStore& store, platform::MainThreadQueue& queue, PurchasesUpdated onPurchasesUpdated)
    : m_store(store), m_queue(queue), m_updated(std::move(onPurchasesUpdated)) {
    m_store.SetDelegate(this);
}

StoreKitClient::~StoreKitClient() {
    // Steps down only if still registered, so a newer client that took over as delegate keeps its
    // place.
    if (m_store.Delegate() == this) {
        m_store.SetDelegate(nullptr);
    }
}

// Actions capture this, so each is wrapped with a watch on the client's lifetime and skipped once
// that has ended.
void StoreKitClient::Post(std::function<void()> action) {
    m_queue.Post([alive = m_lifetime.Watch(), action = std::move(action)] {
        if (alive.lock()) {
            action();
        }
    });
}

// The answer goes through the queue like the others. The second callback is ignored: a lost
// connection is not reported here.
void StoreKitClient::StartConnection(std::function<void(int)> onSetup, std::function<void()>) {
    const int code = m_store.IsAvailable() ? store_code::kOk : store_code::kBillingUnavailable;
    if (code != store_code::kOk) {
        log::Info("[StoreKit] the App Store is not available in this build");
    }
    if (onSetup) {
        Post([onSetup = std::move(onSetup), code] { onSetup(code); });
    }
}

void StoreKitClient::QueryProductDetails(std::vector<std::string> productIds,
                                         std::function<void(int, std::vector<StoreProductDetails>)> done) {
    // Stored before the request goes out, so that an answer finds it. One query is held at a time;
    // a new callback replaces one still waiting.
    m_details = std::move(done);
    m_store.Request(productIds);
}

// kOk means only that the purchase was started; its outcome comes later through the update
// callback.
int StoreKitClient::LaunchBillingFlow(const std::string& productId) {
    if (!m_store.IsAvailable()) {
        return store_code::kBillingUnavailable;
    }
    m_store.Purchase(productId);
    return store_code::kOk;
}

// Answers at once with an empty list and does not wait for the restore, whose transactions are
// only logged.
void StoreKitClient::QueryPurchases(std::function<void(int, std::vector<StorePurchase>)> done) {
    m_store.Restore();
    if (done) {
        Post([done = std::move(done)] { done(store_code::kOk, {}); });
    }
}

// Makes no store call; the token simply comes back with kOk, so callers can keep their consume
// step.
void StoreKitClient::Consume(std::string token, std::function<void(int, std::string)> done) {
    if (done) {
        Post([done = std::move(done), token = std::move(token)]() mutable { done(store_code::kOk, std::move(token)); });
    }
}

void StoreKitClient::OnStoreRequestSuccess(std::span<const StoreProduct> products) {
    std::vector<StoreProductDetails> details;
    for (const StoreProduct& product : products) {
        // The store product carries only a formatted price text, so the numeric price stays 0 and
        // the currency empty; display must use priceText.
        details.push_back({.productId = product.ID, .price = 0.0, .priceText = product.Price, .currency = ""});
    }
    Post([this, details = std::move(details)]() mutable {
        if (m_details) {
            // Empties the member before calling, so the callback may start a new query from
            // inside, and a second answer to the same query finds nothing to call.
            std::exchange(m_details, {})(store_code::kOk, std::move(details));
        }
    });
}

void StoreKitClient::OnStoreRequestFailed(std::string_view error) {
    log::Warning("[StoreKit] product request failed: {}", error);
    Post([this] {
        if (m_details) {
            std::exchange(m_details, {})(store_code::kError, {});
        }
    });
}

void StoreKitClient::OnStoreTransactionSuccess(std::string_view message) {
    StoreKit::Transaction transaction;
    // A malformed message ends here with a log line; the update callback is not told.
    if (!StoreKit::SplitTransaction(message, transaction)) {
        log::Error("[StoreKit] a transaction answer without its three fields is ignored");
        return;
    }
    log::Info("[StoreKit] transaction {} of {} bought", transaction.transactionId, transaction.productId);
    // The receipt travels as the purchase token and the transaction id as the order id. The
    // purchase is captured by value because the local is gone when the queue runs.
    Post([this, bought = StorePurchase{.productId = transaction.productId,
                                       .orderId = transaction.transactionId,
                                       .token = transaction.receipt}] {
        if (m_updated) {
            m_updated(store_code::kOk, {bought});
        }
    });
}

// The identifier is only logged: the listener gets an error with an empty list and cannot tell
// from it which purchase failed.
void StoreKitClient::OnStoreTransactionFailed(std::string_view identifier) {
    log::Warning("[StoreKit] transaction {} failed", identifier);
    Post([this] {
        if (m_updated) {
            m_updated(store_code::kError, {});
        }
    });
}

void StoreKitClient::OnStoreTransactionRestore(std::string_view identifier) {
    log::Info("[StoreKit] transaction {} restored", identifier);
}

} // namespace orvel::shop
