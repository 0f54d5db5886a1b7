#include "match3/engine/chips/specials/ChipBomb.h"

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/chips/specials/BonusCells.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/engine/core/runtime/RecycleTick.h"

#include <array>
#include <bit>
#include <cstdlib>

namespace orvel::match3 {

namespace {

using CellList = RecycleList<Cell*>;
using BonusCells::AddMissing;

// One cell of a blast. The step holds one reference on each of the blast's lists and one count of the
// swap key, and gives them back when it has run.
struct DelayDestroy final : ITick<int2, Cell*, ELockSource, DestroyParam, Handle<CellList>, bool> {
    void OnTick(int2 origin, Cell* cell, ELockSource lockSource, DestroyParam param, Handle<CellList> hasDestroyCells,
                bool lockCells) override {
        Hit(origin, cell, lockSource, param, hasDestroyCells, lockCells);
        GiveBack(cell->GetChessboard(), param, hasDestroyCells, 1);
    }

    // The step but for giving back what it holds. The hit leaves the parameter's keys and lists as they were.
    static void Hit(int2 origin, Cell* cell, ELockSource lockSource, DestroyParam param,
                    const Handle<CellList>& hasDestroyCells, bool lockCells) {
        if (lockCells) {
            cell->Unlock(lockSource);
        }
        Context& context = cell->GetContext();
        BonusActionParam::FireHighlightCell(context, cell->Pos());
        // Read before the hit, and only when the blast spreads carpet (no hit changes that).
        const bool isCarpetTarget = param.NeedSpawnCarpet && cell->IsCarpetSpreadTarget();
        const Handle<CellSet>& rainbowCells = param.RainbowDestroyCells;
        const bool isRainbowCell = rainbowCells.IsVaild() && rainbowCells.Item->Contains(cell);
        if (!hasDestroyCells.Item->Contains(cell) && !isRainbowCell && !cell->IsLock()) {
            if (rainbowCells.IsVaild()) {
                rainbowCells.Item->Add(cell);
            }
            ListHandle<Cell*> ownerCells;
            cell->Destroy(param, ChipBomb::GetDirections(lockSource, origin, cell->Pos()), ownerCells);
            if (ownerCells.IsVaild()) {
                AddMissing(*hasDestroyCells.Item, ownerCells);
                if (rainbowCells.IsVaild()) {
                    rainbowCells.Item->AddMissing(ownerCells);
                }
                ownerCells.RemoveReference();
            }
        }
        if (isCarpetTarget && param.NeedSpawnCarpet) {
            cell->SpawnCarpetIfNeed();
        }
    }

    // What `steps` steps hold, given back as that many steps one after the other would.
    static void GiveBack(Chessboard& chessboard, const DestroyParam& param, const Handle<CellList>& hasDestroyCells,
                         int32_t steps) {
        if (param.SwapKey > 0) {
            chessboard.RemoveSwapKeyTimes(param.SwapKey, steps);
        }
        param.RainbowDestroyCells.RemoveReferences(steps);
        param.DestroyCounter.RemoveReferences(steps);
        hasDestroyCells.RemoveReferences(steps);
    }
} s_DelayDestroy;

// One ring of a blast: the blast's selected cells (indices base + bit of the mask) that share a delay and
// were scheduled one after the other, run on the same tick in their order, each exactly as its own step
// would. Holds one reference on the blast's cell list. What the blast took for the ring's steps is given back
// after the last of them: no step of the ring could see it go earlier, as the later ones still hold theirs.
struct DelayDestroyRing final
    : ITick<int2, ListHandle<Cell*>, int32_t, uint64_t, ELockSource, DestroyParam, Handle<CellList>, bool> {
    void OnTick(int2 origin, ListHandle<Cell*> cells, int32_t base, uint64_t mask, ELockSource lockSource,
                DestroyParam param, Handle<CellList> hasDestroyCells, bool lockCells) override {
        for (uint64_t bits = mask; bits != 0; bits &= bits - 1) {
            DelayDestroy::Hit(origin, cells[base + std::countr_zero(bits)], lockSource, param, hasDestroyCells,
                              lockCells);
        }
        DelayDestroy::GiveBack(cells[base]->GetChessboard(), param, hasDestroyCells, std::popcount(mask));
        cells.RemoveReference();
    }
} s_DelayDestroyRing;

// The rings of a blast waiting to be scheduled. The schedule runs entries of one tick in insertion order and
// entries with different delays on different ticks, so a run of delayed entries with nothing scheduled in
// between can go in as one call per delay: every tick sees the same cells in the same order. A ring spans
// at most 64 selected cells; the next ones of its delay open another, scheduled after it.
class PendingRings {
public:
    PendingRings(Context& context, int2 origin, const ListHandle<Cell*>& cells, ELockSource lockSource,
                 const DestroyParam& param, const Handle<CellList>& hasDestroyCells, bool lockCells)
        : m_Context(context), m_Origin(origin), m_Cells(cells), m_LockSource(lockSource), m_Param(param),
          m_HasDestroyCells(hasDestroyCells), m_LockCells(lockCells) {}
    PendingRings(const PendingRings&) = delete;
    PendingRings& operator=(const PendingRings&) = delete;

