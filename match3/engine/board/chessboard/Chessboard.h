#pragma once
// The board of one level: the cells and the cell map, the goals and the move counters, the flow state
// machine, the matchers, and one registry per kind of board-wide chip. The level's Context creates it and
// calls Init once with the level definition; from then on the Context runs one board tick per frame.
//
// One tick, in this order: every cell's own tick; unless the board is in Fail, Success, Reshuffle or
// FrontProp, the fall sweeps and (when a cell changed) the cascade step; the view's inputs; the tool, swap,
// state and cheat steps; the registry ticks. Each step consumes the inputs it reads.
//
// Scan order: every board-wide sweep visits `Cells()`, rows from the top down and, within a row, x upward.
// The matchers and the first fill visit cell indices (x + y * width) instead: rows from the bottom up.

#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/board/chessboard/StateMachine.h"
#include "match3/engine/board/level/ChipGroupBase.h"
#include "match3/engine/board/level/LevelGoal.h"
#include "match3/engine/board/level/Tutorial.h"
#include "match3/engine/board/matching/FallMatchData.h"
#include "match3/engine/board/matching/KitePriorityData.h"
#include "match3/engine/board/matching/SwapMatchData.h"
#include "match3/engine/chips/groups/ChipCurtainList.h"
#include "match3/engine/chips/groups/ChipDrillList.h"
#include "match3/engine/chips/groups/ChipReceiptPrinterList.h"
#include "match3/engine/core/config/ConfigTypes.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/runtime/RecycleTick.h"
#include "match3/engine/core/util/Enums.h"
#include "match3/engine/core/util/Math.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvel::match3 {

class ChipMagicHatList;
class Context;
class InitChessboardParam;
class PropTipsData;
class ReshuffleData;
class SwapTipsData;
struct MatchInitActionParam;

// How a chip kind stands to kites: never a target (collectors, drills, carpet), a target while its hat list
// still has work, or a target.
enum class EKiteKind : uint8_t { Never, WhileListWorks, Target };

constexpr EKiteKind KiteKindOf(EChipType type) {
    switch (type) {
    case config::EChipType_Collection:
    case config::EChipType_Curtain:
    case config::EChipType_Drill:
    case config::EChipType_Carpet:
    case config::EChipType_PhotoFrame:
        return EKiteKind::Never;
    case config::EChipType_MagicHat:
    case config::EChipType_Cauldron:
    case config::EChipType_SeedBox:
        return EKiteKind::WhileListWorks;
    default:
        return EKiteKind::Target;
    }
}

// KiteKindOf as a table: one read where the switch takes a chain of tests (every re-check of a kite entry
// asks it of each chip of the cell).
inline constexpr std::array<EKiteKind, config::EChipType_ARRAYSIZE> kKiteKinds = [] {
    std::array<EKiteKind, config::EChipType_ARRAYSIZE> kinds{};
    for (size_t i = 0; i < kinds.size(); ++i) {
        kinds[i] = KiteKindOf(static_cast<EChipType>(i));
    }
    return kinds;
}();

inline EKiteKind KiteKind(EChipType type) {
    const auto index = static_cast<size_t>(type);
    return index < kKiteKinds.size() ? kKiteKinds[index] : EKiteKind::Target;
}

class Chessboard final : public Cell::IListener, public IStateContainer {
public:
    // Single bits, so that sets of states can be tested together.
    enum class EState : int32_t {
        None = 0,
        // Chips are moving or matches resolving.
        Unstable = 2,
        // Settled with moves left; waiting for the player.
        Stable = 4,
        Fail = 8,
        Success = 16,
        Reshuffle = 32,
        // Pre-level and winning-streak boosters are being placed.
        FrontProp = 64,
        // Goals done: the moves left become specials and are fired.
        Settlement = 128,
    };
    enum class EWinningStreakState : int32_t { None = 0, Opening = 1, OpenCompleted = 2 };

