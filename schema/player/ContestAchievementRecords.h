#pragma once
// The outfit contest record of the current season and the achievement rewards taken. Nothing here saves.

#include "schema/player/SaveTime.h"

#include "PBKxPlayer.pb.h"

#include <cstdint>

namespace orvel::schema::player {

namespace cfg = ::Orvel::Match3::Config;

// --- outfit contest (`suitgamesData`) ---

inline constexpr int kContestEditCooldownMinutes = 10;

// The season check with the server's season id: a missing record is created with the opening and theme tips
// due; another season makes all three tips due (the clear tip only for a record that already had a season),
// forgets the submission and the likes seen, and stores the season. True when the record changed (saved with
// upload).
bool CheckSuitGamesSeason(cfg::PBKxPlayer& player, int32_t seasonId);
// A successful sign-up: submitted at now (game clock, UTC).
void RecordContestSubmission(cfg::PBKxPlayer& player, DateTime now);
// The edit button reopens the glam room only 10 minutes after the last submission.
bool CanEditContestOutfit(const cfg::PBKxPlayer& player, DateTime now);
// The like count shown on the main panel: returns the increase over the count last seen (0 when it did not
// grow) and stores a grown count.
int32_t TakeContestLikeIncrease(cfg::PBKxPlayer& player, int32_t likes);

// --- achievement rewards (`achievement`) ---

enum class EAchievementType : int32_t { Suit = 0, Room = 1 };
enum class EAchievementRewardType : int32_t { Completed = 0, Share = 1 };

// False without the record or the part of that kind, or for a kind or reward type outside the values above.
bool HasGetReward(const cfg::PBKxPlayer& player, int32_t type, int32_t groupId, int32_t rewardType);
// Records a taken reward once (the record and its part are created when missing); false when already taken
// or for values outside the enums. The caller saves with upload and fires the reward events.
bool SaveGetReward(cfg::PBKxPlayer& player, int32_t type, int32_t groupId, int32_t rewardType);

} // namespace orvel::schema::player
