// The cell's kite-target cache: which chip a kite would hit here and what it is worth.

#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/core/config/Match3Config.h"

#include <limits>
#include <tuple>

namespace orvel::match3 {

void Cell::SetFlyKiteDataDirty(const Chip& chip) {
    Chessboard& board = GetChessboard();
    if (board.IsAllKiteDataDirty()) {
        return;
    }
    if (board.IsFlyKiteTarget(chip)) {
        m_FlyKiteData.SetDirty();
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

const FlyKiteData& Cell::GetFlyKiteData() {
    Chessboard& board = GetChessboard();
    const int32_t version = board.AllKiteDataVersion();
    if (!m_FlyKiteData.IsDirty(version)) {
        return m_FlyKiteData;
    }
    FlyKiteData& data = m_FlyKiteData;
    data.Priority = std::numeric_limits<int32_t>::min();
    data.ChipLayerPriority = std::numeric_limits<int32_t>::min();
    if (!board.IsBlockKiteTarget(*this)) {
        for (const ChipHandle& handle : m_Chips) {
            Chip& chip = *handle;
            const int32_t layer = chip.ChipLayerPriority();
            const bool isTarget = board.IsFlyKiteTarget(chip);
            int32_t priority = isTarget ? chip.FlyKitePriority() : 0;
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
            data.Version = version;
            data.Priority = priority;
            data.DestroyPriority = chip.DestroyPriority();
            data.ChipLayerPriority = layer;
            data.DestroyOnce = chip.CouldDestroyOnce;
            data.ChipKey = handle.Key();
            data.Chip = handle.GetHandle();
        }
    }
    if (data.Priority < 0) {
        data.Chip = {};
        data.ChipKey = 0;
        data.Version = version;
        data.Priority = 0;
        data.DestroyPriority = 0;
        data.ChipLayerPriority = 0;
        data.DestroyOnce = false;
    }
    return data;
}

} // namespace orvel::match3
