#pragma once
// The store side of start-up: the desktop store stand-in (<data>/services/store.json), the Google
// wrapper's billing over it (the default client and purchase listener, verification by the game server),
// the purchase flow behind SDK::Purchase with its waiting panel and tips, and the resumed orders' reward
// pop-up. Made once the UI manager exists; kept for the run.
//
//   StoreServices store({.device = device, .pays = [&] { return configs.Get<cfg::PBKxPays>(); },
//                        .player = [&] { return &player; }, .network = [&] { return &network; },
//                        .prompts = &prompts});
//   auto [ok, failKey] = co_await SDK::Purchase(3, 4.99f, "gems_3", EPaymentSource::None);
//
// Without a game server nothing is verified, so every purchase fails and stays owned in the store.
// Needs the GoogleSDK registered first (without it purchases fail with "UI_Purchase_Fail").

#include "platform/device/Device.h"
#include "platform/services/StoreStandIn.h"
#include "sdk/GoogleSDK.h"
#include "sdk/billing/DefaultPurchaseListener.h"
#include "sdk_startup/SDKPurchase.h"
#include "sdk_startup/StorePrompts.h"

#include <functional>
#include <memory>

namespace orvel::net {
class Network;
}
namespace orvel::player {
class PlayerData;
}

namespace orvel::sdk_startup {

// What the Google wrapper's store side is built from; each empty one takes the bridge's default
// (StoreBillingClient, DefaultPurchaseListener). The shop fills both.
struct StoreFactories {
    std::function<std::unique_ptr<sdk::billing::IBillingClient>(platform::services::StoreStandIn& store,
                                                                platform::MainThreadQueue& queue,
                                                                sdk::billing::IBillingClient::PurchasesUpdated updated)>
        client = {};
    std::function<std::unique_ptr<sdk::IPurchaseListener>(sdk::cfg::PBKxPays& pays, player::PlayerData& player,
                                                          sdk::billing::DefaultPurchaseListener::Hooks hooks)>
        listener = {};
};

struct StoreServicesOptions {
    platform::device::Device& device;
    // The cached pay rows, once the configs are loaded.
    std::function<sdk::cfg::PBKxPays*()> pays = {};
    // The live player state, once it exists.
    std::function<player::PlayerData*()> player = {};
    // The game server's request layer once it exists; none (or null): nothing is verified.
    std::function<net::Network*()> network = {};
    // The waiting overlay and the tips; null: none (tips are logged).
    IStorePrompts* prompts = nullptr;
    platform::services::ServiceWorker::Mode storeMode = platform::services::ServiceWorker::Mode::Thread;
    StoreFactories factories = {};
};

class StoreServices {
public:
    explicit StoreServices(StoreServicesOptions options);
    ~StoreServices();
    StoreServices(const StoreServices&) = delete;
    StoreServices& operator=(const StoreServices&) = delete;

    platform::services::StoreStandIn& Store() { return m_store; }
    // The registered Google wrapper, or null.
    static sdk::GoogleSDK* Google();

private:
    StoreServicesOptions m_options;
    platform::services::StoreStandIn m_store;
    std::optional<platform::ui::ListenerId> m_resumeListener;
};

// The game server's verdict on a Google purchase token: valid for code 0 with IsVaild 1; a failure, or
// no answer at all, is a transport failure.
platform::Task<sdk::billing::VerifyVerdict> VerifyWithServer(net::Network& network, std::string token,
                                                             std::string productId);

} // namespace orvel::sdk_startup
