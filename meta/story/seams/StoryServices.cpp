#include "meta/story/seams/StoryServices.h"

#include "platform/core/Log.h"

namespace orvel::meta::story {

namespace {
IStoryTasks* g_tasks = nullptr;
const IFeatureUnlocks* g_unlocks = nullptr;
IAchievements* g_achievements = nullptr;
} // namespace

IStoryTasks& StoryServices::Tasks() {
    if (g_tasks != nullptr) {
        return *g_tasks;
    }
    static IStoryTasks fallback;
    static bool logged = false;
    if (!logged) {
        logged = true;
        platform::log::Info("[UI] no story task manager installed: no task runs and the task map stays closed");
    }
    return fallback;
}

void StoryServices::SetTasks(IStoryTasks* tasks) {
    g_tasks = tasks;
}

const IFeatureUnlocks& StoryServices::Unlocks() {
    static const IFeatureUnlocks fallback;
    return g_unlocks != nullptr ? *g_unlocks : fallback;
}

void StoryServices::SetUnlocks(const IFeatureUnlocks* unlocks) {
    g_unlocks = unlocks;
}

IAchievements& StoryServices::Achievements() {
    static IAchievements fallback;
    return g_achievements != nullptr ? *g_achievements : fallback;
}

bool StoryServices::HasAchievements() {
    return g_achievements != nullptr;
}

void StoryServices::SetAchievements(IAchievements* achievements) {
    g_achievements = achievements;
}

} // namespace orvel::meta::story
