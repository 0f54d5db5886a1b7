/*
 * Keeps a reduced view of the event schedule, picks the edition that can start, and turns a
 * collected total into progress through its stages. The view holds pointers into the tables and
 * copies no rows. Stages gives the row list that the progress functions work on; CollectProgressOf
 * builds on CollectStagesReached, and both must count a negative need as 0 or their sums drift
 * apart.
 */
#include "schema/config/CollectTables.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cstdint>

namespace orvel::schema::config {

CollectTables::CollectTables(const cfg::PBEVCollectOveralls& schedule, const cfg::PBEVCollectRewards& rewards)
    : m_rewards(rewards) {
    for (const cfg::PBEVCollectOverall& edition : schedule.items()) {
        // The search covers the rows kept so far, so a later row with a known id is dropped and
        // every lookup by id meets the same row.
        if (FindEdition(edition.activity_id()) == nullptr) {
            m_editions.push_back(&edition);
        }
    }
}

const cfg::PBEVCollectOverall* CollectTables::FindEdition(int32_t activityId) const {
    for (const cfg::PBEVCollectOverall* edition : m_editions) {
        if (edition->activity_id() == activityId) {
            return edition;
        }
    }
    return nullptr;
}

std::vector<const cfg::PBEVCollectReward*> CollectTables::Stages(int32_t groupId) const {
    std::vector<const cfg::PBEVCollectReward*> stages;
    for (const cfg::PBEVCollectReward& stage : m_rewards.rewards()) {
        if (stage.group_id() == groupId) {
            stages.push_back(&stage);
        }
    }
    return stages;
}

const cfg::PBEVCollectReward* CollectTables::Stage(int32_t groupId, int32_t stage) const {
    for (const cfg::PBEVCollectReward& row : m_rewards.rewards()) {
        if (row.group_id() == groupId && row.stage() == stage) {
            return &row;
        }
    }
    return nullptr;
}

bool CollectTables::IsEditionOpen(const cfg::PBEVCollectOverall& edition) const {
    return edition.collect_id() >= 1 && !Stages(edition.group_id()).empty();
}

const cfg::PBEVCollectOverall* CollectTables::StartableEdition(int32_t playerLevel, int64_t nowUnix) const {
    for (const cfg::PBEVCollectOverall* edition : m_editions) {
        // Rows with an id of 0 or less stay in the list and can be found by id, but they never
        // start.
        if (edition->activity_id() <= 0 || !edition->has_start_time() || !edition->has_end_time()) {
            continue;
        }
        const bool inWindow = edition->start_time().seconds() <= nowUnix && nowUnix < edition->end_time().seconds();
        if (inWindow && playerLevel >= edition->level() && IsEditionOpen(*edition)) {
            return edition;
        }
    }
    return nullptr;
}

// The end second itself still counts as running, although StartableEdition no longer offers the
// edition then: with an end of 200, now = 200 gives false here and 201 gives true. An edition
// without an end time is over at once.
bool IsCollectEditionOver(const cfg::PBEVCollectOverall& edition, int64_t nowUnix) {
    return !edition.has_end_time() || nowUnix > edition.end_time().seconds();
}

int64_t CollectSecondsLeft(const cfg::PBEVCollectOverall& edition, int64_t nowUnix) {
    return std::max<int64_t>(0, edition.end_time().seconds() - nowUnix);
}

int32_t CollectStagesReached(const std::vector<const cfg::PBEVCollectReward*>& stages, int64_t total) {
    int32_t reached = 0;
    int64_t end = 0;
    for (const cfg::PBEVCollectReward* stage : stages) {
        // The needs add up in 64 bits, so long lists don't overflow. With needs 5, 0 and 10, a
        // total of 5 reaches two stages, 14 still two, and 15 all three.
        end += std::max(stage->collect_num(), 0);
        if (total < end) {
            break;
        }
        ++reached;
    }
    return reached;
}

CollectProgress CollectProgressOf(const std::vector<const cfg::PBEVCollectReward*>& stages, int64_t total) {
    CollectProgress progress;
    const auto reached = static_cast<size_t>(CollectStagesReached(stages, total));
    int64_t left = total;
    for (size_t i = 0; i < reached; ++i) {
        // Takes off the needs of the reached stages. With needs 5 and 10 and a total of 12, one
        // stage is reached and 7 is left, shown as 7 of 10.
        left -= std::max(stages[i]->collect_num(), 0);
    }
    if (reached < stages.size()) {
        progress.stageIndex = static_cast<int>(reached);
        // The rest is below this stage's need, so it fits 32 bits; the lower bound catches a
        // negative total.
        progress.collectedInStage = static_cast<int32_t>(std::max<int64_t>(left, 0));
        progress.stageSize = stages[reached]->collect_num();
        return progress;
    }
    // Every stage is paid: the last stage stays current and keeps all that was collected past the earlier ones.
    progress.complete = !stages.empty();
    if (!stages.empty()) {
        progress.stageIndex = static_cast<int>(stages.size()) - 1;
        progress.stageSize = stages.back()->collect_num();
        // The loop above has also taken off the last stage's need, so it is added back: needs 5
        // and 10 with a total of 18 leave 3, shown as 13 of 10.
        const int64_t inLast = left + std::max(progress.stageSize, 0);
        progress.collectedInStage = static_cast<int32_t>(std::min<int64_t>(inLast, INT32_MAX));
    }
    return progress;
}

float CollectStageFraction(const CollectProgress& progress) {
    // Tested before the division because a complete group can hold more than its stage size, which
    // would give a share above 1.
    if (progress.complete) {
        return 1.0f;
    }
    if (progress.stageSize <= 0) {
        platform::log::Error("[Collect] stage {} needs {} pieces; its progress shows empty", progress.stageIndex + 1,
                             progress.stageSize);
        return 0.0f;
    }
    return static_cast<float>(progress.collectedInStage) / static_cast<float>(progress.stageSize);
}

int32_t CollectedPieces(int32_t pieces, bool doubled, bool infinityLevel) {
    return pieces * (doubled ? 2 : 1) * (infinityLevel ? 2 : 1);
}

std::vector<ItemCount> CollectStageRewards(const cfg::PBEVCollectReward& stage) {
    std::vector<ItemCount> items;
    for (int i = 0; i < stage.item_type_size(); ++i) {
        items.push_back({stage.item_type(i), i < stage.item_num_size() ? stage.item_num(i) : 1});
    }
    return items;
}

} // namespace orvel::schema::config
