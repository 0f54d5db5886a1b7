/*
 * Turns coin counts, row weights and clock values into the plain numbers the live room screen
 * shows, without touching a widget. Random results come from the ITableRandom that is passed in,
 * so whoever supplies the source decides the outcome. The free functions keep no state.
 * LiveRobSteps groups the table rows by level once and only reads them afterwards, and VisitGap
 * remembers the last accepted visit. Capacities of zero or less are caught before a division.
 */
#include "social/live_room/panel/LivePanelRules.h"

#include "platform/core/Log.h"
#include "schema/config/LiveRoomTables.h"

#include <algorithm>
#include <cmath>

namespace orvel::social::live_room {

namespace sc = schema::config;

platform::ui::Vector3 RandomBubblePosition(sc::ITableRandom& random) {
    // Range leaves out its upper bound, so passing the array size gives the indices 0 to 2.
    const BubbleArea& area =
        kBubbleAreas[static_cast<size_t>(random.Range(0, static_cast<int32_t>(kBubbleAreas.size())))];
    const double x = random.RangeReal(area.xMin, area.xMin + area.width);
    const double y = random.RangeReal(area.yMin, area.yMin + area.height);
    return {static_cast<float>(x), static_cast<float>(y), 0.0f};
}

BubblePlan PlanBubbles(const cfg::BubbleContentItem& row, int64_t bubbleCoins, bool ownRoom) {
    BubblePlan plan;
    plan.count = sc::LiveRoomBubbleCount(row, bubbleCoins);
    // A row of at most 0 bubbles never fills up: nothing gathers on its own.
    plan.gather = ownRoom && row.bubble_max() > 0 && plan.count == row.bubble_max();
    return plan;
}

float LiveBarFill(int64_t coins, int64_t maxCoins) {
    if (maxCoins <= 0) {
        return 0.0f;
    }
    return static_cast<float>(std::clamp(static_cast<double>(coins) / static_cast<double>(maxCoins), 0.0, 1.0));
}

int64_t LiveCounterCoins(int64_t coins, int64_t maxCoins) {
    return maxCoins > 0 ? std::min(coins, maxCoins) : coins;
}

FillEffects FillEffectsOf(int64_t coins, int64_t maxCoins, int32_t robed, int32_t ownAttackTimes) {
    if (maxCoins <= 0) {
        return {};
    }
    // The ratio is not clamped, and exactly 0.7 is not enough: with a capacity of 1000, 700 coins
    // set nothing while 701 set canRob.
    const double fill = static_cast<double>(coins) / static_cast<double>(maxCoins);
    return {.canRob = fill > 0.7, .claimTip = fill > 0.7 && robed == 0 && ownAttackTimes < 5, .full = fill >= 1.0};
}

TimeToFull LiveTimeToFull(int64_t missingCoins, int32_t speedBonus, int32_t speedBonusNoBuff,
                          std::optional<int64_t> buffSecondsLeft) {
    TimeToFull result;
    if (missingCoins < 1) {
        return result;
    }
    const double perCoin = sc::SecondsPerLiveCoin(speedBonus);
    const auto diff = static_cast<double>(missingCoins);
    double seconds = diff * perCoin;
    if (buffSecondsLeft) {
        const auto left = static_cast<double>(std::max<int64_t>(0, *buffSecondsLeft));
        const double coinsInBuff = left / perCoin;
        // Example with 200 seconds per coin under the buff and 300 without it: 10 missing coins
        // and 600 seconds left give 3 coins in the buff, then 7 * 300, so 2700 seconds in all.
        // When the buff outlasts the filling, the first estimate stands.
        if (coinsInBuff < diff) {
            seconds = left + (diff - coinsInBuff) * sc::SecondsPerLiveCoin(speedBonusNoBuff);
        }
    }
    // Whole seconds, truncated; a hair under a whole second from the division counts as that second.
    const auto whole = static_cast<int64_t>(std::floor(seconds + 1e-6));
    result.seconds = whole;
    const int64_t hours = whole / 3600;
    result.hours = hours != 0 ? static_cast<double>(hours) : 0.1;
    return result;
}

LiveRobSteps::LiveRobSteps(const cfg::PveLevelConfigs& table) {
    for (const cfg::PveLevelConfig& row : table.configs()) {
        // The row is copied, so the table may go away after construction.
        m_rows[row.id()].push_back(row);
    }
}

int32_t LiveRobSteps::Draw(int32_t level, sc::ITableRandom& random) const {
    const auto it = m_rows.find(level);
    if (it == m_rows.end() || it->second.empty()) {
        return level;
    }
    const std::vector<cfg::PveLevelConfig>& rows = it->second;
    int64_t total = 0;
    for (const cfg::PveLevelConfig& row : rows) {
        total += std::max(0, row.probability());
    }
    // Range takes int32_t bounds, so the 64-bit sum is capped before the cast.
    total = std::min<int64_t>(total, INT32_MAX);
    const int64_t r = total > 0 ? random.Range(0, static_cast<int32_t>(total)) : 0;
    const cfg::PveLevelConfig* chosen = &rows.front();
    int64_t running = 0;
    for (const cfg::PveLevelConfig& row : rows) {
        running += std::max(0, row.probability());
        // With weights 30 and 70, r = 29 picks the first row and r = 30 the second. A row of
        // weight 0 or less is not picked here.
        if (running > r) {
            chosen = &row;
            break;
        }
    }
    if (chosen->range_size() < 2) {
        platform::log::Error("[LiveRoom] PveLevelConfigs: a row of level {} has no [fewest, most] range", level);
        return level;
    }
    const int32_t low = std::min(chosen->range(0), chosen->range(1));
    const int32_t high = std::max(chosen->range(0), chosen->range(1));
    return high > low ? random.Range(low, high + 1) : low;
}

bool VisitGap::TryVisit(double now) {
    // Exactly the gap is still refused. A refused try leaves m_last alone, so repeated taps do not
    // extend the wait.
    if (m_last && !(now > *m_last + kLiveVisitGapSeconds)) {
        return false;
    }
    m_last = now;
    return true;
}

} // namespace orvel::social::live_room
