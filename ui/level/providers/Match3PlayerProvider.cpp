/*
 * Answers the engine's questions about the player from the player state and keeps two counters in
 * the preferences: wins in a row and failures in a row. Recording a win clears the failures,
 * recording a failure clears the wins, and both stamp the current day. The first read that asks
 * for a refresh compares that stamp with today and zeroes both counters if it is older. Without
 * preferences, reads give 0 and writes do nothing.
 */
#include "ui/level/providers/Match3PlayerProvider.h"

#include "platform/core/Clock.h"
#include "platform/prefs/Preferences.h"
#include "player/PlayerData.h"
#include "schema/config/LevelRateRules.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/seams/LevelServices.h"

#include "PBLevelRates.pb.h"

namespace orvel::ui::level {

namespace {

int32_t ReadInt(std::string_view key) {
    const platform::prefs::Preferences* prefs = LevelServices::Prefs();
    return prefs != nullptr ? prefs->GetInt(key, 0) : 0;
}

void WriteInt(std::string_view key, int32_t value) {
    if (platform::prefs::Preferences* prefs = LevelServices::Prefs()) {
        prefs->SetInt(key, value);
    }
}

void StampToday() {
    WriteInt(Match3PlayerProvider::WinningStreakConsecutiveDayKey, Match3PlayerProvider::Today());
}

} // namespace

int32_t Match3PlayerProvider::Today() {
    const platform::DateTime now = LevelServices::Clock().Now();
    // Whole days by the clock's date, so the number steps at midnight and not after 24 hours: a
    // stamp made at 23:50 is one day old at 00:10.
    return static_cast<int32_t>(now.Ticks() / platform::TimeSpan::TicksPerDay);
}

int32_t Match3PlayerProvider::GetPropCount(match3::EPropId propId) {
    const player::PlayerData* player = UIServices::Player();
    if (player == nullptr) {
        return 0;
    }
    const auto id = static_cast<int32_t>(propId);
    // A locked tool counts as 0 even when some are in stock. With unlock level 10, level 9 gives 0
    // and level 10 gives the stock.
    if (player->Level() < player->GetPropUnlockLevel(id)) {
        return 0;
    }
    return player->GetProp(id);
}

int32_t Match3PlayerProvider::GetLevel() {
    const player::PlayerData* player = UIServices::Player();
    return player != nullptr ? player->Level() : 1;
}

match3::EPlayerState Match3PlayerProvider::GetState(int32_t level, int32_t& levelRate) {
    // Also an output for the caller: it stays 0 when the rates table is not loaded.
    levelRate = 0;
    if (shell::ConfigManager* configs = UIServices::Configs()) {
        if (const auto* rates = configs->Get<::Orvel::Match3::Config::PBLevelRates>()) {
            levelRate = schema::config::FailureThreshold(*rates, level);
        }
    }
    // One win is enough. The counters are read as stored, without the day check, so counters from
    // an earlier day still count unless a refresh ran before.
    if (ReadInt(WinningStreakKey) > 0) {
        return match3::EPlayerState::WinningStreak;
    }
    // A threshold below 1 turns this state off; otherwise a threshold of 0 would match a player
    // with no failures. With a threshold of 3, two failures give None and three give
    // ConsecutiveFailure.
    if (levelRate >= 1 && ReadInt(ConsecutiveFailureKey) >= levelRate) {
        return match3::EPlayerState::ConsecutiveFailure;
    }
    return match3::EPlayerState::None;
}

int32_t Match3PlayerProvider::GetWinningStreakTimes(bool refreshFlag) {
    if (refreshFlag) {
        Refresh();
    }
    return ReadInt(WinningStreakKey);
}

int32_t Match3PlayerProvider::GetConsecutiveFailureTimes(bool refreshFlag) {
    if (refreshFlag) {
        Refresh();
    }
    return ReadInt(ConsecutiveFailureKey);
}

void Match3PlayerProvider::ResetWinningStreakTimes() {
    WriteInt(WinningStreakKey, 0);
}

void Match3PlayerProvider::ResetConsecutiveFailureTimes() {
    WriteInt(ConsecutiveFailureKey, 0);
}

void Match3PlayerProvider::AddWinningStreakTimes(bool hasUsePropOrAddStep) {
    // A win helped by a tool or extra steps neither lengthens nor breaks the streak: 2 stays 2,
    // while the failures still drop to 0.
    if (!hasUsePropOrAddStep) {
        WriteInt(WinningStreakKey, ReadInt(WinningStreakKey) + 1);
    }
    WriteInt(ConsecutiveFailureKey, 0);
    StampToday();
}

void Match3PlayerProvider::AddConsecutiveFailureTimes() {
    WriteInt(WinningStreakKey, 0);
    WriteInt(ConsecutiveFailureKey, ReadInt(ConsecutiveFailureKey) + 1);
    StampToday();
}

void Match3PlayerProvider::Refresh() {
    // The day check runs once per provider object; later calls return here.
    if (!m_IsFirstGet) {
        return;
    }
    m_IsFirstGet = false;
    const int32_t saved = ReadInt(WinningStreakConsecutiveDayKey);
    // With a stamp of 100, today 101 clears both counters, while 100, or 99 after the clock was
    // set back, keeps them. The stamp itself moves only with the next recorded win or failure.
    const int32_t today = Today();
    // A day stamp below 1 reads as today.
    if (today > (saved < 1 ? today : saved)) {
        WriteInt(WinningStreakKey, 0);
        WriteInt(ConsecutiveFailureKey, 0);
    }
}

} // namespace orvel::ui::level