    // The flow state objects (ChessboardStates.h); Unstable and None have none.
    class StableState;
    class FailState;
    class SuccessState;
    class ReshuffleState;
    class SettlementState;

    // The delayed resolution of an accepted swap: exchanges the chips, executes the matches and fires the
    // specials. The two match results come with the swap and are released here.
    struct DelaySwapSuccess final
        : ITick<Chessboard*, Cell*, Cell*, Handle<MatchResult>, Handle<MatchResult>, int2, Cell*> {
        static DelaySwapSuccess Instance;
        void OnTick(Chessboard* chessboard, Cell* fromCell, Cell* toCell, Handle<MatchResult> matchResult1,
                    Handle<MatchResult> matchResult2, int2 swapType, Cell* kiteTarget) override;
    };

    explicit Chessboard(Context& context);
    ~Chessboard();
    Chessboard(const Chessboard&) = delete;
    Chessboard& operator=(const Chessboard&) = delete;

    // --- lifecycle ---

    // Builds the board, fills it and sends it to the view. False (one error line) for a cell outside the
    // board; the level content check refuses such a level before it gets here.
    bool Init(const PBLevelDef& data, const PBLevelRecoverDef* recoverData, const std::vector<EPropId>& useFrontProps,
              int32_t winningStreak, const std::vector<EPropId>& winningStreakProps);
    // The moves of the level: base, left and total (total from the resume data when resuming).
    void InitLeftSteps(const config::PBLevelGoal& data, const PBLevelRecoverDef* recoverData);
    // On the level's first tick.
    void OnStart();
    void OnTick();
    void FillRecoverData(PBLevelRecoverDef& recoverData) const;

    // --- tick steps ---

    void OnFallTick();
    void OnFallMatchTick();
    // One lock on every cell of the result.
    void LockMatchResultCells(const Handle<MatchResult>& matchResult);
    // Resolves one match whose cells LockMatchResultCells locked. fromPos and toPos are the swapped cells,
    // (-1, -1) for a cascade.
    void ExecuteMatchResult(const Handle<MatchResult>& matchResult, int32_t destroyKey, int2 fromPos, int2 toPos);
    // Takes one move.
    void UseSteps();
    // Input is not taken now: no moves left, the level is over or in its settlement, every goal is done, or a
    // rainbow+rainbow swap holds the board. Reshuffle still takes input.
    bool IsNeedIgnoreInput() const;

    // --- swaps and taps ---

    // Click notifications to the cell's chips (only its cover chips when it has any).
    void OnClick(Cell& cell, EChipClickType clickType);
    // ClickEnd for every remembered click start, in order; empties the list.
    void RaiseClickEnd();
    void OnSwapBegin() { ++m_SwapIndex; }
    // The move has ended for the chips that change with every move (light bulbs, bow ties, lanterns).
    void OnSwapCompleted(int32_t swapKey, EColor swapRainbowColor);
    // The running effects of a move: a special's effect adds the move's key when it starts and removes it
    // when it ends; `count` effects may start at once.
    void AddSwapKeyTimes(int32_t swapKey, int32_t count = 1);
    void RemoveSwapKeyTimes(int32_t swapKey, int32_t count = 1);
    bool HasSwapKeyTimes(int32_t swapKey) const;
    // Runs the effect of two swapped specials: x came from fromCell and now stands in toCell, y the reverse.
    void ExecuteCombination(int32_t swapKey, Cell& fromCell, Cell& toCell, EBonusType x, EBonusType y);
    int32_t LockChessboardCount() const { return m_LockChessboardCount; }

    // --- cells ---

