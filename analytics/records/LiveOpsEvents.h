/*
 * Declares the live-ops records as compile-time tables, together with the functions that send some
 * of them. A field array gives the keys and types in sending order, and the RecordSpec after it
 * joins that array to an event name. Values reach PostRecord without keys, so position alone
 * decides the key a value lands under. The four Post functions choose a spec or a name from a
 * reason code, and the Send...EndOnce functions take a gate in the preferences store before they
 * post.
 */
#pragma once
// The live-ops event records (limited make-up, gacha, big exchange, lightning rush, pinata, lucky draw,
// flip card, collect, endless gift), the four send functions that take a reason code, and the end gates
// kept in the preferences store. The features build the other records with PostRecord. Nothing throws.
//
//   LiveOpsEvents::PostLimitMakeUp(ELimitMakeUpReason::LimitMakeUpStepFinish, version, step, 0);
//   PostRecord(kPinataStepEvent, {version, startText, step});

#include "analytics/core/Record.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace orvel::platform::prefs {
// A forward declaration is enough here, as the functions below take the store by reference; a
// source file that calls its members needs the full header.
class Preferences;
}

namespace orvel::analytics {

// PostLimitMakeUp puts its version argument under "activityId" and the text from LocalClockText
// under "time". The other limited make-up records begin with the same two values.
inline constexpr FieldSpec kLimitMakeUpStartFields[] = {
    {"activityId", FieldType::Int},
    {"time", FieldType::Text},
};
// An inline constexpr variable is one object with static lifetime across the program, so code may
// keep its address, as PostFlipCard does with the flip card specs.
inline constexpr RecordSpec kLimitMakeUpStartEvent{"ev_limitedMakeup_start", kLimitMakeUpStartFields};
inline constexpr FieldSpec kLimitMakeUpStepFinishFields[] = {
    {"activityId", FieldType::Int},
    {"time", FieldType::Text},
    {"step", FieldType::Int},
};
inline constexpr RecordSpec kLimitMakeUpStepFinishEvent{"ev_limitedMakeup_stepFinish", kLimitMakeUpStepFinishFields};
// Same keys and types as the step-finish record, so the event name alone tells the two apart.
inline constexpr FieldSpec kLimitMakeUpClaimRewardFields[] = {
    {"activityId", FieldType::Int},
    {"time", FieldType::Text},
    {"step", FieldType::Int},
};
inline constexpr RecordSpec kLimitMakeUpClaimRewardEvent{"ev_limitedMakeup_claimReward", kLimitMakeUpClaimRewardFields};
// The third value is the buytoken argument of PostLimitMakeUp; its step argument is ignored for
// this record.
inline constexpr FieldSpec kLimitMakeUpBuyTokenFields[] = {
    {"activityId", FieldType::Int},
    {"time", FieldType::Text},
    {"buytoken", FieldType::Int},
};
inline constexpr RecordSpec kLimitMakeUpBuyTokenEvent{"ev_limitedMakeup_buyToken", kLimitMakeUpBuyTokenFields};
// The step argument of PostLimitMakeUp goes out under "stepdone" here. SendLimitMakeUpEndOnce
// passes its own stepdone through that argument.
inline constexpr FieldSpec kLimitMakeUpActivityEndFields[] = {
    {"activityId", FieldType::Int},
    {"time", FieldType::Text},
    {"stepdone", FieldType::Int},
};
inline constexpr RecordSpec kLimitMakeUpActivityEndEvent{"ev_limitedMakeup_end", kLimitMakeUpActivityEndFields};
// The start, clear and buy-diamond records of the gacha carry the same two values, the version and
// the local clock text.
inline constexpr FieldSpec kGachaStartFields[] = {
    {"activityId", FieldType::Int},
    {"time", FieldType::Text},
};
inline constexpr RecordSpec kGachaStartEvent{"ev_gacha_start", kGachaStartFields};
// The one gacha record with a third value, taken from the opentype argument of PostGacha.
inline constexpr FieldSpec kGachaOpenFields[] = {
    {"activityId", FieldType::Int},
    {"time", FieldType::Text},
    {"opentype", FieldType::Int},
};
inline constexpr RecordSpec kGachaOpenEvent{"ev_gacha_open", kGachaOpenFields};
inline constexpr FieldSpec kGachaClearFields[] = {
    {"activityId", FieldType::Int},
    {"time", FieldType::Text},
};
inline constexpr RecordSpec kGachaClearEvent{"ev_gacha_clear", kGachaClearFields};
inline constexpr FieldSpec kGachaBuyDiamondFields[] = {
    {"activityId", FieldType::Int},
    {"time", FieldType::Text},
};
inline constexpr RecordSpec kGachaBuyDiamondEvent{"ev_gacha_buydiamond", kGachaBuyDiamondFields};
// The big exchange records carry no time text, so the second value, where there is one, is already
// a number.
inline constexpr FieldSpec kBigExchangeStartFields[] = {
    {"activityId", FieldType::Int},
};
inline constexpr RecordSpec kBigExchangeStartEvent{"ev_bigExchange_start", kBigExchangeStartFields};
inline constexpr FieldSpec kBigExchangeBuyOneFields[] = {
    {"activityId", FieldType::Int},
    {"suit", FieldType::Int},
    {"item", FieldType::Int},
    {"cost", FieldType::Int},
};
inline constexpr RecordSpec kBigExchangeBuyOneEvent{"ev_bigExchange_buyOne", kBigExchangeBuyOneFields};
// Cost comes before suit here, the reverse of the buy-one record. Both are Int, so a swap keeps
// the types right but puts the numbers under the wrong keys: suit 2 at cost 50 is passed as
// {version, 50, 2}.
inline constexpr FieldSpec kBigExchangeBuyAllFields[] = {
    {"activityId", FieldType::Int},
    {"cost", FieldType::Int},
    {"suit", FieldType::Int},
};
inline constexpr RecordSpec kBigExchangeBuyAllEvent{"ev_bigExchange_buyAll", kBigExchangeBuyAllFields};
inline constexpr FieldSpec kBigExchangeChooseSuitFields[] = {
    {"activityId", FieldType::Int},
    {"suit", FieldType::Int},
};
inline constexpr RecordSpec kBigExchangeChooseSuitEvent{"ev_bigExchange_chooseSuit", kBigExchangeChooseSuitFields};
// Filled by SendBigExchangeEndOnce, after it has taken the gate for this user and version.
inline constexpr FieldSpec kBigExchangeEndFields[] = {
    {"activityId", FieldType::Int},
    {"oddToken", FieldType::Int},
};
inline constexpr RecordSpec kBigExchangeEndEvent{"ev_bigExchange_end", kBigExchangeEndFields};
// These records send the activity id and its version as two values, so the time text is third, not
// second as in the limited make-up records.
inline constexpr FieldSpec kLightningRustStartFields[] = {
    {"activityId", FieldType::Int},
    {"activityVersion", FieldType::Int},
    {"start_time", FieldType::Text},
};
inline constexpr RecordSpec kLightningRustStartEvent{"ev_LR_start", kLightningRustStartFields};
// The time key is "playerStart_time" in this record but "start_time" in the start and player-end
// records.
inline constexpr FieldSpec kLightningRustPlayerStartFields[] = {
    {"activityId", FieldType::Int}, {"activityVersion", FieldType::Int}, {"playerStart_time", FieldType::Text},
    {"playerType", FieldType::Int}, {"startTimes", FieldType::Int},
};
inline constexpr RecordSpec kLightningRustPlayerStartEvent{"ev_LR_playerStart", kLightningRustPlayerStartFields};
// Ten values, with the only Text in third place. The rank comes before the player's points, and
// the robots' points close the list in the order 1 to 4.
inline constexpr FieldSpec kLightningRustPlayerEndFields[] = {
    {"activityId", FieldType::Int},   {"activityVersion", FieldType::Int}, {"start_time", FieldType::Text},
    {"playerType", FieldType::Int},   {"player_rank", FieldType::Int},     {"player_point", FieldType::Int},
    {"robot1_point", FieldType::Int}, {"robot2_point", FieldType::Int},    {"robot3_point", FieldType::Int},
    {"robot4_point", FieldType::Int},
};
inline constexpr RecordSpec kLightningRustPlayerEndEvent{"ev_LR_playerEnd", kLightningRustPlayerEndFields};
inline constexpr FieldSpec kPinataStartFields[] = {
    {"activityId", FieldType::Int},
    {"start_time", FieldType::Text},
};
inline constexpr RecordSpec kPinataStartEvent{"ev_pinata_start", kPinataStartFields};
// The start text is the second value and the step the third, as in {version, startText, 3} for
// step 3.
inline constexpr FieldSpec kPinataStepFields[] = {
    {"activityId", FieldType::Int},
    {"start_time", FieldType::Text},
    {"step", FieldType::Int},
};
inline constexpr RecordSpec kPinataStepEvent{"ev_pinata_stepdone", kPinataStepFields};
// Has the shape of the step record, with a reward number in the third place.
inline constexpr FieldSpec kPinataClaimFields[] = {
    {"activityId", FieldType::Int},
    {"start_time", FieldType::Text},
    {"reward", FieldType::Int},
};
inline constexpr RecordSpec kPinataClaimEvent{"ev_pinata_claimreward", kPinataClaimFields};
inline constexpr FieldSpec kPinataEndFields[] = {
    {"activityId", FieldType::Int},
    {"start_time", FieldType::Text},
    {"token", FieldType::Int},
    {"reward", FieldType::Int},
};
inline constexpr RecordSpec kPinataEndEvent{"ev_pinata_stepdone", kPinataEndFields};
// The goods field is Text because one draw action can win several ids, sent as a single value such
// as "101,102"; cost is one number for the whole action.
inline constexpr FieldSpec kLuckyDrawFields[] = {
    {"cost", FieldType::Int},
    {"goodsidgroup", FieldType::Text},
};
// One spec serves the four draw kinds. PostLuckyDraw gives PostRecord the event name separately,
// chosen by the reason.
inline constexpr RecordSpec kLuckyDrawEvent{"", kLuckyDrawFields};
// The flip card records have Int fields only, which lets PostFlipCard take one span of int32_t for
// the whole family. The length of the array is also the least number of params for its reason, one
// in this case.
inline constexpr FieldSpec kFlipCardStartFields[] = {
    {"versionid", FieldType::Int},
};
inline constexpr RecordSpec kFlipCardStartEvent{"flipcard_eventstart", kFlipCardStartFields};
// Needs four params, the floor and then three goods ids; with fewer PostFlipCard sends nothing.
inline constexpr FieldSpec kFlipCardChooseTreasureFields[] = {
    {"floor", FieldType::Int},
    {"goodsid1", FieldType::Int},
    {"goodsid2", FieldType::Int},
    {"goodsid3", FieldType::Int},
};
inline constexpr RecordSpec kFlipCardChooseTreasureEvent{"flipcard_choosetreasure", kFlipCardChooseTreasureFields};
inline constexpr FieldSpec kFlipCardOpenTreasureFields[] = {
    {"flipNum", FieldType::Int},
    {"treasureTimes", FieldType::Int},
};
inline constexpr RecordSpec kFlipCardOpenTreasureEvent{"flipcard_opentreasure", kFlipCardOpenTreasureFields};
// flipNum is second here but first in the open-treasure record. Both records have two Int fields,
// so neither count nor type reveals a wrong order.
inline constexpr FieldSpec kFlipCardNextFloorFields[] = {
    {"treasureNum", FieldType::Int},
    {"flipNum", FieldType::Int},
};
inline constexpr RecordSpec kFlipCardNextFloorEvent{"flipcard_nextFloor", kFlipCardNextFloorFields};
inline constexpr FieldSpec kFlipCardExchangeFields[] = {
    {"exchangeGoodsid", FieldType::Int},
};
inline constexpr RecordSpec kFlipCardExchangeEvent{"flipcard_exchange", kFlipCardExchangeFields};
// SendFlipCardEndOnce builds its params in this order, so change both together.
inline constexpr FieldSpec kFlipCardEndFields[] = {
    {"versionid", FieldType::Int},
    {"floor", FieldType::Int},
    {"tokenNum", FieldType::Int},
    {"scores", FieldType::Int},
};
inline constexpr RecordSpec kFlipCardEndEvent{"flipcard_eventend", kFlipCardEndFields};
// item is third here and in the end record, but fourth in the step-done record, where step comes
// before it.
inline constexpr FieldSpec kCollectStartFields[] = {
    {"activityId", FieldType::Int},
    {"start_time", FieldType::Text},
    {"item", FieldType::Int},
};
inline constexpr RecordSpec kCollectStartEvent{"ev_collect_start", kCollectStartFields};
// Seven values, Int except for the start text; a caller has to keep level before over_level, as
// both have the same type.
inline constexpr FieldSpec kCollectStepDoneFields[] = {
    {"activityId", FieldType::Int}, {"start_time", FieldType::Text}, {"step", FieldType::Int},
    {"item", FieldType::Int},       {"level", FieldType::Int},       {"over_level", FieldType::Int},
    {"odd_time", FieldType::Int},
};
inline constexpr RecordSpec kCollectStepDoneEvent{"ev_collect_stepDone", kCollectStepDoneFields};
inline constexpr FieldSpec kCollectEndFields[] = {
    {"activityId", FieldType::Int},
    {"start_time", FieldType::Text},
    {"item", FieldType::Int},
    {"steps", FieldType::Int},
};
inline constexpr RecordSpec kCollectEndEvent{"ev_collect_end", kCollectEndFields};
// Has no item value: level follows the start text directly, then collect_num before increase_num
// and origin_step before over_step.
inline constexpr FieldSpec kCollectIncreaseFields[] = {
    {"activityId", FieldType::Int},  {"start_time", FieldType::Text},  {"level", FieldType::Int},
    {"collect_num", FieldType::Int}, {"increase_num", FieldType::Int}, {"origin_step", FieldType::Int},
    {"over_step", FieldType::Int},
};
inline constexpr RecordSpec kCollectIncreaseEvent{"ev_collect_increase", kCollectIncreaseFields};
// The start and click records have the same two keys and differ only in their event name.
inline constexpr FieldSpec kEndlessGiftStartFields[] = {
    {"activityId", FieldType::Int},
    {"start_time", FieldType::Text},
};
inline constexpr RecordSpec kEndlessGiftStartEvent{"ev_et_start", kEndlessGiftStartFields};
inline constexpr FieldSpec kEndlessGiftClickFields[] = {
    {"activityId", FieldType::Int},
    {"start_time", FieldType::Text},
};
inline constexpr RecordSpec kEndlessGiftClickEvent{"ev_et_click", kEndlessGiftClickFields};
// price is Text, so the caller passes the price already formatted, while node stays a number.
inline constexpr FieldSpec kEndlessGiftClaimFields[] = {
    {"activityId", FieldType::Int},
    {"start_time", FieldType::Text},
    {"node", FieldType::Int},
    {"price", FieldType::Text},
};
inline constexpr RecordSpec kEndlessGiftClaimEvent{"ev_et_claim", kEndlessGiftClaimFields};
// Like the claim record without the price; node keeps its third place.
inline constexpr FieldSpec kEndlessGiftEndFields[] = {
    {"activityId", FieldType::Int},
    {"start_time", FieldType::Text},
    {"node", FieldType::Int},
};
inline constexpr RecordSpec kEndlessGiftEndEvent{"ev_et_end", kEndlessGiftEndFields};

// PostLimitMakeUp has one case for each of these, so a new reason needs a case there before it
// sends anything.
enum class ELimitMakeUpReason : int32_t {
    LimitMakeUpStart = 0,
    LimitMakeUpStepFinish = 1,
    LimitMakeUpClaimReward = 2,
    LimitMakeUpBuyToken = 3,
    LimitMakeUpEnd = 4,
};
// Matched by a switch in PostGacha, so a new reason needs its own case there as well.
enum class EGachaReason : int32_t { GachaStart = 0, GachaOpen = 1, GachaClear = 2, GachaBuyDiamond = 3 };
// The values are indexes into kSpecs in PostFlipCard: FlipCardExchange, 4, picks the fifth spec.
// Keep them contiguous from 0 and change the enum and that table together.
enum class EFlipCardReason : int32_t {
    FlipCardStart = 0,
    FlipCardChooseTreasure = 1,
    FlipCardOpenTreasure = 2,
    FlipCardNextFloor = 3,
    FlipCardExchange = 4,
    FlipCardEnd = 5,
};
// The values are indexes into kNames in PostLuckyDraw: RareOnce, 2, picks "lottery_rare_pickone".
// A new draw kind needs an entry at the same position there.
enum class ELuckyDrawEventReason : int32_t { NormalOnce = 0, NormalTen = 1, RareOnce = 2, RareTen = 3 };

// Holds static functions and no state; what must last between runs is in the preferences store
// that the caller passes in. The Send...EndOnce functions return true when the gate was open and
// the record was posted, and false when nothing was sent.
struct LiveOpsEvents {
    // A reason outside its enumeration sends nothing; arguments a reason does not use are ignored.
    static void PostLimitMakeUp(ELimitMakeUpReason reason, int32_t version, int32_t step, int32_t buytoken);
    static void PostGacha(EGachaReason reason, int32_t version, int32_t opentype);
    // `params`: the record's fields in order; fewer than the reason needs sends nothing, more are ignored.
    static void PostFlipCard(EFlipCardReason reason, std::span<const int32_t> params);
    // `cost`: what was paid for the draws made (0 for a free draw); `goodsId`: the won ids joined by ",".
    static void PostLuckyDraw(ELuckyDrawEventReason reason, int32_t cost, std::string_view goodsId);

    // The big exchange's end record, once per user and edition ("EventPost_BigExchangeEnd_{user}_{version}").
    static bool SendBigExchangeEndOnce(platform::prefs::Preferences& prefs, int32_t version, int32_t oddToken);
    // The limited make-up and flip card end records, once per user ("EventPost_..End_{user}").
    static bool SendLimitMakeUpEndOnce(platform::prefs::Preferences& prefs, int32_t version, int32_t stepdone);
    // The version is sent but is not part of the gate's key, so for a new edition ClearFlipCardEnd
    // has to run before this can send again.
    static bool SendFlipCardEndOnce(platform::prefs::Preferences& prefs, int32_t version, int32_t floor,
                                    int32_t tokenNum, int32_t scores);
    // A new flip card edition opens its end gate again.
    static void ClearFlipCardEnd(platform::prefs::Preferences& prefs);
};

} // namespace orvel::analytics
