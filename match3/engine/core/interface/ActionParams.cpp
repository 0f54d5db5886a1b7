/*
 * Builds the pooled action messages and undoes them again when they are recycled. A builder first
 * calls Get, which takes a message from the level's pool and appends it to the emitted list at
 * once, then fills the fields in place and returns the reference so that the caller can add lists
 * or details. Messages therefore stand in the order of the builder calls, not of their completion.
 * The OnRecycle overrides drop lists, borrowed pointers and sub records, and the pooled ones also
 * call the base, which clears the context. InitChessboardParam stays outside this cycle and only
 * releases its list handles.
 */
#include "match3/engine/core/interface/ActionParams.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

#include <stdexcept>

namespace orvel::match3 {

// Takes the type alone because the message's context pointer is already null here. Sub records all
// report EActionType::None, so they log as type 0.
void ReportReturnWithoutContext(EActionType type) {
    platform::log::Error("[Match3] action message of type {} returned twice", static_cast<int>(type));
}

ChipInfo ChipInfo::FromSpawn(const SpawnParam& spawn, EChipType chipType, EColor color, int2 pos) {
    // A SpawnParam whose key was never filled in still holds 0 and stops here with "ChipKey = 0";
    // 1 is the lowest key that passes.
    if (spawn.ChipKey < 1) {
        throw std::invalid_argument(fmt::format("ChipKey = {0}", spawn.ChipKey));
    }
    // The group fields stay 0, and ProtectFrame is not carried over: the view gets no sign of the
    // protection.
    ChipInfo info;
    info.Pos = pos;
    info.Key = spawn.ChipKey;
    info.ChipId = spawn.ChipId;
    info.ChipType = chipType;
    info.Grade = spawn.Grade;
    info.Color = color;
    info.PatternId = spawn.PatternId;
    return info;
}

ChipInfo ChipInfo::FromKey(int32_t key, uint32_t chipId, EChipType chipType, int2 pos) {
    ChipInfo info;
    info.Pos = pos;
    info.Key = key;
    info.ChipId = chipId;
    info.ChipType = chipType;
    return info;
}

// Unlike the pooled messages, this hands nothing to a pool: it gives up the references on the
// three lists, while Chips and ChipGroups stay filled until OnRecycle.
void InitChessboardParam::Return() {
    Cells.RemoveReference();
    CrossCells.RemoveReference();
    MaskCells.RemoveReference();
}

void InitChessboardParam::OnRecycle() {
    Return();
    Chips.clear();
    ChipGroups.clear();
}

ChipBirthParam& ChipBirthParam::Execute(Context& context, const ChipInfo& chipInfo) {
    ChipBirthParam& param = Get(context);
    param.Info = chipInfo;
    return param;
}

// Shared by Begin, Execute and End. Get has already emitted the message when m_Type is set, so
// until then ActionType() still answers with the type of the object's previous use.
ChipFallingParam& ChipFallingParam::Emit(Context& context, const Step& step, EActionType type) {
    ChipFallingParam& param = Get(context);
    param.m_Type = type;
    param.Key = step.Key;
    param.ChipId = step.ChipId;
    param.Width = step.Width;
    param.Height = step.Height;
    param.From = step.From;
    param.To = step.To;
    param.IsCross = step.IsCross;
    param.IsDiagonal = step.IsDiagonal;
    return param;
}

// Percent is not set here or in End and may hold the value of an earlier message; it has meaning
// for ChipFalling alone.
ChipFallingParam& ChipFallingParam::Begin(Context& context, const Step& step) {
    return Emit(context, step, EActionType::ChipBeginFalling);
}

ChipFallingParam& ChipFallingParam::Execute(Context& context, const Step& step, float percent) {
    ChipFallingParam& param = Emit(context, step, EActionType::ChipFalling);
    param.Percent = percent;
    return param;
}

ChipFallingParam& ChipFallingParam::End(Context& context, const Step& step) {
    return Emit(context, step, EActionType::ChipEndFallling);
}

ChipFallStableParam& ChipFallStableParam::Execute(Context& context, int32_t key, uint32_t chipId, int2 pos) {
    ChipFallStableParam& param = Get(context);
    param.Key = key;
    param.ChipId = chipId;
    param.Pos = pos;
    return param;
}

ChipDestroyParam& ChipDestroyParam::Execute(Context& context, int32_t key, uint32_t chipId, EChipType chipType,
                                            const PBGroupInfo* group) {
    ChipDestroyParam& param = Get(context);
    param.Key = key;
    param.ChipId = chipId;
    param.ChipType = chipType;
    param.Group = group;
    return param;
}

void ChipDestroyParam::OnRecycle() {
    // The record belongs to the chip, so the pointer is dropped and nothing is freed.
    Group = nullptr;
    ActionParamBase::OnRecycle();
}

// Leaves Chip1Keys and Chip2Keys empty, as recycling left them; keys have to be added to the
// returned message.
ChipSwapParam& ChipSwapParam::Execute(Context& context, int2 pos1, int2 pos2, bool isSuccess, int2 swapType,
                                      int32_t frame) {
    ChipSwapParam& param = Get(context);
    param.Pos1 = pos1;
    param.Pos2 = pos2;
    param.IsSuccess = isSuccess;
    param.SwapType = swapType;
    param.Frame = frame;
    return param;
}

void ChipSwapParam::OnRecycle() {
    Chip1Keys.clear();
    Chip2Keys.clear();
    ActionParamBase::OnRecycle();
}

ChipActionParam& ChipActionParam::Get(Context& context, int32_t key, EChipType chipType, const PBGroupInfo* group,
                                      EChipActionType kind) {
    // The base must be named: the Get overloads of this class hide the one that takes only a
    // context.
    ChipActionParam& param = ActionParamBase::Get(context);
    param.Key = key;
    param.ChipType = chipType;
    param.Group = group;
    param.ChipActionType = kind;
    return param;
}

ChipActionParam& ChipActionParam::GetClick(Context& context, int32_t key, EChipClickType kind) {
    ChipActionParam& param = ActionParamBase::Get(context);
    param.Key = key;
    // The cast relies on both enums sharing their numbers: ClickStart is 3 in each. Renumbering
    // one without the other would send the wrong kind. ChipType is left as it was, so it says
    // nothing about a pressed chip.
    param.ChipActionType = static_cast<EChipActionType>(kind);
    return param;
}

ChipActionParam& ChipActionParam::MinusGrade(Context& context, int32_t key, EChipType chipType,
                                             const PBGroupInfo* group, int32_t prevGrade, int32_t currGrade) {
    ChipActionParam& param = Get(context, key, chipType, group, EChipActionType::MinusGrade);
    // The view sees the record only as an IActionParam of type None, so ChipActionType must tell
    // it which class to expect. A drop from 3 to 2 arrives as MinusGrade with PrevGrade 3 and
    // CurrGrade 2.
    auto& grade = param.AddParam<ChipGradeParam>();
    grade.PrevGrade = prevGrade;
    grade.CurrGrade = currGrade;
    return param;
}

ChipActionParam& ChipActionParam::UpdateGrade(Context& context, int32_t key, EChipType chipType,
                                              const PBGroupInfo* group, int32_t prevGrade, int32_t currGrade) {
    ChipActionParam& param = Get(context, key, chipType, group, EChipActionType::UpdateGrade);
    // The same record class as for MinusGrade; the grades are stored as given, without a check of
    // their direction.
    auto& grade = param.AddParam<ChipGradeParam>();
    grade.PrevGrade = prevGrade;
    grade.CurrGrade = currGrade;
    return param;
}

void ChipActionParam::OnRecycle() {
    // Also nulls the slot. A stale pointer left there would be returned a second time by the next
    // AddParam.
    ReturnParam(ChipParam);
    Group = nullptr;
    ActionParamBase::OnRecycle();
}

BonusActionParam& BonusActionParam::Get(Context& context, int2 pos, EBonusActionType kind) {
    BonusActionParam& param = ActionParamBase::Get(context);
    param.Pos = pos;
    param.BonusActionType = kind;
    return param;
}

BonusActionParam& BonusActionParam::FireRainbowRainbow(Context& context, int2 pos1, int2 pos2) {
    // The first position doubles as the message's own Pos; the pair record holds both.
    BonusActionParam& param = Get(context, pos1, EBonusActionType::FireRainbowRainbow);
    auto& pair = param.AddParam<RainbowRainbowParam>();
    pair.Pos1 = pos1;
    pair.Pos2 = pos2;
    return param;
}

void BonusActionParam::OnRecycle() {
    ReturnParam(BonusParam);
    ActionParamBase::OnRecycle();
}

GoalActionParam& GoalActionParam::Collect(Context& context) {
    // No field is filled and this class has no OnRecycle of its own, so the caller must set every
    // field or values of an earlier goal message remain.
    return Get(context);
}

TutorialActionParam& TutorialActionParam::FireTutorial(Context& context, std::span<const int32_t> highlightChipKeys,
                                                       std::span<const int2> highlightCells,
                                                       std::span<const int2> swapTipPoses, float2 textOffset,
                                                       std::string_view textKey, std::span<const int32_t> uiTypes) {
    TutorialActionParam& param = Get(context);
    param.TutorialActionType = ETutorialActionType::Fire;
    // assign replaces the contents but keeps the capacity, so a step within the reserved sizes
    // does not allocate. The spans need to live only for this call.
    param.HighlightChipKeys.assign(highlightChipKeys.begin(), highlightChipKeys.end());
    param.HighlightCells.assign(highlightCells.begin(), highlightCells.end());
    param.SwapTipPoses.assign(swapTipPoses.begin(), swapTipPoses.end());
    param.TextOffset = textOffset;
    param.TextKey.assign(textKey);
    param.UITypes.assign(uiTypes.begin(), uiTypes.end());
    return param;
}

TutorialActionParam& TutorialActionParam::FinishTutorial(Context& context, std::span<const int32_t> highlightChipKeys,
                                                         std::span<const int2> highlightCells) {
    // Emits one message, not two: FireTutorial marks it as Fire and the next line turns that same
    // message into Finish. The empty arguments overwrite the hint, text and UI fields.
    TutorialActionParam& param = FireTutorial(context, highlightChipKeys, highlightCells, {}, {}, {}, {});
    param.TutorialActionType = ETutorialActionType::Finish;
    return param;
}

void TutorialActionParam::OnRecycle() {
    HighlightChipKeys.clear();
    HighlightCells.clear();
    SwapTipPoses.clear();
    UITypes.clear();
    TextOffset = {};
    TextKey.clear();
    ActionParamBase::OnRecycle();
}

void ReshuffleParam::OnRecycle() {
    // The references are given up while the handles are still in the vector; after clear() they
    // would be out of reach.
    for (const ListHandle<int32_t>& keys : ReshuffleChips) {
        keys.RemoveReference();
    }
    ReshuffleChips.clear();
    ToCells.clear();
    ActionParamBase::OnRecycle();
}

UsePropParam& UsePropParam::Execute(Context& context, EPropId propId, int2 pos) {
    // Passing the defaults explicitly overwrites Pos2 and both frame counts, which a reused
    // message may still hold from a Dart or Bowling.
    return Execute(context, propId, pos, {}, 0, 0);
}

UsePropParam& UsePropParam::Execute(Context& context, EPropId propId, int2 pos1, int2 pos2, int32_t delayFrame,
                                    int32_t intervalFrame) {
    UsePropParam& param = Get(context);
    param.PropId = propId;
    param.Pos1 = pos1;
    param.Pos2 = pos2;
    param.DelayFrame = delayFrame;
    param.IntervalFrame = intervalFrame;
    return param;
}

SpawnDiamondActionParam& SpawnDiamondActionParam::Spawn(Context& context, int2 pos, int32_t diamond) {
    SpawnDiamondActionParam& param = Get(context);
    param.Pos = pos;
    param.Diamond = diamond;
    return param;
}

SwapTipsParam& SwapTipsParam::PauseSwapTips(Context& context) {
    SwapTipsParam& param = Get(context);
    param.State = ESwapTipsState::Pause;
    return param;
}

SwapTipsParam& SwapTipsParam::GetUpdate(Context& context) {
    SwapTipsParam& param = Get(context);
    // The hint lists are empty at this point; the caller fills them on the returned message.
    param.State = ESwapTipsState::Update;
    return param;
}

SwapTipsParam& SwapTipsParam::GetResume(Context& context) {
    SwapTipsParam& param = Get(context);
    param.State = ESwapTipsState::Resume;
    return param;
}

void SwapTipsParam::OnRecycle() {
    // The base call may come first because nothing below reads m_Context.
    ActionParamBase::OnRecycle();
    for (const SwapTipPoses& tip : SwapTipPosesList) {
        tip.Poses.RemoveReference();
    }
    SwapTipPosesList.clear();
    // Resetting in place keeps the capacity from ReserveCapacity; assigning a fresh PropTipsPoses
    // would lose it.
    PropTips.Poses.clear();
    PropTips.PropId = EPropId::None;
    PropTips.IsForceRefresh = false;
}

WinningStreakParam& WinningStreakParam::Fire(Context& context, int32_t winningStreak,
                                             std::span<const EPropId> propIds) {
    WinningStreakParam& param = Get(context);
    param.WinningStreak = winningStreak;
    param.WinningStreakPropIds.assign(propIds.begin(), propIds.end());
    return param;
}

// The two lists run in parallel: entry i of both describes one booster. After two calls each has
// two entries, and index 1 pairs the second replaced key with the second new chip. Adding to one
// list alone would shift the pairs.
void WinningStreakParam::AddSpawnChip(int32_t replaceChipKey, const ChipInfo& spawnChip) {
    ReplaceChipKeys.push_back(replaceChipKey);
    SpawnChipInfos.push_back(spawnChip);
}

void WinningStreakParam::OnRecycle() {
    WinningStreak = 0;
    WinningStreakPropIds.clear();
    ReplaceChipKeys.clear();
    SpawnChipInfos.clear();
    ActionParamBase::OnRecycle();
}

} // namespace orvel::match3
