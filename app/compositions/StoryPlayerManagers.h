#pragma once
// The player state's managers with the story's cheat in front: CheatCompleteTask reaches the task manager,
// every other call goes to `inner` (a do-nothing one while it is null).

#include "player/PlayerDataServices.h"

#include <cstdint>

namespace orvel::meta::story::tasks {
class TaskManager;
}

namespace orvel::app {

class StoryPlayerManagers final : public player::IPlayerManagers {
public:
    void InitRateRule(player::PlayerData& player) override { Inner().InitRateRule(player); }
    void InitAdRewardManager(player::PlayerData& player) override { Inner().InitAdRewardManager(player); }
    void CheatCompleteTask(int32_t taskId) override;
    int32_t GetActivityVersion(int32_t activityId) override { return Inner().GetActivityVersion(activityId); }
    void RemoveActivityBadge(int32_t activityId) override { Inner().RemoveActivityBadge(activityId); }
    void UploadPlayerMakeUpData(bool withLiveRoom) override { Inner().UploadPlayerMakeUpData(withLiveRoom); }
    void InitGuildController() override { Inner().InitGuildController(); }

    player::IPlayerManagers* inner = nullptr;
    meta::story::tasks::TaskManager* tasks = nullptr;

private:
    player::IPlayerManagers& Inner() { return inner != nullptr ? *inner : m_none; }
    player::IPlayerManagers m_none;
};

} // namespace orvel::app
