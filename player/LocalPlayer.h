#pragma once
// The player state over this device's local save: the shell's LocalData, its store seam and PlayerData,
// made and loaded the same way by the game and by the headless tools, so that what one saves is what the
// other loads.
//
//   LocalPlayer local({.device = device, .prefs = prefs, .clock = clock, .configs = configs});
//   local.Load();                    // reads "localdata", then PlayerData.Load and the second stage
//   Grants(local.Player()).AddItem(11, 5, EItemReason::Mail);   // written at once
//
// The config tables should be preloaded (or are read on demand). Main thread only.

#include "player/LocalDataPlayerStore.h"
#include "player/PlayerData.h"
#include "shell/storage/LocalData.h"

#include <functional>
#include <memory>

namespace orvel::platform::device {
class Device;
}

namespace orvel::player {

struct LocalPlayerOptions {
    platform::device::Device& device;
    platform::prefs::Preferences& prefs;
    const platform::Clock& clock;
    shell::ConfigManager& configs;
    // The language table a first start matches the system's language against; null: the fallback language.
    platform::assets::AssetCatalog* catalog = nullptr;
    // The engine's real seconds since start-up; empty: the clock's.
    std::function<double()> realtime = {};
    // The country lookup's client; null: no lookup.
    platform::http::HttpClient* http = nullptr;
    PlayerDataServices services = {};
    FeatureFactories factories = {};
};

class LocalPlayer {
public:
    explicit LocalPlayer(LocalPlayerOptions options);
    ~LocalPlayer();
    LocalPlayer(const LocalPlayer&) = delete;
    LocalPlayer& operator=(const LocalPlayer&) = delete;

    // Reads the save file (once per entry), then loads the player state and runs its second stage.
    void Load();

    PlayerData& Player() { return *m_player; }
    shell::LocalData& Local() { return m_local; }

private:
    shell::LocalData m_local;
    LocalDataPlayerStore m_store;
    std::unique_ptr<PlayerData> m_player;
};

} // namespace orvel::player
