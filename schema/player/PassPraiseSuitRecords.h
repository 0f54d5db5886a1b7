#pragma once
// The battle pass record of the current season, the praise-back queue and the saved outfits. Nothing here
// saves; token takes and grants are the caller's.

#include "schema/player/SaveTime.h"

#include "PBKxPlayer.pb.h"
#include "PBLevelReactDialoguesCardlikes.pb.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace orvel::schema::player {

namespace cfg = ::Orvel::Match3::Config;

// --- battle pass (`PBBattlepassLocaldata`) ---

// Pass kind k owned sets bit value 2^(k-1); kind 1 is the free pass.
inline constexpr int32_t kFreePassBit = 1;
inline constexpr int32_t kBattlePassLevelForKind3 = 10;

// A new season: its id, only the free pass owned, no claims, no shop purchases, level 0, no daily gift.
void ResetBattlePassSeason(cfg::PBBattlepassLocaldata& pass, int32_t seasonId);
// The pass starts running: first-open marks set, level 0.
void StartBattlePassSeason(cfg::PBBattlepassLocaldata& pass);
// Pass kind k bought (k from 1 to 31; others change nothing but the season): owned bit, the pass's season,
// and the purchase bonus (level 0's paid reward) marked taken.
void BuyBattlePass(cfg::PBBattlepassLocaldata& pass, int kind, int32_t seasonId);
bool OwnsBattlePassKind(const cfg::PBBattlepassLocaldata& pass, int kind);

struct PassLevelCost {
    int32_t level = 0;  // pass level key, ascending
    int32_t tokens = 0; // tokens that level needs
};
// The level check: with pass kind 3 owned the level is first raised to at least 10; then, for each level in
// ascending order, a level above the current one that the held tokens pay for is reached (one level per key).
// Returns the token amounts to take, one per level reached.
std::vector<int32_t> UnlockBattlePassLevels(cfg::PBBattlepassLocaldata& pass, std::span<const PassLevelCost> levels,
                                            int32_t heldTokens);
// A level's free or paid reward taken (its entry is created when missing).
void TakeBattlePassReward(cfg::PBBattlepassLocaldata& pass, int32_t level, bool paidTrack);
bool HasTakenBattlePassReward(const cfg::PBBattlepassLocaldata& pass, int32_t level, bool paidTrack);
// One more purchase of a pass shop good; returns its count.
int32_t RecordBattlePassShopPurchase(cfg::PBBattlepassLocaldata& pass, int32_t shopId);
int32_t BattlePassShopPurchases(const cfg::PBBattlepassLocaldata& pass, int32_t shopId);
// The daily gift is available while the stored day of the month differs from today's on the game clock
// (local time). The record keeps only the day number, so a visit exactly one month later on the same day
// finds the gift taken.
bool IsBattlePassDailyGiftAvailable(const cfg::PBBattlepassLocaldata& pass, DateTime localNow);
void TakeBattlePassDailyGift(cfg::PBBattlepassLocaldata& pass, DateTime localNow);

// --- praise back (`praiseArray`) ---

// Likes given on another player's card, stamped with the server time (0 without it).
void AddPraiseInfo(cfg::PBKxPlayer& player, std::string_view targetId, int32_t praise, int64_t serverNowUnix);

struct DuePraise {
    cfg::PBPraiseInfo info;
    const cfg::PBLevelReactDialogsCardlikesInfo* row = nullptr; // the row whose delay has passed
};
// Removes and returns the entries whose delay has passed: each entry's row is the first with
// `from_level` <= likes and (`to_level` >= likes or `to_level` below 1), and it is due once `MTime` + the row's
// `times` lies before now. Entries without a row stay.
std::vector<DuePraise> TakeDuePraises(cfg::PBKxPlayer& player, const cfg::PBLevelReactDialogsCardlikes& rows,
                                      int64_t serverNowUnix);

// --- saved outfits (`customizeSuits`) ---

inline constexpr int kMaxCustomizeSuits = 10;

// At start-up: an empty list gets `count` outfits (the first with the initial look, the rest empty) and the
// first is selected; a longer list is cut to `count`. True when the list changed.
bool InitCustomizeSuits(cfg::PBKxPlayer& player, int count, std::span<const int32_t> initialLook);
// Appends an outfit with the initial look and selects it; false (nothing changes) at 10 or more.
bool AddCustomizeSuit(cfg::PBKxPlayer& player, std::span<const int32_t> initialLook);
// The selected outfit, or null when the index points at none.
cfg::PBPlayerCustomizeSuit* SelectedCustomizeSuit(cfg::PBKxPlayer& player);
// Replaces the selected outfit's items; false without a selected outfit.
bool SaveCustomizeSuitItems(cfg::PBKxPlayer& player, std::span<const int32_t> items);
// A non-empty name replaces the selected outfit's name; false otherwise.
bool RenameCustomizeSuit(cfg::PBKxPlayer& player, std::string_view name);

} // namespace orvel::schema::player
