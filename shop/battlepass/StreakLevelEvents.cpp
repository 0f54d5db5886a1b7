/*
 * Answers the level panels' streak questions from a LevelReward that is looked up anew on each
 * call, so one that appears or goes away later is noticed.
 */
#include "shop/battlepass/StreakLevelEvents.h"

#include "shop/battlepass/LevelReward.h"

namespace orvel::shop::battlepass {

StreakLevelEvents::StreakLevelEvents(ui::level::ILevelEvents& inner, std::function<LevelReward*()> reward)
    : m_inner(inner), m_reward(std::move(reward)) {}

bool StreakLevelEvents::IsWinningStreakRewardRunning() const {
    // Calling an empty std::function would throw, so the getter itself is tested before its
    // result.
    const LevelReward* reward = m_reward ? m_reward() : nullptr;
    return reward != nullptr && reward->IsRunning();
}

int32_t StreakLevelEvents::WinningStreakPrevStage() const {
    const LevelReward* reward = m_reward ? m_reward() : nullptr;
    return reward != nullptr ? reward->PrevStage() : 0;
}

void StreakLevelEvents::SetWinningStreakPrevStage(int32_t stage) {
    if (LevelReward* reward = m_reward ? m_reward() : nullptr) {
        reward->SetPrevStage(stage);
    }
}

std::vector<match3::EPropId> StreakLevelEvents::WinningStreakProps(int32_t& winningStreak) const {
    std::vector<match3::EPropId> boosters;
    LevelReward* reward = m_reward ? m_reward() : nullptr;
    // `winningStreak` is written on both paths. GetReward also replaces the list behind
    // RewardsGetter(), although this method is const.
    winningStreak = reward != nullptr ? reward->GetReward(boosters) : 0;
    return boosters;
}

} // namespace orvel::shop::battlepass
