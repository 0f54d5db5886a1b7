#pragma once
// Activity badges: which badge item belongs to which activity, how long a badge lasts and the badge wall.

#include "PBCommon.pb.h"
#include "PBKxActivity.pb.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

const cfg::PBActivityBadgeItem* FindBadge(const cfg::PBActivityBadgeConfig& table, int32_t badgeItemId);

// The save record of a won badge: the `BadgeData` key is the activity id as decimal text.
struct BadgeRecord {
    int32_t activityId = 0;
    pb::BadgeDetail detail;
};
// The record for a granted badge item at the activity's current version; nothing (and the line
// "[Badge Config Error]: <id> does not exist") when the item has no row.
std::optional<BadgeRecord> RecordBadge(const cfg::PBActivityBadgeConfig& table, int32_t badgeItemId,
                                       const std::function<int32_t(int32_t activityId)>& activityVersion);

// A badge lasts through the version it was won in and the next one.
bool IsBadgeExpired(const pb::BadgeDetail& record, int32_t currentVersion);

// The wall's unlock level: the lowest gate level >= 1 among the badge activities' gate rows, starting from
// 100 (activities without a gate row are skipped).
inline constexpr int32_t kBadgeWallMaxUnlockLevel = 100;
int32_t BadgeWallUnlockLevel(const cfg::PBEventOverallConfig& gates, const cfg::PBActivityBadgeConfig& badges);

// One badge per activity, walking the table in order: the first badge of an activity is taken, and a later one
// replaces it when the viewer holds it and either does not hold the chosen one or the chosen one is of lower
// rarity. Listed in the order each activity first appears.
std::vector<const cfg::PBActivityBadgeItem*> ChooseWallBadges(const cfg::PBActivityBadgeConfig& table,
                                                              const std::function<bool(int32_t badgeId)>& viewerHolds);

} // namespace orvel::schema::config
