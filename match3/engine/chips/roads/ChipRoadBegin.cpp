/*
 * Stores hits as energy and spends them in a pooled walk run by the tick schedule. FireIfNeed sets
 * up the FireData, its OnTick calls Fire for each step, Fire judges the next cell and Move carries
 * the step out. UnstableCount rises when a walk is set up and falls in the tick that ends it,
 * after which FireTick drops the reference. Road pieces, the start and the road end are removed
 * with source Self, the only one they accept.
 */
#include "match3/engine/chips/roads/ChipRoadBegin.h"

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/chips/roads/ChipRoadEnd.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/runtime/Context.h"

namespace orvel::match3 {

namespace {

DestroyParam SelfParam() {
    DestroyParam param;
    param.Source = EDestroySource::Self;
    return param;
}

void DestroyBySelf(Cell& cell, Chip& chip) {
    DestroyParam param = SelfParam();
    cell.Destroy(ChipHandle(chip), param, 0, false);
}

} // namespace

ChipRoadBegin::FireTick ChipRoadBegin::FireTick::Instance;

void ChipRoadBegin::FireTick::OnTick(Handle<FireData> data) {
    if (data.IsVaild() && data.Item->OnTick()) {
        data.RemoveReference();
    }
}

// --- the start ---

void ChipRoadBegin::OnRecycle() {
    m_Energy = 0;
    Chip::OnRecycle();
}

bool ChipRoadBegin::Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy) {
    if (destroyParam.IsSource(EDestroySource::Self)) {
        return Chip::Destroy(destroyParam, directions, forceDestroy);
    }
    // A forced hit charges too. Charges add up without a cap, so three hits pay for three steps.
    ++m_Energy;
    return false;
}

bool ChipRoadBegin::FireIfNeed() {
    if (m_Energy <= 0) {
        return false;
    }
    Pool& pool = GetContext().GetPool();
    FireData* data = nullptr;
    pool.Get(data);
    TickHandle tickHandle;
    // The tick is registered before OnInit because the walk keeps the tick's handle and removes
    // the tick with it when recycled.
    GetTickSchedule().AddTick(pool.GetTick(FireTick::Instance, Handle<FireData>(*data)), tickHandle);
    data->OnInit(GetChessboard(), *this, tickHandle);
    return true;
}

bool ChipRoadBegin::Fire() {
    Cell* cell = Owner;
    Chip* path = cell != nullptr ? cell->GetChip(config::EChipType_RoadPath) : nullptr;
    ChipGroupBase* group = path != nullptr ? GetChessboard().GetChipGroup(*path) : nullptr;
    if (group == nullptr) {
        return false;
    }
    // Move destroys the piece the start leaves, so the piece under the start is expected at index
    // 0 and the next stop at index 1.
    const std::vector<ChipHandle>& members = group->Chips();
    const size_t n = members.size();
    if (n < 2) {
        return true;
    }
    // A copy: moving removes the piece left behind from the members.
    const ChipHandle nextPath = members[1];
    Cell* next = nextPath->Owner;
    if (next == nullptr) {
        return false;
    }
    // With pieces A and B left, Move takes A; B must be destroyed here, since the start will not
    // walk off it.
    if (n == 2) {
        Move(*cell, *next, {}, *path, true);
        if (nextPath.IsVaild()) {
            DestroyBySelf(*next, *nextPath);
        }
        return true;
    }
    ChipHandle swap;
    if (!next->HasChip(config::EChipType_RoadEnd) && next->HasMutexChip(GroupIndex())) {
        ChipHandle first;
        if (!next->TryGetFristDestroyableChip(first)) {
            return false;
        }
        // The order decides: a piece that can fall or be swapped trades places even if matches
        // could break it. One that can do neither is hit when matches can break it and blocks the
        // road otherwise.
        if (first->CouldFalling() || first->CouldSwapable()) {
            swap = first;
        } else if (!first->CouldDestroyByMatch) {
            return false;
        } else {
            // The step is used up even when the hit leaves the way taken.
            first.AddReference();
            DestroyParam hit;
            next->Destroy(first, hit, 0, false);
            // Asked again because the hit may only have weakened the piece; the start enters in
            // this step only if the cell is now clear.
            if (!next->HasMutexChip(GroupIndex())) {
                Move(*cell, *next, {}, *path, false);
            }
            first.RemoveReference();
            return false;
        }
    }
    Move(*cell, *next, swap, *path, false);
    return false;
}

