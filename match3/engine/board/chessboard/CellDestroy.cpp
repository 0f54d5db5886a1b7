// The hits on a cell: destroy, side hits, cascades, collections, remove, spawn, their delayed forms, and the
// locks those delayed forms hold.

#include "match3/engine/board/birth/BirthRule.h"
#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/chips/base/ChipFactory.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/interface/LevelEvent.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/engine/core/runtime/RecycleTick.h"

#include <algorithm>

namespace orvel::match3 {

namespace {

// The delayed calls: stateless, one shared instance each, their arguments stored in the pooled call.
struct UnlockTick final : ITick<Cell*, ELockSource> {
    void OnTick(Cell* cell, ELockSource source) override { cell->Unlock(source); }
} s_UnlockTick;

struct UnlockFallingTick final : ITick<Cell*, ELockSource> {
    void OnTick(Cell* cell, ELockSource source) override { cell->UnlockFalling(source); }
} s_UnlockFallingTick;

// The lock is given back first and in every case; a chip whose handle went invalid during the
// delay just skips the hit. `param` is this call's own copy, so what Destroy writes to it reaches
// no one else.
struct DelayDestroyTick final : ITick<Cell*, ELockSource, ChipHandle, DestroyParam, int32_t> {
    void OnTick(Cell* cell, ELockSource source, ChipHandle chip, DestroyParam param, int32_t directions) override {
        cell->Unlock(source);
        if (chip.IsVaild()) {
            cell->Destroy(chip, param, directions, false);
        }
    }
} s_DelayDestroyTick;

// Works like the delayed destroy but ends in Remove, so the chip leaves without its own Destroy
// being asked.
struct DelayRemoveTick final : ITick<Cell*, ELockSource, ChipHandle, DestroyParam> {
    void OnTick(Cell* cell, ELockSource source, ChipHandle chip, DestroyParam param) override {
        cell->Unlock(source);
        if (chip.IsVaild()) {
            cell->Remove(chip, param);
        }
    }
} s_DelayRemoveTick;

// There is no chip to check here: the spawn runs whatever the cell holds by then, and its result
// is dropped.
struct DelaySpawnTick final : ITick<Cell*, ELockSource, SpawnParam> {
    void OnTick(Cell* cell, ELockSource source, SpawnParam spawn) override {
        cell->Unlock(source);
        cell->Spawn(spawn);
    }
} s_DelaySpawnTick;

bool IsColorChip(const Chip& chip) {
    return chip.ChipType() == config::EChipType_Color;
}

// Appends the cells of `from` that `into` lacks.
void MergeCells(const ListHandle<Cell*>& into, const ListHandle<Cell*>& from) {
    // The handle is const but the list behind it grows. With {A, B} in `into` and {B, C} in
    // `from`, `into` ends as {A, B, C}.
    for (int i = 0; i < from.Count(); ++i) {
        if (!into.Contains(from[i])) {
            into.Add(from[i]);
        }
    }
}

} // namespace

void DestroyCounter::Add(Context& context) {
    ++m_Count;
    // m_HasUse latches, so the default birth rule is switched on once per counter, by the call
    // that reaches DefaultRuleCount; later calls just count.
    if (m_Count >= DefaultRuleCount && !m_HasUse) {
        m_HasUse = true;
        context.GetBirthRuleGroup().GetDefaultBirthRule().IsVaild = true;
    }
}

// --- locks ---

void Cell::Lock(ELockSource) {
    // One count serves all sources and the source itself isn't stored, so two locks from different
    // sources need two Unlock calls.
    ++m_LockTimes;
    OnDirty();
}

void Cell::Unlock(ELockSource) {
    // An Unlock at zero is ignored. A negative count would swallow the next Lock.
    if (m_LockTimes > 0) {
        --m_LockTimes;
    }
    OnDirty();
}

// Locks now and schedules the matching Unlock. The tick keeps a raw pointer to this cell, so the
// cell has to outlive the delay.
void Cell::LockFrame(ELockSource source, int32_t frame) {
    Lock(source);
    GetTickSchedule().AddTick(GetPool().GetTick(s_UnlockTick, this, source), frame);
}

void Cell::LockFalling(ELockSource) {
    // A count of its own: falling locks and plain locks neither add to nor release each other.
    ++m_LockFallingTimes;
    OnDirty();
}

void Cell::UnlockFalling(ELockSource) {
    if (m_LockFallingTimes > 0) {
        --m_LockFallingTimes;
    }
    OnDirty();
}

void Cell::LockFallingFrame(ELockSource source, int32_t frame) {
    LockFalling(source);
    GetTickSchedule().AddTick(GetPool().GetTick(s_UnlockFallingTick, this, source), frame);
}

// --- destroying ---

void Cell::Destroy(DestroyParam& destroyParam, int32_t directions) {
    ChipHandle chip;
    if (IsDestroyable() && TryGetFristDestroyableChip(chip)) {
        Destroy(chip, destroyParam, directions, false);
    }
}

void Cell::Destroy(DestroyParam& destroyParam, int32_t directions, ListHandle<Cell*>& destroyOwnerCells) {
    // Cleared first, so every early return leaves the caller an invalid handle. A list that comes
    // back valid carries a reference the caller has to release.
    destroyOwnerCells = {};
    ChipHandle chip;
    if (!IsDestroyable() || !TryGetFristDestroyableChip(chip)) {
        return;
    }
    // Collected before the hit, because a destroyed chip is taken off its cells and its own list
    // shrinks with that.
    destroyOwnerCells = GetDestroyOwnerCells(*chip);
    chip.AddReference();
    // Read before the hit, while the chip is still in its original state.
    const bool isBonus = chip->BonusType() != config::EBonusType_None;
    Destroy(chip, destroyParam, directions, false);
    // The chip object is still ours (the extra reference), so it can be read after its destroy.
    if (destroyOwnerCells.IsVaild() && !chip->IsDestroyed() && !chip->CouldDestroyOnce) {
        // The list is handed back for a chip that is gone or that is marked CouldDestroyOnce. For
        // any other survivor it is released here and the caller gets no cells.
        destroyOwnerCells.RemoveReference();
        destroyOwnerCells = {};
    }
    if (isBonus && destroyParam.IsSource(EDestroySource::RocketDestroy | EDestroySource::KiteDestroy |
                                         EDestroySource::BombDestroy)) {
        MatchActionParam::ReactDialog(m_Context, ELevelReactDialogType::ContinueTrigger);
    }
    chip.RemoveReference();
}

// The common entry for a hit on a known chip. A grouped chip is passed to its group together with
// this cell; any other goes to DestroyInternal. IsDestroyable isn't asked here, so callers that
// care check it first.
void Cell::Destroy(ChipHandle chip, DestroyParam& destroyParam, int32_t directions, bool forceDestroy) {
    if (!chip.IsVaild()) {
        return;
    }
    if (ChipGroupBase* group = GetChessboard().GetChipGroup(*chip)) {
        group->Destroy(*this, chip, destroyParam, directions, forceDestroy);
        return;
    }
    DestroyInternal(chip, destroyParam, directions, forceDestroy);
}

void Cell::DestroyAll(DestroyParam& destroyParam, int32_t directions, ListHandle<Cell*>& destroyOwnerCells) {
    destroyOwnerCells = {};
    if (!IsDestroyable()) {
        return;
    }
    // Destroying changes m_DestroyableChips, so the loops run over a copy.
    ListHandle<ChipHandle> snapshot = GetPool().GetList<ChipHandle>();
    for (const ChipHandle& chip : m_DestroyableChips) {
        snapshot.Add(chip);
    }
    // All owner cells are gathered before the first hit, since a destroy would shorten the lists
    // still to be read. The first list found becomes the result; later ones are merged into it and
    // released.
    for (int i = 0; i < snapshot.Count(); ++i) {
        ListHandle<Cell*> cells = GetDestroyOwnerCells(*snapshot[i]);
        if (!cells.IsVaild()) {
            continue;
        }
        if (!destroyOwnerCells.IsVaild()) {
            destroyOwnerCells = cells;
        } else {
            MergeCells(destroyOwnerCells, cells);
            cells.RemoveReference();
        }
    }
    for (int i = 0; i < snapshot.Count(); ++i) {
        // An earlier hit in this loop may have taken a later chip with it, so each handle is
        // checked again.
        if (snapshot[i].IsVaild()) {
            // Forced: for an ungrouped chip this skips the cascade and protection checks in
            // DestroyInternal.
            Destroy(snapshot[i], destroyParam, directions, true);
        }
    }
    snapshot.RemoveReference();
}

// Returns a fresh list that the caller releases, or an invalid handle for a chip that goes cell by
// cell. A chip with GridOwners gets a copy of that list, so it stays whole when the chip is
// removed.
ListHandle<Cell*> Cell::GetDestroyOwnerCells(const Chip& chip) const {
    if (chip.GridOwners.IsVaild()) {
        ListHandle<Cell*> cells = GetPool().GetList<Cell*>();
        cells.List() = chip.GridOwners.Item->List;
        return cells;
    }
    // A mat or tube down to two pieces goes as one object, and so does a row of bows.
    const ChipGroupBase* group = GetChessboard().GetChipGroup(chip);
    if (group == nullptr) {
        return {};
    }
    const EChipType type = group->ChipType();
    const bool isTwoPieceMat =
        (type == config::EChipType_YogaMat || type == config::EChipType_MetalTube) && group->Chips().size() == 2;
    if (!isTwoPieceMat && type != config::EChipType_Bow) {
        return {};
    }
    ListHandle<Cell*> cells = GetPool().GetList<Cell*>();
    for (const ChipHandle& member : group->Chips()) {
        cells.Add(member->Owner);
    }
    return cells;
}

// Takes the chip off every cell it covers. A chip with GridOwners passes its cell list to
// `ownerCells` if given, otherwise the list is released; a one-cell chip leaves `ownerCells`
// untouched.
void Cell::TakeOffBoard(Chip& chip, ListHandle<Cell*>* ownerCells) {
    ChipHandle handle(chip);
    if (chip.GridOwners.IsVaild()) {
        ListHandle<Cell*> cells = GetPool().GetList<Cell*>();
        // A copy: each removal shortens the chip's own list.
        cells.List() = chip.GridOwners.Item->List;
        for (int i = cells.Count() - 1; i >= 0; --i) {
            cells[i]->RemoveChip(handle);
        }
        if (ownerCells != nullptr) {
            *ownerCells = cells;
        } else {
            cells.RemoveReference();
        }
        return;
    }
    RemoveChip(handle);
}

void Cell::DestroyInternal(ChipHandle chip, DestroyParam& destroyParam, int32_t directions, bool forceDestroy) {
    // The chip has to be on this cell still; a second hit on one that has already left ends here.
    if (!chip.IsVaild() || std::find(m_Chips.begin(), m_Chips.end(), chip) == m_Chips.end()) {
        return;
    }
    OnDirty();
    if (!forceDestroy) {
        // A cascade layer refuses an unforced hit from an event that has already marked it, and
        // any unforced hit while a color mutex chip shares the cell. Key 0 means no mark and never
        // matches.
        if (chip->CouldDestroyByCascade() &&
            ((chip->CascadeIgnoreDestroyKey != 0 && chip->CascadeIgnoreDestroyKey == destroyParam.DestroyKey) ||
             HasColorMutexChip())) {
            return;
        }
        // The end frame is exclusive: a chip spawned at frame 100 with ProtectFrame 5 refuses hits
        // through frame 104 and takes them from 105.
        if (GetTickSchedule().Frame() < chip->DestroyProtectFrame) {
            return;
        }
    }
    // Kept now, because taking the chip off the board clears its ownership.
    Cell* owner = chip->Owner;
    const bool destroyed = chip->Destroy(destroyParam, directions, forceDestroy);
    // Hit or not, its grade or its once-per-event phase may have moved.
    chip->SetFlyKiteChipsChanged();
    // False means the chip stays on the board, so nothing below, from the counter to the wait, may
    // run for it.
    if (!destroyed) {
        return;
    }
    ListHandle<Cell*> ownerCells;
    TakeOffBoard(*chip, &ownerCells);
    if (destroyParam.DestroyCounter.IsVaild()) {
        destroyParam.DestroyCounter.Item->Add(m_Context);
    }
    // Owned again, so that the messages below still place the chip.
    if (owner != nullptr) {
        chip->AddOwnerCell(*owner);
    }
    chip->OnDestroyed(destroyParam);
    ChipDestroyParam::Execute(m_Context, *chip);
    MatchActionParam::DestroyChip(m_Context, *chip);
    OnDestroyed(chip, destroyParam, ownerCells);
    GetChessboard().OnChipDestroyed(*chip, destroyParam);

    const bool hasOwnerCells = ownerCells.IsVaild() && ownerCells.Count() > 0;
    // A chip with several cells gets past this test and has each cell checked below; for a
    // one-cell chip, a color mutex chip still in the cell means no wait.
    if (hasOwnerCells || !HasColorMutexChip()) {
        const auto& waits = Config().DestroyWaitFrames;
        auto it = waits.find(chip->ChipId());
        // A chip id without an entry uses entry 1, and without that there is no wait. With {1: 6,
        // 20: 10}, chip 20 waits 10 frames and chip 35 waits 6.
        if (it == waits.end()) {
            it = waits.find(1);
        }
        const int32_t wait = it == waits.end() ? 0 : it->second;
        if (wait > 0) {
            if (hasOwnerCells) {
                for (int i = ownerCells.Count() - 1; i >= 0; --i) {
                    Cell* cell = ownerCells[i];
                    if (!cell->HasColorMutexChip()) {
                        cell->EnterWaitState(wait);
                    }
                    // A forced destroy starts the wait without the lock. An unforced one locks
                    // every freed cell, including those that skipped the wait state above.
                    if (!forceDestroy) {
                        cell->LockFrame(ELockSource::DestroyWait, wait);
                    }
                }
            } else {
                EnterWaitState(wait);
            }
        }
    }
    ownerCells.RemoveReference();
    // Gives up a reference, so the chip mustn't be touched after this. The Destroy overload that
    // reports owner cells takes an extra one for that reason.
    chip.RemoveReference();
}

void Cell::OnDestroyed(ChipHandle chip, DestroyParam& destroyParam, const ListHandle<Cell*>& ownerCells) {
    const bool isColor = IsColorChip(*chip);
    if (isColor && destroyParam.IsSource(EDestroySource::MatchDestroy | EDestroySource::RainbowDestroy)) {
        // Side hits keep the event's key but have their own source. A color chip destroyed by one
        // therefore sends out no side hits itself.
        DestroyParam side;
        side.Source = EDestroySource::SideDestroy;
        side.DestroyKey = destroyParam.DestroyKey;
        side.SpawnBonusData = destroyParam.SpawnBonusData;
        side.SwapFromColor = chip->Color();
        // The direction points from the neighbour back to this cell: the left neighbour is hit
        // from its right.
        DestroySideCell({-1, 0}, DestroyDirection::Right, destroyParam, side);
        DestroySideCell({1, 0}, DestroyDirection::Left, destroyParam, side);
        DestroySideCell({0, -1}, DestroyDirection::Up, destroyParam, side);
        DestroySideCell({0, 1}, DestroyDirection::Down, destroyParam, side);
    }
    if (isColor || chip->BonusType() != config::EBonusType_None) {
        DestroyCascade(destroyParam);
        if (destroyParam.NeedSpawnCarpet) {
            SpawnCarpetIfNeed();
        }
    }
    // A chip over several cells may have uncovered a collectable in any of them, so each is
    // checked.
    if (ownerCells.IsVaild() && ownerCells.Count() > 0) {
        for (int i = 0; i < ownerCells.Count(); ++i) {
            ownerCells[i]->DestroyCollectionIfNeed();
        }
    } else {
        DestroyCollectionIfNeed();
    }
}

// `destroyParam` carries the sets shared across the event and decides whether to hit;
// `destroyParamByMatch` is the hit that is delivered.
void Cell::DestroySideCell(int2 side, int32_t destoryDirection, DestroyParam& destroyParam,
                           DestroyParam& destroyParamByMatch) {
    Cell* cell = GetChessboard().GetCell(m_Pos + side);
    ChipHandle chip;
    if (cell == nullptr || !cell->TryGetFristDestroyableChip(chip) || !chip->CouldDestroyByMatch) {
        return;
    }
    const bool isMultiGrid = chip->GridOwners.IsVaild();
    const bool isOnce = isMultiGrid && chip->CouldDestroyOnce;
    // A once-only chip over 2x2 cells that borders the match twice is hit once: the first contact
    // records all four cells, the second finds its cell recorded.
    if (isOnce && destroyParam.HasDestroyOwnerCells.IsVaild() &&
        destroyParam.HasDestroyOwnerCells.Item->Contains(cell)) {
        return;
    }
    if (destroyParam.RainbowDestroyCells.IsVaild() && destroyParam.RainbowDestroyCells.Item->Contains(cell)) {
        return;
    }
    // Recorded before the hit, which may empty GridOwners.
    if (isOnce && destroyParam.HasDestroyOwnerCells.IsVaild()) {
        destroyParam.HasDestroyOwnerCells.Item->AddRange(*chip->GridOwners.Item);
    }
    if (destroyParam.RainbowDestroyCells.IsVaild()) {
        destroyParam.RainbowDestroyCells.Item->Add(cell);
        if (isMultiGrid && chip->CouldRainbowDestroyOnce()) {
            destroyParam.RainbowDestroyCells.Item->AddRange(*chip->GridOwners.Item);
        }
    }
    cell->Destroy(destroyParamByMatch, destoryDirection);
}

void Cell::DestroyCascade(DestroyParam& destroyParam) {
    if (m_DestroyableChips.empty()) {
        return;
    }
    // The destroyed chip has left the cell by now, so the front is the next layer.
    ChipHandle top = m_DestroyableChips.front();
    if (!top->CouldDestroyByCascade() ||
        (top->CascadeIgnoreDestroyKey != 0 && top->CascadeIgnoreDestroyKey == destroyParam.DestroyKey)) {
        return;
    }
    DestroyParam cascade;
    cascade.Source = EDestroySource::CascadeDestroy;
    Destroy(top, cascade, 0, false);
    if (destroyParam.DestroyKey != 0) {
        // Each layer takes at most one cascade hit, and no second hit of the same event.
        for (const ChipHandle& chip : m_DestroyableChips) {
            // With key 7 and two cascade layers, the first is hit and the one left is marked 7.
            // Another unforced hit with key 7 is refused; key 8 gets through.
            if (chip->CouldDestroyByCascade()) {
                chip->CascadeIgnoreDestroyKey = destroyParam.DestroyKey;
            }
        }
    }
}

void Cell::DestroyCollectionIfNeed() {
    if (!IsCollectPoint || !IsActive()) {
        return;
    }
    if (Chip* collection = GetChip(config::EChipType_Collection)) {
        DestroyParam param;
        Destroy(ChipHandle(*collection), param, 0, false);
    }
    // Looked up after the collection's destroy, which may have changed the chips here. A bear
    // above grade 0 stays.
    Chip* bear = GetChip(config::EChipType_PolarBear);
    if (bear != nullptr && bear->Grade == 0) {
        DestroyParam param;
        param.Source = EDestroySource::Self;
        Destroy(ChipHandle(*bear), param, 0, false);
    }
}

void Cell::SpawnCarpetIfNeed() {
    if (HasChip(config::EChipType_Carpet)) {
        return;
    }
    SpawnParam spawn;
    spawn.ChipId = Config().GetChipId(config::EChipType_Carpet);
    Chip* carpet = Spawn(spawn);
    LevelGoal* goal = nullptr;
    // The new carpet counts towards its level goal right here, if the level has one and the spawn
    // succeeded.
    if (carpet != nullptr && GetChessboard().TryGetLevelGoal(spawn.ChipId, goal)) {
        goal->Collect(*carpet, DestroyParam{}, 0, 0);
    }
}

void Cell::Remove(DestroyParam& destroyParam) {
    if (!m_DestroyableChips.empty()) {
        Remove(m_DestroyableChips.front(), destroyParam);
    }
}

// Unlike Destroy, this takes the chip off whatever its grade or protection, and sets off no side
// hits, cascade or collection.
void Cell::Remove(ChipHandle chip, DestroyParam& destroyParam) {
    if (!chip.IsVaild()) {
        return;
    }
    // Specials, boosters and the winning streak: bits 8 to 4096.
    constexpr auto kCollectingSources = static_cast<EDestroySource>(8184);
    if (destroyParam.IsSource(kCollectingSources)) {
        // Has to come before TakeOffBoard, while the owner's position can still be read; without
        // an owner this cell's position is used.
        GetChessboard().CollectIfNeed(*chip, chip->Owner != nullptr ? chip->Owner->Pos() : m_Pos, destroyParam);
    }
    TakeOffBoard(*chip, nullptr);
    GetChessboard().OnChipDestroyed(*chip, destroyParam);
    if (destroyParam.NeedSpawnCarpet) {
        SpawnCarpetIfNeed();
    }
    ChipDestroyParam::Execute(m_Context, *chip);
    MatchActionParam::DestroyChip(m_Context, *chip);
    if (m_Context.HasActivity(EMatchActivity::CollectHeart) && chip->ChipId() == 4) {
        MatchActionParam::ShowCollectTips(m_Context, m_Pos, 1, GenerateCollectType::Remove);
    }
    chip.RemoveReference();
}

Chip* Cell::Spawn(const SpawnParam& spawnParam) {
    OnDirty();
    ChipHandle chip = m_Context.GetChipFactory().Get(spawnParam.ChipId, spawnParam.Grade, spawnParam.PatternId, nullptr,
                                                     spawnParam.ChipKey);
    // Without a chip from the factory the caller gets null, and no event is sent.
    if (!chip.IsVaild()) {
        return nullptr;
    }
    // Placed before the events below, so that their receivers find the chip on its cell.
    AddChip(chip);
    if (spawnParam.ProtectFrame >= 1) {
        chip->DestroyProtectFrame = GetTickSchedule().Frame() + spawnParam.ProtectFrame;
    }
    ChipBirthParam::Execute(m_Context, ChipInfo::FromChip(*chip, m_Pos));
    ChipActionParam::Spawn(m_Context, *chip);
    MatchActionParam::SpawnChip(m_Context, *chip);
    if (m_Context.HasActivity(EMatchActivity::CollectPropeller) && chip->ChipType() == config::EChipType_Kite) {
        MatchActionParam::ShowCollectTips(m_Context, m_Pos, 1, GenerateCollectType::Spawn);
    }
    GetChessboard().OnChipSpawned(*chip);
    if (chip->BonusType() != config::EBonusType_None && m_Context.GetLevelEvent() != nullptr) {
        m_Context.GetLevelEvent()->OnSpawnBonus(chip->BonusType());
    }
    return &*chip;
}

// --- delayed forms ---

void Cell::DelayDestroy(ELockSource source, int32_t delayFrame, ChipHandle chip, const DestroyParam& destroyParam,
                        int32_t directions) {
    // Locked from now until the tick runs, which releases the same lock before it hits.
    Lock(source);
    GetTickSchedule().AddTick(GetPool().GetTick(s_DelayDestroyTick, this, source, chip, destroyParam, directions),
                              delayFrame);
}

void Cell::DelayDestroy(ELockSource source, int32_t delayFrame, const DestroyParam& destroyParam, int32_t directions) {
    if (m_DestroyableChips.empty()) {
        return;
    }
    // The target is fixed now, not when the delay ends: a chip that lands on top meanwhile isn't
    // hit in its place. An empty cell returned above without taking a lock.
    DelayDestroy(source, delayFrame, m_DestroyableChips.front(), destroyParam, directions);
}

void Cell::DelayRemove(ELockSource source, int32_t delayFrame, const DestroyParam& destroyParam) {
    if (m_DestroyableChips.empty()) {
        return;
    }
    DelayRemove(source, delayFrame, m_DestroyableChips.front(), destroyParam);
}

void Cell::DelayRemove(ELockSource source, int32_t delayFrame, ChipHandle chip, const DestroyParam& destroyParam) {
    Lock(source);
    GetTickSchedule().AddTick(GetPool().GetTick(s_DelayRemoveTick, this, source, chip, destroyParam), delayFrame);
}

// ProtectFrame starts counting when the chip appears, not when this is called, because Spawn reads
// the frame itself.
void Cell::DelaySpawn(ELockSource source, int32_t delayFrame, const SpawnParam& spawnParam) {
    Lock(source);
    GetTickSchedule().AddTick(GetPool().GetTick(s_DelaySpawnTick, this, source, spawnParam), delayFrame);
}

} // namespace orvel::match3
