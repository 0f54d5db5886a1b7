#pragma once
// The player state's game hooks with the battle pass in front: the activity pull's CreateBattlePass makes the
// pass of the current season; every other hook goes to `inner` (or does nothing without one).
//
//   PassGameHooks hooks([&](PlayerData& p) { composition.CreateBattlePass(p); });
//   hooks.inner = services.hooks;
//   services.hooks = &hooks;
//
// Main thread only.

#include "player/PlayerDataServices.h"

#include <functional>

namespace orvel::shop::battlepass {

class PassGameHooks final : public player::IPlayerGameHooks {
public:
    explicit PassGameHooks(std::function<void(player::PlayerData&)> createBattlePass)
        : m_createBattlePass(std::move(createBattlePass)) {}

    void CreateBattlePass(player::PlayerData& player) override { m_createBattlePass(player); }

    void TickAdRewards() override { Inner().TickAdRewards(); }
    bool TakeUserInfoDirty() override { return Inner().TakeUserInfoDirty(); }
    void SendUserInfo() override { Inner().SendUserInfo(); }
    void RefreshAllActData(const ::pb::GetAllActivitysReply& reply) override { Inner().RefreshAllActData(reply); }
    void OnReqPveActivityRankData(uint32_t rankId) override { Inner().OnReqPveActivityRankData(rankId); }
    void GetNewPveRank() override { Inner().GetNewPveRank(); }
    void TryHandleCaculateResult(const ::pb::CaculateResult& result, int32_t calculateType) override {
        Inner().TryHandleCaculateResult(result, calculateType);
    }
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

    player::IPlayerGameHooks* inner = nullptr;

private:
    player::IPlayerGameHooks& Inner() { return inner != nullptr ? *inner : m_none; }
    std::function<void(player::PlayerData&)> m_createBattlePass;
    player::IPlayerGameHooks m_none;
};

} // namespace orvel::shop::battlepass
