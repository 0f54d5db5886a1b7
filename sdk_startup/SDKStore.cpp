/*
 * Connects the store to the Google wrapper and installs the purchase flow for as long as a
 * StoreServices object lives. The constructor gives the wrapper functions that make the billing
 * client and listener, verify a purchase and check the session, then sets a flow whose UI steps go
 * to the prompts. Player, pay table and network come as lookups that may return null, and the
 * functions built here check for that. VerifyWithServer turns the server's callbacks into one
 * verdict. The destructor takes the flow, the listener and the billing back out.
 */
#include "sdk_startup/SDKStore.h"

#include "net/Network.h"
#include "platform/core/Log.h"
#include "player/PlayerData.h"
#include "schema/config/ShopTables.h"
#include "sdk/billing/DefaultPurchaseListener.h"
#include "sdk/billing/StoreBillingClient.h"
#include "sdk/core/SDK.h"

#include <memory>

namespace orvel::sdk_startup {

using sdk::ESDKType;
using sdk::GoogleBilling;
using sdk::GoogleSDK;
using sdk::IPurchaseListener;
using sdk::OnResumePurchaseOrders;
using sdk::SDK;
namespace billing = sdk::billing;
namespace cfg = ::Orvel::Match3::Config;

namespace {

namespace log = platform::log;
using billing::VerifyVerdict;

platform::services::StoreOptions StoreOptionsOf(const StoreServicesOptions& options) {
    // Unless the settings name the store's products, it sells every product of the pay table at its price.
    const cfg::PBKxPays* pays = options.pays ? options.pays() : nullptr;
    // The pay table is asked for once, while the store is being built. If it is not there yet the
    // catalogue is empty, and a table that arrives later does not change it.
    const auto catalogue =
        pays != nullptr ? schema::config::StoreCatalogue(*pays) : std::vector<std::pair<std::string, double>>();
    auto store = platform::services::StoreOptions::FromServices(options.device.GetSettings().services,
                                                                options.device.DataFolder() / "services", catalogue);
    // The caller's mode replaces whatever the settings gave.
    store.mode = options.storeMode;
    return store;
}

} // namespace

// Holds the network by reference across the wait, so the connection must outlive the task.
platform::Task<VerifyVerdict> VerifyWithServer(net::Network& network, std::string token, std::string productId) {
    // Empty until a callback runs, which tells "no answer" apart from a verdict. It is shared with
    // the callbacks, so one that fires after this coroutine has ended still writes to live memory.
    auto verdict = std::make_shared<std::optional<VerifyVerdict>>();
    // Named callbacks and task: no temporaries inside the awaited expression.
    net::ErrorCallback onError = [verdict, productId](const std::string& error) {
        log::Error("Pay Verify produceId {} have err: {}", productId, error);
        *verdict = VerifyVerdict::TransportFailure;
    };
    net::ReplyCallback<pb::PayVarifyReply> onReply = [verdict, productId](const pb::PayVarifyReply& reply) {
        // Both parts are needed: code 0 with isvaild 0 is Rejected, and so is isvaild 1 with a
        // code other than 0. Rejected means the server answered; TransportFailure means that it
        // did not.
        const bool valid = reply.commonreply().code() == 0 && reply.isvaild() == 1;
        if (!valid) {
            log::Warning("charge verify productId {} Msg:{}", productId, reply.commonreply().msg());
        }
        *verdict = valid ? VerifyVerdict::Valid : VerifyVerdict::Rejected;
    };
    // productId is copied where the token is moved, because the message below still needs it.
    const platform::Task<bool> sent = network.GetPayVarify(std::move(token), productId, onError, onReply);
    // The task's bool is not used; the verdict comes from the callbacks alone.
    co_await sent;
    if (!verdict->has_value()) {
        log::Error("Pay Verify produceId {} have err: {}", productId, "no answer");
        co_return VerifyVerdict::TransportFailure;
    }
    co_return **verdict;
}

GoogleSDK* StoreServices::Google() {
    return dynamic_cast<GoogleSDK*>(SDK::PaymentHandler(ESDKType::Google));
}

// m_store is built from m_options, as the parameter has been moved from by then. This needs
// m_options to be declared before m_store.
StoreServices::StoreServices(StoreServicesOptions options)
    : m_options(std::move(options)), m_store(StoreOptionsOf(m_options)) {
    // Looked up at each use: the connection is made once the player state exists.
    const std::function<net::Network*()> network = [find = m_options.network] { return find ? find() : nullptr; };
    auto player = m_options.player;
    auto pays = m_options.pays;
    // No connection counts as no token, which sends the purchase flow to reenterGame first.
    const auto hasSessionToken = [network] {
        net::Network* connection = network();
        return connection != nullptr && !connection->UserToken().empty();
    };

    if (GoogleSDK* google = Google()) {
        // The client function keeps a pointer to m_store, which is why the destructor has to clear
        // the billing again.
        google->SetBilling(GoogleBilling{
            .client = [store = &m_store, make = m_options.factories.client](
                          platform::MainThreadQueue& queue, billing::IBillingClient::PurchasesUpdated updated)
                -> std::unique_ptr<billing::IBillingClient> {
                if (make) {
                    return make(*store, queue, std::move(updated));
                }
                return std::make_unique<billing::StoreBillingClient>(*store, queue, std::move(updated));
            },
            .listener = [player, pays, make = m_options.factories.listener]() -> std::unique_ptr<IPurchaseListener> {
                player::PlayerData* data = player ? player() : nullptr;
                cfg::PBKxPays* rows = pays ? pays() : nullptr;
                // The listener takes the table and the player by reference, so none is made until
                // both exist.
                if (data == nullptr || rows == nullptr) {
                    return nullptr;
                }
                billing::DefaultPurchaseListener::Hooks hooks{
                    .totalPaymentEvents = [] { SDK::SendTotalPaymentEvents(); },
                    .resumeOrders =
                        [](const std::vector<const cfg::PBKxPay*>& granted) {
                            // `granted` points at rows owned elsewhere; the event passes copies,
                            // so its listeners do not depend on the life of those rows.
                            std::vector<cfg::PBKxPay> copies;
                            for (const cfg::PBKxPay* pay : granted) {
                                copies.push_back(*pay);
                            }
                            OnResumePurchaseOrders().Invoke(copies);
                        },
                };
                if (make) {
                    return make(*rows, *data, std::move(hooks));
                }
                return std::make_unique<billing::DefaultPurchaseListener>(ESDKType::Google, *rows, *data,
                                                                          std::move(hooks));
            },
            .pays = pays,
            .verify =
                [network](std::string token, std::string productId) {
                    net::Network* connection = network();
                    if (connection == nullptr) {
                        log::Error("[SDK] no game server: {} cannot be verified", productId);
                        // A finished task with TransportFailure, not Rejected: with no connection
                        // the server has not judged the purchase.
                        return platform::Task<VerifyVerdict>::FromResult(VerifyVerdict::TransportFailure);
                    }
                    return VerifyWithServer(*connection, std::move(token), std::move(productId));
                },
            .hasSession =
                [hasSessionToken, player] {
                    // Stricter than the token check alone: the player must also be known by a user
                    // id.
                    const player::PlayerData* data = player ? player() : nullptr;
                    return hasSessionToken() && data != nullptr && !data->UserId().empty();
                },
        });
    } else {
        log::Error("[SDK] no Google wrapper registered: purchases fail");
    }

    // Captured as a plain pointer by the flow and the resume listener, so the prompts must stay
    // alive until this object is destroyed.
    IStorePrompts* prompts = m_options.prompts;
    SDK::SetPurchaseFlow(MakePurchaseFlow({
        .openPayLoading =
            [prompts] {
                // Without prompts the finished task lets the flow go straight on to the purchase.
                return prompts != nullptr ? prompts->OpenPayLoading() : platform::Task<void>::CompletedTask();
            },
        .closePayLoading =
            [prompts] {
                if (prompts != nullptr) {
                    prompts->ClosePayLoading();
                }
            },
        .showTip =
            [prompts](std::string_view key, std::string_view argument) {
                if (prompts != nullptr) {
                    prompts->ShowTip(key, argument);
                } else {
                    log::Info("[SDK] tip {} {}", key, argument);
                }
            },
        .hasSessionToken = hasSessionToken,
        .reenterGame =
            [network] {
                // With no connection there is nothing to enter, and the flow carries on to the
                // payment handler without a token.
                net::Network* connection = network();
                return connection != nullptr ? connection->GetEntergameRequest({}, {}, true)
                                             : platform::Task<void>::CompletedTask();
            },
        .lastUseTime =
            [network] {
                net::Network* connection = network();
                return connection != nullptr ? connection->LastUseTime() : 0;
            },
        .totalPayment =
            [player] {
                const player::PlayerData* data = player ? player() : nullptr;
                // The fallback of 0.0 lies below the lowest spend step, 10.0, so a missing player
                // sends no cumulative-spend event.
                return data != nullptr && data->Data() != nullptr ? data->Data()->total_payment_prices() : 0.0f;
            },
    }));
    if (prompts != nullptr) {
        m_resumeListener = OnResumePurchaseOrders().AddListener(
            [prompts](const std::vector<cfg::PBKxPay>& pays) { prompts->OnResumeOrder(pays); });
    }
}

StoreServices::~StoreServices() {
    // The flow goes first, so that later calls no longer reach the functions made here. The body
    // runs before m_store is destroyed, so the billing's pointer to it is dropped in time.
    SDK::SetPurchaseFlow({});
    if (m_resumeListener) {
        OnResumePurchaseOrders().RemoveListener(*m_resumeListener);
    }
    // Looked up again instead of being remembered, because the wrapper may have been unregistered
    // since the constructor ran.
    if (GoogleSDK* google = Google()) {
        google->SetBilling({});
    }
}

} // namespace orvel::sdk_startup
