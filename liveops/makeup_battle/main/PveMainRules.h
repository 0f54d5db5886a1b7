#pragma once
// The rules of the weekly battle's main panel, apart from the widgets: where the crown milestones sit and how
// far the slider is filled, where the player's pinned card goes, when the rank change screen comes before a
// match, and how the crown score is shown after a battle.
//
//   const MilestoneLayout track = MilestonesOf({5, 10, 20}, 12, 600.0f);   // reached 1, slider 360 of 600
//   PinnedCardOf({.ready = true, .rank = 40, .crowns = 12, .rows = {0, 8}});  // PinnedCard::Bottom

#include "liveops/makeup_battle/rank/PvpScrollView.h"

#include <cstdint>
#include <span>
#include <vector>

namespace orvel::liveops::makeup_battle {

// The milestones along the slider: the last one at its right end (x 0 from the anchor at the right) and
// every other at its share of the last one's crowns, to the left.
struct MilestoneLayout {
    std::vector<float> x;
    // The last milestone reached (0 when none is).
    int reached = 0;
    float sliderValue = 0.0f;
    float sliderMax = 0.0f;
};
MilestoneLayout MilestonesOf(std::span<const int32_t> winNums, int32_t crowns, float width);

// The player's own card pinned over the list while the own row is out of view: at the list's top edge when
// the row is scrolled above the view, at its bottom edge when it is below the view or the player has no
// place yet (no crowns).
enum class PinnedCard { Hidden = 0, Top = 1, Bottom = 2 };
struct PinnedCardInput {
    // The rank data arrived for this visit.
    bool ready = false;
    int32_t rank = 0;
    int32_t crowns = 0;
    VisibleRows rows;
};
PinnedCard PinnedCardOf(const PinnedCardInput& in);

// Before a match: the rank change screen when a rank was shown before and the rank is another now; the
// first rank is only stored.
enum class RankChangeStep { Nothing = 0, StoreOnly = 1, ShowChange = 2 };
RankChangeStep RankChangeOf(int32_t lastRank, int32_t rank);

// The crown score on opening: the value to show at once, and whether crowns fly in (and the texts count up
// to `now`) because battles were won since the last visit.
struct CrownShow {
    int32_t shown = 0;
    bool fly = false;
    bool operator==(const CrownShow&) const = default;
};
CrownShow CrownShowOf(int32_t lastShown, int32_t now);

} // namespace orvel::liveops::makeup_battle
