#pragma once
// The Google back end: sign-in, the store (billing set-up, purchases, verification, the missed-order
// check) and the main-thread hand-over of its threads' callbacks. Its per-frame drain runs as an engine
// frame hook while it lives (or by calling Update, without an engine).
//
//   auto& google = SDK::Register<GoogleSDK>(GoogleSDKOptions{.signIn = &signIn, .engine = &engine});
//   google.SetBilling({.client = ..., .listener = ..., .pays = ..., .verify = ..., .hasSession = ...});
//   PaymentResult r = co_await google.Purchase("gems_1");   // through SDK::Purchase in the game
//   google.RunOnMainThread([] { ... });                      // any thread: the next frame's drain
//
// A purchase: (re-)set-up when the client is missing, not ready or holds no product details ("Google SDK
// Initialize Fail" when that fails); "商店没配置 <id>" for a product without details; no store sheet
// without a user id and a session; then the sheet's outcome. A bought purchase is verified by the game
// server, granted and saved, then consumed (billing::PurchaseVerifier); only then does the purchase end
// with its order id. A rejection, no answer or a pending (unpaid) purchase ends it as failed and leaves
// the purchase owned for the missed-order check. One purchase at a time; no set-up while one runs.
//
// Main thread only, except RunOnMainThread.

#include "platform/core/Engine.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/services/SignInStandIn.h"
#include "platform/ui/input/UIEvent.h"
#include "sdk/billing/IBillingClient.h"
#include "sdk/billing/PurchaseVerifier.h"
#include "sdk/core/SDKInterfaces.h"

#include "PBKxPay.pb.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvel::sdk {

namespace cfg = ::Orvel::Match3::Config;

struct GoogleSDKOptions {
    // The platform sign-in; null: a sign-in faults.
    platform::services::SignInStandIn* signIn = nullptr;
    // The engine whose frames drain the callbacks; null: the owner calls Update.
    platform::Engine* engine = nullptr;
};

// What the store side is built from (the billing client and the purchase listener are made anew at each
// set-up).
struct GoogleBilling {
    // A billing client that hands its answers over through `queue` (the wrapper's).
    std::function<std::unique_ptr<billing::IBillingClient>(platform::MainThreadQueue& queue,
                                                           billing::IBillingClient::PurchasesUpdated updated)>
        client = {};
    std::function<std::unique_ptr<IPurchaseListener>()> listener = {};
    // The cached pay rows: product ids are read from them and the store's price texts written into them.
    std::function<cfg::PBKxPays*()> pays = {};
    // The game server's verdict on a purchase token; the task must not fault.
    std::function<platform::Task<billing::VerifyVerdict>(std::string token, std::string productId)> verify = {};
    // A user id and a session token are held (verification needs both).
    std::function<bool()> hasSession = {};
};

class GoogleSDK : public ISDKWrapper, public ILoginHandler, public IPaymentHandler {
public:
    explicit GoogleSDK(GoogleSDKOptions options);
    ~GoogleSDK() override;
    GoogleSDK(const GoogleSDK&) = delete;
    GoogleSDK& operator=(const GoogleSDK&) = delete;

    ESDKType Type() const override { return ESDKType::Google; }
    // Adds the frame drain and starts the billing set-up (not awaited) when the billing is set.
    void Init() override;

    platform::Task<LoginResult> LoginAsync() override;

    // Sets the store side and starts its set-up (not awaited); an empty one takes it away.
    void SetBilling(GoogleBilling billing);
    // Ends the old connection, makes a new listener and client, connects, then queries every product of
    // the pay rows and writes their price texts into `price_info`. True when the query succeeded; false
    // (at once) while a store sheet is open.
    platform::Task<bool> InitBilling();
    bool IsBillingReady() const;

    platform::Task<PaymentResult> Purchase(std::string productId) override;
    // Verifies, grants and consumes every owned purchase (skipped without a session).
    void ResumePurchasedOrder() override;
    // The missed-order check as a task: how many purchases were granted.
    platform::Task<int> CheckMissedOrders();

    // Any thread. The action runs on the main thread at the next drain; one posted during a drain runs at
    // the one after. A throwing action is logged and the others still run.
    void RunOnMainThread(std::function<void()> action);
    // The per-frame drain.
    void Update();

    // A billing answer code as text ("USER_CANCELED", "ERROR", ...).
    static std::string CodeText(int code);

private:
    void OnPurchasesUpdated(int code, std::vector<billing::StorePurchase> purchases);
    void Verify(const billing::StorePurchase& purchase, bool resumed);
    void EndPurchase(PaymentResult result);
    platform::Task<void> RunMissedOrders(std::shared_ptr<platform::TaskCompletionSource<int>> done);

    GoogleSDKOptions m_options;
    GoogleBilling m_billing;
    platform::MainThreadQueue m_queue;
    std::optional<platform::FrameHookId> m_frameHook;
    std::unique_ptr<IPurchaseListener> m_listener;
    std::unique_ptr<billing::IBillingClient> m_client;
    std::unique_ptr<billing::PurchaseVerifier> m_verifier;
    std::vector<billing::StoreProductDetails> m_details;
    bool m_purchasing = false;
    // The open store sheet's end, completed by the purchases-updated answer.
    std::unique_ptr<platform::TaskCompletionSource<PaymentResult>> m_sheet;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Raised on the main thread by each Google verification: true when the server said valid.
platform::ui::UIEvent<bool>& PurchaseCheckResultEvent();
// Raised after purchases found again at the missed-order check were granted, with their pay rows.
platform::ui::UIEvent<const std::vector<cfg::PBKxPay>&>& OnResumePurchaseOrders();

} // namespace orvel::sdk
