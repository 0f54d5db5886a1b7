#pragma once
// Guild collect in the running program: the controller's slot factory (over the event's requests, the
// activity framework's pop-up queue and the activity list's badges), the level screens' answers (a won
// level's donuts and their upload, whether a won level earns them, the finished mark and the waiting
// rewards), the main screen's entry (MainScreenFeatures::guildCollect) and the prefab types of the panels
// and the main screen's widget.
//
//   GuildCollectComposition collect({.network = ..., .configs = &configs, .player = ...});
//   collect.AddFactories(factories);                  // the player state's factories
//
// What it installs it removes again when it goes. Main thread only.

#include <functional>
#include <memory>

namespace orvel::net {
class Network;
}
namespace orvel::player {
class FeatureFactories;
class PlayerData;
} // namespace orvel::player
namespace orvel::shell {
class ConfigManager;
}

namespace orvel::social::guild_collect {

class GuildCollectController;
class IGuildCollectServer;

// The prefab components of the panels, their rows and boxes, and the main screen's widget. The program
// registers them once through the social list's walk; the composition does not (a screen test registers them
// itself).
void RegisterGuildCollectTypes();

struct GuildCollectCompositionOptions {
    std::function<net::Network*()> network = {};
    shell::ConfigManager* configs = nullptr;
    std::function<player::PlayerData*()> player = {};
};

class GuildCollectComposition {
public:
    explicit GuildCollectComposition(GuildCollectCompositionOptions options);
    ~GuildCollectComposition();
    GuildCollectComposition(const GuildCollectComposition&) = delete;
    GuildCollectComposition& operator=(const GuildCollectComposition&) = delete;

    void AddFactories(player::FeatureFactories& factories);
    // Null before the player state exists.
    GuildCollectController* Controller() const;
    IGuildCollectServer& Server() const { return *m_server; }

private:
    class LiveOps;
    class LevelEvents;
    class Feature;

    GuildCollectCompositionOptions m_options;
    std::unique_ptr<IGuildCollectServer> m_server;
    std::unique_ptr<LiveOps> m_liveOps;
    std::unique_ptr<LevelEvents> m_levelEvents;
    std::unique_ptr<Feature> m_feature;
};

} // namespace orvel::social::guild_collect
