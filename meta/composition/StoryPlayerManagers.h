#pragma once
// The player state's managers with the story's cheat in front: CheatCompleteTask reaches the task manager,
// every other call goes on to `inner` (a do-nothing one while it is null).

#include "player/PlayerDataServices.h"

#include <cstdint>

namespace orvel::meta::story::tasks {
class TaskManager;
}

namespace orvel::meta::composition {

class StoryPlayerManagers final : public player::ForwardingManagers {
public:
    void CheatCompleteTask(int32_t taskId) override;

    meta::story::tasks::TaskManager* tasks = nullptr;
};

} // namespace orvel::meta::composition
