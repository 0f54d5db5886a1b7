#pragma once
// The app store's desktop stand-in, shaped like a mobile billing service: connect, query product details,
// launch a purchase sheet, list owned purchases, consume. It knows nothing of the game: products, prices
// and each product's outcome come from its options (the "services" settings, see FromServices).
//
//   StoreStandIn store(StoreOptions::FromServices(settings.services, data / "services"));
//   store.SetPurchasesListener([](int code, std::vector<StorePurchase> bought) { ... });   // worker thread
//   store.Connect([](int code) { ... });
//   store.LaunchPurchase("gems_1");                  // kOk: the sheet is open; the outcome follows
//   store.Consume(token, [](int code, std::string token) { ... });
//
// Rules a caller must know:
// - Every callback runs on the stand-in's worker thread (or in ServiceWorker::RunPending when stepped);
//   the game hands it to the main thread itself.
// - Outcomes per product: complete (an owned purchase), cancel, fail:<code>, pending (an owned purchase
//   that is not paid yet; SettlePending pays it), never (the sheet never answers), already_owned and twice
//   (complete, with the purchase delivered to the listener two times). A product that already has an
//   owned, unconsumed purchase answers kItemAlreadyOwned as well.
// - Order ids are deterministic: the n-th purchase ever made in this data folder gets the same one on every
//   run. Tokens are unique to the data folder as well (a random part kept in store.json), as a real store's
//   are, so that a game server can refuse one presented twice.
// - Owned, unconsumed purchases are kept in <folder>/store.json (atomic writes) and survive a restart; a
//   consumed one is gone, so a second consume answers kItemNotOwned. A pending purchase cannot be consumed.
// - While not connected every call answers kServiceDisconnected. "store_drop_after" drops the connection
//   at the n-th call; the disconnect listener then runs.
// - The store.jsonl lines and the log name products and order ids, never tokens.