    // Adds the selected cell at `index`; indices only grow.
    void Add(int32_t index, int32_t delay) {
        for (size_t i = m_Count; i-- > 0;) {
            Ring& ring = m_Rings[i];
            if (ring.delay == delay) {
                if (index - ring.base < 64) {
                    ring.mask |= uint64_t{1} << (index - ring.base);
                    return;
                }
                break;
            }
        }
        if (m_Count == m_Rings.size()) {
            Flush();
        }
        m_Rings[m_Count++] = Ring{delay, index, uint64_t{1}};
    }
    // Schedules the waiting rings, in the order they were opened.
    void Flush() {
        Pool& pool = m_Context.GetPool();
        for (size_t i = 0; i < m_Count; ++i) {
            const Ring& ring = m_Rings[i];
            m_Cells.AddReference();
            m_Context.GetTickSchedule().AddTick(pool.GetTick(s_DelayDestroyRing, m_Origin, m_Cells, ring.base,
                                                             ring.mask, m_LockSource, m_Param, m_HasDestroyCells,
                                                             m_LockCells),
                                                ring.delay);
        }
        m_Count = 0;
    }

private:
    struct Ring {
        int32_t delay = 0;
        int32_t base = 0;
        uint64_t mask = 0;
    };
    Context& m_Context;
    int2 m_Origin;
    const ListHandle<Cell*>& m_Cells;
    ELockSource m_LockSource;
    const DestroyParam& m_Param;
    const Handle<CellList>& m_HasDestroyCells;
    bool m_LockCells;
    std::array<Ring, 8> m_Rings;
    size_t m_Count = 0;
};

// The large blast of a bomb+bomb, after its delay. Takes over the parameter's counter reference.
struct DelayDestroyBombBomb final : ITick<Chessboard*, Cell*, Cell*, DestroyParam> {
    void OnTick(Chessboard* chessboard, Cell* fromCell, Cell* toCell, DestroyParam param) override {
        Context& context = chessboard->GetContext();
        const Match3Config& config = context.Config();
        BonusActionParam::FireBombBomb(context, toCell->Pos());
        fromCell->Unlock(ELockSource::BombBomb);
        toCell->Unlock(ELockSource::BombBomb);
        fromCell->LockFrame(ELockSource::BombBomb,
                            ChipBomb::GetOriginDelayFrame(config.BombBombAreaShape, config.BombBombFrameShape,
                                                          fromCell->Pos() - toCell->Pos()) +
                                1);
        toCell->LockFrame(ELockSource::BombBomb,
                          ChipBomb::GetOriginDelayFrame(config.BombBombAreaShape, config.BombBombFrameShape, {0, 0}) +
                              1);
        ChipBomb::Destroy(param, *chessboard, ELockSource::BombBomb, toCell->Pos(), config.BombBombAreaShape,
                          config.BombBombFrameShape, false);
        if (param.SwapKey >= 1) {
            chessboard->RemoveSwapKeyTimes(param.SwapKey);
        }
        param.DestroyCounter.RemoveReference();
    }
} s_DelayDestroyBombBomb;

} // namespace

void ChipBomb::OnDestroyed(DestroyParam& destroyParam) {
    Context& context = GetContext();
    const Match3Config& config = Config();
    DestroyParam param;
    param.Source = EDestroySource::BombDestroy;
    param.DestroyKey = context.DestroyKeyGenerator.Generate();
    param.RainbowDestroyCells = destroyParam.RainbowDestroyCells;
    param.SpawnBonusData = destroyParam.SpawnBonusData;
    param.SwapKey = destroyParam.SwapKey;
    param.NeedSpawnCarpet = destroyParam.NeedSpawnCarpet;
    if (destroyParam.DestroyCounter.IsVaild()) {
        param.DestroyCounter = destroyParam.DestroyCounter;
        param.DestroyCounter.AddReference();
    } else {
        param.DestroyCounter = context.GetPool().Get<match3::DestroyCounter>();
    }
    if (Owner != nullptr) {
        Owner->LockFrame(ELockSource::Bomb,
                         GetOriginDelayFrame(config.BombAreaShape, config.BombFrameShape, {0, 0}) + 1);
        // The view's rainbow look belongs to a bomb that a rainbow run made: the hit that fired it says so.
        ExecuteBomb(param, GetChessboard(), Owner->Pos(), destroyParam.IsSource(EDestroySource::RainbowBonusDestroy));
    }
    param.DestroyCounter.RemoveReference();
}

void ChipBomb::ExecuteBomb(DestroyParam& destroyParam, Chessboard& chessboard, int2 origin) {
    ExecuteBomb(destroyParam, chessboard, origin, destroyParam.IsSource(EDestroySource::RainbowBonusDestroy));
}

void ChipBomb::ExecuteBomb(DestroyParam& destroyParam, Chessboard& chessboard, int2 origin, bool isRainbowBomb) {
    BonusActionParam::FireBomb(chessboard.GetContext(), origin, isRainbowBomb);
    const Match3Config& config = chessboard.GetContext().Config();
    Destroy(destroyParam, chessboard, ELockSource::Bomb, origin, config.BombAreaShape, config.BombFrameShape, false);
}

void ChipBomb::Destroy(DestroyParam& destroyParam, Chessboard& chessboard, ELockSource lockSource, int2 origin,
                       std::span<const int2> shape, std::span<const int32_t> delayShape, bool lockCells) {
    Context& context = chessboard.GetContext();
    Pool& pool = context.GetPool();
    const Handle<CellSet>& rainbowCells = destroyParam.RainbowDestroyCells;
    // The selected cells and their delays; a shape whose delay list is short runs its extra entries at once.
    // The delays of a shape of up to 128 entries stay on the stack, longer ones go in a pooled list (as many
    // as the cells selected, which its reservation for a board's cells holds).
    ListHandle<Cell*> cells = pool.GetList<Cell*>();
    std::array<int32_t, 128> stackDelays;
    ListHandle<int32_t> poolDelays;
    const bool delaysOnStack = shape.size() <= stackDelays.size();
    if (!delaysOnStack) {
        poolDelays = pool.GetList<int32_t>();
    }
    for (size_t i = 0; i < shape.size(); ++i) {
        Cell* cell = chessboard.GetCell(origin + shape[i]);
        if (cell == nullptr || cell == destroyParam.SpawnBonusData.BonusCell ||
            (rainbowCells.IsVaild() && rainbowCells.Item->Contains(cell))) {
            continue;
        }
        if (lockCells) {
            cell->Lock(lockSource);
        }
        const int32_t delay = i < delayShape.size() ? delayShape[i] : 0;
        if (delaysOnStack) {
            stackDelays[static_cast<size_t>(cells.Count())] = delay;
        } else {
            poolDelays.Add(delay);
        }
        cells.Add(cell);
    }
    const int32_t* delays = delaysOnStack ? stackDelays.data() : poolDelays.List().data();

    DestroyParam param = destroyParam;
    param.SpawnBonusData = {};
    if (!param.NeedSpawnCarpet) {
        const Cell* originCell = chessboard.GetCell(origin);
        param.NeedSpawnCarpet = originCell != nullptr && originCell->IsCarpetSpreadSource();
    }
    Handle<CellList> hasDestroyCells = pool.Get<CellList>();
    const bool collectHeart = context.HasActivity(EMatchActivity::CollectHeart);
    int32_t collectNum = 0;
    PendingRings rings(context, origin, cells, lockSource, param, hasDestroyCells, lockCells);
    // What each step holds: a reference on the blast's lists and counter, a count of the swap key. The
    // delayed steps since the last step at once take theirs together, before anything else runs.
    int32_t waiting = 0;
    auto hold = [&](int32_t steps) {
        param.RainbowDestroyCells.AddReferences(steps);
        param.DestroyCounter.AddReferences(steps);
        hasDestroyCells.AddReferences(steps);
        if (param.SwapKey > 0) {
            chessboard.AddSwapKeyTimes(param.SwapKey, steps);
        }
    };
    for (int n = 0; n < cells.Count(); ++n) {
        Cell* cell = cells[n];
        ChipHandle first;
        if (collectHeart && cell->TryGetFristDestroyableChip(first) && first.ChipId() == 4) {
            ++collectNum;
        }
        const int32_t delay = delays[n];
        if (delay < 1) {
            hold(waiting + 1);
            waiting = 0;
            // What this step schedules comes after the rings before it.
            rings.Flush();
            s_DelayDestroy.OnTick(origin, cell, lockSource, param, hasDestroyCells, lockCells);
        } else {
            ++waiting;
            rings.Add(n, delay);
        }
    }
    hold(waiting);
    rings.Flush();
    if (collectNum > 0) {
        MatchActionParam::ShowCollectTips(context, origin, collectNum, GenerateCollectType::Default);
    }
    cells.RemoveReference();
    poolDelays.RemoveReference();
    hasDestroyCells.RemoveReference();
}

int32_t ChipBomb::GetOriginDelayFrame(std::span<const int2> shape, std::span<const int32_t> delayShape, int2 offset) {
    for (size_t i = 0; i < shape.size() && i < delayShape.size(); ++i) {
        if (shape[i] == offset) {
            return delayShape[i];
        }
    }
    return 0;
}

int32_t ChipBomb::GetDirections(ELockSource lockSource, int2 origin, int2 target) {
    using namespace DestroyDirection;
    switch (lockSource) {
    case ELockSource::Kite:
    case ELockSource::KiteKite:
        // The side that faces the kite; the kite's own cell counts as hit from above.
        if (target.x != origin.x) {
            return target.x > origin.x ? Left : Right;
        }
        return target.y > origin.y ? Down : Up;
    case ELockSource::BombRocket: {
        const int32_t dx = target.x - origin.x;
        const int32_t dy = target.y - origin.y;
        // A ring cell is hit from every side but the one facing away from the centre.
        if (dx == 0 && dy == 1) {
            return Right | Down | Left;
        }
        if (dx == 0 && dy == -1) {
            return Up | Right | Left;
        }
        if (dy == 0 && dx == 1) {
            return Up | Down | Left;
        }
        if (dy == 0 && dx == -1) {
            return Up | Right | Down;
        }
        if (std::abs(dx) == 1 && std::abs(dy) == 1) {
            return (dx < 0 ? Right : Left) | (dy > 0 ? Down : Up);
        }
        return 0;
    }
    default:
        return All;
    }
}

void ChipBomb::ExecuteBombBomb(Chessboard& chessboard, int32_t swapKey, Cell& fromCell, Cell& toCell) {
    Context& context = chessboard.GetContext();
    BonusActionParam::FireBeforeBombBomb(context, toCell.Pos());
    DestroyParam param;
    param.Source = EDestroySource::BombDestroy;
    param.DestroyKey = context.DestroyKeyGenerator.Generate();
    param.DestroyCounter = context.GetPool().Get<match3::DestroyCounter>();
    param.SwapKey = swapKey;
    param.NeedSpawnCarpet = fromCell.IsCarpetSpreadSource() || toCell.IsCarpetSpreadSource();
    fromCell.Remove(param);
    fromCell.DestroyCascade(param);
    toCell.Remove(param);
    toCell.DestroyCascade(param);
    fromCell.Lock(ELockSource::BombBomb);
    toCell.Lock(ELockSource::BombBomb);
    if (swapKey > 0) {
        chessboard.AddSwapKeyTimes(swapKey);
    }
    // The delayed blast takes over the counter's reference.
    context.GetTickSchedule().AddTick(
        context.GetPool().GetTick(s_DelayDestroyBombBomb, &chessboard, &fromCell, &toCell, param),
        context.Config().BonusBombBombDelayFrame);
}

} // namespace orvel::match3
