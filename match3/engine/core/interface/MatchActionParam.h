#pragma once
// Match actions: what the level screen around the board learns (moves, goals, tools, tutorials, dialog
// cues, the result). The engine emits them as messages of type MatchAction; the board view plays its own
// reactions to a few kinds and forwards every one unchanged to the level screen. The view raises some
// kinds of its own through the same channel.

#include "match3/engine/core/interface/ActionParam.h"
#include "match3/engine/core/util/Enums.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvel::match3 {

class Chessboard;
class Chip;

enum class EMatchActionType : int32_t {
    Init = 0,
    UseStep = 1,
    CollectGoal = 2,
    IncreaseGoal = 3,
    GameFail = 4,
    GameSettlement = 5,
    GameSuccess = 6,
    BeginUseProp = 7,
    EndUseProp = 8,
    BeginTutorialProp = 9,
    EndTutorialProp = 10,
    ShowTutorial = 11,
    HideTutorial = 12,
    SpawnDiamond = 13,
    FireShake1 = 14,
    FireShake2 = 15,
    UploadRelpay = 16,
    AllCellDatas = 17,
    BirthRuleDatas = 18,
    ShowTips = 19,
    ChangeUseProp = 20,
    FireCombination = 21,
    FireClick = 22,
    ShowPropHint = 23,
    HidePropHint = 24,
    ReactDialog = 25,
    DestroyChip = 26,
    SpawnChip = 27,
    CollectTips = 28,
    ReshuffleFail = 29,
    LightningRust = 30,
    SaveRecover = 31,
};

enum class ELevelReactDialogType : int32_t { EnterLevel = 0, Combination = 1, ContinueTrigger = 2 };

enum class GenerateCollectType : int32_t {
    Remove = 0,
    Spawn = 1,
    DelaySpawn = 2,
    Default = 3,
    BombRocket = 4,
    RocketRocket = 5,
};

enum class ECellDataType : int32_t {
    Normal = 1,
    Carpet = 2,
    Bomb = 3,
    BombWithCarpet = 4,
    HRocket = 5,
    HRocketWithCarpet = 6,
    VRocket = 7,
    VRocketWidthCarpet = 8,
    CellState = 9,
    CellPos = 10,
    Grade = 11,
};

// --- detail records ---

// The level's first match action; created fresh per level (not pooled), so its Return does nothing.
struct MatchInitActionParam final : IActionParam {
    EActionType ActionType() const override { return EActionType::None; }
    void Return() override {}
    void OnRecycle() override {}

    uint32_t BaseSteps = 0;
    std::vector<int2> Goals; // (chip id, number) per goal, in goal order
    uint32_t Seed = 0;
    uint32_t Steps = 0;
};

struct MatchUseStepActionParam final : SubParamBase<MatchUseStepActionParam> {
    uint32_t AddSteps = 0;
    bool NeedCostLife = false;
    uint32_t Steps = 0;
    uint32_t useSetps = 0;
};
struct MatchIncreaseGoalParam final : SubParamBase<MatchIncreaseGoalParam> {
    uint32_t ChipId = 0;
    int32_t Index = 0;
};
struct MatchFailParam final : SubParamBase<MatchFailParam> {
    int32_t Add5StepsTimes = 0;
    ELevelType LevelType = ELevelType::Main;
};
struct MatchSuccessParam final : SubParamBase<MatchSuccessParam> {
    int32_t Diamond = 0;
    bool HasUsePropOrAddStep = false;
    bool IsSkip = false;
    ELevelType LevelType = ELevelType::Main;
    int32_t Star = 0;
    uint32_t SurplusSteps = 0;
    int32_t SurplusStepsDiamond = 0;
};
struct MatchSettlementParam final : SubParamBase<MatchSettlementParam> {
    int32_t Diamond = 0;
};
struct MatchPropParam final : SubParamBase<MatchPropParam> {
    bool IsScueess = false;
    EPropId PropId = EPropId::None;
};
struct MatchUploadReplayParam final : SubParamBase<MatchUploadReplayParam> {
    std::string Json;
    std::string Name;
    void OnRecycle() override {
        Json.clear();
        Name.clear();
        SubParamBase::OnRecycle();
    }
};
struct MatchTipsParam final : SubParamBase<MatchTipsParam> {
    std::string Tips;
    void OnRecycle() override {
        Tips.clear();
        SubParamBase::OnRecycle();
    }
};
struct CellData {
    int2 Pos;
    std::string Data;
};
struct MatchAllCellDatasParam final : SubParamBase<MatchAllCellDatasParam> {
    std::vector<CellData> CellDatas;
    void OnRecycle() override {
        CellDatas.clear();
        SubParamBase::OnRecycle();
    }
};
struct RuleData {
    int32_t Index = 0;
    bool IsVaild = false;
    int32_t FromSteps = 0;
    int32_t ToSteps = 0;
    int32_t Number = 0;
    int32_t Sequence = 0;
    int32_t NeedNumber = 0;
    friend bool operator==(const RuleData&, const RuleData&) = default;
};
struct MatchBirthRuleDatasParam final : SubParamBase<MatchBirthRuleDatasParam> {
    std::vector<RuleData> RuleDatas;
    void OnRecycle() override {
        RuleDatas.clear();
        SubParamBase::OnRecycle();
    }
};
struct MatchReactDialogParam final : SubParamBase<MatchReactDialogParam> {
    int32_t LevelPosId = 0;
    ELevelType LevelType = ELevelType::Main;
    ELevelReactDialogType Type = ELevelReactDialogType::EnterLevel;
};
struct MatchChipParam final : SubParamBase<MatchChipParam> {
    EBonusType BonusType = config::EBonusType_None;
    uint32_t ChipId = 0;
    EChipType ChipType = config::EChipType_None;
};
struct CollectTipsParam final : SubParamBase<CollectTipsParam> {
    int2 Pos;
    int32_t CollectNum = 0;
    GenerateCollectType CollectType = GenerateCollectType::Default;
};
struct MatchReshuffleFailParam final : SubParamBase<MatchReshuffleFailParam> {
    bool HasCostLife = false;
};
struct MatchSaveRecoverParam final : SubParamBase<MatchSaveRecoverParam> {
    PBLevelRecoverDef LevelRecoverData;
    void OnRecycle() override {
        LevelRecoverData.Clear();
        SubParamBase::OnRecycle();
    }
};

