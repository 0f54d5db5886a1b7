#pragma once
// The message classes the board emits (every kind but match actions, MatchActionParam.h, and level
// events, LevelEvent.h). Each is emitted by its static builders, which take the Context first. Fields that
// OnRecycle does not clear keep their last values: every builder sets all the fields its kind defines.

#include "match3/engine/core/interface/ActionParam.h"
#include "match3/engine/core/runtime/Handle.h"
#include "match3/engine/core/util/Enums.h"

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::match3 {

class Cell;
class Chessboard;
struct NeedPropTipsDataParam;
class ChipHandle;

// --- board set-up ---

// The board as built: created fresh for each level (not pooled); its Return releases the list handles.
class InitChessboardParam final : public IActionParam {
public:
    // Builds the message from the board and emits it; the caller keeps it until the level ends.
    static std::unique_ptr<InitChessboardParam> Execute(Context& context, const Chessboard& board, bool hasTutorial);
    // Fills the message: cells, birth-point and crossing masks, the single chips and every chip group. A
    // collection point takes a new chip key for its exit piece.
    void Init(Context& context, const Chessboard& board, bool hasTutorial);

    EActionType ActionType() const override { return EActionType::InitChessboard; }
    void Return() override;
    void OnRecycle() override;

    ListHandle<int2> Cells;
    ListHandle<int4> CrossCells;
    ListHandle<int2> MaskCells;
    std::vector<ChipInfo> Chips;
    std::map<std::pair<EChipType, int32_t>, std::vector<ChipInfo>> ChipGroups;
    int32_t Width = 0;
    int32_t Height = 0;
    bool HasTutorial = false;
};

// --- chips ---

class ChipBirthParam final : public ActionParamBase<ChipBirthParam> {
public:
    EActionType ActionType() const override { return EActionType::ChipBirth; }
    static ChipBirthParam& Execute(Context& context, const ChipInfo& chipInfo);

    ChipInfo Info;
};

// One step of a fall: Begin (type 3), Execute (4, with Percent) while it moves, End (5).
class ChipFallingParam final : public ActionParamBase<ChipFallingParam> {
public:
    EActionType ActionType() const override { return m_Type; }

    struct Step {
        int32_t Key = 0;
        uint32_t ChipId = 0;
        uint32_t Width = 1;
        uint32_t Height = 1;
        int2 From;
        int2 To;
        bool IsCross = false;
        bool IsDiagonal = false;
    };
    static ChipFallingParam& Begin(Context& context, const Step& step);
    static ChipFallingParam& Execute(Context& context, const Step& step, float percent);
    static ChipFallingParam& End(Context& context, const Step& step);
    // The same for a chip moving from one cell to another.
    static ChipFallingParam& Begin(Context& context, const Chip& chip, int2 from, int2 to, bool isCross,
                                   bool isDiagonal);
    static ChipFallingParam& Execute(Context& context, const Chip& chip, int2 from, int2 to, bool isCross,
                                     bool isDiagonal, float percent);
    static ChipFallingParam& End(Context& context, const Chip& chip, int2 from, int2 to, bool isCross, bool isDiagonal);

    int32_t Key = 0;
    uint32_t ChipId = 0;
    uint32_t Width = 0;
    uint32_t Height = 0;
    int2 From;
    int2 To;
    bool IsCross = false;
    bool IsDiagonal = false;
    float Percent = 0.0f;

private:
    static ChipFallingParam& Emit(Context& context, const Step& step, EActionType type);
    EActionType m_Type = EActionType::ChipFalling;
};

class ChipFallStableParam final : public ActionParamBase<ChipFallStableParam> {
public:
    EActionType ActionType() const override { return EActionType::ChipFallStable; }
    static ChipFallStableParam& Execute(Context& context, int32_t key, uint32_t chipId, int2 pos);
    static ChipFallStableParam& Execute(Context& context, const Chip& chip, int2 pos);

    int32_t Key = 0;
    uint32_t ChipId = 0;
    int2 Pos;
};

class ChipDestroyParam final : public ActionParamBase<ChipDestroyParam> {
public:
    EActionType ActionType() const override { return EActionType::ChipDestroy; }
    static ChipDestroyParam& Execute(Context& context, int32_t key, uint32_t chipId, EChipType chipType,
                                     const PBGroupInfo* group);
    // The group record stays the chip's: valid for the frame, like the message.
    static ChipDestroyParam& Execute(Context& context, const Chip& chip);
    void OnRecycle() override;

    int32_t Key = 0;
    uint32_t ChipId = 0;
    EChipType ChipType = config::EChipType_None;
    const PBGroupInfo* Group = nullptr;
};

class ChipSwapParam final : public ActionParamBase<ChipSwapParam> {
public:
    EActionType ActionType() const override { return EActionType::ChipSwap; }
    static ChipSwapParam& Execute(Context& context, int2 pos1, int2 pos2, bool isSuccess, int2 swapType, int32_t frame);
    // With the keys of the chips of each cell that can be swapped, in cell order.
    static ChipSwapParam& Execute(Context& context, const Cell& cell1, const Cell& cell2, bool isSuccess, int2 swapType,
                                  int32_t frame);
    void OnRecycle() override;

    // Pool::Reserve: room for a cell's chips on either side.
    void ReserveCapacity(size_t) {
        Chip1Keys.reserve(8);
        Chip2Keys.reserve(8);
    }

    std::vector<int32_t> Chip1Keys;
    std::vector<int32_t> Chip2Keys;
    int2 Pos1;
    int2 Pos2;
    bool IsSuccess = false;
    int32_t Frame = 0;
    int2 SwapType;
};

enum class EChipActionType : int32_t {
    MinusGrade = 0,
    UpdateGrade = 1,
    Click = 2,
    ClickStart = 3,
    ClickEnd = 4,
    Spawn = 5,
    Curtain_CollectChip = 6,
    RoadBegin_Move = 7,
    CollectionCreator_SpawnCollection = 8,
    FireReceiptPrinter = 9,
    FireReceiptPrinterComplete = 10,
    FireMagicHatSpawnChip = 11,
    FireMagicHatComplete = 12,
    FireIceSculpture = 13,
    Drill_CollectChip = 14,
    FireLightBulbChangeColor = 15,
};

enum class EChipClickType : int32_t { Click = 2, ClickStart = 3, ClickEnd = 4 };

struct ChipGradeParam final : SubParamBase<ChipGradeParam> {
    int32_t PrevGrade = 0;
    int32_t CurrGrade = 0;
};
struct CollectChipParam final : SubParamBase<CollectChipParam> {
    ChipInfo Info;
    int32_t FlyFrame = 0;
};
struct RoadBeginMoveParam final : SubParamBase<RoadBeginMoveParam> {
    int2 FromPos;
    int2 ToPos;
    int32_t Frame = 0;
    int32_t SwapChipKey = 0;
    bool IsCompleted = false;
    int32_t MusicBoxKey = 0;
};
struct CollectionCreatorSpawnCollection final : SubParamBase<CollectionCreatorSpawnCollection> {
    int2 TargetPos;
    int32_t ChipKey = 0;
    int32_t FlyFrame = 0;
    int32_t Index = 0;
};
struct FireReceiptPrinterParam final : SubParamBase<FireReceiptPrinterParam> {
    bool NeedCollect = false;
};
struct MagicHatSpawnChipParam final : SubParamBase<MagicHatSpawnChipParam> {
    // (-1, -1) for a throw slot without a target.
    int2 TargetPos1{-1, -1};
    int2 TargetPos2{-1, -1};
    int2 TargetPos3{-1, -1};
    int32_t ChipKey1 = 0;
    int32_t ChipKey2 = 0;
    int32_t ChipKey3 = 0;
    int32_t FlyFrame = 0;
    int32_t MagicHatGrade = 0;
    bool NeedReset = false;
};
struct FireIceSculptureParam final : SubParamBase<FireIceSculptureParam> {
    int32_t Shape = 0;
};
struct FireLightBulbChangeColorParam final : SubParamBase<FireLightBulbChangeColorParam> {
    EColor Color = config::EColor_None;
};

class ChipActionParam final : public ActionParamBase<ChipActionParam> {
public:
    EActionType ActionType() const override { return EActionType::ChipAction; }
    // Emits a chip action of `kind` for the chip with this key, type and group record.
    static ChipActionParam& Get(Context& context, int32_t key, EChipType chipType, const PBGroupInfo* group,
                                EChipActionType kind);
    // The press kinds set only the key and the kind.
    static ChipActionParam& GetClick(Context& context, int32_t key, EChipClickType kind);
    static ChipActionParam& MinusGrade(Context& context, int32_t key, EChipType chipType, const PBGroupInfo* group,
                                       int32_t prevGrade, int32_t currGrade);
    static ChipActionParam& UpdateGrade(Context& context, int32_t key, EChipType chipType, const PBGroupInfo* group,
                                        int32_t prevGrade, int32_t currGrade);
    // The same for a chip: key, type and group from the chip.
    static ChipActionParam& Get(Context& context, const Chip& chip, EChipActionType kind);
    static ChipActionParam& MinusGrade(Context& context, const Chip& chip, int32_t prevGrade, int32_t currGrade);
    static ChipActionParam& UpdateGrade(Context& context, const Chip& chip, int32_t prevGrade, int32_t currGrade);
    static ChipActionParam& Click(Context& context, const Chip& chip);
    static ChipActionParam& Spawn(Context& context, const Chip& chip);
    // Printers, cookie jars and launchers (chips/ChipActionParams.cpp): a hit fired one; the kind finished.
    static ChipActionParam& FireReceiptPrinter(Context& context, const Chip& chip, bool needCollect);
    static ChipActionParam& FireReceiptPrinterComplete(Context& context, const Chip& chip);
    // A road start took a step; a key of 0 names no swapped chip or no road end.
    static ChipActionParam& RoadBeginMove(Context& context, const Chip& roadBegin, int2 fromPos, int2 toPos,
                                          int32_t swapChipKey, bool isCompleted, int32_t roadEndKey, int32_t frame);

    template <class S> S& AddParam() { return ActionParamBase::AddParam<S>(ChipParam); }
    void OnRecycle() override;

    int32_t Key = 0;
    EChipType ChipType = config::EChipType_None;
    const PBGroupInfo* Group = nullptr;
    EChipActionType ChipActionType = EChipActionType::MinusGrade;
    IActionParam* ChipParam = nullptr;
};

// --- specials ---

enum class EBonusActionType : int32_t {
    SpawnBonus = 0,
    StepSpawnBonus = 1,
    FireBomb = 2,
    FireBeforeBombBomb = 3,
    FireBombBomb = 4,
    FireRocket = 5,
    FireRainbowBegin = 6,
    FireRainbowEnd = 7,
    FireRainbowLightningReach = 8,
    FireKiteStart = 9,
    FireKiteFly = 10,
    FireKiteRefly = 11,
    FireRainbowRainbow = 12,
    FireBeforeBombRocket = 13,
    FireBombRocket = 14,
    FireHighlightCell = 15,
};

enum class ERocketType : int32_t {
    Horizontal = 8,
    Vertical = 9,
    Dart = 16,
    Bowling = 17,
    LeftDrill = 32,
    RightDrill = 33,
    UpDrill = 34,
    DownDrill = 35,
};

enum class ERocketSource : int32_t { Rocket = 0, RocketRocket = 1, BombRocket = 2 };

struct SpawnBonusParam final : SubParamBase<SpawnBonusParam> {
    // Room for the largest match from the start.
    SpawnBonusParam() { ChipKeys.reserve(16); }
    std::vector<int32_t> ChipKeys;
    void OnRecycle() override {
        ChipKeys.clear();
        SubParamBase::OnRecycle();
    }
};
struct BombParam final : SubParamBase<BombParam> {
    bool IsRainbowBomb = false;
};
struct RocketParam final : SubParamBase<RocketParam> {
    ERocketType RocketType = ERocketType::Horizontal;
    ERocketSource RocketSource = ERocketSource::Rocket;
    int32_t IntervalFame = 0;
};
struct RainbowBeginParam final : SubParamBase<RainbowBeginParam> {
    int32_t RainbowChipKey = 0;
    int32_t RainbowKey = 0;
    std::vector<int2> SelectCells;
    std::vector<int32_t> MoveFrames;
    int32_t IntervalFame = 0;
    // Pool::Reserve: a strike may select every cell.
    void ReserveCapacity(size_t cells) {
        SelectCells.reserve(cells);
        MoveFrames.reserve(cells);
    }
    void OnRecycle() override {
        SelectCells.clear();
        MoveFrames.clear();
        SubParamBase::OnRecycle();
    }
};
struct RainbowEndParam final : SubParamBase<RainbowEndParam> {
    int32_t RainbowKey = 0;
    EBonusType BonusType = config::EBonusType_None;
};
struct RainbowLightningReachParam final : SubParamBase<RainbowLightningReachParam> {
    int32_t RainbowKey = 0;
    int32_t ChipKey = 0;
};
// The path belongs to the kite; recycling only drops the pointer.
struct KiteParam final : SubParamBase<KiteParam> {
    int32_t KiteKey = 0;
    int32_t KiteChipKey = 0;
    const PoolVector<float3>* FlyPath = nullptr;
    int32_t FlyFrame = 0;
    EBonusType BonusType = config::EBonusType_None;
    int2 TargetCell;
    int32_t Index = 0;
    void OnRecycle() override {
        FlyPath = nullptr;
        SubParamBase::OnRecycle();
    }
};
struct RainbowRainbowParam final : SubParamBase<RainbowRainbowParam> {
    int2 Pos1;
    int2 Pos2;
};

class BonusActionParam final : public ActionParamBase<BonusActionParam> {
public:
    EActionType ActionType() const override { return EActionType::BonusAction; }
    static BonusActionParam& Get(Context& context, int2 pos, EBonusActionType kind);
    static BonusActionParam& FireRainbowRainbow(Context& context, int2 pos1, int2 pos2);
    // A match creates a special at pos: the keys of the plain colour chips the match takes, in match order.
    static BonusActionParam& SpawnBonus(Context& context, int2 pos, const std::vector<int32_t>& cellIndexs);
    // The rocket, bomb and rainbow messages (chips/BonusActionParams.cpp).
    static BonusActionParam& FireBomb(Context& context, int2 pos, bool isRainbowBomb);
    static BonusActionParam& FireBeforeBombBomb(Context& context, int2 pos);
    static BonusActionParam& FireBombBomb(Context& context, int2 pos);
    static BonusActionParam& FireRocket(Context& context, int2 pos, ERocketType rocketType, ERocketSource rocketSource,
                                        int32_t intervalFame);
    static BonusActionParam& FireBeforeBombRocket(Context& context, int2 pos);
    static BonusActionParam& FireBombRocket(Context& context, int2 pos);
    static BonusActionParam& FireHighlightCell(Context& context, int2 pos);
    // The lists are copied.
    static BonusActionParam& FireRainbowBegin(Context& context, int2 pos, int32_t rainbowChipKey, int32_t rainbowKey,
                                              std::span<Cell* const> selectCells, std::span<const int32_t> moveFrames,
                                              int32_t intervalFame);
    static BonusActionParam& FireRainbowEnd(Context& context, int2 pos, int32_t rainbowKey, EBonusType bonusType);
    static BonusActionParam& FireRainbowLightningReach(Context& context, int2 pos, int32_t rainbowKey, int32_t chipKey);

    template <class S> S& AddParam() { return ActionParamBase::AddParam<S>(BonusParam); }
    void OnRecycle() override;

    int2 Pos;
    EBonusActionType BonusActionType = EBonusActionType::SpawnBonus;
    IActionParam* BonusParam = nullptr;
};

// --- goals, tutorial, reshuffle, tools, diamonds, hints, winning streak ---

class GoalActionParam final : public ActionParamBase<GoalActionParam> {
public:
    EActionType ActionType() const override { return EActionType::GoalAction; }
    static GoalActionParam& Collect(Context& context);
    // A piece of the chip counted towards goal `goalIndex`.
    static GoalActionParam& Collect(Context& context, const Chip& chip, int32_t prevGrade, int32_t currGrade,
                                    int32_t goalIndex, EGoalType goalType, bool isSpawnBonus,
                                    int32_t matchDestroyIndex);

    int32_t ChipKey = 0;
    uint32_t ChipId = 0;
    EChipType ChipType = config::EChipType_None;
    int32_t PrevGrade = 0;
    int32_t CurrGrade = 0;
    int32_t GroupId = 0;
    int32_t GoalIndex = 0;
    EGoalType GoalType = config::EGoalType_None;
    bool IsSpawnBonus = false;
    int32_t MatchDestroyIndex = 0;
};

enum class ETutorialActionType : int32_t { Fire = 0, Finish = 1 };

class TutorialActionParam final : public ActionParamBase<TutorialActionParam> {
public:
    EActionType ActionType() const override { return EActionType::TutorialAction; }
    // The lists are copied.
    static TutorialActionParam& FireTutorial(Context& context, std::span<const int32_t> highlightChipKeys,
                                             std::span<const int2> highlightCells, std::span<const int2> swapTipPoses,
                                             float2 textOffset, std::string_view textKey,
                                             std::span<const int32_t> uiTypes);
    static TutorialActionParam& FinishTutorial(Context& context, std::span<const int32_t> highlightChipKeys,
                                               std::span<const int2> highlightCells);
    void OnRecycle() override;
    // Pool::Reserve: room for a step over the whole board.
    void ReserveCapacity(size_t cells) {
        HighlightChipKeys.reserve(cells);
        HighlightCells.reserve(cells);
        SwapTipPoses.reserve(8);
        TextKey.reserve(64);
        UITypes.reserve(8);
    }

    std::vector<int32_t> HighlightChipKeys;
    std::vector<int2> HighlightCells;
    std::vector<int2> SwapTipPoses;
    ETutorialActionType TutorialActionType = ETutorialActionType::Fire;
    float2 TextOffset;
    std::string TextKey;
    std::vector<int32_t> UITypes;
};

class ReshuffleParam final : public ActionParamBase<ReshuffleParam> {
public:
    EActionType ActionType() const override { return EActionType::Reshuffle; }
    // The board was reshuffled: group i of `chips` (its keys, in group order) moves to `toCells[i]` over
    // `frame` frames.
    static ReshuffleParam& Execute(Context& context, const std::vector<ListHandle<ChipHandle>>& chips,
                                   const std::vector<Cell*>& toCells, int32_t frame);
    // Returns the key lists to the pool and empties both lists.
    void OnRecycle() override;

    std::vector<ListHandle<int32_t>> ReshuffleChips;
    std::vector<int2> ToCells;
    int32_t ReshuffleFrame = 0;
};

class UsePropParam final : public ActionParamBase<UsePropParam> {
public:
    EActionType ActionType() const override { return EActionType::UseProp; }
    // Hammer and Refresh.
    static UsePropParam& Execute(Context& context, EPropId propId, int2 pos);
    // Dart and Bowling.
    static UsePropParam& Execute(Context& context, EPropId propId, int2 pos1, int2 pos2, int32_t delayFrame,
                                 int32_t intervalFrame);

    EPropId PropId = EPropId::None;
    int2 Pos1;
    int2 Pos2;
    int32_t DelayFrame = 0;
    int32_t IntervalFrame = 0;
};

class SpawnDiamondActionParam final : public ActionParamBase<SpawnDiamondActionParam> {
public:
    EActionType ActionType() const override { return EActionType::SpawnDiamond; }
    static SpawnDiamondActionParam& Spawn(Context& context, int2 pos, int32_t diamond);

    int2 Pos;
    int32_t Diamond = 0;
};

// One hint move; whoever holds it owns the reference of `Poses`.
struct SwapTipPoses {
    int2 Pos1;
    int2 Pos2;
    Handle<RecycleList<int2>> Poses;
};

// The tool hint answer, owned by the hint message.
struct PropTipsPoses {
    std::vector<int2> Poses;
    EPropId PropId = EPropId::None;
    bool IsForceRefresh = false;
};

enum class ESwapTipsState : int32_t { Pause = 0, Resume = 1, Update = 2 };

class SwapTipsParam final : public ActionParamBase<SwapTipsParam> {
public:
    EActionType ActionType() const override { return EActionType::SwapTips; }
    static SwapTipsParam& PauseSwapTips(Context& context);
    // The board's hint builders fill the message they take with State Update.
    static SwapTipsParam& GetUpdate(Context& context);
    static SwapTipsParam& GetResume(Context& context);
    // State Update with the board's move hints; empty while a tutorial step is left (board/SwapTipsParam.cpp).
    static SwapTipsParam& UpdateSwapTips(Context& context);
    // State Update with the board's tool hint for these tool counts; none while a tutorial step is left.
    static SwapTipsParam& UpdatePropTips(Context& context, const NeedPropTipsDataParam& param);
    // Releases the position list of every entry still valid, empties the list and resets the tool hint.
    void OnRecycle() override;
    // Room for the moves handed out and a tool hint over every cell of the board.
    void ReserveCapacity(size_t cells) {
        SwapTipPosesList.reserve(kReservedTips);
        PropTips.Poses.reserve(cells);
    }

    static constexpr size_t kReservedTips = 8;
    std::vector<SwapTipPoses> SwapTipPosesList;
    PropTipsPoses PropTips;
    ESwapTipsState State = ESwapTipsState::Pause;
};

class WinningStreakParam final : public ActionParamBase<WinningStreakParam> {
public:
    EActionType ActionType() const override { return EActionType::WinningStreak; }
    static WinningStreakParam& Fire(Context& context, int32_t winningStreak, std::span<const EPropId> propIds);
    // Once per booster placed.
    void AddSpawnChip(int32_t replaceChipKey, const ChipInfo& spawnChip);
    void OnRecycle() override;

    int32_t WinningStreak = 0;
    std::vector<EPropId> WinningStreakPropIds;
    std::vector<int32_t> ReplaceChipKeys;
    std::vector<ChipInfo> SpawnChipInfos;
};

} // namespace orvel::match3
