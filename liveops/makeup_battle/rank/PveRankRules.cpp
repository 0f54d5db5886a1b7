/*
 * Stateless rules on plain numbers and spans; the range text leaves podium places to the mark, so
 * a reward row shows one or the other.
 */
#include "liveops/makeup_battle/rank/PveRankRules.h"

namespace orvel::liveops::makeup_battle {

RankTip RankRowTip(int32_t rowIndex, int32_t ownRank) {
    if (ownRank != 0 && ownRank < rowIndex) {
        return {"PVP_rewardtips5", rowIndex - ownRank};
    }
    return {"PVP_rewardtips6", rowIndex};
}

RankMark RankMarkOf(std::span<const int32_t> rankRange) {
    if (rankRange.size() != 1 || rankRange[0] < 1 || rankRange[0] > 3) {
        return RankMark::None;
    }
    return static_cast<RankMark>(rankRange[0]);
}

std::string RankRangeText(std::span<const int32_t> rankRange) {
    if (rankRange.empty() || RankMarkOf(rankRange) != RankMark::None) {
        return {};
    }
    if (rankRange.size() == 1) {
        return std::to_string(rankRange[0]);
    }
    // Two numbers are read, as first and last place: {11, 50} gives "11-50".
    return std::to_string(rankRange[0]) + "-" + std::to_string(rankRange[1]);
}

PhaseStatus PhaseStatusOf(int32_t winNum, int32_t battleNum, bool taken) {
    // The goal is checked before the claimed mark: at 299 of 300 even a phase marked taken reads
    // cantRecv.
    if (battleNum < winNum) {
        return PhaseStatus::cantRecv;
    }
    return taken ? PhaseStatus::recved : PhaseStatus::canRecv;
}

} // namespace orvel::liveops::makeup_battle
