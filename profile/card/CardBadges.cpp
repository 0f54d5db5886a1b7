/*
 * Reads the badge table twice: the first pass lowers the level gate, the second folds the rows
 * into one cell per activity. An owner below the gate gets a wall without cells, and obtained is
 * filled last, once the choice of rows is final. The cells keep pointers into the table, so the
 * table must outlive the wall.
 */
#include "profile/card/CardBadges.h"

#include <algorithm>

namespace orvel::profile::card {

namespace cfg = ::Orvel::Match3::Config;

BadgeWall ChooseBadges(const cfg::PBActivityBadgeConfig& table, const cfg::PBEventOverallConfig* gates,
                       int32_t ownerLevel, const google::protobuf::Map<std::string, ::pb::BadgeDetail>& ownerBadges) {
    BadgeWall wall;
    for (const auto& entry : table.configs()) {
        if (gates == nullptr) {
            break;
        }
        const auto gate = gates->configs().find(entry.value().activityid());
        // The gate starts at 100 and only goes down: levels 40 and 120 give 40, while 120 alone
        // leaves 100.
        if (gate != gates->configs().end() && gate->second.level() > 0 && gate->second.level() < wall.levelGate) {
            wall.levelGate = gate->second.level();
        }
    }
    if (ownerLevel < wall.levelGate) {
        return wall;
    }
    wall.shown = true;
    const auto holds = [&ownerBadges](int32_t badgeId) {
        return std::any_of(ownerBadges.begin(), ownerBadges.end(),
                           [badgeId](const auto& badge) { return badge.second.badgeid() == badgeId; });
    };
    // One badge per activity: a later row of the activity wins when the owner holds it and either lacks the
    // chosen one or it is rarer.
    for (const auto& entry : table.configs()) {
        const cfg::PBActivityBadgeItem& row = entry.value();
        const auto chosen = std::find_if(wall.cells.begin(), wall.cells.end(), [&row](const BadgeCell& cell) {
            return cell.row->activityid() == row.activityid();
        });
        // The first row is taken even when the owner lacks it, so an activity with no held badge
        // still gets a cell. Between two held badges of equal rarity the earlier row stays.
        if (chosen == wall.cells.end()) {
            wall.cells.push_back({entry.key(), &row});
        } else if (holds(entry.key()) && (!holds(chosen->row->badgeid()) || row.rarity() > chosen->row->rarity())) {
            *chosen = {entry.key(), &row};
        }
    }
    for (BadgeCell& cell : wall.cells) {
        cell.obtained = holds(cell.row->badgeid());
    }
    return wall;
}

} // namespace orvel::profile::card
