#pragma once
// Records of the client-run timed events, one run at a time: collect, personal skills and limited make-up.
// Which run is due is the event tables' business (schema/config); these functions apply the run's start,
// end and progress to the record. Nothing here saves.

#include "schema/config/TableRandom.h"
#include "schema/player/SaveTime.h"

#include "PBEVSkillOverall.pb.h"
#include "PBKxPlayer.pb.h"

#include <cstdint>
#include <optional>

namespace orvel::schema::player {

namespace cfg = ::Orvel::Match3::Config;

// --- collect (`collect`) ---

// True while the record holds a run (an activity id above 0).
bool HasCollectRun(const cfg::PBKxPlayer& player);
// The run is over: no run held any more (id 0, count 0); the other fields stay for the end event.
void EndCollectRun(cfg::PBKxPlayer& player);
// A new run of `activityId` (the record is created when absent), stamped now (device clock).
void StartCollectRun(cfg::PBKxPlayer& player, int32_t activityId, DateTime now);
// Adds the pieces of a won level (already multiplied by the run's doublings); nothing for 0 or less.
// Returns the pieces added.
int32_t AddCollected(cfg::PBKxPlayer& player, int32_t pieces);
// A stage completed at `level`: returns the levels since the previous stage (0 before the first) and
// stores the level and stage.
int32_t RecordCollectStage(cfg::PBKxPlayer& player, int32_t level, int32_t stage);

// --- personal skills (`personalSkills`) ---

inline constexpr int kPersonalSkillShownRivals = 9;
inline constexpr int32_t kPersonalSkillFinalLevel = 7;

bool HasPersonalSkillsRun(const cfg::PBKxPlayer& player);
// The run is over (failed): not playing, every stage count 0, `endTime` = now (device clock).
void EndPersonalSkillsRun(cfg::PBKxPlayer& player, DateTime now);
// A new run (the record is created when absent): playing, `totalNum` from the settings row, the run's end,
// and nine rivals with a letter A to Z and a colour 0 to 2 drawn from `random`.
void StartPersonalSkillsRun(cfg::PBKxPlayer& player, int32_t activityId, int32_t totalNum, DateTime runEnd,
                            config::ITableRandom& random);
// The play button: playing until `deadline`.
void PlayPersonalSkills(cfg::PBKxPlayer& player, DateTime deadline);
// A level won, or given up (`gaveUp` marks the run failed), while the challenge is open: one stage on.
void AdvancePersonalSkillsStage(cfg::PBKxPlayer& player, bool gaveUp);
// The end of the panel's jump: the shown stage catches up, the field shrinks by the stage's elimination rule
// and the shown rivals are cut to a tenth of it.
void CompletePersonalSkillsJump(cfg::PBKxPlayer& player, const cfg::PBEVSkillLevelRatings& ratings,
                                config::ITableRandom& random);
bool IsPersonalSkillsFinal(const cfg::PBKxPlayer& player);
// While playing: the deadline minus now; otherwise the event's end minus now; zero without a record.
TimeSpan PersonalSkillsTimeLeft(const cfg::PBKxPlayer& player, DateTime eventEnd, DateTime now);

// --- limited make-up (`limitMakeUpData`; server clock, Unix s) ---

inline constexpr int64_t kLimitMakeUpPreviewSeconds = 172'800;
inline constexpr int64_t kLimitMakeUpRewardOnlySeconds = 259'200;
inline constexpr int32_t kLimitMakeUpPreviewNotificationId = 201;
inline constexpr int32_t kLimitMakeUpGuideNotificationId = 202;

enum class LimitMakeUpWindow { Outside, Preview, Playing, RewardOnly };

// Preview: start < now < start + 2 days; playing: from then to 3 days before the end; reward-only: the last
// 3 days.
LimitMakeUpWindow LimitMakeUpWindowAt(int64_t runStartUnix, int64_t runEndUnix, DateTime serverNow);
// Creates the record when absent; a run newer than the record starts it over (claims, phases, pop-up and
// notification marks cleared). True for a new run: the caller takes the event tokens away, clears the end
// mark preference and saves with upload.
bool RefreshLimitMakeUpRun(cfg::PBKxPlayer& player, int64_t runStartUnix);

struct LimitMakeUpNotifications {
    std::optional<int64_t> previewAtUnix; // id 201, in the preview window only
    std::optional<int64_t> guideAtUnix;   // id 202, in the preview or the playing window
};
// The notifications to schedule, once per run: none after `notification` is set. Marks the record (also
// outside both windows, with nothing to schedule).
LimitMakeUpNotifications TakeLimitMakeUpNotifications(cfg::PBKxPlayer& player, int64_t runStartUnix, int64_t runEndUnix,
                                                      DateTime serverNow);
// Appends a claimed reward row once; false when it was claimed already.
bool ClaimLimitMakeUpReward(cfg::PBKxPlayer& player, int32_t rewardId);
bool IsLimitMakeUpRewardClaimed(const cfg::PBKxPlayer& player, int32_t rewardId);

} // namespace orvel::schema::player
