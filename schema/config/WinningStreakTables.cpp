/*
 * Joins stage rows to reward rows, finds the stage a streak has reached and derives boosters,
 * viewer counts, chat pauses and chat lines from the rows. CurrentStreakStage scans the list
 * BuildStreakStages makes; the row of the chosen stage then feeds the draws and its reward feeds
 * StreakBoosters, which takes a reference, so a null reward must be caught before that call.
 * Stages and chat lines point into the protobuf tables, which must outlive them.
 */
#include "schema/config/WinningStreakTables.h"

#include "platform/core/Log.h"
#include "schema/config/TableText.h"

#include <string_view>

namespace orvel::schema::config {
namespace {

// An empty or reversed range never reaches random.Range: 5 and 5, or 5 and 3, give 5 without a
// draw.
int32_t DrawHalfOpen(int32_t minInclusive, int32_t maxExclusive, ITableRandom& random) {
    return maxExclusive > minInclusive ? random.Range(minInclusive, maxExclusive) : minInclusive;
}

} // namespace

std::vector<StreakStage> BuildStreakStages(const cfg::PBWinningStreakConfig& stages,
                                           const cfg::PBWinningStreakReward& rewards) {
    std::vector<StreakStage> list;
    list.reserve(stages.configs_size());
    for (const cfg::WinningStreakConfig& row : stages.configs()) {
        StreakStage stage{row.stage_id(), row.winningstreak(), nullptr, &row};
        for (const cfg::WinningStreakReward& reward : rewards.rewards()) {
            if (reward.gift_id() == row.gifts()) {
                stage.reward = &reward;
                break;
            }
        }
        if (stage.reward == nullptr) {
            platform::log::Error("[WinningStreak] stage {} names reward {}, which PBWinningStreakReward lacks",
                                 row.stage_id(), row.gifts());
        }
        list.push_back(stage);
    }
    return list;
}

const StreakStage* CurrentStreakStage(const std::vector<StreakStage>& stages, int32_t streak, bool activityRunning) {
    if (!activityRunning) {
        return nullptr;
    }
    // The scan goes by table order, not by the highest threshold: 1, 3, 5 with streak 4 stops at
    // 3, but rows ordered 1, 5, 3 give 3 even for streak 6.
    for (auto it = stages.rbegin(); it != stages.rend(); ++it) {
        if (it->threshold <= streak) {
            // The address is that of an element in the caller's vector, so it is good only until
            // that vector changes or goes away.
            return &*it;
        }
    }
    return nullptr;
}

std::vector<int32_t> StreakBoosters(const cfg::WinningStreakReward& reward) {
    std::vector<int32_t> boosters;
    for (const std::string& text : reward.items()) {
        if (text.empty()) {
            continue;
        }
        const std::string_view all(text);
        const size_t colon = all.find(':');
        // Without a colon, substr(0, npos) takes the whole text. "12:3" gives id 12 three times,
        // "12" gives it once, and "12:" is rejected because its count is empty text.
        const std::optional<int32_t> id = ParseInt32(all.substr(0, colon));
        const std::optional<int32_t> count =
            colon == std::string_view::npos ? std::optional<int32_t>(1) : ParseInt32(all.substr(colon + 1));
        if (!id || !count) {
            platform::log::Error("[WinningStreak] reward {}: booster text \"{}\" is not <id>[:<count>]",
                                 reward.gift_id(), text);
            continue;
        }
        // A count of 0 or below adds nothing and is not logged.
        for (int32_t i = 0; i < *count; ++i) {
            boosters.push_back(*id);
        }
    }
    return boosters;
}

int32_t DrawViewerCount(const cfg::WinningStreakConfig& stage, ITableRandom& random) {
    return DrawHalfOpen(stage.viewer_min(), stage.viewer_max(), random);
}

int32_t DrawChatPauseSeconds(const cfg::WinningStreakConfig& stage, ITableRandom& random) {
    const int32_t pause = DrawHalfOpen(stage.viewer_message_mintime(), stage.viewer_message_maxtime(), random);
    return pause < 1 ? 1 : pause;
}

std::vector<const cfg::WinningStreakMessage*> StreakChatLines(const cfg::PBWinningStreakMessage& messages,
                                                              int32_t stageId) {
    std::vector<const cfg::WinningStreakMessage*> lines;
    for (const cfg::WinningStreakMessage& line : messages.messages()) {
        if (line.stage() == stageId) {
            lines.push_back(&line);
        }
    }
    return lines;
}

bool StreakGiftPackConditionHolds(const cfg::PBWinningStreakReward& rewards, int32_t streak) {
    // The bar is the size of the table: five reward rows need a streak of 5, and an empty table
    // lets even a streak of 0 pass.
    return streak >= rewards.rewards_size();
}

} // namespace orvel::schema::config
