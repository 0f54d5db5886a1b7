// The cell's kite-target cache: which chip a kite would hit here and what it is worth.

#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/core/config/Match3Config.h"

#include <limits>
#include <tuple>

namespace orvel::match3 {

// Marks as little as the chip's reach allows: its own cell for a kite target, the cell and a
// board-wide notice for a chip that changes only its cells, else the whole board. Nothing is
// needed when the whole board is already marked.
void Cell::SetFlyKiteDataDirty(const Chip& chip) {
    Chessboard& board = GetChessboard();
    if (board.IsAllKiteDataDirty()) {
        return;
    }
    if (board.IsFlyKiteTarget(chip)) {
        m_FlyKiteData.SetDirty();
        return;
    }
    if (board.ChangesOnlyItsCells(chip)) {
        m_FlyKiteData.SetDirty();
        board.SetKiteCellsChanged();
        return;
    }
    // Not a target itself, so it may feed a collector or block cells elsewhere.
    board.SetAllKiteDataDirty();
}

void Cell::SetFlyKiteDataDirty() {
    if (!GetChessboard().IsAllKiteDataDirty()) {
        m_FlyKiteData.SetDirty();
    }
}

namespace {

// The chip's two bits of a cell's recorded inputs.
uint32_t FlyKiteInputBits(bool target, const Chip& chip, size_t index) {
    // Chip 2 that is a target and can be destroyed in one go gives 3 shifted by 4, which is 48.
    return ((target ? 1u : 0u) | (chip.CouldDestroyOnce ? 2u : 0u)) << (2 * index);
}

} // namespace

void Cell::ComputeFlyKiteData(int32_t version) {
    Chessboard& board = GetChessboard();
    FlyKiteData& data = m_FlyKiteData;
    // The lowest values let any real chip win the first comparison, and a priority still negative
    // after the loop means that none was chosen.
    data.Priority = std::numeric_limits<int32_t>::min();
    data.ChipLayerPriority = std::numeric_limits<int32_t>::min();
    // Two bits for each chip fill the 32-bit word at 16 chips; with more the inputs are not
    // recorded.
    m_HasFlyKiteInputs = m_Chips.size() <= 16;
    uint32_t inputs = 0;
    const bool blocked = board.IsBlockKiteTarget(*this);
    for (size_t i = 0; i < m_Chips.size(); ++i) {
        const ChipHandle& handle = m_Chips[i];
        Chip& chip = *handle;
        const bool isTarget = board.IsFlyKiteTarget(chip);
        if (m_HasFlyKiteInputs) {
            inputs |= FlyKiteInputBits(isTarget, chip, i);
        }
        // A blocked cell still records its inputs but chooses no chip, so it ends as empty data
        // below.
        if (blocked) {
            continue;
        }
        const int32_t layer = chip.ChipLayerPriority();
        int32_t priority = isTarget ? chip.FlyKitePriority() : 0;
        // A colour chip gains value only while its goal is open, even when it is no kite target
        // itself.
        if (chip.ChipType() == config::EChipType_Color) {
            LevelGoal* goal = nullptr;
            if (board.TryGetLevelGoal(chip.GoalChipId(), goal) && !goal->IsCompleted()) {
                priority += Config().CollectKitePriority;
            }
        }
        Chip* source = nullptr;
        if (isTarget && board.TryGetTargetFlyKiteSource(chip, source)) {
            priority = std::max(priority, source->FlyKitePriority());
        }
        // Layer first, then kite priority, then destroy priority; a full tie keeps the earlier chip.
        if (std::tuple(layer, priority, chip.DestroyPriority()) <=
            std::tuple(data.ChipLayerPriority, data.Priority, data.DestroyPriority)) {
            continue;
        }
        data.Priority = priority;
        data.DestroyPriority = chip.DestroyPriority();
        data.ChipLayerPriority = layer;
        data.DestroyOnce = chip.CouldDestroyOnce;
        data.ChipKey = handle.Key();
        data.Chip = handle.GetHandle();
        data.IsTinChip = chip.ChipType() == config::EChipType_Tin;
    }
    // Reached by an empty or blocked cell and by a winner of negative priority; a winner at 0
    // stays.
    if (data.Priority < 0) {
        data.Chip = {};
        data.IsTinChip = false;
        data.ChipKey = 0;
        data.Priority = 0;
        data.DestroyPriority = 0;
        data.ChipLayerPriority = 0;
        data.DestroyOnce = false;
    }
    // Stamped for an empty result too, so that it also counts as worked out for this version.
    data.Version = version;
    m_FlyKiteInputs = inputs;
}

const FlyKiteData& Cell::GetFlyKiteData() {
    Chessboard& board = GetChessboard();
    return GetFlyKiteData(board, board.KiteDataStamp());
}

} // namespace orvel::match3
