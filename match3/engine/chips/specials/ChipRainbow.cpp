/*
 * Turns a destroyed or swapped rainbow into a timed run on the tick schedule, or into an immediate
 * clear of the board. OnDestroyed and ExecuteRainbowBonus pick and lock the targets, let
 * StartBolts schedule one LightningReach per target, then schedule a single DelayDestroy for the
 * frame GetEndDelay returns. The two tick objects keep no fields, so several runs can overlap:
 * whatever a run needs travels in the tick's arguments. Locks, pooled lists and the swap key count
 * taken at the start are given back in DelayDestroy, so a run that has locked its cells must also
 * schedule it. ExecuteRainbowRainbow schedules nothing and finishes inside the call.
 */
#include "match3/engine/chips/specials/ChipRainbow.h"

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/chips/specials/BonusCells.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/engine/core/runtime/Random.h"
#include "match3/engine/core/runtime/RecycleTick.h"

#include <algorithm>
#include <array>
#include <utility>

namespace orvel::match3 {

namespace {

using CellList = RecycleList<Cell*>;
using BonusCells::AddMissing;
using BonusCells::IsCarpetSource;

// One bolt arriving: spreads carpet, turns a plain chip into the run's special (rainbow + special), and tells
// the view.
struct LightningReach final : ITick<Context*, Cell*, EBonusType, int32_t, bool> {
    void OnTick(Context* context, Cell* cell, EBonusType bonusType, int32_t rainbowKey, bool needSpawnCarpet) override {
        if (needSpawnCarpet && cell->IsCarpetSpreadTarget()) {
            cell->SpawnCarpetIfNeed();
        }
        ChipHandle chip;
        // Only a colour chip that is also the first destroyable chip is converted. A target where
        // something else would be hit first keeps its chips, and the final destroy deals with it.
        if (bonusType != config::EBonusType_None && cell->TryGetFristDestroyableChip(chip) &&
            chip->ChipType() == config::EChipType_Color) {
            Chessboard& board = context->GetChessboard();
            LevelGoal* goal = nullptr;
            if (board.TryGetLevelGoal(*chip, config::EGoalType_Destroy, goal)) {
                DestroyParam collect;
                collect.Source = EDestroySource::RainbowBonusDestroy;
                // Counted as a destroy would count it: its last grade down to gone.
                goal->Collect(*chip, collect, chip->Grade, -1);
            }
            // Taken off without a destroy: the goal has counted it, nothing else may.
            DestroyParam remove;
            cell->Remove(chip, remove);
            EBonusType spawnType = bonusType;
            if (bonusType == config::EBonusType_H_Rocket || bonusType == config::EBonusType_V_Rocket) {
                // Either rocket type only means "a rocket" here: the orientation is drawn anew for
                // each converted target, so one run can leave both kinds on the board.
                spawnType = context->GetRandom().NextBool() ? config::EBonusType_H_Rocket : config::EBonusType_V_Rocket;
            }
            SpawnParam spawn;
            spawn.ChipId = context->Config().GetChipId(spawnType);
            cell->Spawn(spawn);
        }
        // Looked up after the conversion, so the key belongs to a colour chip that is still in the
        // cell, and is 0 when none is left.
        const Chip* color = cell->GetChip(config::EChipType_Color);
        BonusActionParam::FireRainbowLightningReach(*context, cell->Pos(), rainbowKey,
                                                    color != nullptr ? color->Key : 0);
    }
} s_LightningReach;

// The end of a run: every target is destroyed together. Owns the target list and the parameter's lists.
struct DelayDestroy final
    : ITick<Context*, Cell*, int32_t, ListHandle<Cell*>, ELockSource, EBonusType, DestroyParam, int32_t> {
    void OnTick(Context* context, Cell* rainbowCell, int32_t rainbowKey, ListHandle<Cell*> targetCells,
                ELockSource lockSource, EBonusType fireBonusType, DestroyParam param, int32_t spawnDiamond) override {
        BonusActionParam::FireRainbowEnd(*context, rainbowCell->Pos(), rainbowKey, fireBonusType);
        const bool collectHeart = context->HasActivity(EMatchActivity::CollectHeart);
        int32_t collectNum = 0;
        // Dereferenced without a check, so whoever schedules this tick must have put a set into
        // RainbowDestroyCells. Both runs do.
        CellSet& rainbowCells = *param.RainbowDestroyCells.Item;
        for (int i = 0; i < targetCells.Count(); ++i) {
            Cell* cell = targetCells[i];
            // Comes before the skip below, because a skipped cell was locked at the start too and
            // would otherwise stay locked. The source must be the one the run locked with.
            cell->Unlock(lockSource);
            // The set gathers the cells reported by earlier hits. If hitting target A reports that
            // its chip also covers target B, B is passed over and that chip is not hit a second
            // time by this loop.
            if (rainbowCells.Contains(cell)) {
                continue;
            }
            ChipHandle first;
            // Counted before the destroy below, while the chip is still there to be identified.
            if (collectHeart && cell->TryGetFristDestroyableChip(first) && first.ChipId() == 4) {
                ++collectNum;
            }
            // No hit direction: a chip that takes hits only from given sides keeps its place.
            ListHandle<Cell*> ownerCells;
            cell->Destroy(param, 0, ownerCells);
            if (ownerCells.IsVaild()) {
                rainbowCells.AddMissing(ownerCells);
                ownerCells.RemoveReference();
            }
        }
        if (collectNum > 0) {
            MatchActionParam::ShowCollectTips(*context, rainbowCell->Pos(), collectNum, GenerateCollectType::Default);
        }
        // The loop was the last user of the list, so the run's reference ends here. The rainbow's
        // own cell is unlocked separately, as it was locked on its own and not through the list.
        targetCells.RemoveReference();
        rainbowCell->Unlock(lockSource);
        param.RainbowDestroyCells.RemoveReference();
        param.DestroyCounter.RemoveReference();
        // Balances the AddSwapKeyTimes made when the run was scheduled. The condition must accept
        // the same keys as the one there, or the count drifts.
        if (param.SwapKey > 0) {
            context->GetChessboard().RemoveSwapKeyTimes(param.SwapKey);
        }
        // The special of the match that fired the rainbow comes after the strike, not before.
        const SpawnBonusData& pending = param.SpawnBonusData;
        if (pending.BonusCell != nullptr && pending.BonusType != config::EBonusType_None) {
            SpawnParam spawn;
            spawn.ChipId = context->Config().GetChipId(pending.BonusType);
            pending.BonusCell->Spawn(spawn);
        }
        if (spawnDiamond > 0) {
            SpawnDiamondActionParam::Spawn(*context, rainbowCell->Pos(), spawnDiamond);
        }
    }
} s_DelayDestroy;

// Sends the run's start, schedules a bolt per target and returns the frame the last one arrives.
int32_t StartBolts(Context& context, Cell& rainbowCell, int32_t rainbowChipKey, int32_t rainbowKey,
                   const ListHandle<Cell*>& cells, EBonusType bonusType, bool needSpawnCarpet) {
    const Match3Config& config = context.Config();
    ListHandle<int32_t> moveFrames;
    int32_t maxFrame = 0;
    // Fills moveFrames with pure travel times, one per target in list order, while maxFrame
    // already includes the stagger between bolts.
    ChipRainbow::CalculateMoveFrames(context, rainbowCell.Pos(), cells, moveFrames, maxFrame);
    BonusActionParam::FireRainbowBegin(context, rainbowCell.Pos(), rainbowChipKey, rainbowKey, cells.List(),
                                       moveFrames.List(), config.BonusRainbowLightningIntervalFrame);
    for (int i = 0; i < cells.Count(); ++i) {
        // The delay has to be the same sum CalculateMoveFrames maximises, or the final destroy
        // could come before a bolt. With travel frames 5, 3, 4 and an interval of 2, the bolts
        // arrive at frames 5, 5 and 8, and maxFrame is 8.
        context.GetTickSchedule().AddTick(
            context.GetPool().GetTick(s_LightningReach, &context, cells[i], bonusType, rainbowKey, needSpawnCarpet),
            moveFrames[i] + i * config.BonusRainbowLightningIntervalFrame);
    }
    // The ticks received plain numbers and cell pointers, not this list, so it can go at once.
    moveFrames.RemoveReference();
    return maxFrame;
}

int32_t GetEndDelay(const Match3Config& config, int32_t maxFrame) {
    // A short run is stretched to the minimum. With a delay of 5 and a minimum of 20, a last
    // arrival at frame 8 ends at 20 (13 is too early) and one at frame 30 ends at 35.
    return std::max(maxFrame + config.BonusRainbowDelayFireFrame, config.BonusRainbowMinFrame);
}

} // namespace

// --- targets and timing ---

void ChipRainbow::UpdateMaxColorCount(int32_t& firstColor, int32_t& firstCount, int32_t& secondColor,
                                      int32_t& secondCount, int32_t color, int32_t count) {
    // A new count enters as runner-up and is swapped up only if strictly greater, which keeps the
    // earlier colour on a tie. Counts 3, 5, 5 for colours 1, 2, 3 give first 1, then first 2 with
    // 1 as runner-up, then 3 as runner-up while 2 stays first. Start with all four values at 0; a
    // count of 0 never enters.
    if (count > secondCount) {
        secondColor = color;
        secondCount = count;
    }
    if (secondCount > firstCount) {
        std::swap(firstColor, secondColor);
        std::swap(firstCount, secondCount);
    }
}

void ChipRainbow::CountColors(const Chessboard& chessboard, int32_t& color1Count, int32_t& color2Count,
                              int32_t& color3Count, int32_t& color4Count, int32_t& color5Count, int32_t& color6Count) {
    // Seven slots let colours 1 to 6 index directly; slot 0 stays unused. Any colour outside that
    // range is ignored.
    std::array<int32_t, 7> counts{};
    for (const Cell* cell : chessboard.Cells()) {
        const auto color = static_cast<int32_t>(cell->MatchColor());
        if (color >= 1 && color <= 6) {
            ++counts[static_cast<size_t>(color)];
        }
    }
    color1Count = counts[1];
    color2Count = counts[2];
    color3Count = counts[3];
    color4Count = counts[4];
    color5Count = counts[5];
    color6Count = counts[6];
}

ListHandle<Cell*> ChipRainbow::GetCells(Chessboard& chessboard, EColor color) {
    ListHandle<Cell*> cells = chessboard.GetContext().GetPool().GetList<Cell*>();
    if (color == config::EColor_None) {
        std::array<int32_t, 6> counts{};
        CountColors(chessboard, counts[0], counts[1], counts[2], counts[3], counts[4], counts[5]);
        int32_t firstColor = 0, firstCount = 0, secondColor = 0, secondCount = 0;
        for (int32_t c = 1; c <= 6; ++c) {
            UpdateMaxColorCount(firstColor, firstCount, secondColor, secondCount, c,
                                counts[static_cast<size_t>(c - 1)]);
        }
        // The list is empty but still a pooled one, so the caller releases it as usual.
        if (firstCount <= 0) {
            return cells;
        }
        color = static_cast<EColor>(firstColor);
    }
    // This order is also the firing order: a cell's index in the list sets how long its bolt is
    // held back.
    for (int32_t y = chessboard.Height() - 1; y >= 0; --y) {
        for (int32_t x = 0; x < chessboard.Width(); ++x) {
            Cell* cell = chessboard.GetCell(int2{x, y});
            if (cell != nullptr && cell->MatchColor() == color) {
                cells.Add(cell);
            }
        }
    }
    return cells;
}

void ChipRainbow::CalculateMoveFrames(Context& context, int2 origin, const ListHandle<Cell*>& cells,
                                      ListHandle<int32_t>& moveFrames, int32_t& maxFrame) {
    const Match3Config& config = context.Config();
    const int32_t speed = config.BonusRainbowLightningMoveSpeed;
    // The handle passed in is overwritten, so it should not own a list of its own.
    moveFrames = context.GetPool().GetList<int32_t>();
    maxFrame = 0;
    for (int i = 0; i < cells.Count(); ++i) {
        // The fraction is dropped: a distance of 10 at speed 3 takes 3 frames. A speed of 0 means
        // no travel time and also avoids dividing by zero.
        const int32_t frames = speed == 0 ? 0 : Match3Config::GetDistance(origin, cells[i]->Pos()) / speed;
        moveFrames.Add(frames);
        // The last bolt in the list need not be the last to arrive, hence the maximum. With an
        // interval of 2, travel frames 9 and 3 give arrivals 9 and 5, so maxFrame is 9.
        maxFrame = std::max(maxFrame, frames + i * config.BonusRainbowLightningIntervalFrame);
    }
}

// --- the special ---

void ChipRainbow::OnDestroyed(DestroyParam& destroyParam) {
    // Without a cell there is no origin for the bolts and nothing to lock, so no run starts.
    if (Owner == nullptr) {
        return;
    }
    Context& context = GetContext();
    Chessboard& board = GetChessboard();
    Cell& rainbowCell = *Owner;
    // The from colour wins when both are set. With neither set this is None, and GetCells falls
    // back to the most frequent colour.
    const EColor color =
        destroyParam.SwapFromColor != config::EColor_None ? destroyParam.SwapFromColor : destroyParam.SwapToColor;
    const bool needSpawnCarpet = destroyParam.NeedSpawnCarpet || rainbowCell.HasChip(config::EChipType_Carpet);

    ListHandle<Cell*> cells = GetCells(board, color);
    for (int i = 0; i < cells.Count(); ++i) {
        cells[i]->Lock(ELockSource::Rainbow);
    }
    rainbowCell.Lock(ELockSource::Rainbow);

    const int32_t rainbowKey = context.RainbowKeyGenerator.Generate();
    const int32_t maxFrame =
        StartBolts(context, rainbowCell, Key, rainbowKey, cells, config::EBonusType_None, needSpawnCarpet);

    // The run outlives this call, so it gets a parameter of its own with the needed fields copied
    // over. All targets share one destroy key.
    DestroyParam param;
    param.Source = EDestroySource::RainbowDestroy;
    param.DestroyKey = context.DestroyKeyGenerator.Generate();
    param.RainbowDestroyCells = context.GetPool().Get<CellSet>();
    param.SpawnBonusData = destroyParam.SpawnBonusData;
    param.SwapKey = destroyParam.SwapKey;
    param.NeedSpawnCarpet = needSpawnCarpet;
    // The run's own count on the swap key, held until DelayDestroy removes it.
    if (param.SwapKey >= 1) {
        board.AddSwapKeyTimes(param.SwapKey);
    }
    // The final call takes over the target list and the parameter's list.
    context.GetTickSchedule().AddTick(context.GetPool().GetTick(s_DelayDestroy, &context, &rainbowCell, rainbowKey,
                                                                cells, ELockSource::Rainbow, config::EBonusType_None,
                                                                param, destroyParam.SpawnDiamond),
                                      GetEndDelay(Config(), maxFrame));
}

// --- combinations ---

void ChipRainbow::ExecuteRainbowBonus(Chessboard& chessboard, int32_t swapkey, Cell& rainbowCell, Cell& bonusCell,
                                      EBonusType bonusType) {
    Context& context = chessboard.GetContext();
    Pool& pool = context.GetPool();
    DestroyParam param;
    param.Source = EDestroySource::RainbowBonusDestroy;
    param.DestroyKey = context.DestroyKeyGenerator.Generate();
    param.RainbowDestroyCells = pool.Get<CellSet>();
    param.DestroyCounter = pool.Get<match3::DestroyCounter>();
    param.SwapKey = swapkey;
    param.NeedSpawnCarpet = IsCarpetSource(rainbowCell, bonusCell);

    // None makes GetCells take the most frequent colour. The targets are chosen before anything is
    // removed from the two swapped cells.
    ListHandle<Cell*> cells = GetCells(chessboard, config::EColor_None);
    for (int i = 0; i < cells.Count(); ++i) {
        cells[i]->Lock(ELockSource::RainbowBonus);
    }
    bonusCell.Lock(ELockSource::RainbowBonus);
    rainbowCell.Lock(ELockSource::RainbowBonus);

    Chip* rainbow = rainbowCell.GetChip(config::EBonusType_Rainbow);
    const int32_t rainbowKey = context.RainbowKeyGenerator.Generate();
    // The start goes out while the rainbow still stands in its cell.
    const int32_t maxFrame = StartBolts(context, rainbowCell, rainbow != nullptr ? rainbow->Key : 0, rainbowKey, cells,
                                        bonusType, param.NeedSpawnCarpet);
    if (rainbow != nullptr) {
        rainbowCell.Remove(ChipHandle(*rainbow), param);
    }
    rainbowCell.DestroyCascade(param);

    // Added only after StartBolts, so this cell gets no bolt and no conversion, and its arrival is
    // reported directly below. It must still be in the list, since DelayDestroy destroys and
    // unlocks what the list holds.
    cells.Add(&bonusCell);
    BonusActionParam::FireRainbowLightningReach(context, bonusCell.Pos(), rainbowKey, 0);
    if (swapkey > 0) {
        chessboard.AddSwapKeyTimes(swapkey);
    }
    // The tick takes over the target list, the cell set and the destroy counter, which is why none
    // of them is released here.
    context.GetTickSchedule().AddTick(pool.GetTick(s_DelayDestroy, &context, &rainbowCell, rainbowKey, cells,
                                                   ELockSource::RainbowBonus, bonusType, param, 0),
                                      GetEndDelay(context.Config(), maxFrame));
}

void ChipRainbow::ExecuteRainbowRainbow(Chessboard& chessboard, int32_t swapKey, Cell& fromCell, Cell& toCell) {
    Context& context = chessboard.GetContext();
    Pool& pool = context.GetPool();
    DestroyParam param;
    param.Source = EDestroySource::RainbowRainbowDestroy;
    param.DestroyCounter = pool.Get<match3::DestroyCounter>();
    param.SwapKey = swapKey;
    param.NeedSpawnCarpet = IsCarpetSource(fromCell, toCell);
    BonusCells::RemovePair(fromCell, toCell, param);
    BonusActionParam::FireRainbowRainbow(context, fromCell.Pos(), toCell.Pos());
    ListHandle<Cell*> ignoreCells = pool.GetList<Cell*>();
    // The swapped pair was already handled by RemovePair, so the sweep must not hit these two
    // cells again.
    ignoreCells.Add(&fromCell);
    ignoreCells.Add(&toCell);
    DestroyAll(chessboard, ignoreCells, param.DestroyCounter, param.NeedSpawnCarpet);
    ignoreCells.RemoveReference();
    // DestroyAll only borrows the counter; the reference taken from the pool above ends here,
    // after the sweep.
    param.DestroyCounter.RemoveReference();
}

void ChipRainbow::DestroyAll(Chessboard& chessboard, const ListHandle<Cell*>& ignoreCells,
                             const Handle<DestroyCounter>& destroyCounter, bool needSpawnCarpet) {
    Context& context = chessboard.GetContext();
    DestroyParam param;
    param.Source = EDestroySource::RainbowRainbowDestroy;
    param.DestroyKey = context.DestroyKeyGenerator.Generate();
    param.DestroyCounter = destroyCounter;
    param.NeedSpawnCarpet = needSpawnCarpet;
    ListHandle<Cell*> handled = context.GetPool().GetList<Cell*>();
    if (ignoreCells.IsVaild()) {
        // Copies the contents, so the cells added during the sweep do not end up in the caller's
        // list.
        handled.List() = ignoreCells.List();
    }
    for (Cell* cell : chessboard.Cells()) {
        // Read before the hit, because destroying a chip may change the answer.
        const bool isCarpetTarget = cell->IsCarpetSpreadTarget();
        if (!handled.Contains(cell)) {
            ListHandle<Cell*> ownerCells;
            cell->Destroy(param, DestroyDirection::All, ownerCells);
            if (ownerCells.IsVaild()) {
                // Cells reported by a hit count as handled, so a chip reaching over several cells
                // is not hit again when the loop gets to the others.
                AddMissing(*handled.GetHandle().Item, ownerCells);
                ownerCells.RemoveReference();
            }
        }
        // Outside the check above on purpose of order: ignored and already handled cells can still
        // receive carpet.
        if (needSpawnCarpet && isCarpetTarget) {
            cell->SpawnCarpetIfNeed();
        }
    }
    handled.RemoveReference();
}

} // namespace orvel::match3
