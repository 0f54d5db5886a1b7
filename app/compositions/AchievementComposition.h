#pragma once
// The collections in the running program (profile::achievement::AchievementComposition): the controller in
// the player state, the claim flow, the panel manager, the story's tasks (their completion and each task
// end), the make-up tool pool, the task map, the build review and the access jump. Rare outfits are
// announced in the player's guild chat through the guild's composition.
//
//   AchievementComposition achievements(services, player, meta);
//
// Main thread only.

#include "profile/achievement/AchievementComposition.h"

#include "player/Event.h"

namespace orvel::meta::story::tasks {
class TaskManager;
}
namespace orvel::shell {
struct GameServices;
}

namespace orvel::app {

class MetaComposition;
class PlayerComposition;

class AchievementComposition {
public:
    AchievementComposition(shell::GameServices& services, PlayerComposition& player, MetaComposition& meta);
    ~AchievementComposition();
    AchievementComposition(const AchievementComposition&) = delete;
    AchievementComposition& operator=(const AchievementComposition&) = delete;

private:
    // The story's task ends reach the live controller (subscribed once per task manager).
    void FollowTaskEnds();

    shell::GameServices& m_services;
    MetaComposition& m_meta;
    profile::achievement::AchievementComposition m_achievements;
    meta::story::tasks::TaskManager* m_tasks = nullptr;
    player::EventId m_taskEnds = 0;
};

} // namespace orvel::app
