#pragma once
// The profile in the running program: the player card family, the settings panels and the head pictures,
// over what the program hands in.
//
//   profile::ProfileComposition profile({.filter = [&](std::string& text) { words.Filter(text); },
//                                        .localData = [&] { return local ? &local->Local() : nullptr; },
//                                        .network = [&] { return connection.Network(); }, ...});
//   launch.initLanguage = [] { profile::ProfileComposition::InitLanguage(); };
//   mainScreen.loadRankAvatarFrame = &profile::ProfileComposition::LoadRankAvatarFrame;
//
// Each library's composition installs its own seams and removes them again when the profile goes. The
// account operations go to the game connection's Network while there is one; without it they fail their
// flow ("no game connection"). Main thread only.

#include "profile/avatar/AvatarComposition.h"
#include "profile/card/CardComposition.h"
#include "profile/settings/SettingsComposition.h"
#include "schema/config/TableRandom.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <utility>

namespace orvel::shell {
class LocalData;
}
namespace orvel::platform::prefs {
class Preferences;
}
namespace orvel::net {
class Network;
}
namespace orvel::player {
class FeatureFactories;
class PlayerData;
} // namespace orvel::player

namespace orvel::profile {

struct ProfileCompositionOptions {
    // `DirtyWord.Filter` of the registry.
    std::function<void(std::string& text)> filter{};
    // The local save and preferences of the live player; null before there is one.
    std::function<shell::LocalData*()> localData{};
    std::function<player::PlayerData*()> player{};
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
    // A fixed-step run: the rename panel's proposed names come from a seeded source, so runs repeat.
    bool deterministic = false;
    // The scene object the avatar download manager lives on, and the persistent data folder of its cache.
    platform::GameObject* avatarHost = nullptr;
    std::filesystem::path dataFolder{};
    // The local notifications behind the settings panel's switch; empty until the notification center is
    // in the program.
    settings::NotificationSwitch notifications{};
    // The card's season and episode of a story task (CardServices::storyProgress); none: season 1, 1-1.
    std::function<std::optional<std::pair<int32_t, std::string>>(int32_t taskId)> storyProgress{};
    // A tip of the "Match3" table (the glam room's head upload); none: not shown.
    std::function<void(std::string_view key)> showTip{};
};

class ProfileComposition {
public:
    explicit ProfileComposition(ProfileCompositionOptions options);
    ~ProfileComposition();
    ProfileComposition(const ProfileComposition&) = delete;
    ProfileComposition& operator=(const ProfileComposition&) = delete;

    // The stored language (or the system's at the first start) selected at start-up.
    static void InitLanguage();
    // The player state's controllers of the profile (the praise-back controller; its toasts to `showTip`).
    static void AddFactories(player::FeatureFactories& factories, shell::ConfigManager& configs,
                             std::function<void(const std::string& text)> showTip);
    // The main screen's grade frame around the player's head (MainScreenServices::loadRankAvatarFrame).
    static void LoadRankAvatarFrame(int32_t score, platform::GameObject* head);
    // The player state's services with the profile's in front (the upload of the worn look).
    player::PlayerDataServices WithProfile(player::PlayerDataServices services);

private:
    settings::SettingsServices SettingsFor();
    avatar::HeadServer HeadServerFor();

    ProfileCompositionOptions m_options;
    std::mt19937 m_nameEngine{1};
    schema::config::Mt19937TableRandom m_names{m_nameEngine};
    avatar::AvatarComposition m_avatars;
    card::CardComposition m_cards;
    settings::SettingsComposition m_settings;
};

} // namespace orvel::profile
