#pragma once
// Gift packs around levels and in the shop: trigger packs and their weekly window, spend brackets, the
// novice and new-level packs, the make-up gift rotation, the suit return-pack rotation and theme packs.

#include "schema/config/TableText.h"

#include "PBKxPay.pb.h"
#include "PBKxTask.pb.h"
#include "PBLimitedThemePack.pb.h"
#include "PBMakeupReturnGiftPack.pb.h"
#include "PBMetaPackConditions.pb.h"
#include "PBMetaPackGiftID.pb.h"
#include "PBNewLevelPackConditions.pb.h"
#include "PBTriggerPack.pb.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

// ===== trigger packs =====

enum class GiftPackBuyType {
    None = 0,
    TryPayGiftPack = 1,
    TypeTryPayGiftPack = 2,
    NormalGiftPack = 3,
    TypeNormalGiftPack = 4
};
enum class Match3GiftPackPopType { MainPop = 1, AddSteps = 2, AddLifes = 3 };

// The kind named by `instance`, as the buy type it stands for; None for a name outside the four kinds
// (such a pack is never valid).
GiftPackBuyType TriggerPackKind(const cfg::PBTriggerPackItem& pack);

// What the validity of a pack reads of the player and the clock.
struct TriggerPackState {
    int64_t now = 0;   // UTC Unix seconds
    int32_t level = 0; // the save's main-level progress
    int32_t diamonds = 0;
    int32_t lives = 0;
    bool unlimitedLives = false;
    std::function<int32_t(int32_t)> itemCount = [](int32_t) { return 0; };
    int32_t failedNum = 0;
    std::optional<float> levelRate; // level_rate of the save's level, when the rate table has it
    int32_t winningStreak = 0;
    int32_t winningStreakRewardCount = 0;              // rows of the winning-streak reward table
    std::unordered_map<int32_t, int64_t> buyGiftPacks; // pack id -> purchase time
    std::unordered_set<int32_t> popGiftPacks;          // packs offered once already
};

// The weekly window of a weekend pack (sort_cd 1), all UTC: Friday from open_hour, Saturday, Sunday, and
// Monday while the hour of (now - duration) is below open_hour.
bool InWeekendWindow(const cfg::PBTriggerPackItem& pack, int64_t now);
// Friday 00:00 UTC of the week the window belongs to (Monday to Sunday look back, Tuesday to Thursday
// ahead to the coming Friday).
int64_t WeekendAnchor(int64_t now);
// End of the pack's offer: anchor + open_hour + duration for a weekend pack; `now` for any other.
int64_t TriggerPackEnd(const cfg::PBTriggerPackItem& pack, int64_t now);
// The time a purchase is recorded at: the anchor for a weekend pack, else now.
int64_t TriggerPackPurchaseTime(const cfg::PBTriggerPackItem& pack, int64_t now);

// The conditions alone (level, weekend window, fails, lives, diamonds, streak, boosters; the last configured
// one decides, the level and the boosters are final).
bool TriggerPackConditionsMet(const cfg::PBTriggerPackItem& pack, const TriggerPackState& state);
// The three checks of a pack (kind rule, offered once, conditions) at state.now.
bool IsTriggerPackValid(const cfg::PBTriggerPack& table, const cfg::PBTriggerPackItem& pack,
                        const TriggerPackState& state);

// The packs of a pop place, by `sequence` (ties keep map order).
std::vector<const cfg::PBTriggerPackItem*> TriggerPackCandidates(const cfg::PBTriggerPack& table,
                                                                 Match3GiftPackPopType place);
// The first valid candidate of a place, or null.
const cfg::PBTriggerPackItem* PickTriggerPack(const cfg::PBTriggerPack& table, Match3GiftPackPopType place,
                                              const TriggerPackState& state);

struct PayRecord {
    int64_t time = 0; // UTC Unix seconds
    float price = 0;
};
// Spending of the last 11 days.
float RecentSpending(const std::vector<PayRecord>& records, int64_t now);
// The product a pack sells: gift_id1 when set; else the first bracket holding the recent spending, else the
// first product of the table. Null when the chosen id names no product.
const cfg::PBKxPay* TriggerPackProduct(const cfg::PBTriggerPackItem& pack, const cfg::PBWeekendGift& brackets,
                                       const cfg::PBKxPays& pays, float recentSpending);
// Entry weekendPackNum mod 4 of a picture list, or nothing (the sprite stays) when the list is shorter.
std::optional<std::string> TriggerPackPicture(const google::protobuf::RepeatedPtrField<std::string>& pictures,
                                              int32_t weekendPackNum);

// The novice pack: the first row, while it is open (levelgift_close below 1), the level reaches its
// condition and fewer than Pur_limit were bought; else null.
const cfg::PBNovicePropsPackItem* OpenNovicePack(const cfg::PBNovicePropsPack& table, int32_t level, int32_t bought);

// ===== new-level pack =====

struct NewLevelGiftState {
    int32_t buyedNewLevelTimes = 0;
    int32_t versionMaxLevel = 0;
    int64_t triggerTime = 0; // UTC Unix seconds; 0 = cleared
    bool canTriggerGift = false;
    bool newLableShow = false;
};
// Arms the offer when the installed data has more main levels than at the last arming; true when armed.
bool ArmNewLevelGift(NewLevelGiftState& state, int32_t mainLevelCount);
struct NewLevelOffer {
    const cfg::PBKxPay* product = nullptr; // null outside the window or when closed
    int64_t remainingSeconds = 0;
    bool stateChanged = false; // the window started now: save and upload
};
// One ask of the level-start panel: starts the window at the first ask of an open, armed offer.
NewLevelOffer AskNewLevelGift(const cfg::PBNewLevelPackConditions& table, const cfg::PBKxPays& pays,
                              NewLevelGiftState& state, int32_t level, int64_t now);

