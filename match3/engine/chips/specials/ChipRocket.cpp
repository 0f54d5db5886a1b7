/*
 * Runs rocket sweeps as scheduled ticks. The entry points lead to the static Destroy, which takes
 * a TickData from the pool, schedules it and hands it the parameter; that call hits no cell
 * itself. From then on each tick run either counts down or makes one step, and after the last step
 * the sweep waits for its passed cells before it gives back what it holds. Sweeps of one
 * combination are tied together by pooled cell lists. Those lists are counted by hand, so a new
 * holder must add its reference before the old one removes its own.
 */
#include "match3/engine/chips/specials/ChipRocket.h"

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/chips/specials/BonusCells.h"
#include "match3/engine/chips/specials/ChipBomb.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/engine/core/runtime/Context.h"

#include <stdexcept>
#include <string>

namespace orvel::match3 {

namespace {

using CellList = RecycleList<Cell*>;
using BonusCells::AddMissing;
using BonusCells::IsCarpetSource;

enum class ESweepKind { BothWays, OneWay, Drill };

// The sweep of a rocket type, by its bits: 8 both ways, 16 dart or bowling, 32 a drill. A value that is
// none of the types fails, so a sweep never starts without a direction.
ESweepKind GetSweepKind(ERocketType rocketType) {
    switch (rocketType) {
    case ERocketType::Horizontal:
    case ERocketType::Vertical:
        return ESweepKind::BothWays;
    case ERocketType::Dart:
    case ERocketType::Bowling:
        return ESweepKind::OneWay;
    case ERocketType::LeftDrill:
    case ERocketType::RightDrill:
    case ERocketType::UpDrill:
    case ERocketType::DownDrill:
        return ESweepKind::Drill;
    }
    throw std::logic_error("rocket type " + std::to_string(static_cast<int32_t>(rocketType)) + " is not implemented");
}

// The step of the one-way types and drills; x grows to the right and y upwards. The both-way types
// end in the default and throw, so OnTick asks for a step just for OneWay and Drill.
int2 GetOneWayStep(ERocketType rocketType) {
    switch (rocketType) {
    case ERocketType::Dart:
    case ERocketType::RightDrill:
        return {1, 0};
    case ERocketType::Bowling:
    case ERocketType::UpDrill:
        return {0, 1};
    case ERocketType::LeftDrill:
        return {-1, 0};
    case ERocketType::DownDrill:
        return {0, -1};
    default:
        throw std::logic_error("rocket type " + std::to_string(static_cast<int32_t>(rocketType)) +
                               " is not implemented");
    }
}

// The offset of step n: {0, -1} with n = 3 gives {0, -3}.
int2 Scale(int2 d, int32_t n) {
    return {d.x * n, d.y * n};
}

// The sweep's per-frame tick: releases the sweep once it is done, and the sweep's recycling removes the tick.
struct TickDestroy final : ITick<Handle<ChipRocket::TickData>> {
    void OnTick(Handle<ChipRocket::TickData> data) override {
        if (data.IsVaild() && data.Item->OnTick()) {
            // This gives up the sweep's one reference and leads to OnRecycle, so the data must not
            // be used after it.
            data.RemoveReference();
        }
    }
} s_TickDestroy;

// Starts the sweep that DelayExecuteRocket put off. The object has no state of its own: everything
// travels in the arguments, so one static instance serves all pending calls.
struct DelayExecuteRocketTick final : ITick<DestroyParam, Chessboard*, int2, ERocketType, int32_t> {
    void OnTick(DestroyParam param, Chessboard* chessboard, int2 origin, ERocketType rocketType,
                int32_t intervalFrame) override {
        ChipRocket::Destroy(param, *chessboard, ELockSource::Rocket, origin, origin, rocketType, ERocketSource::Rocket,
                            intervalFrame, {});
        // Destroy has taken the sweep's own references in OnInit by now, so those added by
        // DelayExecuteRocket can go. Removed before that call, a list with no other holder would
        // be gone before the sweep could use it.
        param.RainbowDestroyCells.RemoveReference();
        param.HasDestroyOwnerCells.RemoveReference();
        param.DestroyCounter.RemoveReference();
    }
} s_DelayExecuteRocketTick;

// The second half of a bomb and rocket combination, run when the delay set by ExecuteBombRocket is
// over. It starts six sweeps that share the destroyed cells of param and one list of passed cells.
struct DelayDestroyBombRocket final : ITick<Chessboard*, int2, DestroyParam> {
    void OnTick(Chessboard* chessboard, int2 origin, DestroyParam param) override {
        Context& context = chessboard->GetContext();
        BonusActionParam::FireBombRocket(context, origin);
        Handle<CellList> handleCells = context.GetPool().Get<CellList>();
        const int32_t interval = context.Config().BonusRocketIntervalFame;
        // The rows first, then the columns; the 3 x 3 block around the origin is left to the rows.
        const int2 starts[] = {origin + int2{0, 1}, origin - int2{0, 1}, origin};
        // With the centre at (4, 4) the rows start at (4, 5), (4, 3) and (4, 4), the columns at
        // (3, 4), (5, 4) and (4, 4). The centre goes along as fireOrigin, because four of the six
        // starts differ from it.
        for (const int2 start : starts) {
            ChipRocket::Destroy(param, *chessboard, ELockSource::BombRocket, start, origin, ERocketType::Horizontal,
                                ERocketSource::BombRocket, interval, handleCells);
        }
        const int2 columns[] = {origin - int2{1, 0}, origin + int2{1, 0}, origin};
        for (const int2 start : columns) {
            ChipRocket::Destroy(param, *chessboard, ELockSource::BombRocket, start, origin, ERocketType::Vertical,
                                ERocketSource::BombRocket, interval, handleCells);
        }
        // This must follow the loops: each sweep has added its own count of the key in OnInit, so
        // giving back the count held during the delay does not leave the key without a holder.
        if (param.SwapKey >= 1) {
            chessboard->RemoveSwapKeyTimes(param.SwapKey);
        }
        // The reference that ExecuteBombRocket got from the pool ends here; the sweeps hold their
        // own.
        param.HasDestroyOwnerCells.RemoveReference();
        handleCells.RemoveReference();
    }
} s_DelayDestroyBombRocket;

} // namespace

// --- the special ---

ERocketType ChipRocket::RocketType() const {
    return BonusType() == config::EBonusType_H_Rocket ? ERocketType::Horizontal : ERocketType::Vertical;
}

// Starts the rocket's sweep with a new parameter that has its own source and destroy key. The
// rainbow cells, bonus data, swap key, carpet flag and counter come from the hit that destroyed
// the rocket. The method returns before the sweep has made its first step.
void ChipRocket::OnDestroyed(DestroyParam& destroyParam) {
    Context& context = GetContext();
    Chessboard& board = GetChessboard();
    DestroyParam param;
    param.Source = EDestroySource::RocketDestroy;
    param.DestroyKey = context.DestroyKeyGenerator.Generate();
    param.HasDestroyOwnerCells = context.GetPool().Get<CellList>();
    if (Owner != nullptr) {
        // The rocket's own cell is done: the sweep's first step passes it by.
        param.HasDestroyOwnerCells.Item->Add(Owner);
    }
    param.RainbowDestroyCells = destroyParam.RainbowDestroyCells;
    param.SpawnBonusData = destroyParam.SpawnBonusData;
    param.SwapKey = destroyParam.SwapKey;
    param.NeedSpawnCarpet = destroyParam.NeedSpawnCarpet;
    param.DestroyCounter = destroyParam.DestroyCounter;
    param.DestroyCounter.AddReference();

    const int2 origin = Owner != nullptr ? Owner->Pos() : int2{-1, -1};
    Destroy(param, board, ELockSource::Rocket, origin, origin, RocketType(), ERocketSource::Rocket,
            Config().BonusRocketIntervalFame, {});

    // Only the references taken in this method end here. The sweep took its own in OnInit, which
    // keep the list and the counter until OnRecycle.
    param.HasDestroyOwnerCells.RemoveReference();
    param.DestroyCounter.RemoveReference();
}

// --- starting sweeps ---

void ChipRocket::Destroy(DestroyParam& destroyParam, Chessboard& chessboard, ELockSource lockSorce, int2 origin,
                         int2 fireOrigin, ERocketType rocketType, ERocketSource rocketSource, int32_t intervalFrame,
                         Handle<RecycleList<Cell*>> handleCells) {
    // Refused before anything is held.
    GetSweepKind(rocketType);
    Context& context = chessboard.GetContext();
    BonusActionParam::FireRocket(context, origin, rocketType, rocketSource, intervalFrame);
    Pool& pool = context.GetPool();
    TickData* data = nullptr;
    pool.Get(data);
    const Handle<TickData> handle(*data);
    // AddTick is given m_TickHandle to fill, and OnRecycle later uses it to take the tick off the
    // schedule. OnInit runs after this and must leave that field alone.
    context.GetTickSchedule().AddTick(pool.GetTick(s_TickDestroy, handle), data->m_TickHandle);
    data->OnInit(destroyParam, chessboard, lockSorce, origin, fireOrigin, rocketType, intervalFrame, handleCells);
}

void ChipRocket::ExecuteRocket(DestroyParam& destroyParam, Chessboard& chessboard, int2 origin, ERocketType rocketType,
                               int32_t intervalFrame) {
    Destroy(destroyParam, chessboard, ELockSource::Rocket, origin, origin, rocketType, ERocketSource::Rocket,
            intervalFrame, {});
}

void ChipRocket::DelayExecuteRocket(int32_t delayFrame, DestroyParam& destroyParam, Chessboard& chessboard, int2 origin,
                                    ERocketType rocketType, int32_t intervalFrame) {
    // A type without a sweep throws here, in the caller, and not in the tick some frames later.
    // The check comes before the references are added, as a throw after them would leave them
    // without a matching removal.
    GetSweepKind(rocketType);
    // The delayed call holds the parameter's lists until it has started the sweep.
    destroyParam.RainbowDestroyCells.AddReference();
    destroyParam.HasDestroyOwnerCells.AddReference();
    destroyParam.DestroyCounter.AddReference();
    Context& context = chessboard.GetContext();
    context.GetTickSchedule().AddTick(context.GetPool().GetTick(s_DelayExecuteRocketTick, destroyParam, &chessboard,
                                                                origin, rocketType, intervalFrame),
                                      delayFrame);
}

// Starts a row and a column on toCell with one shared list of passed cells, so the final wait of
// each sweep looks at the cells of both. The method sets no list of destroyed cells; where param
// has none, each sweep gets its own in OnInit and skips only what it recorded itself.
void ChipRocket::ExecuteRocketRocket(Chessboard& chessboard, int32_t swapKey, Cell& fromCell, Cell& toCell) {
    Context& context = chessboard.GetContext();
    const int32_t interval = context.Config().BonusRocketIntervalFame;
    DestroyParam param;
    param.Source = EDestroySource::RocketDestroy;
    param.DestroyKey = context.DestroyKeyGenerator.Generate();
    param.SwapKey = swapKey;
    // The carpet test looks at the two cells before RemovePair works on them, and its answer
    // reaches both sweeps through param.
    param.NeedSpawnCarpet = IsCarpetSource(fromCell, toCell);
    Handle<CellList> handleCells = context.GetPool().Get<CellList>();

    BonusCells::RemovePair(fromCell, toCell, param);
    // The lock on fromCell lasts one interval longer than the one on toCell: with an interval of 4
    // that is 5 frames against 1.
    fromCell.LockFrame(ELockSource::RocketRocket, interval + 1);
    toCell.LockFrame(ELockSource::RocketRocket, 1);

    Destroy(param, chessboard, ELockSource::RocketRocket, toCell.Pos(), toCell.Pos(), ERocketType::Horizontal,
            ERocketSource::RocketRocket, interval, handleCells);
    Destroy(param, chessboard, ELockSource::RocketRocket, toCell.Pos(), toCell.Pos(), ERocketType::Vertical,
            ERocketSource::RocketRocket, interval, handleCells);
    handleCells.RemoveReference();
}

// The first half of a bomb and rocket combination: it removes the pair, locks both cells and
// leaves the sweeps to s_DelayDestroyBombRocket.
void ChipRocket::ExecuteBombRocket(Chessboard& chessboard, int32_t swapKey, Cell& fromCell, Cell& toCell) {
    Context& context = chessboard.GetContext();
    const Match3Config& config = context.Config();
    DestroyParam param;
    param.Source = EDestroySource::RocketDestroy;
    param.DestroyKey = context.DestroyKeyGenerator.Generate();
    // Shared by the six sweeps: a cell one of them destroyed, the others pass by.
    param.HasDestroyOwnerCells = context.GetPool().Get<CellList>();
    param.SwapKey = swapKey;
    param.NeedSpawnCarpet = IsCarpetSource(fromCell, toCell);

    BonusCells::RemovePair(fromCell, toCell, param);
    // Both locks cover the delay, and again fromCell gets one interval more. A delay of 20 and an
    // interval of 4 give 25 frames for fromCell and 21 for toCell.
    fromCell.LockFrame(ELockSource::BombRocket, config.BonusBombRocketDelayFrame + config.BonusRocketIntervalFame + 1);
    toCell.LockFrame(ELockSource::BombRocket, config.BonusBombRocketDelayFrame + 1);

    BonusActionParam::FireBeforeBombRocket(context, toCell.Pos());
    // No sweep exists during the delay, so the key gets a count of its own here. The delayed tick
    // removes it after its sweeps have added theirs.
    if (swapKey > 0) {
        chessboard.AddSwapKeyTimes(swapKey);
    }
    // The delayed call takes over the list's reference.
    context.GetTickSchedule().AddTick(
        context.GetPool().GetTick(s_DelayDestroyBombRocket, &chessboard, toCell.Pos(), param),
        config.BonusBombRocketDelayFrame);
}

// --- one sweep ---

void ChipRocket::TickData::OnInit(DestroyParam& destroyParam, Chessboard& chessboard, ELockSource lockSource,
                                  int2 origin, int2 fireOrigin, ERocketType rocketType, int32_t intervalFrame,
                                  const Handle<RecycleList<Cell*>>& handleCells) {
    // m_DestroyParam below is a plain copy of the handles; these two references keep what it
    // points to until OnRecycle. The list of destroyed cells is held separately, through
    // m_HasDestroyCells.
    destroyParam.RainbowDestroyCells.AddReference();
    destroyParam.DestroyCounter.AddReference();
    m_Chessboard = &chessboard;
    ++chessboard.UnstableCount;
    m_DestroyParam = destroyParam;
    m_LockSource = lockSource;
    m_Origin = origin;
    m_FireOrigin = fireOrigin;
    m_RocketType = rocketType;
    m_Index = 0;
    m_Interval = 0;
    m_ConfigInterval = intervalFrame;
    const Cell* originCell = chessboard.GetCell(origin);
    // The origin is tested here because DestroyCell cannot be relied on for it: it skips the test
    // for a cell already in the destroyed list, as a rocket's own cell is, and the higher side
    // never visits the origin. Both sides therefore start with the same answer.
    m_NeedSpawnCarpet1 = destroyParam.NeedSpawnCarpet || (originCell != nullptr && originCell->IsCarpetSpreadSource());
    m_NeedSpawnCarpet2 = m_NeedSpawnCarpet1;
    if (destroyParam.SwapKey >= 1) {
        chessboard.AddSwapKeyTimes(destroyParam.SwapKey);
    }
    Pool& pool = chessboard.GetContext().GetPool();
    // A list handed in is shared and gets one more reference; otherwise the pool supplies one for
    // this sweep. Either way OnRecycle has exactly one reference to remove. The passed cells below
    // follow the same rule.
    if (destroyParam.HasDestroyOwnerCells.IsVaild()) {
        m_HasDestroyCells = destroyParam.HasDestroyOwnerCells;
        m_HasDestroyCells.AddReference();
    } else {
        m_HasDestroyCells = pool.Get<CellList>();
    }
    if (handleCells.IsVaild()) {
        m_HandelCells = handleCells;
        m_HandelCells.AddReference();
    } else {
        m_HandelCells = pool.Get<CellList>();
    }
}

// A run does one of three things: finish, count down or make a step. The last step only sets
// m_IsCompleted; finishing begins with the next run and is tried again on each run until no passed
// cell waits.
bool ChipRocket::TickData::OnTick() {
    if (m_IsCompleted) {
        const PoolVector<Cell*>& cells = m_HandelCells.Item->List;
        // The whole list is checked before the first cell is unlocked, so no cell is let go while
        // another still waits. In a combination the list also has the cells passed by the other
        // sweeps.
        for (const Cell* cell : cells) {
            if (cell->GetWaitFrame() > 0) {
                return false;
            }
        }
        for (Cell* cell : cells) {
            cell->UnlockFalling(ELockSource::RocketLockFalling);
        }
        --m_Chessboard->UnstableCount;
        // Each sweep of a combination reports its own count at its own start cell, and a count of
        // zero reports nothing.
        if (m_CollectNum >= 1) {
            const GenerateCollectType type = m_LockSource == ELockSource::RocketRocket
                                                 ? GenerateCollectType::RocketRocket
                                             : m_LockSource == ELockSource::BombRocket ? GenerateCollectType::BombRocket
                                                                                       : GenerateCollectType::Default;
            MatchActionParam::ShowCollectTips(m_Chessboard->GetContext(), m_Origin, m_CollectNum, type);
        }
        return true;
    }
    // The first step comes on the first run; later ones m_ConfigInterval - 1 frames apart.
    --m_Interval;
    if (m_Interval > 0) {
        return false;
    }
    switch (GetSweepKind(m_RocketType)) {
    case ESweepKind::BothWays:
        m_IsCompleted = StepBothWays();
        break;
    case ESweepKind::OneWay:
    case ESweepKind::Drill:
        // A drill differs only in taking every layer of the cells it reaches (DestroyCell).
        m_IsCompleted = StepOneWay(GetOneWayStep(m_RocketType));
        break;
    }
    // With an interval of 4 this sets 3, and the third run from here makes the next step.
    // Intervals of 1 and 2 both give a step on every run, since 0 and 1 are used up by a single
    // decrement.
    m_Interval = m_ConfigInterval - 1;
    ++m_Index;
    return false;
}

// Hits the two cells at distance m_Index from the origin. From x = 2, with valid x from 0 to 8,
// step 2 hits 0 and 4, steps 3 to 6 reach only the right side, and step 6 ends the sweep because
// -5 and 9 are both off the board. A position without a cell is skipped and does not end it.
bool ChipRocket::TickData::StepBothWays() {
    const bool horizontal = m_RocketType == ERocketType::Horizontal;
    const bool bombRocket = m_LockSource == ELockSource::BombRocket;
    const int2 d = horizontal ? int2{1, 0} : int2{0, 1};
    // A bomb+rocket's columns leave the 3 x 3 block to its rows.
    if (!(bombRocket && !horizontal && m_Index <= 1)) {
        const int2 lowerPos = m_Origin - Scale(d, m_Index);
        const int2 higherPos = m_Origin + Scale(d, m_Index);
        Cell* lower = m_Chessboard->GetCell(lowerPos);
        // At index 0 both positions are the origin. Leaving out the higher one keeps the origin
        // from being handled twice.
        Cell* higher = m_Index >= 1 ? m_Chessboard->GetCell(higherPos) : nullptr;
        // Away from the origin the direction points back to it: Right for a cell on its left, Down
        // for one above. The origin itself is hit with All. Next to the start of a bomb and rocket
        // sweep the directions come from m_FireOrigin, as an outer row does not start at the
        // centre.
        int32_t lowerDirections = horizontal ? DestroyDirection::Right : DestroyDirection::Up;
        if (m_Index == 0) {
            lowerDirections = DestroyDirection::All;
        } else if (bombRocket && m_Index == 1) {
            lowerDirections = ChipBomb::GetDirections(ELockSource::BombRocket, m_FireOrigin, lowerPos);
        }
        const int32_t higherDirections = bombRocket && m_Index <= 1
                                             ? ChipBomb::GetDirections(ELockSource::BombRocket, m_FireOrigin, higherPos)
                                         : horizontal ? DestroyDirection::Left
                                                      : DestroyDirection::Down;
        if (lower != nullptr) {
            DestroyCell(*lower, lowerDirections, m_NeedSpawnCarpet1);
        }
        if (higher != nullptr) {
            DestroyCell(*higher, higherDirections, m_NeedSpawnCarpet2);
        }
        // A cell is held even if DestroyCell left its chips alone; having been passed is enough.
        if (lower != nullptr) {
            HandleCell(*lower);
        }
        if (higher != nullptr) {
            HandleCell(*higher);
        }
    }
    // A column's two skipped steps come through here as well and take their normal time, so rows
    // and columns get to distance 2 at the same step number.
    return !m_Chessboard->IsVaildPos(m_Origin - Scale(d, m_Index + 1)) &&
           !m_Chessboard->IsVaildPos(m_Origin + Scale(d, m_Index + 1));
}

// Hits one cell per step, the origin first, and uses only the first carpet flag. A LeftDrill from
// (2, 5) takes (2, 5), (1, 5) and (0, 5), then ends if x = -1 is off the board.
bool ChipRocket::TickData::StepOneWay(int2 step) {
    const int2 pos = m_Origin + Scale(step, m_Index);
    if (Cell* cell = m_Chessboard->GetCell(pos)) {
        DestroyCell(*cell, DestroyDirection::All, m_NeedSpawnCarpet1);
        HandleCell(*cell);
    }
    return !m_Chessboard->IsVaildPos(pos + step);
}

// The entry and the lock belong together: OnTick finds the cells to unlock through this list, and
// unlocks them with the same lock source.
void ChipRocket::TickData::HandleCell(Cell& cell) {
    m_HandelCells.Item->Add(&cell);
    cell.LockFalling(ELockSource::RocketLockFalling);
}

// Hits one cell and spreads carpet to it. needSpawnCarpet is the sweep's own flag for one side,
// passed by reference: once a source is met it stays set for the later cells of that side.
void ChipRocket::TickData::DestroyCell(Cell& cell, int32_t directions, bool& needSpawnCarpet) {
    Context& context = m_Chessboard->GetContext();
    BonusActionParam::FireHighlightCell(context, cell.Pos());
    CellList& hasDestroyCells = *m_HasDestroyCells.Item;
    const bool hasDestroyed = hasDestroyCells.Contains(&cell);
    if (!hasDestroyed && !needSpawnCarpet) {
        needSpawnCarpet = cell.IsCarpetSpreadSource();
    }
    // Read before the destroy, which can change what the cell holds.
    const bool isCarpetTarget = cell.IsCarpetSpreadTarget();
    const Handle<CellSet>& rainbowCells = m_DestroyParam.RainbowDestroyCells;
    const bool isRainbowCell = rainbowCells.IsVaild() && rainbowCells.Item->Contains(&cell);
    // A cell that fails one of these tests is passed by, and the sweep goes on behind it.
    if (!hasDestroyed && &cell != m_DestroyParam.SpawnBonusData.BonusCell && !isRainbowCell && !cell.IsLock() &&
        cell.IsDestroyable(directions)) {
        // Recorded before the destroy, so that whatever the hit sets off already finds the cell in
        // the list. A rocket destroyed by it, for one, hands the list on to its own sweep in
        // OnDestroyed.
        if (rainbowCells.IsVaild()) {
            rainbowCells.Item->Add(&cell);
        }
        const bool isDrill = GetSweepKind(m_RocketType) == ESweepKind::Drill;
        // Counted while the chip is still on the cell, and at most once per cell. A drill takes
        // all layers, so chip 4 counts wherever it lies; another sweep counts it only as the first
        // destroyable chip.
        if (context.HasActivity(EMatchActivity::CollectHeart)) {
            ChipHandle first;
            if (isDrill ? cell.HasChip(4u) : cell.TryGetFristDestroyableChip(first) && first.ChipId() == 4) {
                ++m_CollectNum;
            }
        }
        DestroyParam param = m_DestroyParam;
        // Only the copy for this hit loses the bonus data. m_DestroyParam must keep it, because
        // the BonusCell test above needs it for the cells still to come.
        param.SpawnBonusData = {};
        param.NeedSpawnCarpet = needSpawnCarpet;
        ListHandle<Cell*> ownerCells;
        if (isDrill) {
            cell.DestroyAll(param, directions, ownerCells);
        } else {
            cell.Destroy(param, directions, ownerCells);
        }
        // The destroyed chip may cover more cells than the one hit. Recording all of them keeps
        // later steps, and sweeps that share the list, from hitting the same chip again.
        if (ownerCells.IsVaild()) {
            AddMissing(hasDestroyCells, ownerCells);
            if (rainbowCells.IsVaild()) {
                rainbowCells.Item->AddMissing(ownerCells);
            }
            ownerCells.RemoveReference();
        }
    }
    // This does not depend on the hit: a target that was locked or already destroyed still gets
    // its carpet once the flag is set.
    if (needSpawnCarpet && isCarpetTarget) {
        cell.SpawnCarpetIfNeed();
    }
}

// Gives back what OnInit took and resets the fields for the next use from the pool. OnInit does
// not set m_IsCompleted or m_CollectNum, so without the reset a reused sweep would finish before
// its first step and report old hearts.
void ChipRocket::TickData::OnRecycle() {
    m_DestroyParam.RainbowDestroyCells.RemoveReference();
    m_DestroyParam.DestroyCounter.RemoveReference();
    // The key must be given back before m_DestroyParam and m_Chessboard are cleared below, since
    // both are needed for it.
    if (m_DestroyParam.SwapKey > 0 && m_Chessboard != nullptr) {
        m_Chessboard->RemoveSwapKeyTimes(m_DestroyParam.SwapKey);
    }
    m_TickHandle.Remove();
    m_TickHandle = {};
    m_HasDestroyCells.RemoveReference();
    m_HasDestroyCells = {};
    m_HandelCells.RemoveReference();
    m_HandelCells = {};
    m_DestroyParam = {};
    m_Chessboard = nullptr;
    m_LockSource = ELockSource::Rocket;
    m_Origin = {};
    m_FireOrigin = {};
    m_Interval = 0;
    m_ConfigInterval = 0;
    m_Index = 0;
    m_RocketType = ERocketType::Horizontal;
    m_IsCompleted = false;
    m_NeedSpawnCarpet1 = false;
    m_NeedSpawnCarpet2 = false;
    m_CollectNum = 0;
    RecycleItem::OnRecycle();
}

} // namespace orvel::match3
