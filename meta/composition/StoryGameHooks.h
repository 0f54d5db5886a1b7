#pragma once
// The player state's game hooks with the story's running list in front: `activityList` (the theme packs)
// takes the activity list before `inner`, and a task leaves the task manager's running list. Every other
// call goes to `inner`.

#include "player/PlayerDataServices.h"

#include <cstdint>
#include <functional>

namespace orvel::meta::story::tasks {
class TaskManager;
}

namespace orvel::meta::composition {

class StoryGameHooks final : public player::ForwardingGameHooks {
public:
    void RefreshAllActData(const ::pb::GetAllActivitysReply& reply) override;
    void RemoveTaskToRunningTaskList(int32_t taskId) override;

    meta::story::tasks::TaskManager* tasks = nullptr;
    std::function<void(const ::pb::GetAllActivitysReply&)> activityList = {};
};

} // namespace orvel::meta::composition
