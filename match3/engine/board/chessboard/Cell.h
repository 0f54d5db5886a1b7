#pragma once
// One square of the board. It holds the chips that lie on it as layers (a colour chip over a carpet, a
// chain over a colour chip), the counters that block falling, swapping, matching, reshuffling and
// destroying, the lock counters that freeze it while an effect plays, its links to the cells that feed it
// and that it feeds, the four-state fall cycle that moves chips down, the spawn bookkeeping of a birth
// point, and the rules of every hit on it (destroy, side hit, cascade, collection, remove, spawn, and their
// delayed forms).
//
// Coordinates: x grows to the right, y upward, row 0 is the bottom row; gravity is always toward lower y.
// Left and right in the neighbour links are taken facing down, so "left" is +x.
//
// Counters, not flags: every ability several causes can switch off is a count (blocks, locks), so one cause
// ending never clears another's block. The board is every cell's listener and hears of each change.

#include "match3/engine/board/birth/BirthData.h"
#include "match3/engine/board/chessboard/DestroyParam.h"
#include "match3/engine/board/chessboard/StateMachine.h"
#include "match3/engine/board/matching/FlyKiteData.h"
#include "match3/engine/chips/base/ChipHandle.h"
#include "match3/engine/core/config/ConfigTypes.h"
#include "match3/engine/core/interface/ActionParam.h"
#include "match3/engine/core/util/Math.h"

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

