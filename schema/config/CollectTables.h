#pragma once
// Collect event: the schedule of editions and the stage rewards of each reward group.

#include "PBEVCollectOverall.pb.h"
#include "schema/config/ActivityCommon.h"

#include <cstdint>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

// The collectible id of the heart presentation; every other id shows the propeller.
inline constexpr int32_t kCollectHeartChipId = 4;

// The schedule as the event keeps it: the first row of each edition id, in table order, and the reward rows.
// The tables must outlive the view.
class CollectTables {
public:
    CollectTables(const cfg::PBEVCollectOveralls& schedule, const cfg::PBEVCollectRewards& rewards);

    const std::vector<const cfg::PBEVCollectOverall*>& Editions() const { return m_editions; }
    const cfg::PBEVCollectOverall* FindEdition(int32_t activityId) const;
    // The stages of a reward group, in table order.
    std::vector<const cfg::PBEVCollectReward*> Stages(int32_t groupId) const;
    const cfg::PBEVCollectReward* Stage(int32_t groupId, int32_t stage) const;

    // Open: a positive collectible id and a reward group with rows.
    bool IsEditionOpen(const cfg::PBEVCollectOverall& edition) const;
    // The edition that starts when none runs: the first selectable now (both times set,
    // start <= now < end), open, with its level reached. Null when none.
    const cfg::PBEVCollectOverall* StartableEdition(int32_t playerLevel, int64_t nowUnix) const;

private:
    const cfg::PBEVCollectRewards& m_rewards;
    std::vector<const cfg::PBEVCollectOverall*> m_editions;
};

// A running edition ends as soon as now is later than its end.
bool IsCollectEditionOver(const cfg::PBEVCollectOverall& edition, int64_t nowUnix);
// Seconds left to the end (never below 0).
int64_t CollectSecondsLeft(const cfg::PBEVCollectOverall& edition, int64_t nowUnix);

// How many of the group's stages, counted from the first, a collected total has reached: a stage is reached
// once the total covers its need on top of the needs before it (a need of 0 or less adds none, so such a
// stage is reached with the one before it). The stages a gain from `before` to `after` reaches are those
// from the count at `before` up to the count at `after`.
int32_t CollectStagesReached(const std::vector<const cfg::PBEVCollectReward*>& stages, int64_t total);

// The collected total spent on the group's stages in order: the current stage is the first not fully paid,
// or the last once every stage is paid; what was collected in it is never capped at its size.
struct CollectProgress {
    int stageIndex = 0; // 0-based position of the current stage
    int32_t collectedInStage = 0;
    int32_t stageSize = 0; // `collect_num` of the current stage
    bool complete = false; // the total reached the sum of every stage
};
CollectProgress CollectProgressOf(const std::vector<const cfg::PBEVCollectReward*>& stages, int64_t total);
// The current stage's filled share for the progress widget; a stage of size 0 or less shows empty (logged).
float CollectStageFraction(const CollectProgress& progress);

// The pieces a won level counts: doubled under the double buff, doubled again in infinity levels.
int32_t CollectedPieces(int32_t pieces, bool doubled, bool infinityLevel);
// A stage's rewards; a count missing from `item_num` is 1.
std::vector<ItemCount> CollectStageRewards(const cfg::PBEVCollectReward& stage);

} // namespace orvel::schema::config
