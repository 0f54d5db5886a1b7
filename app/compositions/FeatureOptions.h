#pragma once
// What the program hands the profile and the collections: their compositions' options, built from the
// program's services (the word filter, the version and the chapter manager of the game object, the version
// update panel, the story's tasks, the task map, the make-up tool pool). main.cpp makes the compositions.
//
//   profile::ProfileComposition profile(ProfileOptions(services, game, liveOps.Notifications(), deterministic));
//   profile::achievement::AchievementComposition achievements(AchievementOptions(services, meta));
//
// Main thread only.

#include "profile/ProfileComposition.h"
#include "profile/achievement/AchievementComposition.h"

#include <functional>
#include <string>

namespace orvel::profile::notifications {
class GameNotificationCenter;
}
namespace orvel::shell {
struct GameServices;
}

namespace orvel::meta::registry {
class OrvelGame;
}

namespace orvel::meta::composition {
class MetaComposition;
}
namespace orvel::app {

// `deterministic`: a fixed-step run (the proposed names repeat from run to run).
profile::ProfileCompositionOptions ProfileOptions(shell::GameServices& services, meta::registry::OrvelGame& game,
                                                  profile::notifications::GameNotificationCenter& notifications,
                                                  bool deterministic);

profile::achievement::AchievementCompositionOptions AchievementOptions(shell::GameServices& services,
                                                                       meta::composition::MetaComposition& meta);

// A toast of the panel manager, once it exists.
std::function<void(const std::string& text)> ShowTip(shell::GameServices& services);

} // namespace orvel::app
