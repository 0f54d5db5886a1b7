#pragma once
// The profile in the running program: the player card family, the settings panels and the head pictures,
// over what the program hands in.
//
//   profile::ProfileComposition profile({.filter = [&](std::string& text) { words.Filter(text); },
//                                        .localData = [&] { return local ? &local->Local() : nullptr; },
//                                        .network = [&] { return connection.Network(); }, ...});
//   launch.initLanguage = [] { profile::ProfileComposition::InitLanguage(); };
//
// Each library's composition installs its own seams and removes them again when the profile goes. The
// account operations go to the game connection's Network while there is one; without it they fail their
// flow ("no game connection"). Main thread only.

#include "profile/card/CardComposition.h"
#include "profile/settings/SettingsComposition.h"

#include <functional>
#include <string>

namespace orvel::shell {
class LocalData;
}
namespace orvel::platform::prefs {
class Preferences;
}
namespace orvel::net {
class Network;
}

namespace orvel::profile {

struct ProfileCompositionOptions {
    // `DirtyWord.Filter` of the registry.
    std::function<void(std::string& text)> filter{};
    // The local save and preferences of the live player; null before there is one.
    std::function<shell::LocalData*()> localData{};
    platform::prefs::Preferences* prefs = nullptr;
    // The game connection's request layer; null while there is none.
    std::function<net::Network*()> network{};
    // The device can reach the network.
    std::function<bool()> isReachable{};
    std::function<std::string()> appVersion{};
    std::function<bool()> newVersionAvailable{};
    std::function<void()> openAppInStore{};
    // Settings::webSite.
    std::string webSite{};
    // The local notifications behind the settings panel's switch; empty until the notification center is
    // in the program.
    settings::NotificationSwitch notifications{};
};

class ProfileComposition {
public:
    explicit ProfileComposition(ProfileCompositionOptions options);
    ~ProfileComposition();
    ProfileComposition(const ProfileComposition&) = delete;
    ProfileComposition& operator=(const ProfileComposition&) = delete;

    // The stored language (or the system's at the first start) selected at start-up.
    static void InitLanguage();

private:
    settings::SettingsServices SettingsFor();

    ProfileCompositionOptions m_options;
    card::CardComposition m_cards;
    settings::SettingsComposition m_settings;
};

} // namespace orvel::profile
