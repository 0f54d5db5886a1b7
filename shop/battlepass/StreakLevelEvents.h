#pragma once
// The level panels' running events with the winning-streak reward in front: running, the stage last shown
// and the boosters of the next level come from the player state's LevelReward; everything else is `inner`'s.
//
//   StreakLevelEvents events(inner, [&] { return player ? LevelReward::Of(*player) : nullptr; });
//   LevelPanelServices::SetEvents(&events);
//
// Without a LevelReward (no player yet, no activity row) the streak answers are the defaults: none runs.
// Main thread only.

#include "ui/level/LevelPanelServices.h"

#include <functional>

namespace orvel::shop::battlepass {

class LevelReward;

class StreakLevelEvents final : public ui::level::ILevelEvents {
public:
    StreakLevelEvents(ui::level::ILevelEvents& inner, std::function<LevelReward*()> reward);

    bool IsWinningStreakRewardRunning() const override;
    int32_t WinningStreakPrevStage() const override;
    void SetWinningStreakPrevStage(int32_t stage) override;
    std::vector<match3::EPropId> WinningStreakProps(int32_t& winningStreak) const override;

    bool IsCollectOpen() const override { return m_inner.IsCollectOpen(); }
    bool PlayerRankValid() const override { return m_inner.PlayerRankValid(); }
    int32_t PlayerRankScore(match3::ELevelMode mode) const override { return m_inner.PlayerRankScore(mode); }
    bool GuildCollectOpen() const override { return m_inner.GuildCollectOpen(); }
    int32_t GuildCollectScore(match3::ELevelType type, match3::ELevelMode mode) const override {
        return m_inner.GuildCollectScore(type, mode);
    }
    bool PersonalSkillsOpen() const override { return m_inner.PersonalSkillsOpen(); }
    bool HasActivityColumn(match3::ELevelType levelType) const override { return m_inner.HasActivityColumn(levelType); }
    void PopView(int32_t sourceType) override { m_inner.PopView(sourceType); }
    void AddExtraStep5(int32_t& count, int64_t& firstUnixSeconds) override {
        m_inner.AddExtraStep5(count, firstUnixSeconds);
    }
    int32_t CollectId() const override { return m_inner.CollectId(); }
    int32_t CollectCurrentStage() const override { return m_inner.CollectCurrentStage(); }
    int32_t CollectNeedNum() const override { return m_inner.CollectNeedNum(); }
    int32_t CollectCurrentNum() const override { return m_inner.CollectCurrentNum(); }
    bool CollectOpenLevel() const override { return m_inner.CollectOpenLevel(); }
    bool CollectAllCompleted() const override { return m_inner.CollectAllCompleted(); }
    int32_t CollectScore(int32_t count, bool x2, match3::ELevelMode mode) const override {
        return m_inner.CollectScore(count, x2, mode);
    }
    std::vector<::Orvel::Match3::Config::PBEVCollectReward> CollectRewards() const override {
        return m_inner.CollectRewards();
    }
    CollectClaim ClaimCollect(int32_t level, int32_t count, bool x2, match3::ELevelMode mode) override {
        return m_inner.ClaimCollect(level, count, x2, mode);
    }

private:
    ui::level::ILevelEvents& m_inner;
    std::function<LevelReward*()> m_reward;
};

} // namespace orvel::shop::battlepass
