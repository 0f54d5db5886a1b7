/*
 * Looks up activity badges, builds the save record of a won one, and works out what the badge wall
 * shows and when it unlocks. A badge row ties its item to an activity id, and that id leads on to
 * the activity's version, its gate row and its single place on the wall. Versions and ownership
 * come from callbacks, so nothing here reads the save.
 */
#include "schema/config/BadgeTables.h"

#include "platform/core/Log.h"
#include "schema/OrderedMap.h"

#include <algorithm>

namespace orvel::schema::config {

const cfg::PBActivityBadgeItem* FindBadge(const cfg::PBActivityBadgeConfig& table, int32_t badgeItemId) {
    return OrderedMapView(table.configs()).Find(badgeItemId);
}

std::optional<BadgeRecord> RecordBadge(const cfg::PBActivityBadgeConfig& table, int32_t badgeItemId,
                                       const std::function<int32_t(int32_t activityId)>& activityVersion) {
    const cfg::PBActivityBadgeItem* badge = FindBadge(table, badgeItemId);
    if (badge == nullptr) {
        platform::log::Error("[Badge Config Error]: {0} does not exist", badgeItemId);
        return std::nullopt;
    }
    BadgeRecord record;
    record.activityId = badge->activityid();
    record.detail.set_badgeid(badgeItemId);
    // The callback runs only once the row is found, so it is never asked about an unknown badge.
    record.detail.set_version(activityVersion(badge->activityid()));
    return record;
}

bool IsBadgeExpired(const pb::BadgeDetail& record, int32_t currentVersion) {
    // Widening to 64 bits keeps the + 1 from overflowing at the largest version. A badge of
    // version 3 is kept at version 4 and expires at 5.
    return static_cast<int64_t>(record.version()) + 1 < currentVersion;
}

int32_t BadgeWallUnlockLevel(const cfg::PBEventOverallConfig& gates, const cfg::PBActivityBadgeConfig& badges) {
    int32_t level = kBadgeWallMaxUnlockLevel;
    for (const auto& entry : badges.configs()) {
        const auto gate = gates.configs().find(entry.value().activityid());
        // Gate levels below 1 are ignored, so gates at 40, 0 and 25 give 25. A lone gate at 120
        // leaves the starting 100.
        if (gate != gates.configs().end() && gate->second.level() >= 1) {
            level = std::min(level, gate->second.level());
        }
    }
    return level;
}

std::vector<const cfg::PBActivityBadgeItem*> ChooseWallBadges(const cfg::PBActivityBadgeConfig& table,
                                                              const std::function<bool(int32_t badgeId)>& viewerHolds) {
    std::vector<const cfg::PBActivityBadgeItem*> chosen;
    for (const auto& entry : table.configs()) {
        const cfg::PBActivityBadgeItem& badge = entry.value();
        const auto same = std::find_if(chosen.begin(), chosen.end(), [&](const cfg::PBActivityBadgeItem* c) {
            return c->activityid() == badge.activityid();
        });
        if (same == chosen.end()) {
            chosen.push_back(&badge);
        } else if (viewerHolds(badge.badgeid()) &&
                   (!viewerHolds((*same)->badgeid()) || (*same)->rarity() < badge.rarity())) {
            *same = &badge;
        }
    }
    return chosen;
}

} // namespace orvel::schema::config