    int32_t GetCellIndex(int2 pos) const { return GetCellIndex(pos.x, pos.y); }
    int32_t GetCellIndex(int32_t x, int32_t y) const { return IsValidPos(x, y) ? x + y * m_Width : -1; }
    Cell* GetCell(int32_t index) const {
        return index < 0 || static_cast<size_t>(index) >= m_CellMap.size() ? nullptr : m_CellMap[index];
    }
    Cell* GetCell(int2 pos) const { return IsVaildPos(pos) ? m_CellMap[pos.x + pos.y * m_Width] : nullptr; }
    // A level position as a board position.
    int2 GetPos(const config::PBCellPos& cellPos) const { return {cellPos.x() - m_OffsetX, cellPos.y() - m_OffsetY}; }
    bool IsVaildPos(int2 pos) const { return IsValidPos(pos.x, pos.y); }
    bool IsValidPos(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < m_Width && y < m_Height; }
    int32_t Width() const { return m_Width; }
    int32_t Height() const { return m_Height; }
    int2 Offset() const { return {m_OffsetX, m_OffsetY}; }
    // In scan order.
    const std::vector<Cell*>& Cells() const { return m_CellList; }
    // By cell index; null for a hole.
    const std::vector<Cell*>& CellMap() const { return m_CellMap; }
    const std::vector<Cell*>& BirthPointCells() const { return m_BirthPointCells; }
    void AddBirthPointCell(Cell& cell) { m_BirthPointCells.push_back(&cell); }

    // --- state ---

    bool IsState(EState states) const { return (m_StateMachine.GetState() & static_cast<int32_t>(states)) != 0; }
    EState GetBoardState() const { return static_cast<EState>(m_StateMachine.GetState()); }
    void EnterState(EState state) { m_StateMachine.EnterState(static_cast<int32_t>(state)); }
    IState* GetState(int32_t state) override;
    StableState& GetStableState() { return *m_StableState; }
    ReshuffleState& GetReshuffleState() { return *m_ReshuffleState; }
    SettlementState& GetSettlementState() { return *m_SettlementState; }
    ReshuffleData& GetReshuffleData() { return *m_ReshuffleData; }
    // Settle-time chips (eight-colour cases, road starts) get their turn; true when none acted.
    bool OnWillStable();
    // The player skips the settlement's show; its diamonds are counted at once.
    void SkipSettlementState();
    bool IsSkipSettlementState() const;
    // No effect in progress and every cell settled, unlocked and no kite target.
    bool IsStable() const;
    // Never in the Endless mode; with no goals at once; else when every goal is done.
    bool IsGoalCompleted() const;
    // The goals are done, or the board is in Success or Settlement.
    bool IsCompleted() const;
    void OnDirty() override { m_IsCellDirty = true; }
    Cell::StateBook& CellStates() override { return m_CellStates; }
    const Cell::StateBook& CellStates() const { return m_CellStates; }
    // How many cells are in the state.
    int32_t CellsIn(Cell::EState state) const { return m_CellStates.Counts[Cell::StateSlot(state)]; }
    bool IsCellDirty() const { return m_IsCellDirty; }

    // --- goals and moves ---

    const std::vector<LevelGoal>& LevelGoals() const { return m_LevelGoals; }
    std::vector<LevelGoal>& LevelGoals() { return m_LevelGoals; }
    // The first goal of this goal chip id.
    bool TryGetLevelGoal(uint32_t goalChipId, LevelGoal*& levelGoal);
    // The first goal that takes the chip, when its type shares a bit with the goal source; a later goal for
    // the same chip is never considered.
    bool TryGetLevelGoal(const Chip& chip, EGoalType goalSource, LevelGoal*& levelGoal);
    uint32_t LeftSteps() const { return m_LeftSteps; }
    void SetLeftSteps(uint32_t steps) { m_LeftSteps = steps; }
    uint32_t TotalSteps() const { return m_TotalSteps; }
    uint32_t BaseSteps = 0;
    // Moves used outside Success and Settlement.
    uint32_t UseStepCount = 0;
    int32_t Add5StepsTimes = 0;
    bool HasUseStep() const { return m_HasUseStep; }

    // --- chips ---

