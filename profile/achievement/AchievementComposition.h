#pragma once
// The collections in the running program: the AchievementController slot of the player state, the panels'
// prefab types, the services they use, and what the main screen reads (the achievements button's count and
// press through StoryServices::SetAchievements, the unlock level through SetUnlocks).
//
//   profile::achievement::AchievementComposition achievements({.services = {...}, .tasks = ...});
//   profile::achievement::AchievementComposition::AddFactories(factories, configs, prefs);
//   achievements.FollowTaskEnds();   // once the player state is made: each story task end reaches the controller
//
// The unlock levels answer the achievements' own and hand the guild's to the answer installed before
// (so the guild's composition may come first or later: the later one keeps the earlier one's answer).
// What it installs it removes again when it goes. Main thread only.

#include "meta/story/seams/StoryServices.h"
#include "platform/core/Subscription.h"
#include "profile/achievement/AchievementServices.h"

#include <functional>

namespace orvel::platform::prefs {
class Preferences;
}
namespace orvel::player {
class FeatureFactories;
class PlayerData;
} // namespace orvel::player
namespace orvel::shell {
class ConfigManager;
}
namespace orvel::meta::story::tasks {
class TaskManager;
}

namespace orvel::profile::achievement {

class AchievementController;

// The prefab components of the collections panels.
void RegisterAchievementTypes();

struct AchievementCompositionOptions {
    AchievementServices services{};
    std::function<player::PlayerData*()> player{};
    // The story's task manager, once it exists (its task ends count towards the collections).
    std::function<meta::story::tasks::TaskManager*()> tasks{};
};

class AchievementComposition {
public:
    explicit AchievementComposition(AchievementCompositionOptions options);
    ~AchievementComposition();
    AchievementComposition(const AchievementComposition&) = delete;
    AchievementComposition& operator=(const AchievementComposition&) = delete;

    static void AddFactories(player::FeatureFactories& factories, shell::ConfigManager& configs,
                             platform::prefs::Preferences& prefs);

    // Subscribes the live controller to the current task manager's task ends (once per task manager).
    void FollowTaskEnds();

private:
    AchievementController* Controller() const;

    class Achievements final : public meta::story::IAchievements {
    public:
        explicit Achievements(AchievementComposition& owner) : m_owner(owner) {}
        int32_t GetRewardNum() override;
        bool HasNewAchievementConfig() override;
        bool IsUnlock() override;
        // Follows the live controller's count changes.
        void Follow(AchievementController* controller);

    private:
        AchievementComposition& m_owner;
        AchievementController* m_followed = nullptr;
        platform::Subscription m_subscription;
    };

    class Unlocks final : public meta::story::IFeatureUnlocks {
    public:
        Unlocks(AchievementComposition& owner, const meta::story::IFeatureUnlocks* earlier)
            : m_owner(owner), m_earlier(earlier) {}
        int32_t AchievementUnlockLevel() const override;
        int32_t GuildUnlockLevel() const override;

    private:
        AchievementComposition& m_owner;
        const meta::story::IFeatureUnlocks* m_earlier;
    };

    AchievementCompositionOptions m_options;
    Achievements m_achievements{*this};
    Unlocks m_unlocks;
    meta::story::tasks::TaskManager* m_tasks = nullptr;
    platform::Subscription m_taskEnds;
};

} // namespace orvel::profile::achievement
