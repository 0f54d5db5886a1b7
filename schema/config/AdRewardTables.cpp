/*
 * Decides when rewarded videos are offered, tracks how often each was watched, and reads the
 * settings of the reward bubble. FindAdReward supplies the row that the availability tests take
 * along with the save's record. CountRewardedView then writes the count and the next available
 * time that those tests read on the following call. The bubble functions work separately, from the
 * config that ParseAdBubble builds once out of the first row.
 */
#include "schema/config/AdRewardTables.h"

#include "platform/core/Log.h"
#include "schema/config/TableDates.h"

#include <algorithm>
#include <cmath>

namespace orvel::schema::config {

const cfg::ADRewardConfigData* FindAdReward(const cfg::ADRewardConfig& table, int32_t adId) {
    const auto it = table.configs().find(adId);
    return it == table.configs().end() ? nullptr : &it->second;
}

bool IsRewardVideoAvailable(const cfg::ADRewardConfigData* row, const AdRewardRecord& record, bool developmentBuild) {
    if (developmentBuild) {
        return true;
    }
    if (row == nullptr || row->ad_rewards_switch() == 0) {
        return false;
    }
    // A limit of 0 hides the button here, while CanShowRewardVideo reads the same 0 as no daily
    // limit.
    return record.watchedNum < row->ad_rewards_num();
}

bool CanShowRewardVideo(const cfg::ADRewardConfigData& row, const AdRewardRecord& record, double now) {
    if (row.ad_rewards_num() > 0 && record.watchedNum >= row.ad_rewards_num()) {
        return false;
    }
    return !(row.cooldown() > 0 && now < record.nextAvailableTime);
}

void CountRewardedView(const cfg::ADRewardConfigData& row, AdRewardRecord& record, double now) {
    // The inner max turns a negative limit into 0, because std::clamp needs its upper bound to be
    // no lower than its lower one. With a limit of 5, a count of 5 becomes 6 and is clamped back
    // to 5.
    record.watchedNum = std::clamp(record.watchedNum + 1, 0, std::max(0, row.ad_rewards_num()));
    if (row.cooldown() > 0) {
        record.nextAvailableTime = now + row.cooldown();
    }
}

bool AdDailyResetDue(int64_t lastRefresh, int64_t now) {
    return UtcDay(lastRefresh) != UtcDay(now);
}

std::optional<AdBubbleConfig> ParseAdBubble(const cfg::FlyADRewardConfig& table) {
    if (table.config().empty()) {
        platform::log::Error("FlyADRewardConfig has no row");
        return std::nullopt;
    }
    const auto& row = table.config(0);
    AdBubbleConfig config;
    config.disappearTime = row.disappear_time();
    config.excludeLevels.insert(row.exclude_level().begin(), row.exclude_level().end());
    for (std::string_view entry : SplitKeepEmpty(row.item(), ';')) {
        const auto values = ParseIntList(entry, ',');
        // One bad entry rejects the whole bubble config, not just itself; integers after the third
        // are ignored.
        if (!values || values->size() < 3) {
            platform::log::Error("FlyADRewardConfig item \"{}\": entry \"{}\" is not three integers", row.item(),
                                 entry);
            return std::nullopt;
        }
        config.pool.push_back({(*values)[0], (*values)[1], (*values)[2]});
    }
    return config;
}

bool LevelShowsAdBubble(const AdBubbleConfig& config, int levelType, int32_t levelNumber, int32_t winningStreak) {
    return levelType == 0 && config.excludeLevels.count(levelNumber) == 0 && winningStreak <= 2;
}

int32_t AdBubbleTriggerMoves(int32_t moveLimit) {
    // A limit of 20 gives 13.33 and so 13; 25 gives 16.67 and so 17.
    return static_cast<int32_t>(RoundHalfEven(static_cast<double>(moveLimit) * 2.0 / 3.0));
}

float AdBubbleFloatSeconds(const AdBubbleConfig& config) {
    return std::max(0.0f, config.disappearTime - 4.0f);
}

bool IsBoardPropReward(int32_t itemId) {
    return (itemId >= 1 && itemId <= 4) || itemId == 15;
}

} // namespace orvel::schema::config
