/*
 * Sends the live-ops records that depend on a reason code and the end records that go out once.
 * The Post functions choose a record spec or name from the reason and pass the values in field
 * order. The Send...EndOnce functions take a text gate first and post only when it was open. The
 * gate state is in the preferences store, under keys built by EndKey from the feature and the
 * current user id.
 */
#include "analytics/records/LiveOpsEvents.h"

#include "analytics/records/EventGates.h"
#include "platform/prefs/Preferences.h"

#include <fmt/format.h>

#include <array>

namespace orvel::analytics {
namespace {

// For feature "FlipCardEnd" and user "42" the key is "EventPost_FlipCardEnd_42". The user id is
// read at the call, so load the player first: without one the id is empty and the key belongs to
// no user.
std::string EndKey(std::string_view feature) {
    return fmt::format("EventPost_{}_{}", feature, CurrentUserId());
}

} // namespace

// The version goes out under "activityId". A reason without a case falls through the switch and
// posts nothing.
void LiveOpsEvents::PostLimitMakeUp(ELimitMakeUpReason reason, int32_t version, int32_t step, int32_t buytoken) {
    const std::string time = LocalClockText();
    switch (reason) {
    case ELimitMakeUpReason::LimitMakeUpStart:
        PostRecord(kLimitMakeUpStartEvent, {version, time});
        break;
    case ELimitMakeUpReason::LimitMakeUpStepFinish:
        PostRecord(kLimitMakeUpStepFinishEvent, {version, time, step});
        break;
    case ELimitMakeUpReason::LimitMakeUpClaimReward:
        PostRecord(kLimitMakeUpClaimRewardEvent, {version, time, step});
        break;
    case ELimitMakeUpReason::LimitMakeUpBuyToken:
        PostRecord(kLimitMakeUpBuyTokenEvent, {version, time, buytoken});
        break;
    case ELimitMakeUpReason::LimitMakeUpEnd:
        PostRecord(kLimitMakeUpActivityEndEvent, {version, time, step});
        break;
    }
}

void LiveOpsEvents::PostGacha(EGachaReason reason, int32_t version, int32_t opentype) {
    const std::string time = LocalClockText();
    switch (reason) {
    case EGachaReason::GachaStart:
        PostRecord(kGachaStartEvent, {version, time});
        break;
    case EGachaReason::GachaOpen:
        PostRecord(kGachaOpenEvent, {version, time, opentype});
        break;
    case EGachaReason::GachaClear:
        PostRecord(kGachaClearEvent, {version, time});
        break;
    case EGachaReason::GachaBuyDiamond:
        PostRecord(kGachaBuyDiamondEvent, {version, time});
        break;
    }
}

void LiveOpsEvents::PostFlipCard(EFlipCardReason reason, std::span<const int32_t> params) {
    static constexpr std::array<const RecordSpec*, 6> kSpecs = {
        &kFlipCardStartEvent,     &kFlipCardChooseTreasureEvent, &kFlipCardOpenTreasureEvent,
        &kFlipCardNextFloorEvent, &kFlipCardExchangeEvent,       &kFlipCardEndEvent};
    // The unsigned cast lets one comparison reject both ends: -1 becomes 4294967295, which is not
    // below 6.
    const auto index = static_cast<uint32_t>(reason);
    if (index >= kSpecs.size()) {
        return;
    }
    const RecordSpec& spec = *kSpecs[index];
    if (params.size() < spec.fields.size()) {
        return;
    }
    // Copies only as many params as the spec has fields. FlipCardEnd has four: three params were
    // refused above, and of five the last is dropped.
    std::vector<FieldValue> values(params.begin(), params.begin() + static_cast<std::ptrdiff_t>(spec.fields.size()));
    PostRecord(spec, std::move(values));
}

void LiveOpsEvents::PostLuckyDraw(ELuckyDrawEventReason reason, int32_t cost, std::string_view goodsId) {
    static constexpr std::array<std::string_view, 4> kNames = {"lottery_normal_pickone", "lottery_normal_pickten",
                                                               "lottery_rare_pickone", "lottery_rare_pickten"};
    const auto index = static_cast<uint32_t>(reason);
    if (index >= kNames.size()) {
        return;
    }
    // The spec supplies the fields, while the event name is passed separately: NormalTen, index 1,
    // sends "lottery_normal_pickten".
    PostRecord(kLuckyDrawEvent, {cost, std::string(goodsId)}, std::string(kNames[index]));
}

bool LiveOpsEvents::SendBigExchangeEndOnce(platform::prefs::Preferences& prefs, int32_t version, int32_t oddToken) {
    // The version is part of the key, so each edition has its own gate, such as
    // "EventPost_BigExchangeEnd_42_7" for version 7.
    if (!TakeTextGate(prefs, fmt::format("{}_{}", EndKey("BigExchangeEnd"), version), "BigExchangeEnd")) {
        return false;
    }
    // The gate is already closed here, so true means that the record was posted, not that it
    // arrived.
    PostRecord(kBigExchangeEndEvent, {version, oddToken});
    return true;
}

bool LiveOpsEvents::SendLimitMakeUpEndOnce(platform::prefs::Preferences& prefs, int32_t version, int32_t stepdone) {
    if (!TakeTextGate(prefs, EndKey("LimitMakeUpEnd"), "LimitMakeUpEnd")) {
        return false;
    }
    PostLimitMakeUp(ELimitMakeUpReason::LimitMakeUpEnd, version, stepdone, 0);
    return true;
}

bool LiveOpsEvents::SendFlipCardEndOnce(platform::prefs::Preferences& prefs, int32_t version, int32_t floor,
                                        int32_t tokenNum, int32_t scores) {
    if (!TakeTextGate(prefs, EndKey("FlipCardEnd"), "FlipCardEnd")) {
        return false;
    }
    // The order must be that of kFlipCardEndFields, since PostFlipCard matches by position.
    const std::array<int32_t, 4> params = {version, floor, tokenNum, scores};
    PostFlipCard(EFlipCardReason::FlipCardEnd, params);
    return true;
}

void LiveOpsEvents::ClearFlipCardEnd(platform::prefs::Preferences& prefs) {
    // An empty value is the open state of a text gate, so the next SendFlipCardEndOnce for this
    // user posts again.
    prefs.SetString(EndKey("FlipCardEnd"), "");
}

} // namespace orvel::analytics
