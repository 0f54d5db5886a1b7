/*
 * Builds the match actions. A factory takes an action of its kind from Get, which also emits it,
 * then in most cases hangs a typed detail record on Param and fills it. Because emission comes
 * first, the filling has to be complete before the queued message is handed over. Values taken
 * from the context, such as the diamonds or the level type, are copied at that moment, so later
 * changes do not reach the message. MatchActionType tells a receiver which record type Param
 * points to.
 */
#include "match3/engine/core/interface/MatchActionParam.h"

#include "match3/engine/core/runtime/Context.h"

namespace orvel::match3 {

MatchActionParam& MatchActionParam::Get(Context& context, EMatchActionType kind) {
    MatchActionParam& param = ActionParamBase::Get(context);
    param.MatchActionType = kind;
    return param;
}

// The detail lives as long as its action, so a receiver must copy what it needs and not keep
// Param. The level's opening record also passes through here, and its Return does nothing because
// the caller owns it.
void MatchActionParam::OnRecycle() {
    ReturnParam(Param);
    ActionParamBase::OnRecycle();
}

MatchActionParam& MatchActionParam::Init(Context& context, MatchInitActionParam& init) {
    MatchActionParam& param = Get(context, EMatchActionType::Init);
    // A detail already attached has to go back before the pointer is overwritten, or nothing would
    // refer to it any more.
    ReturnParam(param.Param);
    // Only the address is stored, so `init` must stay alive and unchanged until the message has
    // been handled.
    param.Param = &init;
    return param;
}

MatchActionParam& MatchActionParam::UseStep(Context& context, uint32_t addSteps, bool needCostLife, uint32_t steps,
                                            uint32_t usedSteps) {
    // `steps` and `usedSteps` are adjacent and of the same type, so swapping them at a call
    // compiles without complaint.
    MatchActionParam& param = Get(context, EMatchActionType::UseStep);
    auto& detail = param.AddParam<MatchUseStepActionParam>();
    detail.AddSteps = addSteps;
    detail.NeedCostLife = needCostLife;
    detail.Steps = steps;
    detail.useSetps = usedSteps;
    return param;
}

MatchActionParam& MatchActionParam::IncreaseGoal(Context& context, uint32_t chipId, int32_t index) {
    MatchActionParam& param = Get(context, EMatchActionType::IncreaseGoal);
    auto& detail = param.AddParam<MatchIncreaseGoalParam>();
    detail.ChipId = chipId;
    detail.Index = index;
    return param;
}

MatchActionParam& MatchActionParam::GameFail(Context& context, int32_t add5StepsTimes) {
    MatchActionParam& param = Get(context, EMatchActionType::GameFail);
    auto& detail = param.AddParam<MatchFailParam>();
    detail.Add5StepsTimes = add5StepsTimes;
    detail.LevelType = context.LevelType;
    return param;
}

MatchActionParam& MatchActionParam::GameSuccess(Context& context, bool isSkip, int32_t goldGoalNumber) {
    MatchActionParam& param = Get(context, EMatchActionType::GameSuccess);
    auto& detail = param.AddParam<MatchSuccessParam>();
    // The gold goal sum counts in gold levels alone: with 12 diamonds and a sum of 30 a gold level
    // reports 42, any other level 12 whatever the caller passed.
    detail.Diamond = context.Diamond + (context.LevelType == ELevelType::Gold ? goldGoalNumber : 0);
    detail.HasUsePropOrAddStep = context.HasUseProp || context.HasAdd5Step;
    detail.IsSkip = isSkip;
    detail.LevelType = context.LevelType;
    detail.Star = context.Star;
    detail.SurplusSteps = context.SurplusSteps;
    // No diamond amount is worked out for the moves left over; their count travels in
    // SurplusSteps.
    detail.SurplusStepsDiamond = 0;
    return param;
}

MatchActionParam& MatchActionParam::GameSettlement(Context& context) {
    MatchActionParam& param = Get(context, EMatchActionType::GameSettlement);
    // Takes the context's diamonds as they stand, without the gold goal sum that GameSuccess adds.
    param.AddParam<MatchSettlementParam>().Diamond = context.Diamond;
    return param;
}

// Common path of the five tool actions. The flag depends on the kind: the two begin kinds and
// EndTutorialProp pass true, ChangeUseProp passes false, and EndUseProp alone passes on its
// caller's result.
MatchActionParam& MatchActionParam::Prop(Context& context, EMatchActionType kind, EPropId propId, bool success) {
    MatchActionParam& param = Get(context, kind);
    auto& detail = param.AddParam<MatchPropParam>();
    detail.PropId = propId;
    detail.IsScueess = success;
    return param;
}

MatchActionParam& MatchActionParam::BeginUseProp(Context& context, EPropId propId) {
    return Prop(context, EMatchActionType::BeginUseProp, propId, true);
}

MatchActionParam& MatchActionParam::EndUseProp(Context& context, EPropId propId, bool success) {
    return Prop(context, EMatchActionType::EndUseProp, propId, success);
}

MatchActionParam& MatchActionParam::BeginTutorialProp(Context& context, EPropId propId) {
    return Prop(context, EMatchActionType::BeginTutorialProp, propId, true);
}

MatchActionParam& MatchActionParam::EndTutorialProp(Context& context, EPropId propId) {
    return Prop(context, EMatchActionType::EndTutorialProp, propId, true);
}

MatchActionParam& MatchActionParam::ChangeUseProp(Context& context, EPropId propId) {
    return Prop(context, EMatchActionType::ChangeUseProp, propId, false);
}

MatchActionParam& MatchActionParam::UpdateReplayData(Context& context, std::string_view json) {
    MatchActionParam& param = Get(context, EMatchActionType::UploadRelpay);
    auto& detail = param.AddParam<MatchUploadReplayParam>();
    // Both texts are copied into the record, as a string_view owns nothing: Context::Update passes
    // the JSON straight from the conversion call, and that text need not outlive this call.
    detail.Json.assign(json);
    detail.Name.assign(context.LevelName);
    return param;
}

MatchActionParam& MatchActionParam::ShowTips(Context& context, std::string_view text) {
    MatchActionParam& param = Get(context, EMatchActionType::ShowTips);
    param.AddParam<MatchTipsParam>().Tips.assign(text);
    return param;
}

// This kind and FireClick attach no detail, so a receiver has to look at MatchActionType before it
// reads Param.
MatchActionParam& MatchActionParam::FireCombination(Context& context) {
    return Get(context, EMatchActionType::FireCombination);
}

MatchActionParam& MatchActionParam::FireClick(Context& context) {
    return Get(context, EMatchActionType::FireClick);
}

MatchActionParam& MatchActionParam::ReactDialog(Context& context, ELevelReactDialogType type) {
    MatchActionParam& param = Get(context, EMatchActionType::ReactDialog);
    auto& detail = param.AddParam<MatchReactDialogParam>();
    detail.LevelPosId = context.LevelPosId;
    detail.LevelType = context.LevelType;
    detail.Type = type;
    return param;
}

// Shared by the destroy and spawn actions, which differ in kind alone; the chip is described by
// plain values, so the message does not depend on the chip still existing.
MatchActionParam& MatchActionParam::ChipAction(Context& context, EMatchActionType kind, EBonusType bonusType,
                                               uint32_t chipId, EChipType chipType) {
    MatchActionParam& param = Get(context, kind);
    auto& detail = param.AddParam<MatchChipParam>();
    detail.BonusType = bonusType;
    detail.ChipId = chipId;
    detail.ChipType = chipType;
    return param;
}

MatchActionParam& MatchActionParam::DestroyChip(Context& context, EBonusType bonusType, uint32_t chipId,
                                                EChipType chipType) {
    return ChipAction(context, EMatchActionType::DestroyChip, bonusType, chipId, chipType);
}

MatchActionParam& MatchActionParam::SpawnChip(Context& context, EBonusType bonusType, uint32_t chipId,
                                              EChipType chipType) {
    return ChipAction(context, EMatchActionType::SpawnChip, bonusType, chipId, chipType);
}

MatchActionParam* MatchActionParam::ShowCollectTips(Context& context, int2 pos, int32_t collectNum,
                                                    GenerateCollectType type) {
    // Tested before Get, because Get already emits: a later test would leave an action without its
    // detail in the queue. Callers have to allow for the null result.
    if (context.BattleMode != EBattleMode::None) {
        return nullptr;
    }
    MatchActionParam& param = Get(context, EMatchActionType::CollectTips);
    auto& detail = param.AddParam<CollectTipsParam>();
    detail.Pos = pos;
    detail.CollectNum = collectNum;
    detail.CollectType = type;
    return &param;
}

MatchActionParam& MatchActionParam::ReshuffleFail(Context& context, bool hasCostLife) {
    MatchActionParam& param = Get(context, EMatchActionType::ReshuffleFail);
    param.AddParam<MatchReshuffleFailParam>().HasCostLife = hasCostLife;
    return param;
}

MatchActionParam& MatchActionParam::SaveRecover(Context& context, const PBLevelRecoverDef& recover) {
    MatchActionParam& param = Get(context, EMatchActionType::SaveRecover);
    // Copies the whole message, so the caller may change or drop `recover` right after the call;
    // the copy is cleared when the record is recycled.
    param.AddParam<MatchSaveRecoverParam>().LevelRecoverData = recover;
    return param;
}

} // namespace orvel::match3
