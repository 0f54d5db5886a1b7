/*
 * Runs Google sign-in, the billing connection and the purchase flow on coroutines and queued
 * callbacks. Purchase opens a sheet through OpenSheet, the store's answer arrives in
 * OnPurchasesUpdated, Verify passes it to the verifier, and EndPurchase completes the task that
 * Purchase awaits. InitBilling builds the listener, client and verifier as one set, each later one
 * relying on the earlier. The open sheet, m_sheet, is the state these steps share: while it is
 * set, a new set-up is refused. Update must keep running, because time limits, the set-up retry
 * and queued callbacks advance only there.
 */
#include "sdk/GoogleSDK.h"

#include "platform/core/CompilerWarnings.h"
#include "platform/core/Log.h"
#include "sdk/SignInLogin.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>

namespace orvel::sdk {

namespace log = platform::log;
namespace store_code = platform::services::store_code;
using billing::StorePurchase;
using billing::StorePurchaseState;
using billing::VerifyVerdict;
using platform::Task;
using platform::TaskCompletionSource;

platform::ui::UIEvent<bool>& PurchaseCheckResultEvent() {
    // A function-local static gives the whole process one event, built at the first call, so
    // subscribers and raisers need no set-up order.
    static platform::ui::UIEvent<bool> event;
    return event;
}

platform::ui::UIEvent<const std::vector<cfg::PBKxPay>&>& OnResumePurchaseOrders() {
    static platform::ui::UIEvent<const std::vector<cfg::PBKxPay>&> event;
    return event;
}

GoogleSDK::GoogleSDK(GoogleSDKOptions options) : m_options(options) {}

GoogleSDK::~GoogleSDK() {
    // The hook's callback captures this wrapper, so it has to be removed before the members it
    // uses are destroyed.
    if (m_frameHook && m_options.engine != nullptr) {
        m_options.engine->RemoveFrameHook(*m_frameHook);
    }
    if (m_client != nullptr) {
        m_client->EndConnection();
    }
}

void GoogleSDK::Init() {
    // The stored hook id keeps a second Init from adding a second drain per frame; the billing
    // set-up below does start again.
    if (m_options.engine != nullptr && !m_frameHook) {
        m_frameHook = m_options.engine->AddFrameHook(platform::FramePhase::AfterUpdate, [this] { Update(); });
    }
    if (m_billing.client) {
        InitBilling();
    }
}

Task<LoginResult> GoogleSDK::LoginAsync() {
    return SignInLogin(m_options.signIn, ESDKType::Google);
}

void GoogleSDK::RunOnMainThread(std::function<void()> action) {
    m_queue->Post(std::move(action));
}

void GoogleSDK::Update() {
    // The set-up that waited for the player state tries again about once a second.
    if (m_waitingForPlayer && ++m_framesWaited >= kSetUpRetryFrames) {
        // A set-up that still finds no listener sets the frame count back to 0, so the next try
        // comes 60 updates later.
        InitBilling();
    }
    if (m_options.privacyDialog != nullptr) {
        m_options.privacyDialog->Frame();
    }
    // Limits run before the drain: when a limit falls due in the same frame as a queued answer,
    // the limit takes effect first.
    RunDueTimeLimits();
    m_queue->Drain();
}

std::optional<std::string> GoogleSDK::GetSignatureSHA1() const {
    const std::string& text = m_options.signatureSha1;
    // 20 bytes: 20 pairs and 19 colons.
    bool valid = text.size() == 59;
    for (size_t i = 0; valid && i < text.size(); ++i) {
        // Positions 2, 5, 8 and so on must be colons and the others hex digits: in "AB:01", index
        // 2 is the colon and 3 and 4 are the next pair. The cast matters because isxdigit is
        // undefined for negative char values.
        valid = i % 3 == 2 ? text[i] == ':' : std::isxdigit(static_cast<unsigned char>(text[i])) != 0;
    }
    if (!valid) {
        if (!text.empty()) {
            log::Warning("[SDK] the signature fingerprint is not colon-separated hex pairs");
        }
        return std::nullopt;
    }
    return text;
}

Task<void> GoogleSDK::ShowPrivacyPolicyDialog() {
    if (m_options.privacyDialog == nullptr) {
        log::Warning("[SDK] no privacy dialog");
        return Task<void>::CompletedTask();
    }
    const auto text = [this](std::string_view key) {
        // Without a localize function the dialog shows the keys themselves.
        return m_options.localize ? m_options.localize(key) : std::string(key);
    };
    TaskCompletionSource<void> pressed;
    Task<void> task = pressed.GetTask();
    // The press comes on the dialog's thread and is handed over here.
    m_options.privacyDialog->Show(text("UI_GuildMainPanel_button3"), text("Accept_privacy"), text("UI_OK"),
                                  [queue = std::weak_ptr<platform::MainThreadQueue>(m_queue), pressed]() mutable {
                                      // The queue is held weakly, so a press that comes after the
                                      // wrapper has gone is dropped instead of reaching a dead
                                      // object.
                                      if (const auto alive = queue.lock()) {
                                          alive->Post([pressed]() mutable { pressed.TrySetResult(); });
                                      }
                                  });
    return task;
}

// These texts are also compared, not just logged: Purchase recognises an owned product by the text
// of kItemAlreadyOwned. A code without a case comes back as its number, so 42 gives "42".
std::string GoogleSDK::CodeText(int code) {
    switch (code) {
    case kServiceTimeout:
        return "SERVICE_TIMEOUT";
    case store_code::kServiceDisconnected:
        return "SERVICE_DISCONNECTED";
    case store_code::kOk:
        return "OK";
    case store_code::kUserCanceled:
        return "USER_CANCELED";
    case store_code::kServiceUnavailable:
        return "SERVICE_UNAVAILABLE";
    case store_code::kBillingUnavailable:
        return "BILLING_UNAVAILABLE";
    case store_code::kItemUnavailable:
        return "ITEM_UNAVAILABLE";
    case store_code::kDeveloperError:
        return "DEVELOPER_ERROR";
    case store_code::kError:
        return "ERROR";
    case store_code::kItemAlreadyOwned:
        return "ITEM_ALREADY_OWNED";
    case store_code::kItemNotOwned:
        return "ITEM_NOT_OWNED";
    default:
        return std::to_string(code);
    }
}

void GoogleSDK::SetBilling(GoogleBilling billing) {
    m_billing = std::move(billing);
    if (m_billing.client) {
        InitBilling();
        return;
    }
    // Taken away: the client goes before what it was built over.
    m_waitingForPlayer = false;
    if (m_client != nullptr) {
        m_client->EndConnection();
    }
    // A purchase still waiting on its sheet gets an answer here, before the objects that could
    // have answered it are released.
    EndPurchase({.Error = CodeText(store_code::kServiceDisconnected)});
    // The verifier goes first because it holds references to both the client and the listener.
    m_verifier.reset();
    m_client.reset();
    m_listener.reset();
    m_details.clear();
}

bool GoogleSDK::IsBillingReady() const {
    // A connected client is not enough: Purchase looks the product up in m_details, which stays
    // empty until a product query has succeeded.
    return m_client != nullptr && m_client->IsReady() && !m_details.empty();
}

Task<bool> GoogleSDK::InitBilling() {
    // The test is on the open sheet, not on m_purchasing, because Purchase itself calls this
    // set-up before its sheet opens and must not be refused.
    if (m_sheet != nullptr) {
        log::Warning("[SDK] Google billing set-up refused while a purchase runs");
        co_return false;
    }
    if (!m_billing.client || !m_billing.listener) {
        log::Error("[SDK] Google billing is not set up");
        co_return false;
    }
    std::vector<std::string> productIds;
    if (cfg::PBKxPays* pays = m_billing.pays ? m_billing.pays() : nullptr) {
        for (const cfg::PBKxPay& pay : pays->pays()) {
            const bool blank = std::all_of(pay.product_id().begin(), pay.product_id().end(),
                                           [](unsigned char c) { return std::isspace(c) != 0; });
            // Blank ids are skipped and repeated ones are queried once: rows "a", " ", "a", "b"
            // give the list "a", "b".
            if (!blank && std::find(productIds.begin(), productIds.end(), pay.product_id()) == productIds.end()) {
                productIds.push_back(pay.product_id());
            }
        }
    }
    if (m_client != nullptr) {
        m_client->EndConnection();
    }
    // The old verifier refers to the old client and listener, so it is destroyed before either is
    // replaced. Clearing the details as well makes IsBillingReady false until this set-up has
    // finished.
    m_verifier.reset();
    m_client.reset();
    m_details.clear();
    m_listener = m_billing.listener();
    // No listener means the set-up cannot go on yet. The flag makes Update try again, and the
    // exchange logs the wait only at its first round, not at every retry.
    if (m_listener == nullptr) {
        if (!std::exchange(m_waitingForPlayer, true)) {
            log::Info("[SDK] Google billing waits for the player state and the pay rows");
        }
        m_framesWaited = 0;
        co_return false;
    }
    m_waitingForPlayer = false;
    m_client = m_billing.client(*m_queue, [this](int code, std::vector<StorePurchase> purchases) {
        OnPurchasesUpdated(code, std::move(purchases));
    });
    // The grant callbacks below keep this reference, so m_listener may be replaced only after the
    // verifier has been reset.
    IPurchaseListener& listener = *m_listener;
    m_verifier = std::make_unique<billing::PurchaseVerifier>(
        *m_client,
        [this, alive = m_lifetime.Watch()](const StorePurchase& purchase, std::function<void(VerifyVerdict)> done) {
            // With no verify function the purchase counts as unanswered, not as rejected.
            if (!m_billing.verify) {
                done(VerifyVerdict::TransportFailure);
                return;
            }
            Task<VerifyVerdict> verdict = m_billing.verify(purchase.token, purchase.productId);
            // The continuation holds the task itself so that it can read the result, and a weak
            // watch on the wrapper so that a late verdict is not passed on after destruction. A
            // faulted task becomes a transport failure, because reading its result would not give
            // a verdict.
            verdict.ContinueWith([verdict, done, alive] {
                if (alive.lock()) {
                    done(verdict.IsFaulted() ? VerifyVerdict::TransportFailure : verdict.Result());
                }
            });
        },
        billing::PurchaseVerifier::Grants{
            .hasRows = [&listener](std::span<const std::string> ids) { return listener.HasRows(ids); },
            .wasGranted = [&listener](std::string_view key) { return listener.WasGranted(key); },
            .grant =
                [&listener](std::span<const std::string> ids, std::string_view key, bool resumed) {
                    // The flag given to Process decides which listener method grants: a purchase
                    // answered while its sheet is open takes the normal one, a recovered one takes
                    // the resume one.
                    return resumed ? listener.OnResumePurchasedCompleted(ids, key)
                                   : listener.OnPurchaseCompleted(ids, key);
                },
        });

    // The connect answer may come more than once: the first one counts. The completion sources live only in
    // the callbacks: a frame holding one would keep its own wait alive, so a set-up never answered (the game
    // ends first) could not be abandoned and its frame would leak.
    TaskCompletionSource<int> connected;
    Task<int> connectedTask = connected.GetTask();
    // A connection that never answers counts as timed out.
    AfterStoreTimeLimit([limit = connected]() mutable { limit.TrySetResult(kServiceTimeout); });
    m_client->StartConnection([connected = std::move(connected)](int code) mutable { connected.TrySetResult(code); },
                              [this] {
                                  log::Warning("[SDK] Google billing disconnected");
                                  // A disconnect during the set-up has no sheet to end and is only
                                  // logged.
                                  if (m_sheet != nullptr) {
                                      EndPurchase({.Error = CodeText(store_code::kServiceDisconnected)});
                                  }
                              });
    // Another set-up or SetBilling can replace m_client while this coroutine is suspended. The
    // pointer is remembered so that it can be compared after each wait, and a set-up that has been
    // overtaken stops without touching the newer state.
    billing::IBillingClient* client = m_client.get();
    const int code = co_await connectedTask;
    if (code != store_code::kOk || client != m_client.get()) {
        log::Error("[SDK] Google billing set-up answered {}", CodeText(code));
        co_return false;
    }
    TaskCompletionSource<std::vector<billing::StoreProductDetails>> queried;
    Task<std::vector<billing::StoreProductDetails>> queriedTask = queried.GetTask();
    client->QueryProductDetails(productIds, [queried = std::move(queried)](
                                                int answer, std::vector<billing::StoreProductDetails> details) mutable {
        if (answer != store_code::kOk) {
            // A failed query travels as an exception, is caught at the await below and turns into
            // a false result, so callers of InitBilling see no throw from it.
            queried.TrySetException(
                std::make_exception_ptr(std::runtime_error("product query answered " + CodeText(answer))));
        } else {
            queried.TrySetResult(std::move(details));
        }
    });
    std::vector<billing::StoreProductDetails> details;
    try {
        details = co_await queriedTask;
    } catch (const std::exception& e) {
        log::Error("[SDK] Google billing: {}", e.what());
        co_return false;
    }
    if (client != m_client.get()) {
        co_return false;
    }
    m_details = std::move(details);
    // The rows are asked for again instead of being kept from the start, since two waits lie
    // between.
    if (cfg::PBKxPays* pays = m_billing.pays ? m_billing.pays() : nullptr) {
        for (const billing::StoreProductDetails& detail : m_details) {
            // The loop does not stop at the first match: rows that share a product id were queried
            // once, and each of them needs the price.
            for (cfg::PBKxPay& pay : *pays->mutable_pays()) {
                if (pay.product_id() == detail.productId) {
                    pay.set_price_info(detail.priceText);
                }
            }
            log::Debug("[SDK] Google price {}: {}", detail.productId, detail.priceText);
        }
    }
    co_return true;
}

Task<PaymentResult> GoogleSDK::Purchase(std::string productId) {
    // A second call gets an error result at once; it neither waits for the running purchase nor
    // disturbs its flag.
    if (m_purchasing) {
        co_return PaymentResult{.Error = "a purchase is running"};
    }
    // Cleared however the flow ends, an abandoned one included; a flow abandoned at shutdown is destroyed
    // after this wrapper and must not touch it.
    struct Running {
        bool& flag;
        std::weak_ptr<const void> alive;
        Running(bool& f, std::weak_ptr<const void> a) : flag(f), alive(std::move(a)) { flag = true; }
        ~Running() {
            if (alive.lock()) {
                flag = false;
            }
        }
    } running(m_purchasing, m_lifetime.Watch());

    if (!IsBillingReady()) {
        const bool ready = co_await InitBilling();
        // Both tests are needed: a query that succeeds with an empty list returns true but leaves
        // nothing to sell. This failure and an unknown product fault the task, while the later
        // refusals come back as a result with its Error set.
        if (!ready || !IsBillingReady()) {
            throw std::runtime_error("Google SDK Initialize Fail");
        }
    }
    const auto detail = std::find_if(m_details.begin(), m_details.end(),
                                     [&](const billing::StoreProductDetails& d) { return d.productId == productId; });
    if (detail == m_details.end()) {
        throw std::runtime_error("商店没配置 " + productId);
    }
    // Verification needs both; without them no sheet opens (the player would pay for nothing now).
    if (!m_billing.hasSession || !m_billing.hasSession()) {
        log::Error("[SDK] no user id or session: the store sheet for {} is not opened", productId);
        co_return PaymentResult{.Error = "NO_SESSION"};
    }
    log::Debug("[product]: {}\n[price]: {}", productId, detail->priceText);
    PaymentResult result;
    for (int attempt = 1;; ++attempt) {
        result = co_await OpenSheet(productId);
        // At most two sheets open. If the first answers ITEM_ALREADY_OWNED, the check runs and
        // attempt 2 follows; whatever attempt 2 answers is final. A null verifier means the
        // billing was taken away meanwhile, so there is nothing to check with.
        if (result.Error != CodeText(store_code::kItemAlreadyOwned) || attempt == 2 || m_verifier == nullptr) {
            break;
        }
        // An earlier purchase of it is still owned (not verified, granted or consumed yet): its own check
        // first, which grants and consumes it when the server now verifies it; then the sheet once more.
        log::Info("[SDK] {} is owned from an earlier purchase: the missed-order check runs for it first", productId);
        co_await CheckMissedOrders(productId);
        // The check may have run a set-up of its own, and OpenSheet uses m_client without testing
        // it. If billing is no longer ready, the "already owned" result is returned.
        if (!IsBillingReady()) {
            break;
        }
    }
    co_return result;
    ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
}
ORVEL_WARNINGS_END

Task<PaymentResult> GoogleSDK::OpenSheet(const std::string& productId) {
    // The completion source must exist before the launch, because EndPurchase ignores answers that
    // find no sheet.
    m_sheet = std::make_unique<TaskCompletionSource<PaymentResult>>();
    const uint64_t sheet = ++m_sheetSerial;
    const Task<PaymentResult> outcome = m_sheet->GetTask();
    const int launched = m_client->LaunchBillingFlow(productId);
    // A refused launch closes the sheet again, which lets set-ups run, and returns a finished
    // task. No time limit is registered for it.
    if (launched != store_code::kOk) {
        m_sheet.reset();
        return Task<PaymentResult>::FromResult(PaymentResult{.Error = CodeText(launched)});
    }
    // A store that never answers ends the purchase as failed; what it delivers later goes the recovered road
    // (no sheet is open then), and an owned purchase is granted by the next missed-order check.
    AfterStoreTimeLimit([this, sheet, productId] {
        // The serial ties the limit to its own sheet. If sheet 1 ended early and sheet 2 is open
        // when the first limit falls due, 1 differs from 2 and nothing happens.
        if (m_sheet != nullptr && m_sheetSerial == sheet) {
            log::Warning("[SDK] {} was not verified within {} s; the purchase ends as failed", productId,
                         kStoreTimeLimitMs / 1000);
            EndPurchase({.Error = "TIMEOUT"});
        }
    });
    return outcome;
}

// An explicit clock wins over the engine's. With neither, the result is null and time limits are
// not recorded at all.
platform::Clock* GoogleSDK::LimitClock() const {
    if (m_options.clock != nullptr) {
        return m_options.clock;
    }
    return m_options.engine != nullptr ? &m_options.engine->GetClock() : nullptr;
}

void GoogleSDK::AfterStoreTimeLimit(std::function<void()> action) {
    // Real time, not frames: a game whose frames run fast (headless) or stall (in the background behind the
    // store's sheet) still waits as long for the store and the server.
    if (platform::Clock* clock = LimitClock()) {
        // The due time is absolute: registered at 100.0 seconds, a limit of 60000 ms falls due at
        // 160.0.
        m_timeLimits.push_back(
            {clock->RealSeconds() + static_cast<double>(kStoreTimeLimitMs) / 1000.0, std::move(action)});
    }
}

void GoogleSDK::RunDueTimeLimits() {
    platform::Clock* clock = LimitClock();
    if (m_timeLimits.empty() || clock == nullptr) {
        return;
    }
    const double now = clock->RealSeconds();
    std::vector<std::function<void()>> due;
    // Due actions are moved out of the list before any of them runs, so an action that registers a
    // new limit cannot change the vector while it is being walked. A limit due exactly now is
    // included.
    std::erase_if(m_timeLimits, [&](TimeLimit& limit) {
        if (limit.dueSeconds > now) {
            return false;
        }
        due.push_back(std::move(limit.action));
        return true;
    });
    for (std::function<void()>& action : due) {
        action();
    }
}

void GoogleSDK::EndPurchase(PaymentResult result) {
    if (m_sheet != nullptr) {
        log::Info("支付流程结束，信号量设置");
        // Moved out first: a second completion finds no sheet and is ignored.
        std::unique_ptr<TaskCompletionSource<PaymentResult>> sheet = std::move(m_sheet);
        // By this point m_sheet is already empty, so code that runs on completion may open the
        // next sheet without having it cleared here.
        sheet->TrySetResult(std::move(result));
    }
}

void GoogleSDK::OnPurchasesUpdated(int code, std::vector<StorePurchase> purchases) {
    if (code == store_code::kUserCanceled) {
        EndPurchase({.Error = CodeText(code), .IsCancel = true});
        return;
    }
    if (code != store_code::kOk) {
        EndPurchase({.Error = CodeText(code)});
        return;
    }
    // Whether a sheet is open is read anew for each purchase. For a pending A followed by a paid
    // B, A ends the sheet, so B is verified as a recovered purchase.
    for (const StorePurchase& purchase : purchases) {
        if (purchase.state != StorePurchaseState::Purchased) {
            // Not paid yet: nothing is granted now; the missed-order check grants it once it is paid.
            log::Info("[SDK] order {} of {} is pending", purchase.orderId, purchase.productId);
            EndPurchase({.Error = "PENDING"});
            continue;
        }
        // A purchase while no sheet is open (one paid later) goes the recovered road.
        Verify(purchase, m_sheet == nullptr);
    }
}

void GoogleSDK::Verify(const StorePurchase& purchase, bool resumed) {
    if (m_verifier == nullptr) {
        return;
    }
    // The insert succeeds only for a token not already on its way, which tells a first delivery
    // from a repeat. The callback keeps that answer, along with its own copy of the purchase.
    const bool first = m_delivered.insert(purchase.token).second;
    m_verifier->Process(purchase, resumed, [this, first, purchase, alive = m_lifetime.Watch()](auto outcome) {
        using Step = billing::PurchaseVerifier::Step;
        if (!alive.lock() || outcome.step == Step::Pending) {
            return;
        }
        if (outcome.step == Step::InFlight) {
            // The store delivered it twice: the first delivery's road ends the purchase. Otherwise the
            // missed-order check has it on its way and grants it there.
            if (first) {
                // The token is released so that a later delivery of the same purchase counts as a
                // first one again.
                m_delivered.erase(purchase.token);
                EndPurchase({.Error = "IN_FLIGHT"});
            }
            return;
        }
        if (first) {
            m_delivered.erase(purchase.token);
        }
        // Raised for recovered purchases as well as for those of an open sheet; the in-flight and
        // pending outcomes have returned before this.
        PurchaseCheckResultEvent().Invoke(outcome.verified);
        // A grant counts as success whichever step the outcome stopped at, so a purchase that was
        // granted but not consumed still ends with its order id. The consume code is reported only
        // when nothing was granted.
        if (outcome.step == Step::Consumed || outcome.granted) {
            EndPurchase({.OrderId = purchase.orderId});
        } else if (outcome.step == Step::ConsumeFailed) {
            EndPurchase({.Error = CodeText(outcome.consumeCode)});
        } else {
            EndPurchase({.Error = CodeText(store_code::kError)});
        }
    });
}

void GoogleSDK::ResumePurchasedOrder() {
    // The returned task is dropped: the check runs on by itself and its count is only logged.
    CheckMissedOrders();
}

Task<int> GoogleSDK::CheckMissedOrders(std::string productId) {
    // The source is shared because both the coroutine and the verifier's callback may complete it,
    // and the callback can outlast the coroutine.
    auto done = std::make_shared<TaskCompletionSource<int>>();
    Task<int> task = done->GetTask();
    RunMissedOrders(done, std::move(productId));
    return task;
}

Task<void> GoogleSDK::RunMissedOrders(std::shared_ptr<TaskCompletionSource<int>> done, std::string productId) {
    if (!m_billing.hasSession || !m_billing.hasSession()) {
        log::Info("[SDK] missed-order check skipped: no session");
        // Each early exit completes the task with 0; otherwise a Purchase awaiting this check
        // would never continue.
        done->TrySetResult(0);
        co_return;
    }
    if (m_client == nullptr || !m_client->IsReady()) {
        if (!co_await InitBilling()) {
            done->TrySetResult(0);
            co_return;
        }
    }
    // The verifier exists here because InitBilling creates it together with the client, with no
    // wait between the two.
    m_verifier->CheckMissedOrders(
        [done](int granted) {
            if (granted > 0) {
                log::Info("[SDK] missed-order check granted {} purchase(s)", granted);
            }
            done->TrySetResult(granted);
        },
        std::move(productId));
}

} // namespace orvel::sdk
