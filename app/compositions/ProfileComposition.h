#pragma once
// The profile in the running program: the player card family, the settings panels and the head pictures
// (profile::ProfileComposition) over the registry's word filter and version, the connection, the local save,
// the settings file and the live-ops notification centre behind the settings' switch; the praise-back
// controller among the player state's features; the stored language at start-up and once the local save
// has loaded; the main screen's grade frame.
//
//   ProfileComposition profile(services, game, player, liveOps.Notifications(), commandLine.frames.has_value());
//   LoginComposition login(services, {..., .launchSeams = {[&](LaunchServices& s) { profile.AddLaunchSeams(s); }}});
//   MainScreenComposition mainScreen(..., {[&](MainScreenServices& s) { profile.AddMainScreenSeams(s); }});
//
// Main thread only.

#include "profile/ProfileComposition.h"

namespace orvel::profile::notifications {
class GameNotificationCenter;
}
namespace orvel::meta::story {
struct MainScreenServices;
}
namespace orvel::shell {
struct GameServices;
}

namespace orvel::app {

class OrvelGame;
class PlayerComposition;
struct LaunchServices;

class ProfileComposition {
public:
    // `deterministic`: a fixed-step run (the proposed names repeat from run to run).
    ProfileComposition(shell::GameServices& services, OrvelGame& game, PlayerComposition& player,
                       profile::notifications::GameNotificationCenter& notifications, bool deterministic);
    ProfileComposition(const ProfileComposition&) = delete;
    ProfileComposition& operator=(const ProfileComposition&) = delete;

    void AddLaunchSeams(LaunchServices& launch);
    void AddMainScreenSeams(meta::story::MainScreenServices& mainScreen);

private:
    profile::ProfileComposition m_profile;
};

} // namespace orvel::app
