#pragma once
// Reward tracks kept as a progress value and a 32-bit set of claimed rewards: the seven-day login
// (bits = days 1 to 7), the pinata (bits = the stage numbers of its rows) and the accumulated purchase
// (bits = reward rows 0 to n-1 in ascending points). Nothing here saves.

#include "schema/player/SaveTime.h"

#include "PBKxActivityPinata.pb.h"
#include "PBKxPlayer.pb.h"

#include <cstdint>
#include <span>
#include <vector>

namespace orvel::schema::player {

namespace cfg = ::Orvel::Match3::Config;

// A server activity run is in progress strictly between its start and end (Unix s).
bool IsRunInProgress(int64_t startUnix, int64_t endUnix, DateTime serverNow);

// --- seven-day login (`sevenDaysData`; the move of the older counters is in RecordSetup.h) ---

// The day of a reward row: its id modulo 7, 0 counting as 7.
int32_t SevenDayOfRow(int32_t rowId);
// Claimable: enough login days counted and the day's bit clear.
bool CanTakeSevenDayReward(const cfg::PBKxPlayer& player, int32_t day);
void TakeSevenDayReward(cfg::PBKxPlayer& player, int32_t day);
// Rows of the current season (as their days) claimable now.
int CountUntakenSevenDays(const cfg::PBKxPlayer& player, std::span<const int32_t> rowDays);
// The feature shows while some row of the season has its bit clear (the unlock test is the caller's).
bool HasUnclaimedSevenDay(const cfg::PBKxPlayer& player, std::span<const int32_t> rowDays);
// Counts a login day (game clock, UTC) when `lastLoginTime` is absent, or now is later and on another UTC
// date (a login one month later to the day counts too); then `lastLoginTime` = now and `loginDay` + 1. The
// caller calls it only while the feature is unlocked and the season has rows. True when counted.
bool CountSevenDayLogin(cfg::PBKxPlayer& player, DateTime now);

// --- pinata (`pinataData`) ---

// `PinataControler.RefreshActivity` with the run's window: while the run is in progress and is newer than the
// record, the record starts over for it (claims, points, step and both once-only flags cleared, `start_time`
// = deviceNow). True when it reset.
bool RefreshPinataRun(cfg::PBKxPlayer& player, int64_t runStartUnix, int64_t runEndUnix, DateTime serverNow,
                      DateTime deviceNow);

struct PinataGain {
    int32_t added = 0;                 // the points really added (never past the last stage)
    std::vector<int32_t> reachedSteps; // stages newly reached, in table order: one step event each
};
// Adds a won level's points (already doubled by the caller where a buff applies).
PinataGain AddPinataScores(cfg::PBKxPlayer& player, const cfg::PBEVPinataConfig& track, int32_t points);
// Marks a stage claimed: the bit numbered by the row's `stage`, the numbering every reader tests. A stage
// outside 1 to 31 has no bit and is refused (false).
bool TakePinataReward(cfg::PBKxPlayer& player, const cfg::ActivityPinataConfig& stage);
bool IsPinataStageClaimable(const cfg::PBKxPlayer& player, const cfg::ActivityPinataConfig& stage);
int CountClaimablePinataStages(const cfg::PBKxPlayer& player, const cfg::PBEVPinataConfig& track);
int CountClaimedPinataStages(const cfg::PBKxPlayer& player, const cfg::PBEVPinataConfig& track);

// --- accumulated purchase (`AccumulateChargeData`) ---

inline constexpr int kAccumulateChargeRewardBits = 32;

// Creates the record when absent; a run newer than the record starts it over. True when it reset.
bool RefreshAccumulateChargeRun(cfg::PBKxPlayer& player, int64_t runStartUnix);
// Adds a bought product's points while the run is in progress; true when added.
bool AddAccumulateChargeScores(cfg::PBKxPlayer& player, int32_t points, int64_t runStartUnix, int64_t runEndUnix,
                               DateTime serverNow);
// Row `index` (0-based, ascending points) is claimable once the points reach `rowPoint` and its bit is clear.
bool IsAccumulateChargeRowClaimable(const cfg::PBKxPlayer& player, int index, int32_t rowPoint);
// Sets the row's bit; false when already set or the index is outside 0 to 31.
bool TakeAccumulateChargeReward(cfg::PBKxPlayer& player, int index);

} // namespace orvel::schema::player
