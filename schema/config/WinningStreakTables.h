#pragma once
// Winning-streak stages, their booster rewards and the audience chat of the live-stream look.

#include "PBKxActivity.pb.h"
#include "schema/config/TableRandom.h"

#include <cstdint>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

// One stage of the streak: its row and the reward row its `gifts` names (null when none does).
struct StreakStage {
    int32_t stageId = 0;
    int32_t threshold = 0;
    const cfg::WinningStreakReward* reward = nullptr;
    const cfg::WinningStreakConfig* row = nullptr;
};

// One stage per stage row in table order; the first reward row with the named `gift_id` counts. A stage
// whose reward is missing is kept (it still sets the stage and the look) and gives no boosters; it is logged.
std::vector<StreakStage> BuildStreakStages(const cfg::PBWinningStreakConfig& stages,
                                           const cfg::PBWinningStreakReward& rewards);

// Scanning from the last stage, the first whose threshold is at or below the streak; null when none qualifies
// or the streak activity does not run.
const StreakStage* CurrentStreakStage(const std::vector<StreakStage>& stages, int32_t streak, bool activityRunning);

// The boosters a level starts with: each text "<id>" or "<id>:<count>" adds the id `count` times (1 without a
// count); empty texts are skipped, and so (with a log line) are texts that are not decimal numbers.
std::vector<int32_t> StreakBoosters(const cfg::WinningStreakReward& reward);

// The viewer count: a whole number in [viewer_min, viewer_max); viewer_min when the range is empty.
int32_t DrawViewerCount(const cfg::WinningStreakConfig& stage, ITableRandom& random);

// The pause before the next chat line: whole seconds in [mintime, maxtime), at least 1.
int32_t DrawChatPauseSeconds(const cfg::WinningStreakConfig& stage, ITableRandom& random);

// The chat lines of a stage, in table order.
std::vector<const cfg::WinningStreakMessage*> StreakChatLines(const cfg::PBWinningStreakMessage& messages,
                                                              int32_t stageId);

// The streak condition of the level gift packs: the streak has reached the number of reward rows.
bool StreakGiftPackConditionHolds(const cfg::PBWinningStreakReward& rewards, int32_t streak);

} // namespace orvel::schema::config
