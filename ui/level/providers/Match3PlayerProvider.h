#pragma once
// The engine's player provider: boosters owned, the main level, and the winning-streak and
// consecutive-failure counters the engine's spawning help reads. The counters and the day of their last
// change live in the preferences ("Match3_WinningStreak", "Match3_ConsecutiveFailure",
// "Match3_WinningStreakConsecutiveDayKey"); both reset on the first refresh of a provider when that day is
// before today (at most once per start of the game, since the installed provider lives as long as it).
//
//   Match3PlayerProvider provider;                  // the level services' preferences and clock
//   provider.AddWinningStreakTimes(/*hasUsePropOrAddStep=*/false);   // a won main level
//   provider.GetState(12, levelRate);               // WinningStreak, ConsecutiveFailure or None
//
// Without installed preferences the counters read 0 and are not kept; without a player state no booster
// is owned and the level is 1.

#include "match3/engine/core/interface/Providers.h"

#include <string_view>

namespace orvel::ui::level {

class Match3PlayerProvider final : public match3::IPlayerProvider {
public:
    static constexpr std::string_view WinningStreakKey = "Match3_WinningStreak";
    static constexpr std::string_view ConsecutiveFailureKey = "Match3_ConsecutiveFailure";
    static constexpr std::string_view WinningStreakConsecutiveDayKey = "Match3_WinningStreakConsecutiveDayKey";

    int32_t GetPropCount(match3::EPropId propId) override;
    int32_t GetLevel() override;
    match3::EPlayerState GetState(int32_t level, int32_t& levelRate) override;
    int32_t GetWinningStreakTimes(bool refreshFlag) override;
    int32_t GetConsecutiveFailureTimes(bool refreshFlag) override;
    void ResetWinningStreakTimes() override;
    void ResetConsecutiveFailureTimes() override;
    void AddWinningStreakTimes(bool hasUsePropOrAddStep) override;
    void AddConsecutiveFailureTimes() override;

    // Today's local date as whole days since 1 January of year 1.
    static int32_t Today();

private:
    void Refresh();

    bool m_IsFirstGet = true;
};

} // namespace orvel::ui::level