void ChipRoadBegin::Move(Cell& current, Cell& next, ChipHandle swap, Chip& path, bool completed) {
    const ChipHandle self(*this);
    // The start leaves first and `swap` leaves `next` before it enters `current`, so the two never
    // share a cell on the way.
    current.RemoveChip(self);
    if (swap.IsVaild()) {
        next.RemoveChip(swap);
        current.AddChip(swap);
    }
    next.AddChip(self);
    const int32_t frame = Config().RoadMoveFrame;
    current.LockFrame(ELockSource::Road, frame);
    next.LockFrame(ELockSource::Road, frame);
    DestroyBySelf(current, path);
    // Looked up after the start has changed cells, so the search begins at the road piece under
    // `next`. On the last step that piece is still there, because Fire destroys it after this
    // call.
    const ChipRoadEnd* roadEnd = GetRoadEnd();
    ChipActionParam::RoadBeginMove(GetContext(), *this, current.Pos(), next.Pos(), swap.Key(), completed,
                                   roadEnd != nullptr ? roadEnd->Key : 0, frame);
}

ChipRoadEnd* ChipRoadBegin::GetRoadEnd() const {
    const Chip* path = Owner != nullptr ? Owner->GetChip(config::EChipType_RoadPath) : nullptr;
    const ChipGroupBase* group = path != nullptr ? GetChessboard().GetChipGroup(*path) : nullptr;
    if (group == nullptr || group->Chips().empty() || group->Chips().back()->Owner == nullptr) {
        return nullptr;
    }
    const int2 last = group->Chips().back()->Owner->Pos();
    // The road end covers 2 by 2 cells and the last road piece may lie on any of them, so each
    // possible anchor is tried: for a last piece at (5, 4) these are (5, 4), (4, 4), (5, 3) and
    // (4, 3).
    for (const int2 offset : {int2{0, 0}, int2{-1, 0}, int2{0, -1}, int2{-1, -1}}) {
        const Cell* cell = GetChessboard().GetCell(last + offset);
        if (cell == nullptr) {
            continue;
        }
        if (Chip* roadEnd = cell->GetChip(config::EChipType_RoadEnd)) {
            return static_cast<ChipRoadEnd*>(roadEnd);
        }
    }
    return nullptr;
}

// --- one walk ---

void ChipRoadBegin::FireData::OnInit(Chessboard& chessboard, ChipRoadBegin& roadBegin, const TickHandle& tickHandle) {
    m_Chessboard = &chessboard;
    m_ChipRoadBegin = ChipHandle(roadBegin);
    m_TickHandle = tickHandle;
    m_Interval = 0;
    m_IsMoveCompleted = false;
    // Balanced by the decrement at the end of OnTick; a walk released without reaching it would
    // keep the board unsettled.
    ++chessboard.UnstableCount;
}

bool ChipRoadBegin::FireData::OnTick() {
    // A new walk goes from 0 to -1 and steps at once. With a RoadMoveFrame of 10, nine ticks then
    // return here and the tenth goes on.
    if (--m_Interval > 0) {
        return false;
    }
    auto* roadBegin = static_cast<ChipRoadBegin*>(m_ChipRoadBegin.GetChip());
    if (roadBegin != nullptr && roadBegin->Owner != nullptr) {
        Cell& cell = *roadBegin->Owner;
        // `cell` was taken beforehand, so the road end can still be looked up after the start is
        // destroyed.
        if (m_IsMoveCompleted) {
            DestroyBySelf(cell, *roadBegin);
            auto* roadEnd = static_cast<ChipRoadEnd*>(cell.GetChip(config::EChipType_RoadEnd));
            if (roadEnd != nullptr && roadEnd->NeedDestroyRoadEnd()) {
                DestroyBySelf(cell, *roadEnd);
            }
        } else if (roadBegin->m_Energy > 0) {
            // Paid before the try, so a blocked step costs the same. Hits taken during the walk
            // raise the same counter and lengthen it.
            --roadBegin->m_Energy;
            m_IsMoveCompleted = roadBegin->Fire();
            m_Interval = roadBegin->Config().RoadMoveFrame;
            return false;
        }
    }
    // Reached when the road was finished, when the energy ran out or when the start is no longer
    // on the board.
    --m_Chessboard->UnstableCount;
    return true;
}

void ChipRoadBegin::FireData::OnRecycle() {
    m_TickHandle.Remove();
    m_TickHandle = {};
    m_Interval = 0;
    m_Chessboard = nullptr;
    m_ChipRoadBegin = {};
    m_IsMoveCompleted = false;
    RecycleItem::OnRecycle();
}

} // namespace orvel::match3
