#pragma once
// Rewarded videos: the button and show tests of an ad id, the count after a view, the daily reset and the
// reward bubble of a running level.

#include "schema/config/TableText.h"

#include "AdRewardConfig.pb.h"

#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

enum class AdRewardType {
    WinningSteak = 1,
    AddStep = 2,
    Stamina = 3,
    ADRewardBubble = 4,
    Gacha = 5,
    InGameBoosterHammer = 6,
    InGameBoosterDart = 7,
    InGameBoosterCannon = 8,
    InGameBoosterShuffle = 9,
};

// The save's record of one ad id.
struct AdRewardRecord {
    int32_t watchedNum = 0;       // rewarded views today
    double nextAvailableTime = 0; // UTC Unix seconds
};

// The row of an ad id, or null.
const cfg::ADRewardConfigData* FindAdReward(const cfg::ADRewardConfig& table, int32_t adId);

// Whether the video button is shown: a row that is switched on and whose daily count is not used up
// (a limit of 0 hides it). Development builds show every button.
bool IsRewardVideoAvailable(const cfg::ADRewardConfigData* row, const AdRewardRecord& record, bool developmentBuild);
// Whether a video may be shown now: the daily limit (when above 0) and the cooldown (when above 0).
bool CanShowRewardVideo(const cfg::ADRewardConfigData& row, const AdRewardRecord& record, double now);
// The record after a rewarded view: count + 1 clamped to 0..ad_rewards_num, and the cooldown started.
void CountRewardedView(const cfg::ADRewardConfigData& row, AdRewardRecord& record, double now);
// The daily reset is due when the UTC calendar date of `now` differs from that of the last reset.
bool AdDailyResetDue(int64_t lastRefresh, int64_t now);

struct AdBubbleEntry {
    int32_t itemId = 0;
    int32_t count = 0;
    int32_t weight = 0; // parsed, not used
};
// The bubble settings of row 0: its pool ("id,count,weight" entries separated by ";"), lifetime and
// excluded levels. Nothing (logged) for a missing row, an empty pool or an entry of fewer than three
// integers.
struct AdBubbleConfig {
    std::vector<AdBubbleEntry> pool{};
    float disappearTime = 0;
    std::unordered_set<int32_t> excludeLevels;
};
std::optional<AdBubbleConfig> ParseAdBubble(const cfg::FlyADRewardConfig& table);

// Whether a level gets a bubble: main levels (type 0) not excluded, while the winning streak is at most 2.
bool LevelShowsAdBubble(const AdBubbleConfig& config, int levelType, int32_t levelNumber, int32_t winningStreak);
// The moves-left value at which the bubble appears: 2/3 of the level's moves, halves to even.
int32_t AdBubbleTriggerMoves(int32_t moveLimit);
// Seconds the bubble floats before its 4-second disappearance (0 when the lifetime is 4 or less).
float AdBubbleFloatSeconds(const AdBubbleConfig& config);
// Items 1 to 4 and 15 are board props: a bubble paying one fires it on the board instead of granting it.
bool IsBoardPropReward(int32_t itemId);

} // namespace orvel::schema::config
