#pragma once
// `liveData`: the device-side state of the player's live room (daily counters that drive the robbery
// triggers, the local coin offset, robbers already shown, dates of the daily reset and pop-ups). "Now" is
// the server time when known, else the game clock, in UTC; days are whole UTC dates. Nothing here saves.

#include "schema/player/SaveTime.h"

#include "PBKxPlayer.pb.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvel::schema::player {

namespace cfg = ::Orvel::Match3::Config;

inline constexpr int32_t kDefaultLiveCoins = 500;
// The live-room outfit of a save that has none.
inline constexpr int32_t kLiveDefaultCloths[] = {110001, 150078, 160081};
inline constexpr int kMaxTriggerRobberiesPerDay = 3;
inline constexpr int32_t kMinRobbableRoomScore = 37;

// The first preparation: a new record with the initial coin offset, the theme panel due today (last shown a
// day ago) and both dates now. True when it created one (saved with upload).
bool InitLiveData(cfg::PBKxPlayer& player, int32_t initialCoins, DateTime now);
// The daily reset on another UTC date: counters and fired triggers cleared, the date moved to now. True
// when it reset.
bool ResetLiveDayIfNew(cfg::PBKxPlayer& player, DateTime now);
// The return check: more than 6 hours since the last preparation makes the player "away" (true) and stamps
// now; a missing time is stamped now.
bool CheckLiveAway(cfg::PBKxPlayer& player, DateTime now);

void AddLiveRob(cfg::PBKxPlayer& player);
void AddLiveView(cfg::PBKxPlayer& player);
// A trigger robbery of the own room that succeeded: one more today, the offset lowered by the amount (not
// below 0).
void RecordLiveRobbed(cfg::PBKxPlayer& player, int32_t amount);
// Claiming the own room's coins clears the offset; returns whether it was not 0 (then saved with upload).
bool ClaimLiveCoins(cfg::PBKxPlayer& player);
// Coins shown as collectable: the room's server score minus the offset, not below 0.
int32_t LiveCollectableCoins(const cfg::PBKxPlayer& player, int32_t roomScore);

// What the trigger check sees besides the record.
struct LiveTriggerFacts {
    bool stayedOver30Seconds = false;  // type 0
    bool playedOver600Seconds = false; // type 3
    bool awayAndRoomNotFull = false;   // type 4
    int32_t roomMaxScore = 0;
    bool roamUnlocked = false;
};
// The trigger check: nothing after three trigger robberies today, without a room above 36 points or with the
// roaming part locked. Types are tested in the order 0, 3, 1, 2, 4; each one that fires for the first time
// today is recorded, and the last of them is returned as the robbery to request.
std::optional<int32_t> CheckLiveRobTriggers(cfg::PBKxPlayer& player, const LiveTriggerFacts& facts);

// The daily theme panel is due while it was last shown on another UTC date.
bool IsLiveThemeDue(const cfg::PBKxPlayer& player, DateTime now);
void MarkLiveThemeShown(cfg::PBKxPlayer& player, DateTime now);
// The robbers of the automatic record pop-up: those not shown before, which are now recorded as shown.
std::vector<std::string> TakeUnshownRobbers(cfg::PBKxPlayer& player, std::span<const std::string> robbers);

} // namespace orvel::schema::player
