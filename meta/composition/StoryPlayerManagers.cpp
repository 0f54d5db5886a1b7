/*
 * Sends the task cheat to `tasks` alone; without a task manager it is logged and dropped, not
 * handed to `inner`.
 */
#include "meta/composition/StoryPlayerManagers.h"

#include "meta/story/tasks/TaskManager.h"
#include "platform/core/Log.h"

namespace orvel::meta::composition {

void StoryPlayerManagers::CheatCompleteTask(int32_t taskId) {
    if (tasks != nullptr) {
        tasks->CheatCompleteTask(taskId);
    } else {
        platform::log::Info("[Story] no task manager: the cheat of task {} does nothing", taskId);
    }
}

} // namespace orvel::meta::composition
