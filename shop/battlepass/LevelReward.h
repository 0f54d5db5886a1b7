#pragma once
// The winning-streak level reward: while its activity (row 1 of PBActivityBaseConfig) runs, main levels won
// in a row build the save's `winningStreak`, and the highest stage the streak has reached hands its boosters
// to the next level at its start. One controller lives in the player state's LevelWinningStreakReward slot;
// it also answers the streak screens (WinningStreakServices) while it exists.
//
//   LevelReward::Install(factories, configs);        // the slot's factory
//   LevelReward* reward = LevelReward::Of(player);
//   std::vector<match3::EPropId> boosters;
//   const int32_t streak = reward->GetReward(boosters); // one entry per booster unit
//
// A stage whose gift names no reward row (or a row without items) is passed over: the stage below it
// counts. The window is read on the UTC clock (ActivityWindow). Main thread only.

#include "player/ActivityWindow.h"
#include "player/Event.h"
#include "player/FeatureInterfaces.h"
#include "schema/config/WinningStreakTables.h"
#include "ui/level/streak/WinningStreakServices.h"

#include "match3/engine/core/util/Enums.h"

#include "PBKxActivity.pb.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::player {
class PlayerData;
class FeatureFactories;
} // namespace orvel::player

namespace orvel::shop::battlepass {

namespace cfg = ::Orvel::Match3::Config;

struct PropInfo {
    match3::EPropId id = match3::EPropId::None;
    int32_t num = 0;
    bool operator==(const PropInfo&) const = default;
};

class LevelReward final : public player::ILevelStreakReward,
                          public ui::level::IWinningStreakReward,
                          public player::IActivitySurplusTime {
public:
    static constexpr int32_t kActivityRowId = 1;

    static void Install(player::FeatureFactories& factories, shell::ConfigManager& configs);
    // The slot's controller; null without one.
    static LevelReward* Of(const player::PlayerData& player);
    // Null (logged) without the activity row 1.
    static std::unique_ptr<LevelReward> OnCreate(player::PlayerData& player, shell::ConfigManager& configs);

    LevelReward(player::PlayerData& player, shell::ConfigManager& configs, const cfg::ActivityBaseConfig& row);
    ~LevelReward() override;
    LevelReward(const LevelReward&) = delete;
    LevelReward& operator=(const LevelReward&) = delete;

    bool IsRunning() const override { return m_running; }
    // The winning-streak countdown: the time to the row's end (the largest span without an end).
    platform::TimeSpan GetSurplusTime() const override;
    std::optional<ui::level::WinningStreakStage> GetCurrStreak() const override;
    // Appends the boosters of the reached stage to `results` and returns the streak (0 while not running).
    int32_t GetReward(std::vector<match3::EPropId>& results);
    // The boosters of the last GetReward, one entry per reward text.
    const std::vector<PropInfo>& RewardsGetter() const { return m_rewardsGetter; }
    const cfg::WinningStreakConfig* GetStreak(int32_t stage) const;
    const cfg::WinningStreakReward* GetReward(int32_t stage) const;
    const std::vector<schema::config::StreakStage>& Rewards() const { return m_rewards; }

    int32_t PrevStage() const override { return m_prevStage; }
    void SetPrevStage(int32_t stage) override { m_prevStage = stage; }
    platform::Subscription SubscribeClose(std::function<void()> onClose) override {
        return OnWinningStreakClose.Subscribe(std::move(onClose));
    }

    player::Event<> OnWinningStreakClose;

private:
    const schema::config::StreakStage* ReachedStage() const;
    void RefreshActivityStatus();

    player::PlayerData& m_player;
    std::vector<schema::config::StreakStage> m_rewards;
    std::vector<PropInfo> m_rewardsGetter;
    std::unique_ptr<player::ActivityWindow> m_window;
    bool m_running = false;
    int32_t m_prevStage = 0;
};

} // namespace orvel::shop::battlepass