    void OnChipSpawned(Chip& chip);
    void OnChipDestroyed(Chip& chip, const DestroyParam& destroyParam);
    // Chips on the board (each chip once, whatever its footprint) by the chip's place in the config's chip
    // table (ConfigBase::GetChips).
    const std::vector<int32_t>& ExistChipNumbers() const { return m_ExistChipNumbers; }
    int32_t GetExistChipNumber(uint32_t chipId) const;
    // The registry of a board-wide chip kind, in placement order; null until the first such chip.
    const std::vector<ChipHandle>* GetRegistry(EChipType chipType) const;
    // The list of magic hats, cauldrons or seed boxes; null until the first such chip (and for other types).
    ChipMagicHatList* GetMagicHatList(EChipType chipType) const;
    const std::vector<ChipHandle>* ChipCollections() const { return GetRegistry(config::EChipType_Collection); }
    const std::vector<ChipHandle>* ChipCurtains() const { return GetRegistry(config::EChipType_Curtain); }
    const std::vector<ChipHandle>* ChipPhotoFrames() const { return GetRegistry(config::EChipType_PhotoFrame); }
    // Offers a destroyed or removed chip to the curtains, photo frames and drills that wait for it
    // (ChessboardCollect.cpp); each list on its own, so one chip may feed one member of each.
    void CollectIfNeed(Chip& chip, int2 pos, const DestroyParam& destroyParam);
    // The collecting curtains or photo frames, by priority; null until the kind's first chip (and for other
    // types).
    ChipCurtainList* GetCurtainList(EChipType chipType) const;
    // The collecting drills, by priority; null until the first drill.
    ChipDrillList* GetDrillList() const { return m_ChipDrillList.get(); }
    const std::vector<std::unique_ptr<ChipGroupBase>>& ChipGroups() const { return m_ChipGroups; }
    // The group of (chip type, group id) that a member of the level makes when its group does not exist yet
    // (ChessboardGroups.cpp).
    std::unique_ptr<ChipGroupBase> CreateChipGroup(EChipType chipType, int32_t groupId);
    ChipGroupBase* GetChipGroup(const Chip& chip) const;
    // The receipt printers, cookie jars or launchers; null until the kind's first chip.
    ChipReceiptPrinterList* GetReceiptPrinterList(EChipType chipType) const;
    void AddMark(EChipType chipType, CellMark mark);
    const std::vector<CellMark>* GetMarks(EChipType chipType) const;
    bool IsCarpetLevel = false;
    int32_t UnstableCount = 0;

    // --- kites, tutorial, input state ---

    void SetAllKiteDataDirty();
    bool IsAllKiteDataDirty() const { return m_IsAllKiteDataDirty; }
    // A chip that changes only its own cells went: every entry checks its cell's chips on its next read.
    void SetKiteCellsChanged() { ++m_KiteDataStamp; }
    // Moves with every change of the version and every SetKiteCellsChanged: an entry at this stamp is current.
    uint32_t KiteDataStamp() const { return m_KiteDataStamp; }
    // Whether the chip's going changes no kite entry but those of its own cells: it feeds no collector,
    // blocks no lane and belongs to no group whose state other cells read, and the board has no collector
    // (curtain, photo frame, drill, polar bear, hat) whose state can change what other cells offer unseen.
    bool ChangesOnlyItsCells(const Chip& chip) const;
    // The version the cells' kite data are computed at. Reading it clears the all-dirty mark: the reader is
    // bringing a cache up to date.
    int32_t AllKiteDataVersion() {
        m_IsAllKiteDataDirty = false;
        return m_AllKiteDataVersion;
    }
    // A drill points at the cell: it reads as empty to kites (ChessboardKite.cpp, as those below).
    bool IsBlockKiteTarget(const Cell& cell) const;
    // Whether a kite may aim at the chip itself. Inline: every re-check of a cell's kite entry asks it of
    // each of the cell's chips.
    bool IsFlyKiteTarget(const Chip& chip) const {
        const EKiteKind kind = KiteKind(chip.ChipType());
        if (kind == EKiteKind::Never || !chip.IsVaildFlyKiteTarget()) {
            return false;
        }
        return kind == EKiteKind::Target || IsHatListWorking(chip.ChipType());
    }
    // The collector a kite aimed at the chip feeds (its priority raises the chip's).
    bool TryGetFlyKiteSource(const Chip& chip, Chip*& sourceChip) const;
    // The same for a chip already known to pass IsFlyKiteTarget.
    bool TryGetTargetFlyKiteSource(const Chip& chip, Chip*& sourceChip) const;
    // The first multi-cell collector of the list standing above the chip's column, unless the source found
    // so far is worth at least the list's first entry.
    bool TryGetCollectionFlyKiteSource(const std::vector<ChipHandle>& chipCollections, const Chip& chip,
                                       const Chip* sourceChip, Chip*& chipCollection) const;
    KitePriorityData& GetKitePriorityData() { return m_KitePriorityData; }
    Tutorial& GetTutorial() { return *m_Tutorial; }
    bool HasTutorial() const { return m_Tutorial && m_Tutorial->HasTutorial(); }
    bool IsTutorialLevel() const { return m_Tutorial && m_Tutorial->IsTutorialLevel(); }
    bool IsPropTutorialLevel(EPropId propId) const { return m_Tutorial && m_Tutorial->IsPropTutorialLevel(propId); }
    EPropId GetUseProp() const { return m_UseProp; }
    bool IsSwaping() const { return m_SwapingCount > 0; }
    int32_t SwapingCount() const { return m_SwapingCount; }
    int32_t SwapIndex() const { return m_SwapIndex; }
    int32_t FlyGoalCount() const { return m_FlyGoalCount; }
    EWinningStreakState WinningStreakState() const { return m_WinningStreakState; }