#include "platform/services/ServiceSink.h"
#include "platform/services/ServiceWorker.h"

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::services {

// Answer codes of the billing service.
namespace store_code {
inline constexpr int kServiceDisconnected = -1;
inline constexpr int kOk = 0;
inline constexpr int kUserCanceled = 1;
inline constexpr int kServiceUnavailable = 2;
inline constexpr int kBillingUnavailable = 3;
inline constexpr int kItemUnavailable = 4;
inline constexpr int kDeveloperError = 5;
inline constexpr int kError = 6;
inline constexpr int kItemAlreadyOwned = 7;
inline constexpr int kItemNotOwned = 8;
} // namespace store_code

enum class StoreOutcome { Complete, Cancel, Fail, Pending, Never, AlreadyOwned, Twice };

struct StoreProduct {
    std::string id;
    double price = 0.0;    // in the currency below
    std::string priceText; // as the sheet shows it; empty: "$" and the price with two decimals
    std::string currency = "USD";
    StoreOutcome outcome = StoreOutcome::Complete;
    int failCode = store_code::kError; // for StoreOutcome::Fail
};

// "complete", "cancel", "fail:<code>", "pending", "never", "already_owned", "twice"; nullopt for anything else.
std::optional<StoreProduct> ParseStoreOutcome(std::string_view text, StoreProduct product);

enum class StorePurchaseState { Purchased = 1, Pending = 2 };

struct StorePurchase {
    std::string productId;
    std::string orderId;
    std::string token;
    StorePurchaseState state = StorePurchaseState::Purchased;

    bool operator==(const StorePurchase&) const = default;
};

struct StoreProductDetails {
    std::string productId;
    double price = 0.0;
    std::string priceText;
    std::string currency;
};

struct StoreOptions {
    std::vector<StoreProduct> products;
    // Where store.json and store.jsonl go; none: memory only (nothing survives the object).
    std::optional<std::filesystem::path> folder;
    int connectFailures = 0;           // the first n connects answer kServiceUnavailable
    int connectDisconnects = 0;        // the first n connects drop the service instead of answering
    std::optional<int> dropAfter;      // the n-th call after a connect finds the connection dropped
    bool settlePendingAtStart = false; // pending purchases found in store.json are paid at start
    ServiceWorker::Mode mode = ServiceWorker::Mode::Thread;

    // From the "services" settings:
    //   "store_products": "gems_1=0.99,gems_2=4.99"   ids and prices
    //   "store_price_text.<id>": "€1,09"              the shown price, when not "$0.99"
    //   "store_currency.<id>": "EUR"                  default "USD"
    //   "store_outcome": "complete"                   every product's outcome; "store_outcome.<id>" for one
    //   "store_connect_failures": "2", "store_connect_disconnects": "4", "store_drop_after": "5",
    //   "store_pending_settles": "restart"
    // Without "store_products" the store sells `catalogue` (ids and prices; a repeated id once), with the same
    // per-product entries. A bad entry is logged and skipped (a bad outcome keeps "complete").
    static StoreOptions FromServices(const std::map<std::string, std::string, std::less<>>& services,
                                     std::optional<std::filesystem::path> folder,
                                     std::span<const std::pair<std::string, double>> catalogue = {});
};

class StoreStandIn {
public:
    using PurchasesListener = std::function<void(int code, std::vector<StorePurchase> purchases)>;

    explicit StoreStandIn(StoreOptions options);
    ~StoreStandIn();
    StoreStandIn(const StoreStandIn&) = delete;
    StoreStandIn& operator=(const StoreStandIn&) = delete;

    // Listeners (worker thread). Set them before connecting.
    void SetPurchasesListener(PurchasesListener listener);
    void SetDisconnectListener(std::function<void()> listener);

    // Connection
    void Connect(std::function<void(int code)> done);
    void EndConnection();
    bool IsReady() const;

    // Details of the known products among `ids` (unknown ids are left out).
    void QueryProducts(std::vector<std::string> ids,
                       std::function<void(int code, std::vector<StoreProductDetails> details)> done);
    // Opens the sheet. kOk when it opened (the outcome reaches the purchases listener, unless "never");
    // kItemUnavailable for an unknown product; kServiceDisconnected when not connected.
    int LaunchPurchase(std::string_view productId);
    // The owned, unconsumed purchases (paid and pending), oldest first.
    void QueryPurchases(std::function<void(int code, std::vector<StorePurchase> purchases)> done);
    void Consume(std::string token, std::function<void(int code, std::string token)> done);

    // Controls for tests and the dev tools
    // The service goes away now; the disconnect listener runs on the worker.
    void DropConnection();
    // The pending purchase of `orderId` is paid; false when there is none.
    bool SettlePending(std::string_view orderId);
    std::vector<StorePurchase> Owned() const;
    ServiceWorker& Worker() { return m_worker; }
    // The lines recorded so far (a copy: the worker appends to them).
    std::vector<nlohmann::ordered_json> Lines() const;

private:
    const StoreProduct* FindProduct(std::string_view id) const;
    // Under the lock: whether a call may go on now; counts it toward the configured drop.
    bool UseConnection();
    void DropLocked();
    void Load();
    void SaveLocked();
    StorePurchase NewPurchaseLocked(const StoreProduct& product, StorePurchaseState state);
    void Answer(int code, std::vector<StorePurchase> purchases);

    StoreOptions m_options;
    mutable std::mutex m_mutex;
    PurchasesListener m_purchasesListener;
    std::function<void()> m_disconnectListener;
    std::vector<StorePurchase> m_owned;
    long long m_nextOrder = 1;
    std::string m_tokenSalt;
    int m_connectFailuresLeft = 0;
    int m_connectDisconnectsLeft = 0;
    std::optional<int> m_callsBeforeDrop;
    bool m_connected = false;
    ServiceSink m_sink;
    ServiceWorker m_worker; // last: its thread stops before the state above goes
};

} // namespace orvel::platform::services
