/*
 * Decides when a list of hats has thrown enough, then tells the hats and the view. The first
 * handle that still resolves stands for the whole list, because its SpawnChipId picks the goal.
 * OnTick runs two latches in order: completion is marked on the list and on every live hat, and
 * only then is the announcement made, once no hat has a chip in flight.
 */
#include "match3/engine/chips/groups/ChipMagicHatList.h"

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/chips/spawners/ChipMagicHat.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/runtime/Context.h"

#include <algorithm>

namespace orvel::match3 {

ChipMagicHatList::ChipMagicHatList(Context& context) : m_Context(context) {
    m_List.reserve(8);
}

void ChipMagicHatList::Add(ChipMagicHat& hat) {
    m_List.emplace_back(hat);
    hat.MagicHatList = this;
}

// Compares resolved chips; a hat that is not listed leaves the list unchanged.
void ChipMagicHatList::Remove(const Chip& hat) {
    auto it = std::find_if(m_List.begin(), m_List.end(), [&](const ChipHandle& h) { return h.GetChip() == &hat; });
    if (it != m_List.end()) {
        m_List.erase(it);
    }
}

// Skips handles whose chip is gone, so that a dead front entry does not hide the hats behind it.
ChipMagicHat* ChipMagicHatList::First() const {
    for (const ChipHandle& handle : m_List) {
        if (Chip* chip = handle.GetChip()) {
            return static_cast<ChipMagicHat*>(chip);
        }
    }
    return nullptr;
}

bool ChipMagicHatList::GetIsCompleted() const {
    const ChipMagicHat* first = First();
    if (first == nullptr) {
        return false;
    }
    if (m_IsCompleted) {
        return true;
    }
    Chessboard& board = m_Context.GetChessboard();
    LevelGoal* goal = nullptr;
    if (!board.TryGetLevelGoal(first->SpawnChipId, goal) || goal->IsCompleted()) {
        return true;
    }
    // With a goal Number of 10, 7 such chips on the board and two hats with FlyingCount 2 and 1,
    // the sum is 7 + 3 = 10 and the list is completed.
    int64_t count = board.GetExistChipNumber(first->SpawnChipId);
    for (const ChipHandle& handle : m_List) {
        if (const Chip* chip = handle.GetChip()) {
            count += static_cast<const ChipMagicHat*>(chip)->FlyingCount;
        }
    }
    return count >= static_cast<int64_t>(goal->Number);
}

void ChipMagicHatList::OnTick() {
    if (!m_IsCompleted) {
        if (!GetIsCompleted()) {
            return;
        }
        m_IsCompleted = true;
        // TryGetFlyKiteSource offers no hat from here on, so kite data worked out earlier has to
        // be renewed.
        m_Context.GetChessboard().SetAllKiteDataDirty();
        for (const ChipHandle& handle : m_List) {
            if (Chip* chip = handle.GetChip()) {
                static_cast<ChipMagicHat*>(chip)->IsCompleted = true;
            }
        }
    }
    if (m_IsFireCompleted) {
        return;
    }
    // One hat with a chip in flight puts the announcement off to a later call; with none in flight
    // it follows in the same call that completed the list.
    for (const ChipHandle& handle : m_List) {
        const Chip* chip = handle.GetChip();
        if (chip != nullptr && static_cast<const ChipMagicHat*>(chip)->FlyingCount > 0) {
            return;
        }
    }
    m_IsFireCompleted = true;
    for (const ChipHandle& handle : m_List) {
        if (Chip* chip = handle.GetChip()) {
            ChipActionParam::Get(m_Context, *chip, EChipActionType::FireMagicHatComplete);
        }
    }
}

bool ChipMagicHatList::TryGetFlyKiteSource(const Chip& chip, Chip*& hat) const {
    hat = nullptr;
    ChipMagicHat* first = First();
    if (first == nullptr || first->SpawnChipId != chip.ChipId() || GetIsCompleted()) {
        return false;
    }
    hat = first;
    return true;
}

} // namespace orvel::match3
