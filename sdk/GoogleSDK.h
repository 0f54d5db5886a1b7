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
// the purchase owned for the missed-order check. A product still owned from an earlier purchase ("already
// owned") has its own missed-order check run first, then the sheet opens once more. A purchase not verified
// within kStoreTimeLimitMs of real time ends as failed. One purchase at a time; no set-up while one runs.
//
// Main thread only, except RunOnMainThread.

#include "platform/core/Engine.h"
#include "platform/core/LifetimeToken.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/services/PrivacyDialogStandIn.h"
#include "platform/services/SignInStandIn.h"
#include "platform/ui/input/UIEvent.h"
#include "sdk/billing/IBillingClient.h"
#include "sdk/billing/PurchaseVerifier.h"
#include "sdk/core/SDKInterfaces.h"

#include "PBKxPay.pb.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace orvel::sdk {

namespace cfg = ::Orvel::Match3::Config;

struct GoogleSDKOptions {
    // The platform sign-in; null: a sign-in faults.
    platform::services::SignInStandIn* signIn = nullptr;
    // The engine whose frames drain the callbacks; null: the owner calls Update.
    platform::Engine* engine = nullptr;
    // The platform's privacy-policy dialog and the texts of the "Match3" table; null: none.
    platform::services::PrivacyDialogStandIn* privacyDialog = nullptr;
    std::function<std::string(std::string_view key)> localize = {};
    // The signing certificate's fingerprint as the device bridge reports it ("" : the call fails).
    std::string signatureSha1 = {};
    // The real clock of the store's time limit; null: the engine's (no engine either: no limit).
    platform::Clock* clock = nullptr;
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
    // The missed-order check as a task (of one product's purchases when `productId` is given): how many
    // purchases were granted.
    platform::Task<int> CheckMissedOrders(std::string productId = {});

    // How long the store may take to answer a connect, and a purchase to be verified (the sheet, the
    // verification and the consume), before it ends as failed; real time, however fast frames run.
    static constexpr int64_t kStoreTimeLimitMs = 60'000;
    // The billing library's code of a service that did not answer.
    static constexpr int kServiceTimeout = -3;

    // The privacy-policy dialog ("UI_GuildMainPanel_button3", "Accept_privacy", "UI_OK"); the task
    // completes on the main thread when its button is pressed (at once without a dialog).
    platform::Task<void> ShowPrivacyPolicyDialog();

    // The app's signing certificate fingerprint: colon-separated hex pairs ("AB:01:..."), or nothing when
    // the bridge has none or reports something else.
    std::optional<std::string> GetSignatureSHA1() const;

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
    // Runs `action` at the first drain once kStoreTimeLimitMs of real time have passed.
    void AfterStoreTimeLimit(std::function<void()> action);
    void RunDueTimeLimits();
    platform::Clock* LimitClock() const;
    // Opens the store sheet and ends with its outcome (or the time limit's).
    platform::Task<PaymentResult> OpenSheet(const std::string& productId);
    platform::Task<void> RunMissedOrders(std::shared_ptr<platform::TaskCompletionSource<int>> done,
                                         std::string productId);

    GoogleSDKOptions m_options;
    GoogleBilling m_billing;
    // Shared with the dialog's answer, which may come after this wrapper is gone.
    std::shared_ptr<platform::MainThreadQueue> m_queue = std::make_shared<platform::MainThreadQueue>();
    std::optional<platform::FrameHookId> m_frameHook;
    std::unique_ptr<IPurchaseListener> m_listener;
    std::unique_ptr<billing::IBillingClient> m_client;
    std::unique_ptr<billing::PurchaseVerifier> m_verifier;
    std::vector<billing::StoreProductDetails> m_details;
    static constexpr int kSetUpRetryFrames = 60;
    bool m_purchasing = false;
    bool m_waitingForPlayer = false;
    int m_framesWaited = 0;
    // The open store sheet's end, completed by the purchases-updated answer.
    std::unique_ptr<platform::TaskCompletionSource<PaymentResult>> m_sheet;
    uint64_t m_sheetSerial = 0;
    struct TimeLimit {
        double dueSeconds;
        std::function<void()> action;
    };
    std::vector<TimeLimit> m_timeLimits;
    // Tokens of the store's deliveries on their way through verification.
    std::set<std::string> m_delivered;
    platform::LifetimeToken m_lifetime;
};

// Raised on the main thread by each Google verification: true when the server said valid.
platform::ui::UIEvent<bool>& PurchaseCheckResultEvent();
// Raised after purchases found again at the missed-order check were granted, with their pay rows.
platform::ui::UIEvent<const std::vector<cfg::PBKxPay>&>& OnResumePurchaseOrders();

} // namespace orvel::sdk
