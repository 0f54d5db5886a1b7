/*
 * Separates being hit from being removed: Destroy reports each outside hit to the view and then
 * runs the base handling, where MinusGrade decides whether the grade moves.
 */
#include "match3/engine/chips/spawners/ChipReceiptPrinter.h"

#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/board/level/LevelGoal.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/ActionParams.h"

namespace orvel::match3 {

LevelGoal* ChipReceiptPrinter::GetLevelGoal() const {
    LevelGoal* goal = nullptr;
    GetChessboard().TryGetLevelGoal(*this, Config().GetGoalType(ChipId()), goal);
    return goal;
}

bool ChipReceiptPrinter::IsVaildFlyKiteTarget() const {
    // The goal is looked up afresh each time, so the printer stops being a target as soon as its
    // goal is completed or missing.
    const LevelGoal* goal = GetLevelGoal();
    return goal != nullptr && !goal->IsCompleted();
}

void ChipReceiptPrinter::MinusGrade(DestroyParam& destroyParam, int32_t& prevGrade, bool) {
    prevGrade = Grade;
    if (destroyParam.Source == EDestroySource::Self) {
        Grade = -1;
    }
}

bool ChipReceiptPrinter::Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy) {
    if (destroyParam.Source != EDestroySource::Self) {
        const LevelGoal* goal = GetLevelGoal();
        // Read before the base call, so it tells whether the goal was still open when this hit
        // arrived.
        const bool needCollect = goal != nullptr && !goal->IsCompleted();
        if (Owner != nullptr) {
            Owner->SetFlyKiteDataDirty();
        }
        ChipActionParam::FireReceiptPrinter(GetContext(), *this, needCollect);
    }
    return Chip::Destroy(destroyParam, directions, forceDestroy);
}

} // namespace orvel::match3
