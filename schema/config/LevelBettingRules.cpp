/*
 * Answers questions about the diamond stake from one betting row: whether betting is open, where a
 * raise leads and what a win pays. The functions keep no state; the caller holds the step and the
 * diamonds and passes them in. BettingStake gives the price that raising, opening the panel and
 * paying out all use.
 */
#include "schema/config/LevelBettingRules.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace orvel::schema::config {

using namespace Orvel::Match3::Config;

const LevelBettingConfig* ChooseBettingVariant(const PBLevelBettingConfig& table, bool abGroupA) {
    const char* id = abGroupA ? "a" : "b";
    for (const LevelBettingConfig& row : table.configs()) {
        if (row.id() == id) {
            return &row;
        }
    }
    platform::log::Error("PBLevelBettingConfig has no row \"{}\": betting stays closed", id);
    return nullptr;
}

bool IsBettingOpen(const LevelBettingConfig& row, bool nextIsMainLevel, int playerLevel) {
    return nextIsMainLevel && row.is_open() == 1 && playerLevel >= row.phase1_level();
}

int BettingStake(const LevelBettingConfig& row, int step) {
    switch (step) {
    case 2:
        return row.phase1_piece();
    case 3:
        return row.phase2_piece();
    default:
        return 0;
    }
}

bool IsBettingStepUnlocked(const LevelBettingConfig& row, int step, int playerLevel) {
    switch (step) {
    case 1:
        return true;
    case 2:
        return playerLevel >= row.phase1_level();
    case 3:
        return playerLevel >= row.phase2_level();
    default:
        return false;
    }
}

BettingRaise RaiseBettingStep(const LevelBettingConfig& row, int step, int playerLevel, int diamonds) {
    // From step 3 the next step is 4, which is never unlocked, so a raise there wraps to step 1
    // without the tip.
    const int next = step + 1;
    if (IsBettingStepUnlocked(row, next, playerLevel) && diamonds >= BettingStake(row, next)) {
        return {next, false};
    }
    return {1, step == 1 && diamonds < BettingStake(row, 2)};
}

int BettingStepOnPanelOpen(const LevelBettingConfig& row, bool open, int step, int diamonds) {
    return open && diamonds < BettingStake(row, step) ? 1 : step;
}

int BettingWinDiamonds(const LevelBettingConfig& row, bool open, int step, int winReward) {
    if (!open || step < 1 || step > 3) {
        return 0;
    }
    // The sum is built in 64 bits because the reward times the step may pass int, and is clamped
    // before the cast. A stake of 30 and a reward of 20 at step 3 give 30 + 20 * 2 = 70.
    const std::int64_t extra = std::int64_t{BettingStake(row, step)} + std::int64_t{winReward} * (step - 1);
    return static_cast<int>(std::clamp<std::int64_t>(extra, 0, INT_MAX));
}

} // namespace orvel::schema::config
