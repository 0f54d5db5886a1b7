/*
 * Puts the theme packs and the task manager in front of the story's game hooks; activity data
 * reaches the theme packs before the inner hooks.
 */
#include "app/compositions/StoryGameHooks.h"

#include "meta/story/tasks/TaskManager.h"
#include "shop/themepack/ThemePackComposition.h"

namespace orvel::app {

void StoryGameHooks::RefreshAllActData(const ::pb::GetAllActivitysReply& reply) {
    shop::themepack::ThemePackComposition::RefreshAllActData(reply);
    Inner().RefreshAllActData(reply);
}

void StoryGameHooks::RemoveTaskToRunningTaskList(int32_t taskId) {
    // Without a task manager the removal is dropped silently.
    if (tasks != nullptr) {
        tasks->RemoveTaskToRunningTaskList(taskId);
    }
}

} // namespace orvel::app
