/*
 * Turns crown counts, ranks and visible rows into display decisions, using the arguments alone.
 * Nothing is stored between calls, so the caller applies each result and keeps the last rank and
 * crown count itself.
 */
#include "liveops/makeup_battle/main/PveMainRules.h"

namespace orvel::liveops::makeup_battle {

MilestoneLayout MilestonesOf(std::span<const int32_t> winNums, int32_t crowns, float width) {
    MilestoneLayout layout;
    layout.sliderMax = width;
    if (winNums.empty()) {
        return layout;
    }
    const int32_t last = winNums.back();
    // With 5, 10 and 20 on a width of 600, x becomes -450, -300 and 0.
    for (const int32_t winNum : winNums) {
        // A last milestone of 0 crowns puts every milestone at the right end.
        layout.x.push_back(last != 0 ? width * (static_cast<float>(winNum) / static_cast<float>(last) - 1.0f) : 0.0f);
    }
    for (size_t i = 0; i < winNums.size(); ++i) {
        if (winNums[i] <= crowns) {
            layout.reached = static_cast<int>(i);
        }
    }
    const int lastIndex = static_cast<int>(winNums.size()) - 1;
    // Crowns beyond the last milestone stop at full width: 25 of 20 would otherwise give 750 of
    // 600.
    if (layout.reached == lastIndex) {
        layout.sliderValue = width;
    } else if (crowns != 0 && last != 0) {
        layout.sliderValue = width * static_cast<float>(crowns) / static_cast<float>(last);
    }
    return layout;
}

PinnedCard PinnedCardOf(const PinnedCardInput& in) {
    if (!in.ready) {
        return PinnedCard::Hidden;
    }
    // An unranked player (0) has no row to be above of: the card waits at the bottom.
    if (in.rank >= 1 && in.rank < in.rows.lastIndex && in.crowns != 0) {
        // Ranks count from 1, rows from 0. With rows 3 to 8, rank 3 gives Top, 4 to 7 Hidden and 8
        // Bottom.
        return in.rank - 1 >= in.rows.firstIndex ? PinnedCard::Hidden : PinnedCard::Top;
    }
    return PinnedCard::Bottom;
}

RankChangeStep RankChangeOf(int32_t lastRank, int32_t rank) {
    if (lastRank < 1) {
        return rank > 0 ? RankChangeStep::StoreOnly : RankChangeStep::Nothing;
    }
    return rank > 0 && rank != lastRank ? RankChangeStep::ShowChange : RankChangeStep::Nothing;
}

CrownShow CrownShowOf(int32_t lastShown, int32_t now) {
    // A stored 0 means no earlier score to count up from.
    if (lastShown == 0 || lastShown == now) {
        return {now, false};
    }
    return {lastShown, true};
}

} // namespace orvel::liveops::makeup_battle
