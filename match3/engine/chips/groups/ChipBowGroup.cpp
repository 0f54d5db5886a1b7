/*
 * Bursts a row in two stages. DestroyAll marks the group as fired, locks each member that has a
 * cell and schedules one tick for it; the tick later undoes both locks and sends the Self hit
 * through the cell to ChipBow::Destroy.
 */
#include "match3/engine/chips/groups/ChipBowGroup.h"

#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/chips/groups/ChipBow.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/engine/core/runtime/TickSchedule.h"

#include <cstdlib>

namespace orvel::match3 {

ChipBowGroup::DelayDestroyTick ChipBowGroup::DelayDestroyTick::Instance;

void ChipBowGroup::DelayDestroyTick::OnTick(Cell* cell, ChipHandle chip, DestroyParam destroyParam) {
    // Comes before the handle check, so a bow recycled during the wait does not leave its cell
    // locked.
    cell->Unlock(ELockSource::Bow);
    if (!chip.IsVaild()) {
        return;
    }
    // ChipBow::Destroy refuses a locked bow, even for a Self hit.
    static_cast<ChipBow&>(*chip).IsLock = false;
    cell->Destroy(chip, destroyParam, 0, false);
}

ChipBowGroup::ChipBowGroup(Chessboard& chessboard, int32_t groupId)
    : ChipGroupBase(config::EChipType_Bow, groupId), m_Chessboard(chessboard), m_Context(chessboard.GetContext()) {}

void ChipBowGroup::DestroyAll(int2 origin) {
    m_IsFire = true;
    const int32_t interval = m_Context.Config().BowDestroyIntervalFrame;
    DestroyParam selfParam;
    selfParam.Source = EDestroySource::Self;
    for (const ChipHandle& member : m_Chips) {
        Cell* cell = member->Owner;
        if (cell == nullptr) {
            continue;
        }
        static_cast<ChipBow&>(*member).IsLock = true;
        const int2 pos = cell->Pos();
        // With interval 3, origin (2,4) and a member at (5,4), the delay is 3 * 3 = 9 frames.
        const int32_t delay = interval * (std::abs(origin.x - pos.x) + std::abs(origin.y - pos.y));
        cell->Lock(ELockSource::Bow);
        m_Context.GetTickSchedule().AddTick(
            m_Context.GetPool().GetTick(DelayDestroyTick::Instance, cell, member, selfParam), delay);
    }
}

} // namespace orvel::match3
