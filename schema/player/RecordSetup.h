#pragma once
// Where a player record comes from: the record of a new player, and the completion of a record at load
// (the sub-records the load road needs, and the moves of older fields into their successors).

#include "schema/player/SaveTime.h"

#include "PBItem.pb.h"
#include "PBKxPlayer.pb.h"

#include <cstdint>
#include <span>

namespace orvel::schema::player {

namespace cfg = ::Orvel::Match3::Config;

// The record of a player without local data, from the item catalogue walked in its stored order:
// `level` 1, `install_time` = creationTime, and each row's `init_num` by type and sub-type:
//   Token 1 -> `diamond`, Token 2 -> `star`, Token 3 with `validTime` below 1 -> `life`;
//   Token 3 timed (`validTime` 1 or more) -> its `unlimitlife` entry, and the timed period of the permanent
//   lives item (the first Token 3 row with `validTime` below 0) starts;
//   MakeUp, Prop and Match3BG -> its `props` entry (also when 0); a timed Prop or Match3BG row starts the
//   period of its permanent item (the first Prop or Match3BG row of the same sub-type with `validTime`
//   below 0).
// Starting a period: a permanent item whose `limititem_record` is already non-zero keeps it; otherwise it
// becomes creationTime in Unix seconds when the timed row's `init_num` is 1 or more, else that `init_num`.
// A timed row without a permanent item of its kind starts nothing (logged): the catalogue cannot say whose
// period it would run. Every other type is skipped.
cfg::PBKxPlayer CreateDefaultPlayerData(const cfg::PBItems& catalogue, DateTime creationTime);

// Completes a record that `PlayerData.Load` installs (a stored one or a new one): a `level` below 1 becomes 1,
// and the absent sub-records the load road needs are created empty: `pinataData`, `gift_bundle_record`,
// `AccumulateChargeData`, `TutorialData`, `ios_transacation_record`, `life_purchase_record`; `makeUpGift`
// (with MoveMakeUpGiftFlag), `sevenDaysData` (with MoveDailyRewardCounters) and `adRewardRecord`
// (InitAdRewardRecord with serverNow and the placements of the ad reward table). Sub-records already present
// are kept as they are. Saves nothing.
void CompleteLoadedRecord(cfg::PBKxPlayer& player, DateTime serverNow, std::span<const int32_t> adPlacements);

// Creates `sevenDaysData` when absent, carrying the counters of the older seven-day panel over: with a
// season set and n = `dailyRewardNum` claims, `loginDay` = n - 1 and the day bits 1 to n - 1 are set (those
// above 31 cannot be kept), and `dailyRewardNum` becomes 0; with no season, `dailyRewardNum` becomes 0 and
// `dailyRewardSeason` 1. A present record is left alone. True when the record was created.
bool MoveDailyRewardCounters(cfg::PBKxPlayer& player);

// Creates `makeUpGift` when absent; a true top-level `makeupGiftPack` (the older mark that gift 1 was bought)
// becomes `has_buy` key 1 = 1 and is cleared.
void MoveMakeUpGiftFlag(cfg::PBKxPlayer& player);

} // namespace orvel::schema::player
