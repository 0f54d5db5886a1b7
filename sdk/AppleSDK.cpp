/*
 * Handles Apple sign-in and carries App Store purchases from launch to grant. A bought transaction
 * goes from the store's answer into m_cache, then into the player's save, then to the verify
 * callback, and is consumed at the store once settled. Init has to connect the store before
 * Purchase can work. One purchase runs at a time, and its task is completed through EndPurchase.
 * The save holds one transaction per product, so another one for the same product waits in the
 * cache.
 */
#include "sdk/AppleSDK.h"

#include "platform/core/Log.h"
#include "player/PlayerData.h"
#include "schema/protocol/PaymentRules.h"
#include "sdk/SignInLogin.h"

#include "PBKxPlayer.pb.h"

#include <algorithm>

namespace orvel::sdk {
namespace {

namespace log = platform::log;
namespace store_code = platform::services::store_code;
using platform::Task;
using platform::TaskCompletionSource;
using schema::protocol::AppStoreVerdict;

} // namespace

AppleSDK::AppleSDK(AppleSDKOptions options) : m_options(std::move(options)) {}

AppleSDK::~AppleSDK() {
    if (m_storeKit != nullptr) {
        m_storeKit->EndConnection();
    }
}

void AppleSDK::Init() {
    const AppleStore& store = m_options.store;
    // Without both parts m_storeKit stays null and Purchase throws; sign-in does not depend on
    // them.
    if (!store.storeKit || !store.listener) {
        return;
    }
    m_listener = store.listener();
    m_storeKit = store.storeKit(m_queue, [this](int code, std::vector<billing::StorePurchase> purchases) {
        OnStoreAnswer(code, std::move(purchases));
    });
    m_storeKit->StartConnection(
        [this, alive = m_lifetime.Watch()](int code) {
            // The watch is tested first because the answer can arrive after this object is gone,
            // and the other conditions read its members.
            if (!alive.lock() || code != store_code::kOk || m_storeKit == nullptr) {
                return;
            }
            std::vector<std::string> ids;
            if (auto* pays = m_options.store.pays ? m_options.store.pays() : nullptr) {
                for (const auto& pay : pays->pays()) {
                    if (!pay.product_id().empty()) {
                        ids.push_back(pay.product_id());
                    }
                }
            }
            m_storeKit->QueryProductDetails(ids, [this](int answer, std::vector<billing::StoreProductDetails> details) {
                // Fetched again instead of kept from the query, so no table pointer is held while
                // the answer is on its way.
                auto* pays = m_options.store.pays ? m_options.store.pays() : nullptr;
                if (answer != store_code::kOk || pays == nullptr) {
                    return;
                }
                for (const auto& detail : details) {
                    for (auto& pay : *pays->mutable_pays()) {
                        // The search goes on after a match, since several rows may share a product
                        // id and each needs the price text.
                        if (pay.product_id() == detail.productId) {
                            pay.set_price_info(detail.priceText);
                        }
                    }
                }
            });
        },
        [] { log::Warning("[SDK] App Store disconnected"); });
}

Task<LoginResult> AppleSDK::LoginAsync() {
    // The callback captures the preferences pointer and not this object. The token it saves is the
    // one UserToken reads back.
    return SignInLogin(m_options.signIn, ESDKType::Apple,
                       [prefs = m_options.prefs](const platform::services::SignInResult& result) {
                           if (prefs != nullptr) {
                               prefs->SetString(kAppleUserTokenPreference, result.token);
                               prefs->Save();
                           }
                       });
}

std::string AppleSDK::UserToken(const platform::prefs::Preferences& prefs) {
    return prefs.GetString(kAppleUserTokenPreference);
}

Task<PaymentResult> AppleSDK::Purchase(std::string productId) {
    // A store that is not ready throws out of the call itself, while a purchase already running
    // comes back as a finished task with an error. Callers have to handle both.
    if (m_storeKit == nullptr || !m_storeKit->IsReady()) {
        throw std::runtime_error("Apple store is not ready");
    }
    if (m_purchase != nullptr) {
        return Task<PaymentResult>::FromResult({.Error = "a purchase is running"});
    }
    m_purchase = std::make_unique<TaskCompletionSource<PaymentResult>>();
    // The task is taken before the launch, because a failed launch ends the purchase and empties
    // m_purchase before this method returns.
    Task<PaymentResult> task = m_purchase->GetTask();
    m_buyingProduct = productId;
    // Forgets the previous purchase's transaction, so a late verdict on it cannot end this one.
    m_buyingTransaction.clear();
    const int launched = m_storeKit->LaunchBillingFlow(productId);
    if (launched != store_code::kOk) {
        EndPurchase("", {.Error = "store answered " + std::to_string(launched)});
    }
    return task;
}

void AppleSDK::EndPurchase(const std::string& transaction, PaymentResult result) {
    // An empty transaction ends whatever purchase is running. A named one has to match: if the
    // player is waiting on T2, a verdict for an older saved T1 leaves that purchase open.
    if (m_purchase == nullptr || (!transaction.empty() && transaction != m_buyingTransaction)) {
        return;
    }
    // Moved out before the result is set, so m_purchase is already free if whoever waits on the
    // task starts another purchase at once.
    std::unique_ptr<TaskCompletionSource<PaymentResult>> purchase = std::move(m_purchase);
    purchase->TrySetResult(std::move(result));
}

void AppleSDK::OnStoreAnswer(int code, std::vector<billing::StorePurchase> purchases) {
    if (code != store_code::kOk) {
        // A failed answer names no transaction, so it ends the running purchase directly. Only a
        // cancellation by the user sets IsCancel.
        EndPurchase("", {.Error = code == store_code::kUserCanceled ? "USER_CANCELED"
                                                                    : "store answered " + std::to_string(code),
                         .IsCancel = code == store_code::kUserCanceled});
        return;
    }
    {
        // Held for this block only, because SyncTransactionCache locks the same mutex itself.
        std::lock_guard lock(m_cacheMutex);
        for (const auto& bought : purchases) {
            if (bought.state != billing::StorePurchaseState::Purchased) {
                continue;
            }
            m_cache.push_back({bought.token, bought.productId, bought.orderId});
            // Ties the running purchase to its transaction so that the verdict can find it later.
            // Purchases of other products are cached and verified all the same.
            if (bought.productId == m_buyingProduct) {
                m_buyingTransaction = bought.orderId;
            }
        }
    }
    // Into the save at once, then verified: a stop from here on loses nothing.
    SyncTransactionCache();
    // Reads from the save and not from the cache, so the sync has to come first.
    UpdateVerifyTransaction();
}

void AppleSDK::SyncTransactionCache() {
    player::PlayerData* player = m_options.store.player ? m_options.store.player() : nullptr;
    // With no player loaded the cache is left untouched, and a later sync can still move it.
    if (player == nullptr) {
        return;
    }
    std::lock_guard lock(m_cacheMutex);
    std::vector<Transaction> waiting;
    for (Transaction& entry : m_cache) {
        // Read again for each entry, so one added earlier in this loop is seen. With T1 and T2 of
        // one product in the cache, T1 goes into the save and T2 waits. An entry whose transaction
        // id is already saved passes and is written again.
        const auto* saved = player->GetTransactionData();
        if (saved != nullptr && saved->record().contains(entry.product) &&
            saved->record().at(entry.product).transaction() != entry.transaction) {
            // The save holds one per product: this one waits for the first one's verdict.
            waiting.push_back(std::move(entry));
            continue;
        }
        player->AddTransactionData(entry.receipt, entry.product, entry.transaction);
    }
    m_cache = std::move(waiting);
}

size_t AppleSDK::CachedTransactions() const {
    std::lock_guard lock(m_cacheMutex);
    return m_cache.size();
}

void AppleSDK::UpdateVerifyTransaction() {
    player::PlayerData* player = m_options.store.player ? m_options.store.player() : nullptr;
    const auto* saved = player != nullptr ? player->GetTransactionData() : nullptr;
    if (saved == nullptr || !m_options.store.verify) {
        return;
    }
    // Collected before the first verify call, because a verdict can remove entries from the record
    // being walked here.
    std::vector<Transaction> due;
    for (const auto& [product, data] : saved->record()) {
        // insert reports true only for an id that is not already being verified, so overlapping
        // passes do not send a transaction twice.
        if (m_verifying.insert(data.transaction()).second) {
            due.push_back({data.receipt(), product, data.transaction()});
        }
    }
    for (Transaction& entry : due) {
        Task<std::optional<pb::PayVarifyReply>> verdict =
            m_options.store.verify(entry.receipt, entry.transaction, entry.product);
        // The entry is copied into the callback because `due` is gone once this method returns. A
        // faulted task is handed on as no reply.
        verdict.ContinueWith([this, verdict, entry, alive = m_lifetime.Watch()] {
            if (alive.lock()) {
                OnVerifyComplete(verdict.IsFaulted() ? std::nullopt : verdict.Result(), entry.product,
                                 entry.transaction, entry.receipt);
            }
        });
    }
}

void AppleSDK::OnVerifyComplete(const std::optional<pb::PayVarifyReply>& reply, const std::string& productId,
                                const std::string& transaction, const std::string& receipt) {
    // Done before any early return, so a transaction kept in the save can be sent again by the
    // next pass.
    m_verifying.erase(transaction);
    const AppStoreVerdict verdict = schema::protocol::JudgeAppStoreReply(reply ? &*reply : nullptr);
    if (verdict == AppStoreVerdict::Retry) {
        log::Warning("[SDK] App Store transaction {} of {}: no answer; kept for the next pass", transaction, productId);
        EndPurchase(transaction, {.Error = "verification pending"});
        return;
    }
    // Granted only on a verdict that says valid: code 0 with IsVaild 1, or the server's other "verified"
    // code.
    const bool valid =
        verdict == AppStoreVerdict::Verified &&
        (reply->isvaild() == 1 || reply->commonreply().code() == schema::protocol::kAppStoreAlsoVerifiedCode);
    bool granted = false;
    if (valid && m_listener != nullptr) {
        const std::string ids[] = {productId};
        if (!m_listener->HasRows(ids)) {
            EndPurchase(transaction, {.Error = "no pay row"});
            return; // kept in the save: a later content update may add the row
        }
        granted = m_listener->OnPurchaseCompleted(ids, transaction);
        if (!granted) {
            // Paid and not granted (no save loaded, the grant failed): kept for the next pass, not finished.
            log::Error("[SDK] App Store transaction {} of {} was verified but not granted; kept for the next pass",
                       transaction, productId);
            EndPurchase(transaction, {.Error = "ERROR"});
            return;
        }
    }
    // Frees the product's single place in the save, which a waiting transaction needs before the
    // sync below can move it in.
    if (player::PlayerData* player = m_options.store.player ? m_options.store.player() : nullptr) {
        player->RemoveTransactionData(productId);
    }
    if (granted || !valid) {
        log::Info("[SDK] App Store transaction {} of {}: {}", transaction, productId, valid ? "granted" : "rejected");
    }
    // Finished with the store once settled.
    if (m_storeKit != nullptr) {
        // Rejected transactions are consumed as well as granted ones. The cases kept for a later
        // pass have returned above and stay open at the store.
        m_storeKit->Consume(receipt, [](int, std::string) {});
    }
    EndPurchase(transaction, valid ? PaymentResult{.OrderId = transaction} : PaymentResult{.Error = "ERROR"});
    // A transaction of the same product that waited may go now.
    if (CachedTransactions() > 0) {
        // Sync first, then verify: a T2 that waited behind T1 enters the save here and is sent off
        // in the same step.
        SyncTransactionCache();
        UpdateVerifyTransaction();
    }
}

} // namespace orvel::sdk
