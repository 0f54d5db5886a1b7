/*
 * Builds the rank list by giving a copy of the world the missing duel points and handing it to the
 * weekly battle's list code under this battle's rank id.
 */
#include "NewPveRoutes.h"

#include "PveRoutes.h"

#include <string_view>
#include <utility>

namespace orvel::tools::devserver {

namespace {

// The duel points of the weekly battle's players (the seed gives only the robots theirs).
constexpr std::pair<std::string_view, int32_t> kDuelPoints[] = {
    {"RB000101", 21}, {"RB000102", 18}, {"RB000103", 15}, {"RB000104", 11}, {"RB000105", 8}, {"RB000106", 6},
    {"RB000107", 4},  {"RB000108", 3},  {"RB000109", 2},  {"RB000110", 2},  {"RB000111", 1}, {"RB000112", 1},
};

} // namespace

::pb::GetUserRankDataReply NewPveRankList(const DevWorld& world, const ::pb::GetUserRankDataRequest& asked) {
    // The world is const and shared, so the points go into a copy made for each request.
    DevWorld duel = world;
    for (WorldRobot& robot : duel.pveRobots) {
        for (const auto& [userId, points] : kDuelPoints) {
            // A score from the seed wins over the table.
            if (robot.userId == userId && !robot.scores.contains(kNewPveRankId)) {
                robot.scores[kNewPveRankId] = points;
            }
        }
    }
    ::pb::GetUserRankDataRequest list = asked;
    // Replaces whatever rank id the caller sent, so the list sorts by the points filled in above.
    list.set_rankid(static_cast<uint32_t>(kNewPveRankId));
    return BattleRankList(duel, list);
}

} // namespace orvel::tools::devserver
