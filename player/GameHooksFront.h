#pragma once
// A front of the player state's game hooks: every hook goes on to `inner` (or does nothing without one); a
// front overrides only the hooks it answers itself.
//
//   class PassHooks final : public GameHooksFront {
//       void CreateBattlePass(PlayerData& player) override { ... }
//   };
//   hooks.inner = services.hooks;
//   services.hooks = &hooks;
//
// Main thread only.

#include "player/PlayerDataServices.h"

namespace orvel::player {

class GameHooksFront : public IPlayerGameHooks {
public:
    void TickAdRewards() override { Inner().TickAdRewards(); }
    bool TakeUserInfoDirty() override { return Inner().TakeUserInfoDirty(); }
    void SendUserInfo() override { Inner().SendUserInfo(); }
    void RefreshAllActData(const ::pb::GetAllActivitysReply& reply) override { Inner().RefreshAllActData(reply); }
    void OnReqPveActivityRankData(uint32_t rankId) override { Inner().OnReqPveActivityRankData(rankId); }
    void GetNewPveRank() override { Inner().GetNewPveRank(); }
    void TryHandleCaculateResult(const ::pb::CaculateResult& result, int32_t calculateType) override {
        Inner().TryHandleCaculateResult(result, calculateType);
    }
    void CreateBattlePass(PlayerData& player) override { Inner().CreateBattlePass(player); }
    void OnShareFriendActivityChanged() override { Inner().OnShareFriendActivityChanged(); }
    void RemoveTaskToRunningTaskList(int32_t taskId) override { Inner().RemoveTaskToRunningTaskList(taskId); }
    void PushPowerGiftUI() override { Inner().PushPowerGiftUI(); }
    void SendEndlessGiftEnd(int32_t activityId, std::string_view startTime, int32_t node) override {
        Inner().SendEndlessGiftEnd(activityId, startTime, node);
    }
    void SendEndlessGiftStart(int32_t activityId, std::string_view startTime) override {
        Inner().SendEndlessGiftStart(activityId, startTime);
    }
    bool LoadStringTable(std::string_view table) override { return Inner().LoadStringTable(table); }
    std::optional<std::string> GetLocalizedString(std::string_view table, std::string_view key) override {
        return Inner().GetLocalizedString(table, key);
    }

    IPlayerGameHooks* inner = nullptr;

protected:
    IPlayerGameHooks& Inner() { return inner != nullptr ? *inner : m_none; }

private:
    IPlayerGameHooks m_none;
};

} // namespace orvel::player
