/*
 * Joins the shell's local save, the store over it and the player state into one object, all built
 * from the same options. The constructor connects the parts; Load then fills them in a fixed
 * order, the save file first and the player state after it.
 */
#include "player/LocalPlayer.h"

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "shell/config/ConfigManager.h"

namespace orvel::player {

LocalPlayer::LocalPlayer(LocalPlayerOptions options)
    : m_local({.device = options.device, .prefs = options.prefs, .clock = options.clock, .catalog = options.catalog}),
      m_store(m_local) {
    m_local.SetConfigManager(&options.configs);
    m_player = std::make_unique<PlayerData>(PlayerDataContext{.store = m_store,
                                                              .configs = options.configs,
                                                              .clock = options.clock,
                                                              .prefs = options.prefs,
                                                              .realtime = std::move(options.realtime),
                                                              .http = options.http,
                                                              .geoLookupUrl = options.device.GetSettings().geoLookupUrl,
                                                              .services = options.services,
                                                              .factories = std::move(options.factories)});
}

// Members go in reverse order of declaration, so the player state is destroyed before the store
// and the save it refers to.
LocalPlayer::~LocalPlayer() = default;

void LocalPlayer::Load() {
    // The store hands PlayerData the record that InitData prepares, and the second stage needs the
    // record PlayerData.Load has set up.
    m_local.InitData();
    m_player->Load();
    m_player->InitAfterLoadPlayerData();
    const PlayerData& player = *m_player;
    platform::log::Info("[PlayerData] loaded: level {} diamonds {} stars {} lives {}", player.Level(), player.Diamond(),
                        player.Star(), player.Life());
}

} // namespace orvel::player
