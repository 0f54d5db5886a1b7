#pragma once
// The story task manager and the task map as the main screen uses them, until the story subsystem fills
// them. The composition root installs one object; with none the defaults answer (no next task, nothing to
// stop, the task map not entered) and the first use logs once.
//
//   StoryServices::SetTasks(&taskManager);        // implements IStoryTasks
//   StoryServices::Tasks().GetNextTask();         // never fails: null while the seam is empty
//   StoryServices::SetTasks(nullptr);             // before it goes
//
// Main thread only.

#include "player/Event.h"

#include <cstdint>

namespace Orvel::Match3::Config {
class PBKxTask;
}

namespace orvel::meta::story {

class IStoryTasks {
public:
    virtual ~IStoryTasks() = default;
    // `TaskManager.ForceStop`: ends the running story task and closes its play panels.
    virtual void ForceStop() {}
    // `TaskManager.GetNextTask`: the next story task; null when there is none.
    virtual const ::Orvel::Match3::Config::PBKxTask* GetNextTask() { return nullptr; }
    // `UITaskMap.Enter`: resumes a partly done task group or opens the task map.
    virtual void EnterTaskMap(bool fromMain) {}
    // `ChapterManager.OnBeginChapter` (chapter id); null: no chapter starts.
    virtual player::Event<int32_t>* OnBeginChapter() { return nullptr; }
};

// `AchievementController` as the achievements button uses it. Defaults: locked, nothing to claim.
class IAchievements {
public:
    virtual ~IAchievements() = default;
    // Completed achievements whose reward is not taken (0 while locked).
    virtual int32_t GetRewardNum() { return 0; }
    // The achievement table is newer than the one last seen.
    virtual bool HasNewAchievementConfig() { return false; }
    // The player's level reached the achievements' unlock level.
    virtual bool IsUnlock() { return false; }
    // Raised when the reward count changes.
    player::Event<> OnRewardNumChanged;
};

// The unlock levels of features whose opening pages name them. Defaults: 0.
class IFeatureUnlocks {
public:
    virtual ~IFeatureUnlocks() = default;
    // `AchievementController.UnlockLevel`: from the achievement unlock table (0 when it is empty).
    virtual int32_t AchievementUnlockLevel() const { return 0; }
    // `GuildControler.UnlockLevel`.
    virtual int32_t GuildUnlockLevel() const { return 0; }
};

class StoryServices {
public:
    static IStoryTasks& Tasks();
    static void SetTasks(IStoryTasks* tasks);
    static const IFeatureUnlocks& Unlocks();
    static void SetUnlocks(const IFeatureUnlocks* unlocks);
    static IAchievements& Achievements();
    static void SetAchievements(IAchievements* achievements);
    // An achievements object is installed (the main screen shows the achievements button then).
    static bool HasAchievements();
};

} // namespace orvel::meta::story
