#pragma once
// Player leaderboard tables: the event row, the joining reward, divisions with promotion and relegation,
// place rewards, and the points of a won level (shared with the guild-versus-guild event).

#include "PBLeaderBoard.pb.h"
#include "schema/config/ActivityCommon.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

// Row 0 of the event table, or null (logged).
const cfg::PBEVPLaerderboardItem* LeaderboardEvent(const cfg::PBEVPLaerderboard& table);
// Open while the player's level is at least the row's level; the level end screen offers the entry only
// above it.
bool LeaderboardOpen(const cfg::PBEVPLaerderboardItem& event, int32_t playerLevel);
bool LeaderboardEntryAfterLevel(const cfg::PBEVPLaerderboardItem& event, int32_t playerLevel);

// The items of row 0 of the joining reward (none for an empty table or row); a missing count is 1.
std::vector<ItemCount> LeaderboardJoinReward(const cfg::PBEVLaerderboardNewplayerReward& table);

// ---- level points ----

// The streak points: row 0's score, replaced by the score of every row (in table order) whose streak_count is
// at most the streak. 0 (logged) for an empty table.
int32_t StreakPoints(const cfg::LevelStreakScoreList& streaks, int32_t streak);

// The points of a won level: the streak points times the level mode's buff (below 1 counting as 1; a mode
// without an entry leaves them), doubled while the double-points item is active. Held within int32.
int32_t LevelPoints(const cfg::LevelStreakScoreList& streaks, const cfg::PBEVPLaerderboardPoint& modes, int32_t streak,
                    int32_t levelMode, bool doublePointsActive);

// ---- divisions ----

const cfg::PBEVPLaerderboardDivisionItem* FindDivision(const cfg::PBEVPLaerderboardDivision& table, int32_t division);
std::string DivisionBadgeSprite(const cfg::PBEVPLaerderboardDivisionItem& division);

// The place below which the promotion line is drawn (divsionUp[1]) and the place above which the relegation
// line is drawn (divisionDown[0]); nothing for a list of fewer than 2 values.
std::optional<int32_t> PromotionLinePlace(const cfg::PBEVPLaerderboardDivisionItem& division);
std::optional<int32_t> RelegationLinePlace(const cfg::PBEVPLaerderboardDivisionItem& division);

// The division after a period: D + 1 when the place is in D's promotion range, else D - 1 when it is in D's
// relegation range, held within 1 to N (the number of divisions); else D. A division without a row stays.
int32_t DivisionAfterSettlement(const cfg::PBEVPLaerderboardDivision& table, int32_t division, int32_t place);

// ---- place rewards ----

// The first row of the division, in table order, that the place earns ([first, last] or one exact place;
// an empty rank never), or null.
const cfg::PBEVPLaerderboardRewardItem* LeaderboardRewardRow(const cfg::PBEVPLaerderboardReward& table,
                                                             int32_t division, int32_t place);
// The last place a row pays (rank[1], or the single value); nothing for an empty rank.
std::optional<int32_t> RewardRowLastPlace(const cfg::PBEVPLaerderboardRewardItem& row);
// The items of a row; a missing count is 1.
std::vector<ItemCount> LeaderboardRewardItems(const cfg::PBEVPLaerderboardRewardItem& row);

} // namespace orvel::schema::config
