/*
 * Sets up and scores a lightning rush race against robot rivals. The player's progress picks a
 * line-up row, the row gives the rival types, and AdvanceRival replays each rival's missed scoring
 * chances up to the given time. Rival state stays with the caller, and randomness comes through
 * the ITableRandom passed in.
 */
#include "schema/config/LightningRushTables.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace orvel::schema::config {

const cfg::PBEVlightningRush* LightningRushSettings(const cfg::PBEVlightningRushConfig& table) {
    return table.config().empty() ? nullptr : &table.config(0);
}

int32_t LightningRushPointRate(const cfg::PBEVlightningRush& settings, int32_t levelMode, bool doubled) {
    const int32_t rate = levelMode >= 0 && levelMode < settings.pointrate_size() ? settings.pointrate(levelMode) : 1;
    return doubled ? rate * 2 : rate;
}

std::optional<double> LightningRushProgress(int32_t nextMainLevel, int32_t mainLevelCount) {
    if (mainLevelCount <= 0) {
        platform::log::Error("[LightningRush] no main levels to measure the player's progress by");
        return std::nullopt;
    }
    return std::min(static_cast<double>(nextMainLevel) / static_cast<double>(mainLevelCount), 1.0);
}

const cfg::PBEVlightningRushMatchItem* LightningRushLineUp(const cfg::PBEVlightningRushMatch& table,
                                                           std::optional<double> progress) {
    if (!progress) {
        return nullptr;
    }
    for (const cfg::PBEVlightningRushMatchItem& row : table.items()) {
        // The low end is excluded so that adjoining ranges do not overlap: with (0, 0.5] and (0.5,
        // 1], progress 0.5 takes the first row and progress 0 takes neither.
        if (row.levelrange_size() == 2 && row.levelrange(0) < *progress && *progress <= row.levelrange(1)) {
            return &row;
        }
    }
    return nullptr;
}

std::vector<int32_t> LightningRushRivalTypes(const cfg::PBEVlightningRushMatchItem& lineUp, ITableRandom& random) {
    std::vector<int32_t> types;
    // Guarantees of 1, 0, 2 give types 1, 3, 3, which leaves one to draw. Guaranteed types beyond
    // four are not cut off.
    for (int i = 0; i < lineUp.robotgurantee_size(); ++i) {
        for (int32_t n = 0; n < lineUp.robotgurantee(i); ++n) {
            types.push_back(i + 1);
        }
    }
    while (types.size() < kLightningRushRivals && !lineUp.robotgroup().empty()) {
        types.push_back(lineUp.robotgroup(random.Range(0, lineUp.robotgroup_size())));
    }
    return types;
}

void AdvanceRival(const cfg::PBEVlightningRushRobot& robots, int32_t robotType, RivalScore& rival,
                  int64_t raceStartUnix, int64_t serverNowUnix, ITableRandom& random) {
    const auto it = robots.items().find(robotType);
    if (it == robots.items().end()) {
        return;
    }
    const cfg::PBEVlightningRushRobotItem& robot = it->second;
    // A step below 1 would never bring the last chance up to the clock, and the loop below would
    // not end.
    if (robot.frequency() < 1) {
        platform::log::Error("[LightningRush] robot type {} has frequency {}; it never scores", robotType,
                             robot.frequency());
        return;
    }
    const int64_t clock = std::min(serverNowUnix, raceStartUnix + kLightningRushSeconds);
    // A chance is taken only when more than a full step has passed. With frequency 60, last chance
    // 1000 and clock 1180, chances fall at 1060 and 1120, and the one at 1180 waits for a later
    // call.
    while (clock - rival.lastChanceUnix > robot.frequency()) {
        rival.lastChanceUnix += robot.frequency();
        const int32_t d = random.Range(0, 100);
        // The draw is 0 to 99, so a rate of 0.25 passes for 0 to 24.
        if (robot.addpointrate() * 100 > static_cast<float>(d) && robot.addpointrange_size() == 2) {
            const int32_t low = robot.addpointrange(0);
            const int32_t high = robot.addpointrange(1);
            // Range excludes its upper bound, hence high + 1. A range with equal or reversed ends
            // gives low without a draw.
            rival.score += high > low ? random.Range(low, high + 1) : low;
        }
    }
}

std::vector<ItemCount> LightningRushRewards(const google::protobuf::RepeatedField<int32_t>& ids,
                                            const google::protobuf::RepeatedField<int32_t>& counts) {
    std::vector<ItemCount> items = PairItems(ids, counts, 1, "PBEVlightningRushConfig");
    for (ItemCount& item : items) {
        if (item.count == 0) {
            item.count = 1;
        }
    }
    return items;
}

} // namespace orvel::schema::config
