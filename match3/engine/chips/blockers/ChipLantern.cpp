/*
 * Regrows the chip by way of a swap wait: ChangeStateIfNeed starts it, OnTick polls it and adds a
 * grade when it ends. Destroy notes the board's swap index, from which OnTick tells whether the
 * chip was hit too recently to grow.
 */
#include "match3/engine/chips/blockers/ChipLantern.h"

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/board/level/LevelGoal.h"
#include "match3/engine/core/config/Match3Config.h"

namespace orvel::match3 {

void ChipLantern::OnInit(Context& context, const PBChip& data, int32_t grade, uint32_t patternId,
                         const PBGroupInfo* group, int32_t chipKey) {
    Chip::OnInit(context, data, grade, patternId, group, chipKey);
    // A block_grade of 3 allows grades up to 2; 0 or 1 leaves a top grade of 0, and such a chip
    // does not grow.
    m_MaxGrade = data.block_grade() >= 2 ? static_cast<int32_t>(data.block_grade()) : 1;
}

void ChipLantern::ChangeStateIfNeed(int32_t swapKey) {
    m_Wait.Stop();
    if (Grade >= m_MaxGrade - 1) {
        return;
    }
    const int32_t delay = GetChessboard().HasSwapKeyTimes(swapKey) ? 0 : Config().LanternDelayChangeStateFrame;
    m_Wait.Start(*this, *this, swapKey, delay);
}

void ChipLantern::OnTick() {
    if (!m_Wait.Step(GetChessboard())) {
        return;
    }
    Chessboard& board = GetChessboard();
    // The grade is tested again because it may have changed during the wait. A hit at swap index 7
    // blocks growth while the board is still at 7 (difference 0) and allows it at 8.
    if (IsDestroyed() || Grade >= m_MaxGrade - 1 || board.SwapIndex() - m_DestroySwapIndex <= 0) {
        return;
    }
    UpdateGrade(Grade + 1);
    // The goal counts the grades it still has to take off; only a grown chip asks for one more.
    LevelGoal* goal = nullptr;
    if (Config().GetGoalType(ChipId()) == config::EGoalType_MinusGrade &&
        board.TryGetLevelGoal(*this, config::EGoalType_MinusGrade, goal)) {
        goal->Increase();
    }
}

void ChipLantern::OnRecycle() {
    m_Wait.Reset();
    m_DestroySwapIndex = 0;
    Chip::OnRecycle();
}

bool ChipLantern::Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy) {
    const bool result = Chip::Destroy(destroyParam, directions, forceDestroy);
    m_DestroySwapIndex = GetChessboard().SwapIndex();
    return result;
}

} // namespace orvel::match3
