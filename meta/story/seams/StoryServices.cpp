/*
 * A context slot keeps three pointers, and each getter puts a static default object in place of a
 * null one, so callers can use the returned reference without a check. The pointers are not owned:
 * whoever sets one must set null before its object goes.
 */
#include "meta/story/seams/StoryServices.h"

#include "platform/core/Context.h"
#include "platform/core/Log.h"

namespace orvel::meta::story {

namespace {
struct StoryServicesSeam {
    IStoryTasks* tasks = nullptr;
    const IFeatureUnlocks* unlocks = nullptr;
    IAchievements* achievements = nullptr;
};
StoryServicesSeam& StoryServicesState() {
    return platform::ContextSlot<StoryServicesSeam>();
}
} // namespace

IStoryTasks& StoryServices::Tasks() {
    if (StoryServicesState().tasks != nullptr) {
        return *StoryServicesState().tasks;
    }
    static IStoryTasks fallback;
    // The flag is static and never cleared, so the line is not repeated when a manager is
    // installed and removed again.
    static bool logged = false;
    if (!logged) {
        logged = true;
        platform::log::Info("[UI] no story task manager installed: no task runs and the task map stays closed");
    }
    return fallback;
}

void StoryServices::SetTasks(IStoryTasks* tasks) {
    StoryServicesState().tasks = tasks;
}

const IFeatureUnlocks& StoryServices::Unlocks() {
    static const IFeatureUnlocks fallback;
    return StoryServicesState().unlocks != nullptr ? *StoryServicesState().unlocks : fallback;
}

void StoryServices::SetUnlocks(const IFeatureUnlocks* unlocks) {
    StoryServicesState().unlocks = unlocks;
}

IAchievements& StoryServices::Achievements() {
    // Handlers added to this object's OnRewardNumChanged stay with it; they do not move to an
    // object installed later.
    static IAchievements fallback;
    return StoryServicesState().achievements != nullptr ? *StoryServicesState().achievements : fallback;
}

bool StoryServices::HasAchievements() {
    // Achievements() returns a reference either way, so this is how a caller tells a real object
    // from the default.
    return StoryServicesState().achievements != nullptr;
}

void StoryServices::SetAchievements(IAchievements* achievements) {
    StoryServicesState().achievements = achievements;
}

} // namespace orvel::meta::story