// ===== make-up gift rotation =====

inline constexpr int64_t kMakeUpGiftRefreshSeconds = 86'400;

enum class SuitOwnership { Missing, NotOwned, Owned };

struct MakeUpGiftState {
    std::unordered_set<int32_t> hasBuy;
    int32_t currentGiftId = 0;
    int64_t lastRefreshTime = 0; // UTC Unix seconds
};

// The condition row under key 1, or null; a missing row closes the pack for both unlock tests.
const cfg::PBMetaPackConditions* MetaPackConditions(const cfg::PBMetaPackConditionsCollection& table);
bool MetaPackLevelUnlocked(const cfg::PBMetaPackConditionsCollection& table, int32_t level);
bool MetaPackTaskUnlocked(const cfg::PBMetaPackConditionsCollection& table,
                          const std::function<bool(int32_t)>& taskComplete);

// Gift keys in map order that are not bought, not current, and whose suit exists and is not fully owned.
std::vector<int32_t> MakeUpGiftCandidates(const cfg::PBMetaPackGiftIDCollection& gifts, const MakeUpGiftState& state,
                                          const std::function<SuitOwnership(int32_t)>& suit);
// The daily rotation, run each time the current gift is asked for; true when the current gift changed.
bool RefreshMakeUpGift(const cfg::PBMetaPackGiftIDCollection& gifts, MakeUpGiftState& state, int64_t now,
                       const std::function<SuitOwnership(int32_t)>& suit);
// The current gift's row, or null when it names no row or its suit is missing (the offer is closed).
const cfg::PBMetaPackGiftID* CurrentMakeUpGift(const cfg::PBMetaPackGiftIDCollection& gifts,
                                               const MakeUpGiftState& state,
                                               const std::function<SuitOwnership(int32_t)>& suit);
// The home-screen button: level-unlocked, not every gift bought, a candidate left and a current gift row.
bool MakeUpGiftButtonShown(const cfg::PBMetaPackConditionsCollection& conditions,
                           const cfg::PBMetaPackGiftIDCollection& gifts, const MakeUpGiftState& state, int32_t level,
                           const std::function<SuitOwnership(int32_t)>& suit);
// A completed purchase: the first gift (map order) sold by that product is marked bought, whatever the
// product's id; returns its key, or 0 when no gift is sold by it.
int32_t RecordMakeUpGiftPurchase(const cfg::PBMetaPackGiftIDCollection& gifts, MakeUpGiftState& state, int32_t payId);

// ===== suit return packs =====

class ReturnPackRotation {
public:
    // Keeps the first condition row and the packs sorted by ReturnGift_order (ties keep table order), as
    // pointers: the three tables must outlive the rotation.
    ReturnPackRotation(const cfg::PBNewReturnPackConditions& conditions, const cfg::PBNewReturnPacks& packs,
                       const cfg::PBKxPays& pays);

    // All must hold: a condition row, not closed, a positive period, an opening time set and passed, the
    // level (read as 1 below 2) and task conditions.
    bool IsOpen(int64_t now, int32_t level, const std::function<bool(int32_t)>& taskComplete) const;
    // Whole periods passed: the count of j >= 1 with opening + j periods earlier than now.
    int64_t PeriodsPassed(int64_t now) const;
    // Suit of slot 0 or 1 (0 = none); the pricier pack of the current pair takes slot 0.
    int32_t SuitOfSlot(int slot, int64_t now, int32_t level, const std::function<bool(int32_t)>& taskComplete) const;
    // The product of the first sorted pack selling the slot's suit (0 = none).
    int32_t ProductOfSlot(int slot, int64_t now, int32_t level, const std::function<bool(int32_t)>& taskComplete) const;
    // Seconds until the pair moves on (before the opening: until the opening); 0 without a usable row.
    int64_t TimeLeft(int64_t now) const;

    const std::vector<const cfg::PBNewReturnPack*>& SortedPacks() const { return m_sorted; }

private:
    float PriceOf(const cfg::PBNewReturnPack& pack) const;
    int64_t PeriodSeconds() const;

    const cfg::PBNewReturnPackCondition* m_condition = nullptr;
    const cfg::PBKxPays* m_pays;
    std::vector<const cfg::PBNewReturnPack*> m_sorted;
};

// True when the item is the suit itself or one of the pieces its suit row lists.
bool ItemInSuit(const cfg::PBKxMakeUpSuits& suits, int32_t suitId, int32_t itemId);

// ===== theme packs =====

// The goods ids of a pack: `goods_id` split at ";", entries that are no integer skipped.
std::vector<int32_t> ThemePackGoodsIds(const cfg::PBThemePackData& pack);
// start < serverNow < end (both strict).
bool ThemePackRunning(int64_t start, int64_t end, int64_t serverNow);
// Level at least unlock_level, or unlock_task complete.
bool ThemePackUnlocked(const cfg::PBThemePackData& pack, int32_t level,
                       const std::function<bool(int32_t)>& taskComplete);
// Every listed goods bought under the pack's version (no valid goods: sold out).
bool ThemePackSoldOut(const cfg::PBThemePackData& pack,
                      const std::function<bool(int32_t version, int32_t goodsId)>& bought);
// The item is the suit of one of the pack's goods, or a piece of such a suit.
bool ItemInThemePack(const cfg::PBThemePackData& pack, const cfg::PBThemePackGoods& goods,
                     const cfg::PBKxMakeUpSuits& suits, int32_t itemId);

} // namespace orvel::schema::config
