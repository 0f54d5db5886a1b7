/*
 * Runs a drill from collecting to firing. OnInit reads direction, count and collected id from the
 * birth pattern, and Collect counts pieces down until it schedules the destroy. When that destroy
 * lands, OnDestroyed locks the drill's two cells and schedules a tick, which clears both cells and
 * launches the drill line. The destroy parameter travels the whole way, so its shared lists need
 * their own references while the tick waits.
 */
#include "match3/engine/chips/groups/ChipDrill.h"

#include "match3/engine/board/birth/BirthPattern.h"
#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/chips/specials/ChipRocket.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/engine/core/runtime/RecycleTick.h"
#include "match3/engine/core/runtime/TickSchedule.h"

namespace orvel::match3 {

namespace {

// Hits everything in the cell. The owner cells gathered by the call are not used here, so their
// list is released at once.
void DestroyCell(Cell& cell, DestroyParam& param) {
    ListHandle<Cell*> ownerCells;
    cell.DestroyAll(param, 0, ownerCells);
    ownerCells.RemoveReference();
}

// The break-out, once the delay is over. The parameter's lists are held from the schedule until here.
struct DelayFireTick final : ITick<Chessboard*, Cell*, Cell*, DestroyParam, EDirection> {
    void OnTick(Chessboard* board, Cell* anchor, Cell* second, DestroyParam param, EDirection direction) override {
        const int32_t interval = board->GetContext().Config().BonusRocketIntervalFame;
        // The waiting lock from OnDestroyed ends just before the hit; a timed lock then holds the
        // cell for the rocket interval.
        anchor->Unlock(ELockSource::Drill);
        DestroyCell(*anchor, param);
        anchor->LockFrame(ELockSource::Drill, interval);
        // Read after the anchor's hit and before the second cell's, so the second hit already
        // carries the anchor's carpet flag.
        param.NeedSpawnCarpet = anchor->HasChip(config::EChipType_Carpet);
        if (second != nullptr) {
            second->Unlock(ELockSource::Drill);
            DestroyCell(*second, param);
            second->LockFrame(ELockSource::Drill, interval);
            if (!param.NeedSpawnCarpet) {
                param.NeedSpawnCarpet = second->HasChip(config::EChipType_Carpet);
            }
            // A carpet in either cell spreads to both: with none under the anchor but one under
            // the second cell, both spawn it. The flag stays in the parameter for the drill line
            // too.
            if (param.NeedSpawnCarpet) {
                anchor->SpawnCarpetIfNeed();
                second->SpawnCarpetIfNeed();
            }
        } else if (param.NeedSpawnCarpet) {
            anchor->SpawnCarpetIfNeed();
        }
        int2 start;
        ERocketType rocketType = ERocketType::Horizontal;
        if (ChipDrill::TryGetFireStart(anchor->Pos(), direction, start, rocketType)) {
            ChipRocket::Destroy(param, *board, ELockSource::Rocket, start, start, rocketType, ERocketSource::Rocket,
                                board->GetContext().Config().DrillIntervalFame, {});
        }
        // Pairs with the three AddReference calls in OnDestroyed. It must stay last, since the
        // hits and the drill line above use the same parameter.
        param.RainbowDestroyCells.RemoveReference();
        param.HasDestroyOwnerCells.RemoveReference();
        param.DestroyCounter.RemoveReference();
    }
} s_DelayFireTick;

} // namespace

void ChipDrill::OnInit(Context& context, const PBChip& data, int32_t grade, uint32_t patternId,
                       const PBGroupInfo* group, int32_t chipKey) {
    Chip::OnInit(context, data, grade, patternId, group, chipKey);
    CollectChipId = 0;
    CollectCount = 0;
    Direction = NoDirection;
    m_Priority = 0;
    const BirthPattern* pattern = context.GetBirthPatternGroup().GetBirthPattern(config::EChipType_Drill, patternId);
    if (pattern == nullptr) {
        // The definition's size, nothing to collect.
        return;
    }
    // The pattern's width is a direction here, not a size; the switch below sets the real
    // footprint.
    Direction = static_cast<EDirection>(pattern->Width());
    switch (Direction) {
    case EDirection::Up:
    case EDirection::Down:
        m_Width = 1;
        m_Height = 2;
        break;
    case EDirection::Right:
    case EDirection::Left:
        m_Width = 2;
        m_Height = 1;
        break;
    // Any other value keeps the definition's size, and TryGetFireStart later refuses it, so no
    // line is fired.
    default:
        break;
    }
    CollectCount = pattern->Link();
    if (const auto& chips = pattern->Chips(); !chips.empty()) {
        CollectChipId = chips.front()->chip_id();
        m_Priority = chips.front()->weight();
    }
}

void ChipDrill::OnRecycle() {
    CollectChipId = 0;
    CollectCount = 0;
    Direction = NoDirection;
    m_Priority = 0;
    Chip::OnRecycle();
}

int2 ChipDrill::SecondPos(int2 anchor, EDirection direction) {
    return IsHorizontal(direction) ? anchor + int2{1, 0} : anchor + int2{0, 1};
}

bool ChipDrill::TryGetFireStart(int2 anchor, EDirection direction, int2& start, ERocketType& rocketType) {
    // The anchor is the lowest-left cell, so Up and Right must skip both drill cells while Down
    // and Left step back one. For anchor (3,4), Up starts at (3,6), Right at (5,4), Down at (3,3)
    // and Left at (2,4).
    switch (direction) {
    case EDirection::Up:
        start = anchor + int2{0, 2};
        rocketType = ERocketType::UpDrill;
        return true;
    case EDirection::Right:
        start = anchor + int2{2, 0};
        rocketType = ERocketType::RightDrill;
        return true;
    case EDirection::Down:
        start = anchor + int2{0, -1};
        rocketType = ERocketType::DownDrill;
        return true;
    case EDirection::Left:
        start = anchor + int2{-1, 0};
        rocketType = ERocketType::LeftDrill;
        return true;
    }
    return false;
}

bool ChipDrill::Collect(const Chip& chip, int2 pos) {
    --CollectCount;
    const int32_t flyFrame = Config().DrillFlyFrame;
    auto& fly =
        ChipActionParam::Get(GetContext(), *this, EChipActionType::Drill_CollectChip).AddParam<CollectChipParam>();
    fly.Info = ChipInfo::FromChip(chip, pos);
    fly.Info.Grade = 0;
    fly.FlyFrame = flyFrame;
    // A count of 1 drops to 0 here and goes on to the destroy; a higher one returns and keeps
    // collecting.
    if (CollectCount >= 1) {
        return false;
    }
    if (Owner != nullptr) {
        DestroyParam param;
        // The delayed hit gets a newly generated key of its own.
        param.DestroyKey = GetContext().DestroyKeyGenerator.Generate();
        Owner->DelayDestroy(ELockSource::Drill, flyFrame, ChipHandle(*this), param, 0);
    }
    return true;
}

void ChipDrill::OnDestroyed(DestroyParam& destroyParam) {
    Chessboard& board = GetChessboard();
    board.SetAllKiteDataDirty();
    if (Owner == nullptr) {
        return;
    }
    Cell* anchor = Owner;
    anchor->Lock(ELockSource::Drill);
    Cell* second = board.GetCell(SecondPos(anchor->Pos(), Direction));
    // The second cell may be absent; the tick then handles the anchor alone.
    if (second != nullptr) {
        second->Lock(ELockSource::Drill);
    }
    // The scheduled tick outlives this call, so it needs its own hold on the lists.
    destroyParam.RainbowDestroyCells.AddReference();
    destroyParam.HasDestroyOwnerCells.AddReference();
    destroyParam.DestroyCounter.AddReference();
    Context& context = GetContext();
    // The tick receives cells and the direction rather than the drill, so it does not depend on
    // the chip once the delay is over.
    context.GetTickSchedule().AddTick(
        context.GetPool().GetTick(s_DelayFireTick, &board, anchor, second, destroyParam, Direction),
        context.Config().DrillDelayFireFrame);
}

} // namespace orvel::match3