namespace orvel::match3 {

class BirthPattern;
class Chessboard;
class Context;
class Match3Config;
class Pool;
class TickSchedule;

enum class ECellFlags : int32_t {
    None = 0,
    // A flying kite has chosen the cell.
    KiteTarget = 2,
    // Some chip (or cause) blocks falling: the cell neither gives nor takes falling chips.
    BlockFalling = 4,
    // The cell waits for a chip that none of its feeding cells can deliver.
    PreCellBlockFalling = 8,
    BlockSwapable = 16,
    BlockMatchable = 32,
    BlockReshuffle = 64,
    BlockDestroyable = 128,
    // A stuck multi-cell chip blocks the cell.
    MultiGridBlockFalling = 256,
};

constexpr ECellFlags operator|(ECellFlags a, ECellFlags b) {
    return static_cast<ECellFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr ECellFlags operator&(ECellFlags a, ECellFlags b) {
    return static_cast<ECellFlags>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr ECellFlags operator~(ECellFlags a) {
    return static_cast<ECellFlags>(~static_cast<int32_t>(a));
}

// Carried for the record only: locks of every source share one counter.
enum class ELockSource : int32_t {
    SwapSuccess = 0,
    SwapFail = 1,
    Bomb = 2,
    BombBomb = 3,
    Rocket = 4,
    RocketLockFalling = 5,
    RocketRocket = 6,
    BombRocket = 7,
    Rainbow = 8,
    RainbowBonus = 9,
    Kite = 10,
    KiteKite = 11,
    SpawnBonus = 12,
    Hammer = 13,
    FrontProp = 14,
    Settlement = 15,
    MagicHat = 16,
    Curtian = 17,
    Road = 18,
    WillMatch = 19,
    CollectionCreator = 20,
    Bow = 21,
    Drill = 22,
    Chain = 23,
    DestroyWait = 24,
    WinningStreak = 25,
    TinBox = 26,
    PolarBear = 27,
};

// A level layer that makes no chip (a mark type); `Data` is the level's own message.
struct CellMark {
    Cell* Owner = nullptr;
    const PBCellLayer* Data = nullptr;
};

class Cell final : public IStateContainer, public IBirthOwner {
public:
    // The fall cycle's states; Swap is declared only, no cell enters it.
    enum class EState : int32_t { None = 0, Wait = 1, Falling = 2, FallEnd = 4, Stable = 8, Swap = 16 };
    // A board's cells by state: how many are in each (by the state's bit, Wait first; every cell counts itself
    // from its construction on), and which cells of the board's list wait or fall (a bit per list index, for
    // the cells given one) or end a fall, and which settled cells TryEnterWait acts on (Feedable). Each cell keeps them
    // up to date through its state entries, chips and flags, so that the fall step visits only the cells a pass acts
    // on. Changed marks every cell that has reported a change (OnDirty: a state entry, a chip, a flag or a lock)
    // since its reader last cleared the bit: the cascade matcher reads only those cells' colours again.
    // Specials counts the special chips the cells hold (a chip in every cell it covers).
    struct StateBook {
        std::array<int32_t, 5> Counts{};
        int32_t Specials = 0;
        std::vector<uint64_t> Waiting;
        std::vector<uint64_t> Falling;
        std::vector<uint64_t> FallEnd;
        std::vector<uint64_t> Feedable;
        std::vector<uint64_t> Changed;
    };
    static constexpr size_t StateSlot(EState state) {
        return static_cast<size_t>(std::countr_zero(static_cast<uint32_t>(state)));
    }

    class IListener {
    public:
        virtual void OnDirty() = 0;
        // The book the listener's cells keep.
        virtual StateBook& CellStates() = 0;

    protected:
        ~IListener() = default;
    };

    // Starts in Wait with 0 frames.
    Cell(Context& context, IListener& listener);
    ~Cell();
    Cell(const Cell&) = delete;
    Cell& operator=(const Cell&) = delete;

    // --- set-up (the board calls these for all cells in this order) ---

    // The board position: the level position minus the board's offset.
    void InitPos(const config::PBCell& cellData, int2 offset);
    // The cell's place in the board's list (the book's bit), once the board has made the list and sized the
    // book's bit lists; books its state there.
    void InitListIndex(int32_t index) {
        m_ListIndex = index;
        BookListBits(static_cast<EState>(m_StateMachine.GetState()));
    }
    // The cell's place in the board's list; -1 before the board set it.
    int32_t ListIndex() const { return m_ListIndex; }
    // The cell's chips, marks and flags from its layers, and its birth point.
    void InitChips(const config::PBCell& cellData);
    // The birth data of this cell from resume data (matched by level position).
    void InitRecoverData(const config::PBCell& cellData, const PBLevelRecoverDef& recoverData);
    // Writes the cell into a fresh cell record of resume data.
    void FillRecoverData(config::PBCell& cellData, PBLevelRecoverDef& recoverData, int2 offset) const;

    // --- context shortcuts ---

    Context& GetContext() const { return m_Context; }
    Chessboard& GetChessboard() const;
    const Match3Config& Config() const;
    TickSchedule& GetTickSchedule() const;
    Pool& GetPool() const;

    int2 Pos() const { return m_Pos; }
    int2 GetPos() const override { return m_Pos; }
    BirthData& GetBirthData() override;
    const BirthData* FindBirthData() const { return m_BirthData.get(); }

    // --- chips ---

    // Adds the chip on top; the cell takes no reference.
    void AddChip(ChipHandle chip);
    // The exact mirror of AddChip. A chip this cell does not hold changes nothing.
    bool RemoveChip(ChipHandle chip);
    // Removes each in list order.
    void RemoveChips(const ListHandle<ChipHandle>& chips);

    const PoolVector<ChipHandle>& Chips() const { return m_Chips; }
    const PoolVector<ChipHandle>& MatchableChips() const { return m_MatchableChips; }
    // Sorted by destroy priority, highest first.
    const PoolVector<ChipHandle>& DestroyableChips() const { return m_DestroyableChips; }
    const PoolVector<ChipHandle>& FallingChips() const { return m_FallingChips; }

    bool HasChip(uint32_t chipId) const;
    bool HasChip(EChipType chipType) const;
    bool HasChip(EBonusType bonusType) const;
    Chip* GetChip(EChipType chipType) const;
    Chip* GetChip(EBonusType bonusType) const;
    // The top destroyable chip unless the cell blocks destroying; locks are ignored.
    bool TryGetFristDestroyableChip(ChipHandle& chip) const;
    // With two or more destroyable chips, the second when a cascade can reach it, else null.
    Chip* GetCascadeChip() const;
    // Some chip's layer may not share the cell with the given layer.
    bool HasMutexChip(int32_t groupIndex) const;
    // The cell holds something that takes a colour chip's place: it counts as filled. Counted as chips come
    // and go (a chip's layer group never changes), since the fall step asks it of every cell every tick.
    bool HasColorMutexChip() const { return m_ColorMutexChips > 0; }

    // --- queries ---

    // None when locked, blocking matches or without a matchable chip; else the first matchable chip's.
    EColor MatchColor() const {
        if (IsLock() || HasFlags(ECellFlags::BlockMatchable) || m_MatchableChips.empty()) {
            return config::EColor_None;
        }
        return m_MatchableChips.front()->Color();
    }
    bool IsDestroyable() const {
        return !IsLock() && !HasFlags(ECellFlags::BlockDestroyable) && !m_DestroyableChips.empty();
    }
    // Also asks the top chip whether a hit from these sides reaches it.
    bool IsDestroyable(int32_t directions) const;
    bool IsSwapable() const { return !IsLock() && !HasFlags(ECellFlags::BlockSwapable); }
    // Something can fall out of the cell.
    bool IsFallingable() const { return !IsLock() && !HasFlags(ECellFlags::BlockFalling) && !m_FallingChips.empty(); }
    // Covered cells (curtain, bubble bag, chain, roof, photo frame) are not active and do not collect.
    bool IsActive() const;
    bool IsCarpetSpreadSource() const;
    bool IsCarpetSpreadTarget() const;
    bool HasFlags(ECellFlags flags) const { return (static_cast<int32_t>(m_Flags) & static_cast<int32_t>(flags)) != 0; }
    ECellFlags Flags() const { return m_Flags; }
    // BlockFalling or PreCellBlockFalling.
    bool IsBlockedForFalling() const { return HasFlags(ECellFlags::BlockFalling | ECellFlags::PreCellBlockFalling); }

    // --- flags, block counters and locks (never below 0) ---

    void SetFlags(ECellFlags flags);
    void RemoveFlags(ECellFlags flags);
    void AddBlockFalling();
    void RemoveBlockFalling();
    void AddBlockSwapable();
    void RemoveBlockSwapable();
    void Lock(ELockSource source);
    void Unlock(ELockSource source);
    // Locks now and unlocks after `frame` frames.
    void LockFrame(ELockSource source, int32_t frame);
    void LockFalling(ELockSource source);
    void UnlockFalling(ELockSource source);
    void LockFallingFrame(ELockSource source, int32_t frame);
    bool IsLock() const { return m_LockTimes > 0; }
    bool IsLockFalling() const { return m_LockFallingTimes > 0; }
    int32_t LockTimes() const { return m_LockTimes; }
    int32_t LockFallingTimes() const { return m_LockFallingTimes; }
    // The counters behind the five block flags, for checks.
    int32_t BlockFallingTimes() const { return m_BlockFallingTimes; }
    int32_t BlockSwapableTimes() const { return m_BlockSwapableTimes; }
    int32_t BlockMatchableTimes() const { return m_BlockMatchableTimes; }
    int32_t BlockReshuffleTimes() const { return m_BlockReshuffleTimes; }
    int32_t BlockDestroyableTimes() const { return m_BlockDestroyableTimes; }

    // --- kite-target data ---

    // What a kite would hit here, recomputed first when stale.
    const FlyKiteData& GetFlyKiteData();
    // The same for a sweep over the board that reads the board's kite-data stamp once (Chessboard.h: it
    // tests the cell's chips inline, as a kite search does for every cell).
    inline const FlyKiteData& GetFlyKiteData(Chessboard& board, uint32_t boardStamp);
    // This chip was added, removed or changed: only this cell's entry goes stale while the chip is a kite
    // target. A chip that is no target but changes only its own cells (a destroyed plain chip) also makes
    // every other entry re-check on its next read, testing its cell's chips where SetFlyKiteChipsChanged
    // marked them; any other chip may feed or block targets elsewhere, so every entry of the board goes stale.
    void SetFlyKiteDataDirty(const Chip& chip);
    // Only this cell's entry goes stale (nothing to do while every entry already is).
    void SetFlyKiteDataDirty();
    // A chip here may offer a kite something else (hit, re-graded, locked or freed by a kite): the entry's
    // next re-check tests the cell's chips. Re-checks of the other cells skip that test.
    void SetFlyKiteChipsChanged() { m_FlyKiteChipsChanged = true; }

    // --- destroying (every hit on the board ends here) ---

    // The top destroyable chip, not forced, when the cell is destroyable.
    void Destroy(DestroyParam& destroyParam, int32_t directions);
    // The same; also hands out the cells of the hit multi-cell chip or group (pooled, the caller releases).
    void Destroy(DestroyParam& destroyParam, int32_t directions, ListHandle<Cell*>& destroyOwnerCells);
    // One chip; its group handles the hit when it belongs to one.
    void Destroy(ChipHandle chip, DestroyParam& destroyParam, int32_t directions, bool forceDestroy);
    // Every destroyable chip, forced.
    void DestroyAll(DestroyParam& destroyParam, int32_t directions, ListHandle<Cell*>& destroyOwnerCells);
    // The core of a destroy; chip groups call it for each member.
    void DestroyInternal(ChipHandle chip, DestroyParam& destroyParam, int32_t directions, bool forceDestroy);
    // A pooled copy of the cells of a multi-cell chip or a two-cell group, or an empty handle.
    ListHandle<Cell*> GetDestroyOwnerCells(const Chip& chip) const;
    void DestroySideCell(int2 side, int32_t destoryDirection, DestroyParam& destroyParam,
                         DestroyParam& destroyParamByMatch);
    void DestroyCascade(DestroyParam& destroyParam);
    void DestroyCollectionIfNeed();
    void SpawnCarpetIfNeed();
    // Takes a chip off without its destroy rule: the top destroyable one, whatever the locks and flags.
    void Remove(DestroyParam& destroyParam);
    void Remove(ChipHandle chip, DestroyParam& destroyParam);
    // Makes a chip, adds it and announces it; null when the chip id is unknown.
    Chip* Spawn(const SpawnParam& spawnParam);

    // Delayed forms: each locks the cell with the source at once; the call unlocks it when it runs.
    void DelayDestroy(ELockSource source, int32_t delayFrame, ChipHandle chip, const DestroyParam& destroyParam,
                      int32_t directions);
    // The top destroyable chip; nothing at all when the cell has none.
    void DelayDestroy(ELockSource source, int32_t delayFrame, const DestroyParam& destroyParam, int32_t directions);
    void DelayRemove(ELockSource source, int32_t delayFrame, const DestroyParam& destroyParam);
    void DelayRemove(ELockSource source, int32_t delayFrame, ChipHandle chip, const DestroyParam& destroyParam);
    void DelaySpawn(ELockSource source, int32_t delayFrame, const SpawnParam& spawnParam);

    // --- falling (called by the board's fall tick) ---

    // The fall sweeps ask every cell every pass; the tests that settle most cells at once are inline, the
    // rest of each step is in CellFalling.cpp.
    void OnTick() {
        if (IsState(EState::Wait)) {
            --m_WaitState.m_WaitFrame;
        } else if (IsState(EState::Falling)) {
            m_FallingState.OnTick();
        }
    }
    bool TryEnterWait() {
        // A filled or blocked cell that nothing marked as unfeedable stays as it is.
        if (!IsFeedable(static_cast<EState>(GetState()))) {
            return false;
        }
        return TryEnterWaitFromStable();
    }
    bool TryEnterStable() {
        if (!IsState(EState::Wait) || m_WaitState.m_WaitFrame > 0) {
            return false;
        }
        return TryEnterStableFromWait();
    }
    bool TryFalling() {
        if (!IsState(EState::Wait) || m_WaitState.m_WaitFrame > 0 || IsLock() || IsLockFalling()) {
            return false;
        }
        return TryFallingFromWait();
    }
    void EnterWaitState(int32_t waitFrame);
    void EnterFallingState(int32_t speed, int32_t overDist, int2 fromPos, bool isCross, bool isDiagonal);
    void EnterFallEndState(int32_t fallingOverDist);
    void EnterStableState();
    // Frames left in Wait, never below 0; 0 outside Wait.
    int32_t GetWaitFrame() const;
    bool IsState(EState states) const { return (m_StateMachine.GetState() & static_cast<int32_t>(states)) != 0; }
    int32_t GetState() const { return m_StateMachine.GetState(); }
    int32_t FallingSpeed() const { return m_FallingSpeed; }
    int32_t FallingOverDist() const { return m_FallingOverDist; }
    // Distance covered and length of the current fall step (Falling only).
    int32_t FallingDist() const { return m_FallingState.m_FallingDist; }
    int32_t FallDistance() const { return m_FallingState.m_FallDistance; }

    IState* GetState(int32_t state) override;

    // --- level data ---

    // The pattern of an initial random marker: the first fill draws this cell's chip from it.
    BirthPattern* InitBirthPattern = nullptr;
    // The spawn pattern of a birth point cell.
    BirthPattern* BirthPoint = nullptr;
    bool IsCollectPoint = false;
    // The level put a base chip (colour or special) or an initial random marker here.
    bool IsInitBaseChip = false;

    // --- neighbours (built by the board) ---

    Cell* LeftCell = nullptr;
    Cell* RightCell = nullptr;
    Cell* PrevCell = nullptr;
    Cell* PrevLeftCell = nullptr;
    Cell* PrevRightCell = nullptr;
    Cell* NextCell = nullptr;
    Cell* NextLeftCell = nullptr;
    Cell* NextRightCell = nullptr;

private:
    // Enters the state through the state machine, booked in m_States.
    void EnterState(EState state) {
        if (const int32_t current = m_StateMachine.GetState(); current > 0) {
            --m_States.Counts[StateSlot(static_cast<EState>(current))];
        }
        ++m_States.Counts[StateSlot(state)];
        if (m_ListIndex >= 0) {
            BookListBits(state);
        }
        // The state objects' own types: their calls need no lookup through the container.
        m_StateMachine.EnterState(
            static_cast<int32_t>(state),
            [this](int32_t current) { VisitStateObject(current, [](auto& object) { object.OnExit(); }); },
            [this](int32_t next) { VisitStateObject(next, [](auto& object) { object.OnEnter(); }); });
    }
    // Calls visit(object) with the object of a state value, if it has one (GetState's).
    template <class Visit> void VisitStateObject(int32_t state, Visit visit) {
        switch (static_cast<EState>(state)) {
        case EState::Wait:
            visit(m_WaitState);
            break;
        case EState::Falling:
            visit(m_FallingState);
            break;
        case EState::FallEnd:
            visit(m_FallEndState);
            break;
        case EState::Stable:
            visit(m_StableState);
            break;
        default:
            break;
        }
    }
    void BookListBits(EState state) {
        const auto word = static_cast<size_t>(m_ListIndex / 64);
        const uint64_t bit = uint64_t{1} << (m_ListIndex % 64);
        uint64_t& waiting = m_States.Waiting[word];
        uint64_t& falling = m_States.Falling[word];
        waiting = state == EState::Wait ? waiting | bit : waiting & ~bit;
        falling = state == EState::Falling ? falling | bit : falling & ~bit;
        uint64_t& fallEnd = m_States.FallEnd[word];
        fallEnd = state == EState::FallEnd ? fallEnd | bit : fallEnd & ~bit;
        BookFeedable(state);
    }
    // Whether TryEnterWait acts on the cell in this state with its flags and chips as they are.
    bool IsFeedable(EState state) const {
        return state == EState::Stable && (HasFlags(ECellFlags::PreCellBlockFalling) ||
                                           (!HasColorMutexChip() && !HasFlags(ECellFlags::BlockFalling)));
    }
    void BookFeedable(EState state) {
        const auto word = static_cast<size_t>(m_ListIndex / 64);
        const uint64_t bit = uint64_t{1} << (m_ListIndex % 64);
        uint64_t& feedable = m_States.Feedable[word];
        feedable = IsFeedable(state) ? feedable | bit : feedable & ~bit;
    }
    // After a change of the flags or the colour-mutex chips.
    void BookFeedable() {
        if (m_ListIndex >= 0) {
            BookFeedable(static_cast<EState>(m_StateMachine.GetState()));
        }
    }

    struct StableState final : IState {
        explicit StableState(Cell& cell) : m_Cell(cell) {}
        void OnEnter() override;
        void OnExit() override {}
        Cell& m_Cell;
    };
    struct WaitState final : IState {
        explicit WaitState(Cell& cell) : m_Cell(cell) {}
        void OnEnter() override {}
        void OnExit() override {}
        Cell& m_Cell;
        int32_t m_WaitFrame = 0;
    };
    struct FallingState final : IState {
        explicit FallingState(Cell& cell) : m_Cell(cell) {}
        void Init(int32_t overDist, int2 fromPos, bool isCross, bool isDiagonal);
        void OnTick();
        void OnEnter() override {}
        // Sends the end of the fall.
        void OnExit() override;
        Cell& m_Cell;
        int32_t m_FallingDist = 0;
        int32_t m_FallDistance = 0;
        int2 m_FromPos;
        bool m_IsCross = false;
        bool m_IsDiagonal = false;
    };
    struct FallEndState final : IState {
        explicit FallEndState(Cell& cell) : m_Cell(cell) {}
        void OnEnter() override;
        void OnExit() override {}
        Cell& m_Cell;
    };

    void OnDirty() {
        if (m_ListIndex >= 0) {
            m_States.Changed[static_cast<size_t>(m_ListIndex / 64)] |= uint64_t{1} << (m_ListIndex % 64);
        }
        m_Listener.OnDirty();
    }
    void AddBlocks(const ChipHandle& chip);
    void RemoveBlocks(const ChipHandle& chip);
    // Calls visit(counter, flag) for every block the chip's properties set.
    template <class Visit> void VisitBlocks(const ChipHandle& chip, Visit visit);
    // The three fall steps past their inline tests.
    bool TryEnterWaitFromStable();
    bool TryEnterStableFromWait();
    bool TryFallingFromWait();
    // Whether `from` has chips that may be pulled now.
    bool CanGiveFallingChips() const {
        constexpr int32_t kSettled = static_cast<int32_t>(EState::FallEnd) | static_cast<int32_t>(EState::Stable);
        return !IsLock() && (GetState() & kSettled) != 0 && !m_FallingChips.empty();
    }
    // Pulls the chips of `from` into this cell (WaitState.Falling).
    bool Falling(Cell& from, bool isCross, bool isDiagonal) {
        return from.CanGiveFallingChips() && PullFallingChips(from, isCross, isDiagonal);
    }
    bool PullFallingChips(Cell& from, bool isCross, bool isDiagonal);
    // A birth point's new chip (the last step of TryFalling).
    bool BirthFalling();
    // Destroy-path follow-up: side hits, cascade, carpet, collection.
    void OnDestroyed(ChipHandle chip, DestroyParam& destroyParam, const ListHandle<Cell*>& ownerCells);
    // Takes a chip off every cell it covers (last owner first) or off this cell, keeping a copy of the
    // footprint when asked.
    void TakeOffBoard(Chip& chip, ListHandle<Cell*>* ownerCells);
    template <class Send> void ForOwnedFallingChips(Send send) const;
    // The chip's layer may not share a cell with a colour chip.
    bool IsColorMutex(const Chip& chip) const;
    // Recomputes m_FlyKiteData and records the chips it was computed from.
    void ComputeFlyKiteData(int32_t version);
    // Whether the cell's chips still offer what m_FlyKiteData was computed from (Chessboard.h).
    inline bool FlyKiteInputsUnchanged(const Chessboard& board) const;

    Context& m_Context;
    IListener& m_Listener;
    // Reserved when the cell is made; the board makes its cells with the pool lending its chunks, so that a
    // board's lists share the pool's storage.
    PoolVector<ChipHandle> m_Chips;
    PoolVector<ChipHandle> m_MatchableChips;
    PoolVector<ChipHandle> m_DestroyableChips;
    PoolVector<ChipHandle> m_FallingChips;
    FlyKiteData m_FlyKiteData;
    // What the cell's chips offered when m_FlyKiteData was computed, two bits a chip in the cell's order:
    // whether it was a kite target and whether it is destroyed in one go. Adding or removing a chip marks the
    // entry stale, so the list itself is the one the entry was computed from. False for a cell of more chips
    // than the bits hold: its entry is always recomputed.
    uint32_t m_FlyKiteInputs = 0;
    bool m_HasFlyKiteInputs = false;
    // Set by SetFlyKiteChipsChanged, cleared by the next re-check.
    bool m_FlyKiteChipsChanged = true;
    // Beside the kite entry: a kite search reads them for every cell.
    ECellFlags m_Flags = ECellFlags::None;
    // The cell's place in the board's list, or -1 outside it.
    int32_t m_ListIndex = -1;
    int2 m_Pos;
    int32_t m_LockTimes = 0;
    int32_t m_LockFallingTimes = 0;
    int32_t m_BlockFallingTimes = 0;
    int32_t m_BlockSwapableTimes = 0;
    int32_t m_BlockMatchableTimes = 0;
    int32_t m_BlockReshuffleTimes = 0;
    int32_t m_BlockDestroyableTimes = 0;
    // Chips held whose layer is mutex with the colour chips' (HasColorMutexChip).
    int32_t m_ColorMutexChips = 0;
    std::unique_ptr<BirthData> m_BirthData;
    // Made with a birth point so that its first spawn allocates nothing; it becomes m_BirthData then.
    std::unique_ptr<BirthData> m_SpareBirthData;

    StableState m_StableState{*this};
    WaitState m_WaitState{*this};
    FallingState m_FallingState{*this};
    FallEndState m_FallEndState{*this};
    StateMachine m_StateMachine{*this};
    StateBook& m_States;
    int32_t m_FallingOverDist = 0;
    int32_t m_FallingSpeed = 0;
};

constexpr Cell::EState operator|(Cell::EState a, Cell::EState b) {
    return static_cast<Cell::EState>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

} // namespace orvel::match3
