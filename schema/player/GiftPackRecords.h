#pragma once
// Gift-pack records: the purchase profile of `giftpack`, the birthday gift, the rotating make-up gifts, the
// bank packs with their double-diamond bonus, the endless gift chain and the new-level gift. Nothing here
// saves: the caller saves (with or without upload) as its feature says.

#include "schema/player/SaveTime.h"

#include "PBKxPlayer.pb.h"
#include "PBNewLevelPackConditions.pb.h"

#include <cstdint>
#include <optional>
#include <span>

namespace orvel::schema::player {

namespace cfg = ::Orvel::Match3::Config;

// --- stage and weekly gift packs (`giftpack`) ---

// At every game entry and when the novice pack controller starts: creates the record (created now) when
// missing and stamps `start_time` now (device clock).
void FireGiftPack(cfg::PBKxPlayer& player, DateTime now);
// A completed store purchase of `price`: `maxPay` rises to it (or takes it while 0), `day7LastPay` takes
// it, `lastPayTime` = paidAt and, for a product of pay type GiftPack, `has_buy` = true. False (nothing
// changes) without the record.
bool RecordPurchaseProfile(cfg::PBKxPlayer& player, float price, bool giftPackType, DateTime paidAt);
// The weekly tier forgets the last payment once it is more than 7 days old: `day7LastPay` = 0. True when
// it changed.
bool ForgetStaleLastPay(cfg::PBKxPlayer& player, DateTime now);

// --- birthday gift ---

inline constexpr int32_t kBirthdayLeftPack = 1;
inline constexpr int32_t kBirthdayRightPack = 2;

// Season check with the season's start in ticks: creates the record when missing; a later start clears the
// packs bought and is stored. True when the packs were cleared.
bool RefreshBirthdayGiftPack(cfg::PBKxPlayer& player, int64_t seasonStartTicks);
void RecordBirthdayPack(cfg::PBKxPlayer& player, int32_t pack);
bool IsBirthdayPackBought(const cfg::PBKxPlayer& player, int32_t pack);
// Both packs bought.
bool IsBirthdayGiftComplete(const cfg::PBKxPlayer& player);

// --- make-up gifts (`makeUpGift`; the move of the older flag is in RecordSetup.h) ---

// The rotation of the gift on offer. `offerKeys`: the keys of the make-up gift table, in table order, whose
// suit the player does not own. Candidates are those neither bought nor on offer. Nothing changes without a
// candidate, or while less than a day has passed since the last rotation and the gift on offer is not
// bought. Otherwise the gift after the current one (key + 1) is offered when it is a candidate, else the
// first candidate, and the rotation time becomes now (game clock). True when it rotated.
bool RotateMakeUpGift(cfg::PBKxPlayer::MakeUpGift& gift, DateTime now, std::span<const int32_t> offerKeys);
void RecordMakeUpGiftPurchase(cfg::PBKxPlayer::MakeUpGift& gift, int32_t key);
bool IsMakeUpGiftAllTaken(const cfg::PBKxPlayer::MakeUpGift& gift, int configCount);

// --- bank gift packs ---

// A run of the double-charge activity starting at sTime (Unix s): creates the record when missing; a later
// run clears `DoubleFlag` and is stored. True when it cleared.
bool RefreshDoubleCharge(cfg::PBKxPlayer& player, int64_t runStartUnix);
// The first mall diamond purchase after a clear is doubled: true (and the pay id recorded) while the record
// exists and `DoubleFlag` is empty.
bool TakeDoubleDiamonds(cfg::PBKxPlayer& player, int32_t payId);
// Would a mall diamond purchase now be doubled (the same test, without recording).
bool IsDoubleDiamondsDue(const cfg::PBKxPlayer& player);
// Counts a bank pack purchase (the record is created when missing); returns the new count.
int32_t AddBankPackPurchase(cfg::PBKxPlayer& player, int32_t payId);
// A pack with a positive limit is offered while bought fewer times; a limit of 0 or less, or no record,
// sets no limit.
bool CanBuyBankPack(const cfg::PBKxPlayer& player, int32_t payId, int32_t limit);
// A newer guild-versus-guild version clears the packs bought.
void ClearBankPacksBought(cfg::PBKxPlayer& player);

// --- endless gift chain ---

struct EndlessRefresh {
    bool ended = false; // a recorded run ended: its end event is due (with the values below)
    int32_t endedLastId = 0;
    std::optional<DateTime> endedStart;
    bool started = false; // a new run began: its start event is due
};

// `PlayerData.RefreshEndlessGiftPack` with the running row's start in ticks and its version (0, 0 while none
// runs): creates the record when missing; version 0 ends a recorded run; a start later than the stored one
// begins a new run stamped now (device clock). Both outcomes are saved with upload by the caller.
EndlessRefresh RefreshEndlessGiftPack(cfg::PBKxPlayer& player, int64_t runStartTicks, int32_t version, DateTime now);

struct EndlessGiftSlot {
    bool inCircle = false; // index into the circle list rather than the chain
    int index = 0;
};
// The next gift after `lastId` gifts: chain entry `lastId` while inside the chain, then the circle list over
// and over. Nothing for a negative position, or past the chain without a circle list.
std::optional<EndlessGiftSlot> EndlessNextGift(int32_t lastId, int chainLength, int circleLength);

// --- new-level gift ---

// After load: creates the record when missing; when the game now has more main levels than the record saw,
// the offer opens again (purchases 0, label on, trigger armed, window cleared). True when it renewed.
bool CheckNewLevelGiftDataDirty(cfg::PBKxPlayer& player, int32_t mainLevelCount);
// On sale: the row is open (`levelgift_close` below 1), the record exists, the level is reached and
// purchases are below `Pur_limit`.
bool IsNewLevelGiftValid(const cfg::PBKxPlayer& player, const cfg::PBNewLevelPackConditionsItem* row,
                         int32_t playerLevel);
// Opens the window at now (game clock, UTC) when the offer is valid and still armed. True when it opened.
bool TryTriggerNewLevelGift(cfg::PBKxPlayer& player, const cfg::PBNewLevelPackConditionsItem* row, int32_t playerLevel,
                            DateTime now);
// The end of the open window ([trigger, trigger + `levelgift_time` days)) while now lies in it, else nothing.
std::optional<DateTime> NewLevelGiftWindowEnd(const cfg::PBKxPlayer& player,
                                              const cfg::PBNewLevelPackConditionsItem& row, DateTime now);
void AddNewLevelGiftPurchase(cfg::PBKxPlayer& player);

} // namespace orvel::schema::player