    // --- boosters (ChessboardProp.cpp) ---

    class FrontPropState;
    // Apply a tool; true when it was used.
    bool OnUseHammerProp(int4 clickPos);
    bool OnUseDartOrBowlingProp(int4 clickPos, EPropId propId);
    bool OnUseRefreshProp();
    // Bought pieces (prop ids), each in place of a random plain chip at once; a piece with no plain chip
    // left is dropped.
    void UseProps(const std::vector<int32_t>& props);
    // Appends, in scan order, the unlocked cells whose first destroyable chip has the type (a VRocket counts
    // as an HRocket); for the winning streak without the cells the level filled at random.
    void GetVaildCells(const ListHandle<Cell*>& vaildCells, bool isWinningStreak, EChipType vaildChipType) const;
    FrontPropState& GetFrontPropState() { return *m_FrontPropState; }

    FallMatchData& GetFallMatchData() { return *m_FallMatchData; }
    SwapMatchData& GetSwapMatchData() { return *m_SwapMatchData; }
    // The move and tool hint searches the view asks for.
    SwapTipsData& GetSwapTipsData() { return *m_SwapTipsData; }
    PropTipsData& GetPropTipsData() { return *m_PropTipsData; }
    Context& GetContext() const { return m_Context; }

private:
    // Whether the hat list of a hat kind still has work.
    bool IsHatListWorking(EChipType hatType) const;
    // The tutorial's listener: its OnStart is not the board's OnStart.
    struct TutorialListener final : Tutorial::IListener {
        explicit TutorialListener(Chessboard& board) : m_Board(board) {}
        void OnStart() override;
        void OnFinish() override;
        Chessboard& m_Board;
    };

