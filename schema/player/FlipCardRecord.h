#pragma once
// `flipData`: the flip-card treasure hunt of the current run (board of 25 cards, chosen targets per floor
// type, the hidden counters, points and exchanges, reminder marks). The draws and floor types are the
// event tables' (schema/config/FlipCardTables.h). Nothing here saves.

#include "schema/config/FlipCardTables.h"
#include "schema/player/SaveTime.h"

#include "PBKxFlipCard.pb.h"
#include "PBKxPlayer.pb.h"

#include <cstdint>
#include <span>

namespace orvel::schema::player {

namespace cfg = ::Orvel::Match3::Config;

inline constexpr int kFlipBoardCards = 25;

// `CellItemStatus` of a card.
enum class FlipCardStatus : int32_t { UnFlip = 0, RewardTips = 1, Fliped = 2, FlipedReward = 3 };

// The first set-up of the controller: creates the empty record; true when it did (saved with upload).
bool InitFlipCardData(cfg::PBKxPlayer& player);
// A run starting after the record's: the record starts over for it (points = pointStartNum, exchanges
// cleared, reminder 0, floor 1, nothing chosen or started, a blank board, counters 0; the carried counter
// stays) and the daily pop-up becomes due (last shown one day before now). True when it reset: the caller
// swaps the tokens, clears the end mark and saves with upload.
bool ResetFlipCardRun(cfg::PBKxPlayer& player, int64_t runStartUnix, int32_t pointStartNum, DateTime now);

// The chosen targets of a floor type: exactly three reward indices, else refused (false).
bool SetFlipTargets(cfg::PBKxPlayer& player, bool rareFloors, std::span<const int32_t> rewardIndices);
// Starts the floors of a type: only with three targets chosen; every card face down.
bool StartFlipFloors(cfg::PBKxPlayer& player, bool rareFloors);
bool AreFlipFloorsStarted(const cfg::PBKxPlayer& player, bool rareFloors);

// Targets already found on this floor (cards turned to a target).
int CountFlipTargetsFound(const cfg::PBKxPlayer& player);
// The next turn uncovers a target while fewer than three were found and the counter of the next target is
// below 2 (a missing counter reads 0).
bool NextFlipGivesTarget(const cfg::PBKxPlayer& player);
// A card turned (index 0 to 24; others refused): its status and value, the points added, and the counter of
// the next target counted down.
bool RecordFlipTurn(cfg::PBKxPlayer& player, int cardIndex, bool target, int32_t rewardIndex, int32_t points);
FlipCardStatus FlipCardStatusAt(const cfg::PBKxPlayer& player, int cardIndex);
// Stores a floor's drawn counters and the value carried to the next floor.
void SetFlipFloorCounts(cfg::PBKxPlayer& player, const config::FlipFloorCounts& counts);
// The next floor: one floor up, every card face down with no value (new counters are drawn by the caller).
void NextFlipFloor(cfg::PBKxPlayer& player);

enum class FlipExchangeResult { Done, NoPoints, NoneLeft };
// An exchange of the offer: needs an exchange left and the points; spends them and counts it.
FlipExchangeResult FlipExchange(cfg::PBKxPlayer& player, const cfg::FlipCardPointChangeItem& offer);
int32_t FlipExchangesMade(const cfg::PBKxPlayer& player, int32_t exchangeGoodsId);

// The reminder on each refresh: on in the running phase (unlocked) while never opened; in the reward phase
// (unlocked) any mark but 2 or 3 becomes 2 and the reminder is on while it is 2.
bool RefreshFlipRedDot(cfg::PBKxPlayer& player, bool runningUnlocked, bool rewardPhaseUnlocked);
// Opening the event: 0 becomes 1, 2 becomes 3.
void DismissFlipRedDot(cfg::PBKxPlayer& player);

// The daily entry pop-up is due once per UTC date (server time when known): while the last one is set and
// lies on another date (a visit one year later to the day counts too).
bool IsFlipCardEntryDue(const cfg::PBKxPlayer& player, DateTime now);
void MarkFlipCardEntryShown(cfg::PBKxPlayer& player, DateTime now);

} // namespace orvel::schema::player
