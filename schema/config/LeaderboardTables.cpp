/*
 * Covers the leaderboard event from entry to payout: who may join, what a won level scores, how a
 * final place moves a player between divisions, and which rewards that place earns. LevelPoints
 * builds on StreakPoints, and DivisionAfterSettlement on FindDivision. Nothing is stored here, so
 * the caller keeps the streak, division and place and passes them in.
 */
#include "schema/config/LeaderboardTables.h"

#include "schema/OrderedMap.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <limits>

namespace orvel::schema::config {

namespace {

// Both ends count, so a range of 1 to 10 covers places 1 and 10. A list with fewer than two values
// covers no place.
bool InRange(const google::protobuf::RepeatedField<int32_t>& range, int32_t place) {
    return range.size() >= 2 && range[0] <= place && place <= range[1];
}

} // namespace

const cfg::PBEVPLaerderboardItem* LeaderboardEvent(const cfg::PBEVPLaerderboard& table) {
    if (table.items().empty()) {
        platform::log::Error("[Config] PBEVPLaerderboard has no row");
        return nullptr;
    }
    return &table.items(0);
}

bool LeaderboardOpen(const cfg::PBEVPLaerderboardItem& event, int32_t playerLevel) {
    return playerLevel >= event.level();
}

bool LeaderboardEntryAfterLevel(const cfg::PBEVPLaerderboardItem& event, int32_t playerLevel) {
    // Strictly above, unlike LeaderboardOpen: with an event level of 20, a player at 20 finds it
    // open, but this turns true only from 21.
    return playerLevel > event.level();
}

std::vector<ItemCount> LeaderboardJoinReward(const cfg::PBEVLaerderboardNewplayerReward& table) {
    if (table.rewards().empty()) {
        return {};
    }
    const auto& row = table.rewards(0);
    return PairItems(row.itemtype(), row.itemnum(), 1, "PBEVLaerderboardNewplayerReward");
}

int32_t StreakPoints(const cfg::LevelStreakScoreList& streaks, int32_t streak) {
    if (streaks.scores().empty()) {
        platform::log::Error("[Config] LevelStreakScoreList has no row: a won level scores 0");
        return 0;
    }
    // Starting from the first row gives a streak below every threshold that row's score instead of
    // 0.
    int32_t points = streaks.scores(0).score();
    for (const cfg::LevelStreakScore& row : streaks.scores()) {
        // The last matching row wins, not the one with the largest threshold, so rows must be in
        // ascending streak order. With thresholds 1, 3 and 5 scoring 10, 20 and 40, a streak of 4
        // scores 20.
        if (row.streak_count() <= streak) {
            points = row.score();
        }
    }
    return points;
}

int32_t LevelPoints(const cfg::LevelStreakScoreList& streaks, const cfg::PBEVPLaerderboardPoint& modes, int32_t streak,
                    int32_t levelMode, bool doublePointsActive) {
    // Multiplies in 64 bits so that a large product is clamped at the end instead of overflowing.
    // A streak score of 20 with a mode buff of 3 and double points gives 120; a buff below 1
    // counts as 1.
    int64_t points = StreakPoints(streaks, streak);
    const auto it = modes.items().find(levelMode);
    if (it != modes.items().end()) {
        points *= std::max(1, it->second.buff());
    }
    if (doublePointsActive) {
        points *= 2;
    }
    return static_cast<int32_t>(
        std::clamp<int64_t>(points, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

const cfg::PBEVPLaerderboardDivisionItem* FindDivision(const cfg::PBEVPLaerderboardDivision& table, int32_t division) {
    return OrderedMapView(table.items()).Find(division);
}

std::string DivisionBadgeSprite(const cfg::PBEVPLaerderboardDivisionItem& division) {
    return "PlayerRank/" + division.ui_prefab();
}

std::optional<int32_t> PromotionLinePlace(const cfg::PBEVPLaerderboardDivisionItem& division) {
    if (division.divsionup_size() < 2) {
        return std::nullopt;
    }
    // The line sits at the last promoted place, so a range of 1 to 10 gives 10.
    // RelegationLinePlace takes the first value instead, the place where relegation begins.
    return division.divsionup(1);
}

std::optional<int32_t> RelegationLinePlace(const cfg::PBEVPLaerderboardDivisionItem& division) {
    if (division.divisiondown_size() < 2) {
        return std::nullopt;
    }
    return division.divisiondown(0);
}

int32_t DivisionAfterSettlement(const cfg::PBEVPLaerderboardDivision& table, int32_t division, int32_t place) {
    const cfg::PBEVPLaerderboardDivisionItem* row = FindDivision(table, division);
    if (row == nullptr) {
        platform::log::Warning("[Config] PBEVPLaerderboardDivision has no division {}", division);
        return division;
    }
    const int32_t count = table.items_size();
    int32_t next = division;
    // Promotion is tested first, so it wins if the two ranges overlap.
    if (InRange(row->divsionup(), place)) {
        next = division + 1;
    } else if (InRange(row->divisiondown(), place)) {
        next = division - 1;
    } else {
        return division;
    }
    // Division ids are taken to run from 1 to the row count: with five rows, promotion from 5
    // stays at 5 and relegation from 1 stays at 1.
    return std::clamp(next, 1, std::max(1, count));
}

const cfg::PBEVPLaerderboardRewardItem* LeaderboardRewardRow(const cfg::PBEVPLaerderboardReward& table,
                                                             int32_t division, int32_t place) {
    for (const cfg::PBEVPLaerderboardRewardItem& row : table.items()) {
        if (row.division() == division && RankRangeCovers(row.rank(), place)) {
            return &row;
        }
    }
    return nullptr;
}

std::optional<int32_t> RewardRowLastPlace(const cfg::PBEVPLaerderboardRewardItem& row) {
    if (row.rank().empty()) {
        return std::nullopt;
    }
    // A single value is a band of one place, so it is also the last place.
    return row.rank_size() == 1 ? row.rank(0) : row.rank(1);
}

std::vector<ItemCount> LeaderboardRewardItems(const cfg::PBEVPLaerderboardRewardItem& row) {
    return PairItems(row.itemtype(), row.itemnum(), 1, "PBEVPLaerderboardReward");
}

} // namespace orvel::schema::config
