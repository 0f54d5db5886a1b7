#pragma once
// Records of several timed features: activity reminders, the running puzzle group, the rewarded-video
// counters, the limited-room shop, the tutorial records and the big exchange. Nothing here saves: the caller
// saves as its feature says.

#include "schema/player/SaveTime.h"

#include "PBKxPlayer.pb.h"

#include <cstdint>
#include <optional>
#include <span>

namespace orvel::schema::player {

namespace cfg = ::Orvel::Match3::Config;

// --- activity reminders (`activity_reminder`, walked in insertion order; server clock) ---

// Registers the activity while serverNow is before its end (replacing a reminder of the same id in place)
// and returns true (the caller saves); otherwise removes its reminder and returns false (no save).
bool UpdateReminder(cfg::PBKxPlayer& player, int32_t activityId, int64_t startUnix, int64_t endUnix,
                    DateTime serverNow);
// Walks the reminders in insertion order: running ones are skipped; ended ones are removed, and the first
// that ended less than 3 days ago is returned (older ones are dropped and the walk goes on). Removals reach
// the file with the next save.
std::optional<cfg::PBKxPlayer::ActivityReminder> FetchReminder(cfg::PBKxPlayer& player, DateTime serverNow);

// --- puzzle run (`puzzle_history`, game clock UTC) ---

inline constexpr int64_t kDefaultPuzzleDurationSeconds = 10'080;

enum class PuzzleRunChange { None, Started, Cleared };

// The refresh of the running group, with the group ids in table order and the run length: no record starts
// the first group; a group still running, or one no longer in the table, changes nothing; an ended group
// gives way to the next, or, after the last, clears the record (the next refresh starts over). Started and
// Cleared are saved with upload by the caller.
PuzzleRunChange RefreshPuzzleRun(cfg::PBKxPlayer& player, std::span<const int32_t> groupIds, DateTime now,
                                 int64_t durationSeconds);
// Time left of the running group (zero when none runs or it has ended).
TimeSpan PuzzleTimeLeft(const cfg::PBKxPlayer& player, DateTime now);

// --- rewarded-video counters (`adRewardRecord`) ---

// At load: creates the record with `last_refresh` = serverNow when absent, and an entry {id, 0 watched} for
// every placement that has none.
void InitAdRewardRecord(cfg::PBKxPlayer& player, DateTime serverNow, std::span<const int32_t> placements);
// The daily reset on a new server day: every count 0 and `last_refresh` = serverNow. The test compares the
// whole UTC date, so a check one year later to the day still resets. True when it reset (the caller fires
// the ready event; nothing is saved).
bool ResetAdRewardsOnNewDay(cfg::PBKxPlayer& player, DateTime serverNow);
// A placement offers a video unless its limit (above 0) is reached, or its cooldown (above 0) still runs on
// the device clock.
bool IsAdPlacementAvailable(const cfg::PBKxPlayer& player, int32_t placement, int32_t limit, int32_t cooldownSeconds,
                            DateTime deviceNow);
// The panels' test: false when the placement is switched off, or has an entry whose count reached the limit
// (a limit of 0 allows nothing here). The cooldown is not looked at.
bool IsRewardVideoAvailable(const cfg::PBKxPlayer& player, int32_t placement, int32_t limit, bool switchedOn);
// A video watched to the end: the count rises by one within [0, limit]; with a cooldown the placement rests
// from now on.
void CountAdRewardWatched(cfg::PBKxPlayer& player, int32_t placement, int32_t limit, int32_t cooldownSeconds,
                          DateTime deviceNow);

// --- limited-room shop (`limitedroom_data`) ---

// At game entry: creates the empty record when missing; true when it did (saved with upload).
bool InitDefaultLimitedRoomData(cfg::PBKxPlayer& player);
// The next free refresh after one at now: 05:00 UTC today before 05:00, else tomorrow.
DateTime NextLimitedRoomRefresh(DateTime now);
// A free refresh is due once the stored refresh time is set and has passed.
bool IsLimitedRoomRefreshDue(const cfg::PBKxPlayer& player, DateTime now);
// A refresh keeps only the orders of the room's special goods, in their order.
void KeepSpecialOrders(cfg::PBKxPlayer& player, std::span<const int32_t> specialGoodIds);
// Stores the goods on offer and the next free refresh.
void SetLimitedRoomOffer(cfg::PBKxPlayer& player, std::span<const cfg::PBShopItem> goods, DateTime now);
// A good is on sale while no order carries its id.
bool IsLimitedRoomGoodOnSale(const cfg::PBKxPlayer& player, int32_t goodId);
void RecordLimitedRoomOrder(cfg::PBKxPlayer& player, int32_t goodId, DateTime now);

// --- tutorial records ---

// Appends a finished tutorial (ids above 0 only; no duplicate test).
void CompleteTutorial(cfg::PBKxPlayer& player, int32_t tutorialId);
// Creates an empty `TutorialData` when missing (*created tells the caller to save) and tests the id.
bool IsTutorialComplete(cfg::PBKxPlayer& player, int32_t tutorialId, bool* created = nullptr);
// The debug switch; reading creates `CheatData` with false when missing.
bool GetToggleTutorial(cfg::PBKxPlayer& player);
void SetToggleTutorial(cfg::PBKxPlayer& player, bool skip);

// --- big exchange (`bigExchange`) ---

// A delivery of the activity with its start (Unix s): creates the record when missing; a later start begins
// a new run (`sTime` stored, `HasChoose` false, the suit choice kept). True for a new run: the caller removes
// the run's tokens, sends the start event and saves with upload.
bool RefreshBigExchangeRun(cfg::PBKxPlayer& player, int64_t runStartUnix);
// Picking a suit in the information panel: chosen and picked.
void PickBigExchangeSuit(cfg::PBKxPlayer& player, bool suit1);
// The exchange panel's switch: the other suit.
void ChooseBigExchangeSuit(cfg::PBKxPlayer& player, bool suit1);

} // namespace orvel::schema::player
