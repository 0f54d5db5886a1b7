#pragma once
// The badge row of the player card: one badge per activity of the badge table, each shown obtained or as
// its base picture, behind a level gate (the smallest positive level of the badges' activities, 100 without
// one).
//
//   const BadgeWall wall = ChooseBadges(*table, gates, card.level(), card.badgedata());
//   if (!wall.shown) { tip.num = wall.levelGate; } else { for (const BadgeCell& cell : wall.cells) ... }
//
// Everything is judged on the card owner's record (its level and the badges in its BadgeData), so another
// player's card never shows the viewer's badges or level.

#include "PBCommon.pb.h"
#include "PBKxActivity.pb.h"

#include <google/protobuf/map.h>

#include <cstdint>
#include <string>
#include <vector>

namespace orvel::profile::card {

inline constexpr int32_t kBadgeLevelGateDefault = 100;

struct BadgeCell {
    // The badge item (the table's key) and its row.
    int32_t itemId = 0;
    const ::Orvel::Match3::Config::PBActivityBadgeItem* row = nullptr;
    bool obtained = false;
};

struct BadgeWall {
    int32_t levelGate = kBadgeLevelGateDefault;
    // False below the gate: only the level tip shows.
    bool shown = false;
    // In the order each activity was first met in the table.
    std::vector<BadgeCell> cells;
};

BadgeWall ChooseBadges(const ::Orvel::Match3::Config::PBActivityBadgeConfig& table,
                       const ::Orvel::Match3::Config::PBEventOverallConfig* gates, int32_t ownerLevel,
                       const google::protobuf::Map<std::string, ::pb::BadgeDetail>& ownerBadges);

} // namespace orvel::profile::card
