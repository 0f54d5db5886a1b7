/*
 * Applies the start, progress and end of three timed events to the player's record. Collect and
 * personal skills hold a run while their activity id is above 0; limited make-up tells runs apart
 * by their start time instead. The mutable getters create a missing sub-record, while the const
 * queries read protobuf defaults and leave the record as it was. For limited make-up,
 * RefreshLimitMakeUpRun has to come before the claim and notification calls, or these still see
 * the marks of the previous run.
 */
#include "schema/player/TimedEventRecords.h"

#include "schema/config/PersonalSkillTables.h"
#include "schema/player/RecordValues.h"

#include <algorithm>
#include <string>

namespace orvel::schema::player {

bool HasCollectRun(const cfg::PBKxPlayer& player) {
    return player.collect().activity_id() > 0;
}

void EndCollectRun(cfg::PBKxPlayer& player) {
    auto& collect = *player.mutable_collect();
    collect.set_activity_id(0);
    collect.set_number(0);
}

void StartCollectRun(cfg::PBKxPlayer& player, int32_t activityId, DateTime now) {
    auto& collect = *player.mutable_collect();
    collect.set_activity_id(activityId);
    collect.set_number(0);
    *collect.mutable_start_time() = ToTimestamp(now);
    // Level 0 marks "no stage yet", which makes the first RecordCollectStage of the run return 0
    // instead of a distance from the previous run's level.
    collect.set_last_level(0);
    collect.set_last_stage(0);
}

int32_t AddCollected(cfg::PBKxPlayer& player, int32_t pieces) {
    if (pieces <= 0) {
        return 0;
    }
    auto& collect = *player.mutable_collect();
    const int32_t before = collect.number();
    collect.set_number(AddSaturated(before, pieces));
    // Measured on the stored count, not taken from `pieces`, so the result agrees with the record
    // even when the sum is capped.
    return collect.number() - before;
}

int32_t RecordCollectStage(cfg::PBKxPlayer& player, int32_t level, int32_t stage) {
    auto& collect = *player.mutable_collect();
    // Has to be read before last_level is overwritten below. A stage at level 30 after one at
    // level 25 gives 5.
    const int32_t since = collect.last_level() >= 1 ? SubtractFloorZero(level, collect.last_level()) : 0;
    collect.set_last_level(level);
    collect.set_last_stage(stage);
    return since;
}

bool HasPersonalSkillsRun(const cfg::PBKxPlayer& player) {
    return player.personalskills().activity_id() > 0;
}

// The rivals stay in the record until StartPersonalSkillsRun clears them. With isplay false,
// PersonalSkillsTimeLeft counts to the event's end and no longer to the endtime stamped here.
void EndPersonalSkillsRun(cfg::PBKxPlayer& player, DateTime now) {
    auto& skills = *player.mutable_personalskills();
    skills.set_activity_id(0);
    skills.set_lastlevel(0);
    skills.set_currentlevel(0);
    skills.set_isplay(false);
    skills.set_isfail(true);
    skills.set_totalnum(0);
    *skills.mutable_endtime() = ToTimestamp(now);
}

void StartPersonalSkillsRun(cfg::PBKxPlayer& player, int32_t activityId, int32_t totalNum, DateTime runEnd,
                            config::ITableRandom& random) {
    auto& skills = *player.mutable_personalskills();
    skills.set_activity_id(activityId);
    skills.set_lastlevel(0);
    skills.set_currentlevel(0);
    skills.set_isplay(true);
    skills.set_isfail(false);
    skills.set_totalnum(totalNum);
    *skills.mutable_endtime() = ToTimestamp(runEnd);
    // add_players appends, so the rivals of the previous run have to go first.
    skills.clear_players();
    for (int i = 0; i < kPersonalSkillShownRivals; ++i) {
        cfg::PBKxPlayer::SkillPlayer* rival = skills.add_players();
        // The upper bound of Range is exclusive: 0 to 25 gives A to Z. Two draws are made per
        // rival, letter then colour, so another order would give other rivals from the same random
        // sequence.
        rival->set_name(std::string(1, static_cast<char>('A' + random.Range(0, 26))));
        rival->set_color(random.Range(0, 3));
    }
}

void PlayPersonalSkills(cfg::PBKxPlayer& player, DateTime deadline) {
    auto& skills = *player.mutable_personalskills();
    skills.set_isplay(true);
    *skills.mutable_endtime() = ToTimestamp(deadline);
}

// Moves currentlevel only. lastlevel, the stage still shown, stays behind until
// CompletePersonalSkillsJump. Giving up also moves one stage on, and the failed mark then stays
// until StartPersonalSkillsRun resets it.
void AdvancePersonalSkillsStage(cfg::PBKxPlayer& player, bool gaveUp) {
    auto& skills = *player.mutable_personalskills();
    skills.set_currentlevel(AddSaturated(skills.currentlevel(), 1));
    if (gaveUp) {
        skills.set_isfail(true);
    }
}

void CompletePersonalSkillsJump(cfg::PBKxPlayer& player, const cfg::PBEVSkillLevelRatings& ratings,
                                config::ITableRandom& random) {
    auto& skills = *player.mutable_personalskills();
    skills.set_lastlevel(skills.currentlevel());
    // The reduced field is stored and is the input of the next call, so this belongs once after
    // each stage; a repeated call would apply the rule to the smaller number.
    skills.set_totalnum(config::RemainingAfterLevel(ratings, skills.currentlevel(), skills.totalnum(), random));
    const int cap = config::PersonalSkillRivalCap(skills.totalnum());
    while (skills.players_size() > cap) {
        skills.mutable_players()->RemoveLast();
    }
}

// Tests the stage reached, not the one shown: a new run starts at 0, so this turns true with the
// seventh advance, before the jump is completed.
bool IsPersonalSkillsFinal(const cfg::PBKxPlayer& player) {
    return player.personalskills().currentlevel() == kPersonalSkillFinalLevel;
}

TimeSpan PersonalSkillsTimeLeft(const cfg::PBKxPlayer& player, DateTime eventEnd, DateTime now) {
    if (!player.has_personalskills()) {
        return TimeSpan::Zero();
    }
    const DateTime end =
        player.personalskills().isplay() ? FromTimestamp(player.personalskills().endtime()) : AsUtc(eventEnd);
    // Negative once the end has passed; callers must not take the result as zero or more.
    return end - AsUtc(now);
}

// For a run of 10 days from S, Preview lasts until S + 172,800, Playing until S + 604,800 and
// RewardOnly until S + 864,000. The start and end seconds themselves are Outside. In a run of 5
// days or less the Playing range is empty, and Preview wins where it overlaps RewardOnly because
// it is tested first.
LimitMakeUpWindow LimitMakeUpWindowAt(int64_t runStartUnix, int64_t runEndUnix, DateTime serverNow) {
    const int64_t now = ToUnixSeconds(serverNow);
    const int64_t playFrom = runStartUnix + kLimitMakeUpPreviewSeconds;
    const int64_t rewardFrom = runEndUnix - kLimitMakeUpRewardOnlySeconds;
    if (runStartUnix < now && now < playFrom) {
        return LimitMakeUpWindow::Preview;
    }
    if (playFrom <= now && now < rewardFrom) {
        return LimitMakeUpWindow::Playing;
    }
    if (rewardFrom <= now && now < runEndUnix) {
        return LimitMakeUpWindow::RewardOnly;
    }
    return LimitMakeUpWindow::Outside;
}

bool RefreshLimitMakeUpRun(cfg::PBKxPlayer& player, int64_t runStartUnix) {
    auto& data = *player.mutable_limitmakeupdata();
    // A record just created holds 0, so a positive start counts as a new run. The same or an older
    // start changes nothing.
    if (data.activitystime() >= runStartUnix) {
        return false;
    }
    data.set_ispoped(false);
    data.set_activitystime(runStartUnix);
    data.set_lastfinishphase(0);
    data.clear_getedidlists();
    data.set_notification(false);
    data.set_lastedfinishtask(0);
    return true;
}

LimitMakeUpNotifications TakeLimitMakeUpNotifications(cfg::PBKxPlayer& player, int64_t runStartUnix, int64_t runEndUnix,
                                                      DateTime serverNow) {
    LimitMakeUpNotifications plan;
    auto& data = *player.mutable_limitmakeupdata();
    if (data.notification()) {
        return plan;
    }
    const LimitMakeUpWindow window = LimitMakeUpWindowAt(runStartUnix, runEndUnix, serverNow);
    if (window == LimitMakeUpWindow::Preview) {
        plan.previewAtUnix = runStartUnix + kLimitMakeUpPreviewSeconds;
    }
    // Preview sets both times, Playing only the guide.
    if (window == LimitMakeUpWindow::Preview || window == LimitMakeUpWindow::Playing) {
        plan.guideAtUnix = runEndUnix - kLimitMakeUpRewardOnlySeconds;
    }
    // Set whatever the window was, so the plan returned here is the only one for the run; a caller
    // that drops it gets an empty one next time.
    data.set_notification(true);
    return plan;
}

bool ClaimLimitMakeUpReward(cfg::PBKxPlayer& player, int32_t rewardId) {
    if (IsLimitMakeUpRewardClaimed(player, rewardId)) {
        return false;
    }
    player.mutable_limitmakeupdata()->add_getedidlists(rewardId);
    return true;
}

bool IsLimitMakeUpRewardClaimed(const cfg::PBKxPlayer& player, int32_t rewardId) {
    const auto& claimed = player.limitmakeupdata().getedidlists();
    return std::find(claimed.begin(), claimed.end(), rewardId) != claimed.end();
}

} // namespace orvel::schema::player
