#pragma once
// The SDK side of start-up: the desktop service sinks and stand-ins under <data>/services/, the
// attribution token table from the content, the analytics sources, and the wrappers registered with the
// SDK facade (attribution, ThinkingAnalytics, Firebase, Facebook, Google, support, in that order). Made once by the
// composition root (the game and the headless tools) and kept for the run; destroying it unregisters
// everything.
//
//   sdk_startup::AnalyticsServices analytics({.device = device, .catalog = &catalog,
//                                     .player = [&] { return local ? &local->Player() : nullptr; }});
//   LocalPlayerOptions options{..., .services = analytics.PlayerServices()};
//   uiManager.GetPopupEventController().SetSender(&analytics.PopupSender());
//
// A wrapper that fails to start is logged and the ones after it are not registered; the game goes on.

#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/services/AlbumStandIn.h"
#include "platform/services/AttributionRecorder.h"
#include "platform/services/NotificationStandIn.h"
#include "platform/services/PrivacyDialogStandIn.h"
#include "platform/services/RewardedAdStandIn.h"
#include "platform/services/ServiceSink.h"
#include "platform/services/ShareStandIn.h"
#include "platform/services/SignInStandIn.h"
#include "player/PlayerDataServices.h"
#include "sdk_startup/SDKStore.h"
#include "ui/framework/PopupEventController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace orvel::shell {
class LocalData;
}
namespace orvel::platform::assets {
class AssetCatalog;
}

namespace orvel::sdk_startup {

struct AnalyticsStartOptions {
    platform::device::Device& device;
    // Where the attribution token table is read from; null: no table (no attribution event is sent).
    platform::assets::AssetCatalog* catalog = nullptr;
    // The live player state and the local save file, once they exist.
    std::function<player::PlayerData*()> player = {};
    std::function<shell::LocalData*()> local = {};
    // Milliseconds of the server transport's last successful request.
    std::function<int32_t()> lastUseTime = {};
    std::function<bool()> soundMute = {};
    std::function<bool()> musicMute = {};
    // The device clock; empty: the system clock.
    std::function<platform::DateTime()> utcNow = {};
    // The engine whose frames hand the SDK threads' callbacks to the main thread; null: the running one.
    platform::Engine* engine = nullptr;
    // Whether the game runs without a window (the dialogs of the stand-ins then answer by themselves);
    // unset: when there is no display.
    std::optional<bool> headless = std::nullopt;
};

class AnalyticsServices {
public:
    explicit AnalyticsServices(AnalyticsStartOptions options);
    ~AnalyticsServices();
    AnalyticsServices(const AnalyticsServices&) = delete;
    AnalyticsServices& operator=(const AnalyticsServices&) = delete;

    // Once the platform SDKs have started and the local data is loaded: the level attempt cut off by the
    // last stop is reported, and an opening from a notification ("Push").
    void OnInitialized();
    // Offers the registered Google wrapper's privacy-policy dialog; the press is not waited for.
    void ShowPrivacyPolicyDialog();

    // The store, once its prompts exist (the device option is filled in here; null prompts: none).
    // `network` is asked at each use (null until the connection exists).
    // `factories` builds the billing client and the purchase listener (empty: the bridge's defaults).
    void InstallStore(std::function<sdk::cfg::PBKxPays*()> pays, std::function<net::Network*()> network,
                      IStorePrompts* prompts, StoreFactories factories = {});
    StoreServices* Store() { return m_store.get(); }

    // The player state's analytics, SDK and game-tick seams (the tick's user-property send).
    player::PlayerDataServices PlayerServices();
    // The rewarded-ad manager's frame, run by the player state's game tick (empty: nothing).
    void SetAdRewardTick(std::function<void()> tick);
    ui::IPopupEventSender& PopupSender();

    platform::services::ServiceSink& ThinkingAnalytics() { return m_thinking; }
    platform::services::ServiceSink& Firebase() { return m_firebase; }
    platform::services::ServiceSink& Facebook() { return m_facebook; }
    platform::services::AttributionRecorder& Attribution() { return m_attribution; }
    platform::services::ServiceSink& Support() { return m_support; }
    platform::services::SignInStandIn& GoogleSignIn() { return m_googleSignIn; }
    platform::services::SignInStandIn& FacebookSignIn() { return m_facebookSignIn; }
    platform::services::ShareStandIn& Share() { return m_share; }
    platform::services::AlbumStandIn& Album() { return m_album; }
    platform::services::NotificationStandIn& Notifications() { return m_notifications; }
    platform::services::PrivacyDialogStandIn& PrivacyDialog() { return m_privacyDialog; }
    // The rewarded video service (driven by the ad features, not wrapped by the SDK facade).
    platform::services::RewardedAdStandIn& RewardedAds() { return m_rewardedAds; }

private:
    struct Seams;

    platform::services::ServiceSink m_thinking;
    platform::services::ServiceSink m_firebase;
    platform::services::ServiceSink m_facebook;
    platform::services::AttributionRecorder m_attribution;
    platform::services::ServiceSink m_support;
    platform::services::SignInStandIn m_googleSignIn;
    platform::services::SignInStandIn m_facebookSignIn;
    platform::services::ShareStandIn m_share;
    platform::services::AlbumStandIn m_album;
    platform::services::NotificationStandIn m_notifications;
    platform::services::PrivacyDialogStandIn m_privacyDialog;
    platform::services::RewardedAdStandIn m_rewardedAds;
    std::unique_ptr<Seams> m_seams;
    platform::device::Device& m_device;
    std::function<player::PlayerData*()> m_player;
    std::unique_ptr<StoreServices> m_store;
};

// Loads and checks the attribution token table of the content; false (logged) when it is missing or bad.
bool LoadAdjustEventTokens(platform::assets::AssetCatalog& catalog);

} // namespace orvel::sdk_startup