class MatchActionParam final : public ActionParamBase<MatchActionParam> {
public:
    EActionType ActionType() const override { return EActionType::MatchAction; }
    // Emits a match action of `kind` without a detail record.
    static MatchActionParam& Get(Context& context, EMatchActionType kind);

    // The level's first match action, with the board's opening state.
    static MatchActionParam& Init(Context& context, MatchInitActionParam& init);
    // Fills `init` from the board (moves, seed, base moves, goals) and emits it; the caller keeps `init`.
    static MatchActionParam& Init(Context& context, const Chessboard& board, MatchInitActionParam& init);
    // The move count changed: `addSteps` are the moves just bought (else 0).
    static MatchActionParam& UseStep(Context& context, uint32_t addSteps, bool needCostLife, uint32_t steps,
                                     uint32_t usedSteps);
    static MatchActionParam& IncreaseGoal(Context& context, uint32_t chipId, int32_t index);
    static MatchActionParam& GameFail(Context& context, int32_t add5StepsTimes);
    // `goldGoalNumber`: in gold levels, the sum of the numbers of the goals on Gold chips (added to the
    // settlement's diamonds).
    static MatchActionParam& GameSuccess(Context& context, bool isSkip, int32_t goldGoalNumber);
    static MatchActionParam& GameSettlement(Context& context);
    static MatchActionParam& BeginUseProp(Context& context, EPropId propId);
    static MatchActionParam& EndUseProp(Context& context, EPropId propId, bool success);
    static MatchActionParam& BeginTutorialProp(Context& context, EPropId propId);
    static MatchActionParam& EndTutorialProp(Context& context, EPropId propId);
    static MatchActionParam& ChangeUseProp(Context& context, EPropId propId);
    static MatchActionParam& UpdateReplayData(Context& context, std::string_view json);
    static MatchActionParam& ShowTips(Context& context, std::string_view text);
    // Debug: one text per cell of the board, in board order, of the kind asked for (a kind without a text
    // gives empty texts).
    static MatchActionParam& SetAllCellDatas(Context& context, Chessboard& board, ECellDataType kind);
    // Debug: the spawn rules as they stand; the default rule first (index -1) while it is on.
    static MatchActionParam& SetNeedBirthRuleDatas(Context& context);
    static MatchActionParam& FireCombination(Context& context);
    static MatchActionParam& FireClick(Context& context);
    static MatchActionParam& ReactDialog(Context& context, ELevelReactDialogType type);
    static MatchActionParam& DestroyChip(Context& context, EBonusType bonusType, uint32_t chipId, EChipType chipType);
    static MatchActionParam& SpawnChip(Context& context, EBonusType bonusType, uint32_t chipId, EChipType chipType);
    static MatchActionParam& DestroyChip(Context& context, const Chip& chip);
    static MatchActionParam& SpawnChip(Context& context, const Chip& chip);
    // Emits nothing in battle modes (null then).
    static MatchActionParam* ShowCollectTips(Context& context, int2 pos, int32_t collectNum, GenerateCollectType type);
    static MatchActionParam& ReshuffleFail(Context& context, bool hasCostLife);
    static MatchActionParam& SaveRecover(Context& context, const PBLevelRecoverDef& recover);

    template <class S> S& AddParam() { return ActionParamBase::AddParam<S>(Param); }
    // Returns the detail record first.
    void OnRecycle() override;

    EMatchActionType MatchActionType = EMatchActionType::Init;
    IActionParam* Param = nullptr;

private:
    static MatchActionParam& Prop(Context& context, EMatchActionType kind, EPropId propId, bool success);
    static MatchActionParam& ChipAction(Context& context, EMatchActionType kind, EBonusType bonusType, uint32_t chipId,
                                        EChipType chipType);
};

} // namespace orvel::match3
