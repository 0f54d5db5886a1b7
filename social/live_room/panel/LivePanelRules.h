#pragma once
// The small rules of the live room screen that need no screen: where a coin bubble may float, how many show
// and when they gather into the counter, the bar and the fill effects, the time until the room is full (with
// the speed buff running out on the way), the moves of a rob level, and the gap between two visits.
//
//   const BubblePlan plan = PlanBubbles(*row, op.bubbleCoins, ownRoom);   // plan.count bubbles, gather?
//   slider.SetValue(LiveBarFill(op.increaseCoins, op.maxCoins));
//   const TimeToFull left = LiveTimeToFull(missing, speed, speedNoBuff, buffSecondsLeft);
//
// A room with a capacity of 0 (or a bubble row that counts 0 coins per bubble) shows an empty bar and no
// fill effect (no bubbles) instead of dividing by zero.

#include "PBKxLive.pb.h"
#include "PBKxPve.pb.h"
#include "platform/ui/layout/UIMath.h"
#include "schema/config/TableRandom.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace orvel::social::live_room {

namespace cfg = ::Orvel::Match3::Config;

// ---- bubbles ----

// One floating area of the bubbles in the screen's local coordinates.
struct BubbleArea {
    float xMin = 0.0f;
    float yMin = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};
// Above the figure, left of it, below it.
inline constexpr std::array<BubbleArea, 3> kBubbleAreas{{
    {-187.0f, 211.0f, 360.0f, 240.0f},
    {-393.0f, -180.0f, 200.0f, 620.0f},
    {-188.0f, -346.0f, 320.0f, 200.0f},
}};

// One of the three areas, each equally likely, and a uniform point inside it (z 0).
platform::ui::Vector3 RandomBubblePosition(schema::config::ITableRandom& random);

struct BubblePlan {
    // Bubbles to show: bubble coins / coinperbubble rounded up, at most bubble_max.
    int32_t count = 0;
    // The own room shows all bubble_max bubbles: they fly into the counter at once.
    bool gather = false;
};
BubblePlan PlanBubbles(const cfg::BubbleContentItem& row, int64_t bubbleCoins, bool ownRoom);

// ---- the bar and the fill effects ----

// coins / capacity within 0 to 1; empty for a capacity of 0 or less.
float LiveBarFill(int64_t coins, int64_t maxCoins);
// The counter beside the bar: the coins, at most the room's capacity (a room holds no more than it; the
// server's record or a save from a larger capacity can say more). A capacity of 0 or less shows them as they are.
int64_t LiveCounterCoins(int64_t coins, int64_t maxCoins);

struct FillEffects {
    bool canRob = false;   // more than 70 % full
    bool claimTip = false; // more than 70 % full, not robbed yet, and a rob attempt left
    bool full = false;     // at least 100 %
};
FillEffects FillEffectsOf(int64_t coins, int64_t maxCoins, int32_t robed, int32_t ownAttackTimes);

// ---- time until full ----

struct TimeToFull {
    // Whole seconds until full; none once fewer than one coin is missing.
    std::optional<int64_t> seconds;
    // Whole hours of `seconds`, 0.1 when that is 0 or the room is full (the box title's number).
    double hours = 0.1;
};
// One coin per 300 seconds at a bonus of 0 %. While the speed buff runs (`buffSecondsLeft` set), the coins
// that fit in the buff's time come at `speedBonus`, the rest at `speedBonusNoBuff`.
TimeToFull LiveTimeToFull(int64_t missingCoins, int32_t speedBonus, int32_t speedBonusNoBuff,
                          std::optional<int64_t> buffSecondsLeft);

// ---- rob levels ----

// The moves of a rob level: r drawn from 0 to the total weight of the level's rows minus 1 (0 when the total
// is 0), the first row whose running weight exceeds r (the first row when none does), then a whole number
// from its range, both ends included. A level without rows (or whose chosen row has no range, logged) plays
// its own number as the move count.
class LiveRobSteps {
public:
    explicit LiveRobSteps(const cfg::PveLevelConfigs& table);
    int32_t Draw(int32_t level, schema::config::ITableRandom& random) const;

private:
    std::unordered_map<int32_t, std::vector<cfg::PveLevelConfig>> m_rows;
};

// ---- visits ----

// Seconds that must pass between two visits.
inline constexpr double kLiveVisitGapSeconds = 2.0;

// The time of the last visit; the first visit of a screen is always allowed.
class VisitGap {
public:
    // True (and the visit recorded) when more than the gap passed since the last visit.
    bool TryVisit(double now);

private:
    std::optional<double> m_last;
};

} // namespace orvel::social::live_room
