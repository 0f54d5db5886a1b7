#pragma once
// Three small records `PlayerData` writes itself: the default pet, the Facebook shares of the current UTC
// half-day, and the attempts at the current level position. Nothing here saves.

#include "schema/player/SaveTime.h"

#include "PBKxPlayer.pb.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace orvel::schema::player {

namespace cfg = ::Orvel::Match3::Config;

inline constexpr int32_t kDefaultPetSkin = 101;
inline constexpr float kNewPetMood = 100.0f;

// Appends the default pet (skin 101, level 0, the skin's name, mood 100, one skill value per skin skill:
// the skill id in bits 16 to 31, the three times = now) when the list is empty. True when it did (the
// caller saves with upload).
bool InitDefaultPetData(cfg::PBKxPlayer& player, std::string_view skinName, std::span<const int32_t> skinSkills,
                        DateTime now);

// Shares counted in the current window: 0 without a record or once 12 hours have passed since its start.
int32_t GetHasShareTimes(const cfg::PBKxPlayer& player, DateTime now);
// Counts one share (device clock, UTC): an expired record is dropped; a new one starts at 00:00 or 12:00 UTC
// of now. Returns the count of the window.
int32_t AddShareTimes(cfg::PBKxPlayer& player, DateTime now);

// Counts one attempt at a level of `levelType` and returns the count: the same type continues the count, any
// other starts it again at 1.
int32_t AddChallengeTimes(cfg::PBKxPlayer& player, int32_t levelType);
// Every change of a level position forgets the attempts.
void ClearChallengeTimes(cfg::PBKxPlayer& player);

} // namespace orvel::schema::player
