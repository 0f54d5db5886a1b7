#pragma once
// `newPveData`: the newer make-up battle's free opponent refresh and the player's total on rank list 32.
// Nothing in the game creates this record, while its panel and score expect it: it is created empty on first
// use. Nothing here saves.

#include "schema/player/SaveTime.h"

#include "PBKxPlayer.pb.h"

#include <cstdint>

namespace orvel::schema::player {

namespace cfg = ::Orvel::Match3::Config;

// The record, created empty when missing.
cfg::PBKxPlayer::NewPveData& MutableNewPveData(cfg::PBKxPlayer& player);
// Adds a settled battle's score to the rank-list total and returns the total to send.
int32_t AddNewPveScore(cfg::PBKxPlayer& player, int32_t score);
// The used free refreshes return to 0 when the panel opens while no refresh was made yet, or the last one
// was on another UTC date (a visit one month later to the day resets too).
bool ShouldResetNewPveRefreshes(const cfg::PBKxPlayer& player, DateTime now);
// A free refresh taken now (stored one second early, as the panel's countdown expects).
void RecordNewPveFreeRefresh(cfg::PBKxPlayer& player, DateTime now);
// Seconds of the refresh cooldown still to wait (0 once `cooldownSeconds` have passed since the refresh).
int64_t NewPveCooldownLeft(const cfg::PBKxPlayer& player, DateTime now, int64_t cooldownSeconds);

} // namespace orvel::schema::player
