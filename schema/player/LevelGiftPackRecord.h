#pragma once
// `match3GiftPackData`: what the trigger gift packs around levels remember between game entries (purchase
// times, show-once packs, the failed-level streak, recent payments, the main-screen offer on show). Times are
// the game clock's UTC time. Nothing here saves; the caller saves with upload as its feature says.

#include "schema/player/SaveTime.h"

#include "PBKxPlayer.pb.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orvel::schema::player {

namespace cfg = ::Orvel::Match3::Config;

// Pay history entries older than this are dropped at each game entry and no longer count.
inline constexpr int kPayHistoryDays = 11;
inline constexpr int kGiftPackCooldownDays = 7;
// The only pop-up place whose offer is stored.
inline constexpr int32_t kMainPopPlace = 1;

// Creates the record when absent; true when it did.
bool InitMatch3GiftPackData(cfg::PBKxPlayer& player);
// Drops pay history entries more than 11 days old; returns how many.
int PrunePayRecord(cfg::PBKxPlayer& player, DateTime now);

struct ShownOffer {
    int32_t place = 0;
    int32_t packId = 0;
    DateTime end;
};
// At game entry: keeps the stored offers whose pack id is one of `knownPackIds` and whose end lies after now,
// removes every other entry, and returns the kept ones (in key order).
std::vector<ShownOffer> RestoreValidPacks(cfg::PBKxPlayer& player, DateTime now, std::span<const int32_t> knownPackIds);
// Rewrites the stored offers from the offers on show.
void SaveValidPacks(cfg::PBKxPlayer& player, std::span<const ShownOffer> offers);

// 00:00 UTC of the Friday that opens the weekend window of t: the Friday before on Saturday to Monday, the
// coming one on Tuesday to Thursday, the same day on a Friday.
DateTime WeekendWindowFriday(DateTime t);
// The end of an offer found at t: the weekend window's Friday plus `openHour` hours and `durationSeconds` for
// a weekend pack, t itself for any other.
DateTime GiftPackOfferEnd(DateTime t, bool weekendPack, int32_t openHour, int32_t durationSeconds);

// Records a purchase at t: the window's Friday for a weekend pack, t itself otherwise.
void RecordGiftPackPurchase(cfg::PBKxPlayer& player, int32_t packId, DateTime t, bool weekendPack);
std::optional<DateTime> LastGiftPackPurchase(const cfg::PBKxPlayer& player, int32_t packId);
// Bought within 7 days of t: the stored purchase plus 7 days is after t.
bool IsGiftPackBoughtWithin7Days(const cfg::PBKxPlayer& player, int32_t packId, DateTime t);

// Show-once packs: marked once offered (kept once), never offered again.
void MarkGiftPackShown(cfg::PBKxPlayer& player, int32_t packId);
bool WasGiftPackShown(const cfg::PBKxPlayer& player, int32_t packId);

// The failed-level streak: +1 after a failed level, 0 after a won one.
void AddFailNum(cfg::PBKxPlayer& player);
void ClearFailNum(cfg::PBKxPlayer& player);
// The failed-level condition: the streak is at least the current level's rate rounded to the nearest whole
// number (halves to the even neighbour); false when the level has no rate.
bool FailedLevelConditionHolds(const cfg::PBKxPlayer& player, std::optional<float> levelRate);

// Appends one purchase of a product of `price` to the pay history; false without the record.
bool RecordBuyData(cfg::PBKxPlayer& player, float price, DateTime t);
// Sum of the prices in the pay history not older than 11 days at t.
double RecentPaySum(const cfg::PBKxPlayer& player, DateTime t);

// The main-screen offer pops up by itself once per offer end: while `mainPopedT` differs from the end in ticks.
bool ShouldPopMainOffer(const cfg::PBKxPlayer& player, DateTime offerEnd);
void MarkMainOfferPopped(cfg::PBKxPlayer& player, DateTime offerEnd);

} // namespace orvel::schema::player