    bool InitCells(const PBLevelDef& data, const PBLevelRecoverDef* recoverData);
    void InitFill();
    void InitExistChipNumbers();
    // The entry of the chip id in m_ExistChipNumbers; -1 before the board counts or for an id the table does
    // not list.
    int32_t ExistChipSlot(uint32_t chipId) const;
    void ReserveRegistries();
    void OnPropTick();
    void OnSwapTick();
    // One touch entry of the swap step; false when the rest of the frame's entries are dropped.
    bool HandleTouch(int4 touch);
    void FireBonusByTap(Cell& cell, EBonusType bonusType);
    void OnSwapAccepted(Cell& cell1, Cell& cell2, Handle<MatchResult> result1, Handle<MatchResult> result2,
                        int2 swapType, int32_t swapFrame);
    // The cell of the current tutorial step's kite position, or null.
    Cell* GetTutorialKiteTarget() const;
    void OnStateTick();
    void OnCheatTick();
    void OnRegistryTick();
    // The kinds with lists of their own, and the road starts' walks (ChessboardGroups.cpp).
    void AddToKindLists(Chip& chip);
    void RemoveFromKindLists(Chip& chip);
    void TickReceiptPrinterLists();
    // Curtains, photo frames and drills join their collecting lists; a destroyed drill leaves its list.
    void AddToCollectLists(Chip& chip);
    void RemoveFromCollectLists(const Chip& chip);
    // Every road start, last to first; true when none started a walk.
    bool FireRoadBeginsIfNeed();
    // Runs up to 5 passes of `pass` over the feedable cells (VisitBooked), a further one only after a pass
    // that changed something; none while no cell is settled. A pass over every cell would find the same:
    // TryEnterWait acts on no other cell.
    template <class Pass> void RunFeedablePasses(Pass pass);
    // One pass over the cells of the list whose bit is set in either bit list, in list order; a bit set
    // during the pass at a later place is visited too, as a pass over every cell would find it. True when
    // some visit returned true.
    template <class Visit>
    bool VisitBooked(const std::vector<uint64_t>& bits, const std::vector<uint64_t>& moreBits, Visit visit);
    // Passes over the waiting cells until one changes nothing (at most kFallPasses).
    template <class Pass> void RunWaitingPasses(Pass pass);

    // The level's cells in one block of storage, made by InitCells in the level's order and ended in that
    // order.
    class CellBlock {
    public:
        CellBlock() = default;
        CellBlock(const CellBlock&) = delete;
        CellBlock& operator=(const CellBlock&) = delete;
        ~CellBlock() { Clear(); }
        // Ends the cells made so far and makes room for `count`.
        void Reset(size_t count);
        // A new cell in the room Reset made.
        Cell& Add(Context& context, Cell::IListener& listener);
        Cell& operator[](size_t i) { return m_Storage.get()[i]; }
        size_t Size() const { return m_Count; }

    private:
        void Clear();
        struct Free {
            void operator()(Cell* cells) const;
        };
        std::unique_ptr<Cell, Free> m_Storage;
        size_t m_Count = 0;
        size_t m_Room = 0;
    };

