#pragma once
// What the settings panels ask of the program, installed by the settings composition: the account channel
// and the platform sign-in, the local notifications' switch, the app's version and store page, the web
// site, the local save and the preferences.
//
//   SettingsServices::Install({.localData = [&] { return &local; }, .prefs = [&] { return &prefs; },
//                              .account = {.uploadPlayerData = [&] { return network.UploadPlayerData(); }, ...},
//                              .notifications = {.cancelAll = [&] { center.CancelAllNotifications(); },
//                                                .setup = [&] { center.Setup(); }}});
//   ...
//   SettingsServices::Install({});
//
// An empty slot does nothing (an account step that is missing fails its flow with "no account channel";
// the notification switch only stores its preference) and logs once. Main thread only.

#include "net/Http.h"
#include "net/Network.h"
#include "platform/core/Task.h"
#include "sdk/core/SDKInterfaces.h"
#include "sdk/core/SDKTypes.h"

#include "PBHttp.pb.h"

#include <functional>
#include <string>

namespace orvel::shell {
class LocalData;
}
namespace orvel::platform::prefs {
class Preferences;
}

namespace orvel::profile::settings {

// The account channel's operations the panels use (net::Network's, by default the program's).
struct AccountChannel {
    using BindResponse = std::function<void(net::EAccount, const std::string& account, const ::Orvel::PBResp&)>;
    // Makes sure the save is on the server; yields the player's user id.
    std::function<platform::Task<std::string>()> uploadPlayerData{};
    // Every reply goes to `onResponse`; code 0 has already stored the account in the local save.
    std::function<platform::Task<void>(net::EAccount, std::string account, std::string userId, BindResponse)>
        bindAccount{};
    // Faults on a refusal; on success the local save no longer holds the account.
    std::function<platform::Task<void>(net::EAccount, std::string account)> unbindAccount{};
    std::function<platform::Task<void>()> revokeAppleToken{};
    // On success the local data is wiped and the application quits (the channel's own doing).
    std::function<platform::Task<void>(net::EAccount, std::string userId, net::ErrorCallback onError,
                                       std::function<void(const std::string&)> onComplete)>
        deleteAccount{};
    // The platform sign-in of a kind; none: SDK::LoginAsync.
    std::function<platform::Task<sdk::LoginResult>(sdk::ESDKType)> signIn{};
    // Network reachability of the device; none: reachable.
    std::function<bool()> isReachable{};
};

// The local notifications behind the settings panel's switch.
struct NotificationSwitch {
    // Cancels every pending local notification.
    std::function<void()> cancelAll{};
    // Cancels them all, then schedules the configured ones and the life-refill reminder again.
    std::function<void()> setup{};
};

struct SettingsServices {
    std::function<shell::LocalData*()> localData{};
    std::function<platform::prefs::Preferences*()> prefs{};
    AccountChannel account{};
    NotificationSwitch notifications{};
    // The app's version text; none: the device's.
    std::function<std::string()> appVersion{};
    // A newer app version is in the store; the store page opens through `openAppInStore`.
    std::function<bool()> newVersionAvailable{};
    std::function<void()> openAppInStore{};
    // The game's web site (Settings::webSite), without a trailing slash.
    std::string webSite = "https://www.orvel.net";
    // How a web address is opened; none: shell::OpenHyperlink::OpenURL.
    std::function<void(std::string_view url)> openUrl{};

    static void Install(SettingsServices services);
    static const SettingsServices& Current();

    static shell::LocalData* LocalData();
    static platform::prefs::Preferences* Prefs();
    static void OpenUrl(std::string_view url);
    static bool IsReachable();
};

} // namespace orvel::profile::settings
