#pragma once
// Personal-skill challenge: the schedule of runs, the challenge settings and the elimination rule per level.

#include "PBEVSkillOverall.pb.h"
#include "schema/config/TableRandom.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

// The challenge has seven levels; the rating of level n is row n of `levelRating` (row 0 is not used).
inline constexpr int32_t kPersonalSkillLevels = 7;
// The prize is always diamonds.
inline constexpr int32_t kPersonalSkillPrizeItemId = 11;

// Whether the three tables can run the challenge: a settings row, eight rating rows and readable ratings.
// A table that breaks this switches the challenge off; every problem is logged.
bool ArePersonalSkillTablesUsable(const cfg::PBEVSkillConfigs& configs, const cfg::PBEVSkillLevelRatings& ratings);

// The first row, in table order, with both times, `level` at most the player's progress and a window
// holding now (start <= now < end). `progressLevel` is the player state's `Level`, one less while the
// level-won panel is loading or open.
const cfg::PBEVSkillOverall* OfferPersonalSkillRun(const cfg::PBEVSkillOveralls& runs, int32_t progressLevel,
                                                   int64_t nowUnix);
// A run ends as failed when its id is no longer scheduled, or now is past its row's end or its saved end.
bool IsPersonalSkillRunOver(const cfg::PBEVSkillOveralls& runs, int32_t activityId, int64_t nowUnix,
                            int64_t savedEndUnix);

// The settings row (the first), or null.
const cfg::PBEVSkillConfig* PersonalSkillSettings(const cfg::PBEVSkillConfigs& configs);

struct DropShare {
    double low = 0;
    double high = 0;
};
// "<low>;<high>": two decimal numbers.
std::optional<DropShare> ParseDecreaseRating(std::string_view text);

// The participants left after the advance to level n: drop the larger of a share drawn in the rating's
// bounds times the remaining number and `minDecrease`, cut to a whole number; never below 0. An unusable
// rating row (missing, unreadable) drops nobody (logged).
int32_t RemainingAfterLevel(const cfg::PBEVSkillLevelRatings& ratings, int32_t level, int32_t remaining,
                            ITableRandom& random);
// The simulated rivals shown: at most the remaining number divided by 10.
int32_t PersonalSkillRivalCap(int32_t remaining);
// Diamonds for winning the final level: the prize pool shared by the remaining participants (integer
// division), nothing when none remain.
int32_t PersonalSkillPrize(const cfg::PBEVSkillConfig& settings, int32_t remaining);

} // namespace orvel::schema::config
