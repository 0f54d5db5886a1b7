#pragma once
// The Apple back end: Sign in with Apple, whose user token is kept in the preference "AppleUserToken"
// (read back by the account's token revocation), and the App Store. Never registered on the desktop and
// Android builds.
//
//   AppleSDK apple({.signIn = &appleSignIn, .prefs = &prefs, .store = {...}});
//   LoginResult r = co_await apple.LoginAsync();
//   std::string token = AppleSDK::UserToken(prefs);   // "" until a sign-in succeeded
//   PaymentResult p = co_await apple.Purchase("gems_3");
//   apple.UpdateVerifyTransaction();                   // after entering the game
//
// App Store road: a bought transaction (receipt, product, transaction id) is kept in a list under its own
// lock, moved into the save (SyncTransactionCache) at once, and verified by the game server; a definitive
// verdict removes it from the save, a valid one grants it first and then finishes the transaction. No
// answer keeps it in the save for the next pass (after the next entering). A second transaction of a
// product whose first is still unverified waits in the list (the save keeps one per product). Receipts
// reach no log line. Main thread only, except the store's success callback.

#include "platform/core/LifetimeToken.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/prefs/Preferences.h"
#include "platform/services/SignInStandIn.h"
#include "sdk/billing/IBillingClient.h"
#include "sdk/core/SDKInterfaces.h"

#include "PBCharge.pb.h"
#include "PBKxPay.pb.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace orvel::player {
class PlayerData;
}

namespace orvel::sdk {

inline constexpr std::string_view kAppleUserTokenPreference = "AppleUserToken";

// The App Store side; each empty part leaves purchases failing.
struct AppleStore {
    // StoreKit, handing its answers over through `queue` (the wrapper's).
    std::function<std::unique_ptr<billing::IBillingClient>(platform::MainThreadQueue& queue,
                                                           billing::IBillingClient::PurchasesUpdated updated)>
        storeKit = {};
    // PurchaseListener(Apple): the grant.
    std::function<std::unique_ptr<IPurchaseListener>()> listener = {};
    std::function<::Orvel::Match3::Config::PBKxPays*()> pays = {};
    std::function<player::PlayerData*()> player = {};
    // The game server's reply to a receipt (Network.VerifyPayment); nothing when no answer came.
    std::function<platform::Task<std::optional<pb::PayVarifyReply>>(std::string receipt, std::string transaction,
                                                                    std::string productId)>
        verify = {};
};

struct AppleSDKOptions {
    platform::services::SignInStandIn* signIn = nullptr; // null: a sign-in faults
    platform::prefs::Preferences* prefs = nullptr;       // null: the user token is not kept
    AppleStore store = {};
};

class AppleSDK : public ISDKWrapper, public ILoginHandler, public IPaymentHandler {
public:
    explicit AppleSDK(AppleSDKOptions options);
    ~AppleSDK() override;
    AppleSDK(const AppleSDK&) = delete;
    AppleSDK& operator=(const AppleSDK&) = delete;

    ESDKType Type() const override { return ESDKType::Apple; }
    // Starts StoreKit and asks for every product's price (written into `price_info`).
    void Init() override;

    // A success keeps the user token in the preferences (saved at once).
    platform::Task<LoginResult> LoginAsync() override;
    static std::string UserToken(const platform::prefs::Preferences& prefs);

    // Ends once the bought transaction has its verdict (or no answer came).
    platform::Task<PaymentResult> Purchase(std::string productId) override;
    // The next verification pass.
    void ResumePurchasedOrder() override { UpdateVerifyTransaction(); }

    // The list of bought transactions into the save (under the list's lock).
    void SyncTransactionCache();
    // Verifies each transaction of the save not already on its way.
    void UpdateVerifyTransaction();
    // The per-frame drain of the store's answers.
    void Update() { m_queue.Drain(); }

    size_t CachedTransactions() const;

private:
    struct Transaction {
        std::string receipt;
        std::string product;
        std::string transaction;
    };

    void OnStoreAnswer(int code, std::vector<billing::StorePurchase> purchases);
    void OnVerifyComplete(const std::optional<pb::PayVarifyReply>& reply, const std::string& productId,
                          const std::string& transaction, const std::string& receipt);
    void EndPurchase(const std::string& transaction, PaymentResult result);

    AppleSDKOptions m_options;
    platform::MainThreadQueue m_queue;
    std::unique_ptr<billing::IBillingClient> m_storeKit;
    std::unique_ptr<IPurchaseListener> m_listener;
    mutable std::mutex m_cacheMutex;
    std::vector<Transaction> m_cache;
    std::set<std::string> m_verifying; // transaction ids on their way
    // The live purchase: its product, its transaction once bought, and its end.
    std::string m_buyingProduct;
    std::string m_buyingTransaction;
    std::unique_ptr<platform::TaskCompletionSource<PaymentResult>> m_purchase;
    platform::LifetimeToken m_lifetime;
};

} // namespace orvel::sdk