    Context& m_Context;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_OffsetX = 0;
    int32_t m_OffsetY = 0;
    Cell::StateBook m_CellStates;
    CellBlock m_Cells;
    std::vector<Cell*> m_CellList;
    std::vector<config::PBCrossCell> m_CrossCellDatas;
    std::vector<Cell*> m_CellMap;
    std::vector<Cell*> m_BirthPointCells;
    std::vector<std::unique_ptr<ChipGroupBase>> m_ChipGroups;
    // Receipt printers, cookie jars, launchers.
    std::array<std::unique_ptr<ChipReceiptPrinterList>, 3> m_ChipReceiptPrinterLists;
    // Curtains, photo frames.
    std::array<std::unique_ptr<ChipCurtainList>, 2> m_ChipCurtainLists;
    std::unique_ptr<ChipDrillList> m_ChipDrillList;
    // By chip type; each created on first use.
    std::array<std::unique_ptr<std::vector<ChipHandle>>, 96> m_Registries;
    // Made with the board, taken by a kind's first chip during play.
    std::array<std::unique_ptr<std::vector<ChipHandle>>, 96> m_SpareRegistries;
    // Magic hats, cauldrons, seed boxes.
    std::array<std::unique_ptr<ChipMagicHatList>, 3> m_MagicHatLists;
    std::vector<int32_t> m_ExistChipNumbers;
    bool m_HasExistChipNumbers = false;
    bool m_IsCellDirty = false;
    std::map<int32_t, std::vector<CellMark>> m_Marks;
    std::vector<int32_t> m_ClickStartChipKeys;
    // The chips one click notifies, kept to avoid a list per click.
    std::vector<ChipHandle> m_ClickChips;
    // The chips a swap resolution takes out of its two cells.
    std::vector<ChipHandle> m_SwapFromChips;
    std::vector<ChipHandle> m_SwapToChips;
    uint32_t m_LeftSteps = 0;
    uint32_t m_TotalSteps = 0;
    std::vector<LevelGoal> m_LevelGoals;
    std::unique_ptr<FallMatchData> m_FallMatchData;
    std::unique_ptr<SwapMatchData> m_SwapMatchData;
    std::unique_ptr<SwapTipsData> m_SwapTipsData;
    std::unique_ptr<PropTipsData> m_PropTipsData;
    int32_t m_AllKiteDataVersion = 0;
    uint32_t m_KiteDataStamp = 1;
    bool m_IsAllKiteDataDirty = true;
    KitePriorityData m_KitePriorityData{m_Context};
    TutorialListener m_TutorialListener{*this};
    std::unique_ptr<Tutorial> m_Tutorial;
    std::unique_ptr<FrontPropState> m_FrontPropState;
    bool m_HasUseStep = false;
    EPropId m_UseProp = EPropId::None;
    int32_t m_SwapingCount = 0;
    int32_t m_LockChessboardCount = 0;
    int32_t m_FlyGoalCount = 0;
    EWinningStreakState m_WinningStreakState = EWinningStreakState::None;
    // (swap key, running effects), in the order the keys were first added; a handful at a time.
    std::vector<std::pair<int32_t, int32_t>> m_SwapKeyTimes;
    int32_t m_SwapIndex = 0;
    std::unique_ptr<StableState> m_StableState;
    std::unique_ptr<FailState> m_FailState;
    std::unique_ptr<SuccessState> m_SuccessState;
    std::unique_ptr<ReshuffleState> m_ReshuffleState;
    std::unique_ptr<SettlementState> m_SettlementState;
    std::unique_ptr<ReshuffleData> m_ReshuffleData;
    StateMachine m_StateMachine{*this};
    // The two set-up messages are made for this level alone and live as long as the board.
    std::unique_ptr<InitChessboardParam> m_InitChessboardParam;
    std::unique_ptr<MatchInitActionParam> m_InitActionParam;
};

// --- the cells' kite entries, inline for the kite searches ---

inline bool Cell::FlyKiteInputsUnchanged(const Chessboard& board) const {
    if (!m_HasFlyKiteInputs) {
        return false;
    }
    // No chip here was hit, re-graded or locked by a kite since the last check: what they offer stands.
    if (!m_FlyKiteChipsChanged) {
        return true;
    }
    // Chip by chip, the cheap bit first: most re-checks find nothing changed, a few stop at the first change.
    uint32_t recorded = m_FlyKiteInputs;
    for (const ChipHandle& handle : m_Chips) {
        const Chip& chip = *handle;
        if (((recorded & 2u) != 0) != chip.CouldDestroyOnce || ((recorded & 1u) != 0) != board.IsFlyKiteTarget(chip)) {
            return false;
        }
        recorded >>= 2;
    }
    return recorded == 0;
}

inline const FlyKiteData& Cell::GetFlyKiteData(Chessboard& board, uint32_t boardStamp) {
    FlyKiteData& data = m_FlyKiteData;
    // Every change of the version moves the stamp: an entry at this stamp was read after the last one, and
    // that read already took the board's whole-board mark off.
    if (data.Priority >= 0 && data.Stamp == boardStamp) {
        return data;
    }
    const int32_t version = board.AllKiteDataVersion();
    // Stale, or a chip elsewhere went: the entry stands while its own cell's chips offer what they did.
    if (data.IsDirty(version) || !FlyKiteInputsUnchanged(board)) {
        ComputeFlyKiteData(version);
    }
    m_FlyKiteChipsChanged = false;
    data.Stamp = boardStamp;
    return data;
}

} // namespace orvel::match3
