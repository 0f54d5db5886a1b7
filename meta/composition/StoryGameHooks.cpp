/*
 * The two overrides differ: an activity list is shown to `activityList` and still forwarded, while
 * a removal stops here and is dropped when `tasks` is null.
 */
#include "meta/composition/StoryGameHooks.h"

#include "meta/story/tasks/TaskManager.h"

namespace orvel::meta::composition {

void StoryGameHooks::RefreshAllActData(const ::pb::GetAllActivitysReply& reply) {
    if (activityList) {
        activityList(reply);
    }
    Inner().RefreshAllActData(reply);
}

void StoryGameHooks::RemoveTaskToRunningTaskList(int32_t taskId) {
    if (tasks != nullptr) {
        tasks->RemoveTaskToRunningTaskList(taskId);
    }
}

} // namespace orvel::meta::composition
