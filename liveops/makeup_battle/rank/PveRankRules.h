#pragma once
// The rules behind the battle's rank rows, reward rows, phase tiles and reward box, apart from the widgets
// that show them.
//
//   RankRowTip(9, 7);                     // {"PVP_rewardtips6", 9}: a row below the player's place
//   RankRangeText({4, 10});               // "4-10"
//   PhaseStatusOf(300, 300, false);       // canRecv: the goal is reached and not yet taken

#include <cstdint>
#include <span>
#include <string>

namespace orvel::liveops::makeup_battle {

// A tooltip title: its key of the "Match3" table and its one argument.
struct RankTip {
    std::string key;
    int32_t argument = 0;
    bool operator==(const RankTip&) const = default;
};
// The reward tip of the row of place `rowIndex`: the places to climb when the player is ranked above the
// row ("PVP_rewardtips5"), else the row's place ("PVP_rewardtips6"); an unranked player (0) gets the latter.
RankTip RankRowTip(int32_t rowIndex, int32_t ownRank);

// The podium mark of a reward band: the single places 1 to 3 have one; every other band shows its text.
enum class RankMark { None = 0, First = 1, Second = 2, Third = 3 };
RankMark RankMarkOf(std::span<const int32_t> rankRange);
// "4" for a single place of 4 or more, "11-50" for a band; empty for a podium place or an empty range.
std::string RankRangeText(std::span<const int32_t> rankRange);

// A phase reward tile's state (values as stored by the share rewards' status).
enum class PhaseStatus { recved = 0, canRecv = 1, cantRecv = 2 };
PhaseStatus PhaseStatusOf(int32_t winNum, int32_t battleNum, bool taken);

} // namespace orvel::liveops::makeup_battle
