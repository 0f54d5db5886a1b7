/*
 * Lets hits from outside fire the chip without costing it a grade; only a hit with source Self
 * ends it. Both kinds go on to Chip::Destroy, which calls back into the MinusGrade override here
 * to learn the new grade.
 */
#include "match3/engine/chips/ChipReceiptPrinter.h"

#include "match3/engine/board/Cell.h"
#include "match3/engine/board/Chessboard.h"
#include "match3/engine/board/LevelGoal.h"
#include "match3/engine/core/ActionParams.h"
#include "match3/engine/core/Match3Config.h"

namespace orvel::match3 {

LevelGoal* ChipReceiptPrinter::GetLevelGoal() const {
    LevelGoal* goal = nullptr;
    GetChessboard().TryGetLevelGoal(*this, Config().GetGoalType(ChipId()), goal);
    return goal;
}

bool ChipReceiptPrinter::IsVaildFlyKiteTarget() const {
    const LevelGoal* goal = GetLevelGoal();
    return goal != nullptr && !goal->IsCompleted();
}

void ChipReceiptPrinter::MinusGrade(DestroyParam& destroyParam, int32_t& prevGrade, bool) {
    prevGrade = Grade;
    if (destroyParam.Source == EDestroySource::Self) {
        // Skips the remaining grades: a chip at 2 goes straight to -1, which Chip::Destroy reads
        // as destroyed. For other sources prevGrade equals Grade, so the chip stays.
        Grade = -1;
    }
}

bool ChipReceiptPrinter::Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy) {
    if (destroyParam.Source != EDestroySource::Self) {
        const LevelGoal* goal = GetLevelGoal();
        // Read before Chip::Destroy runs, because that call reports to goals and could change the
        // answer.
        const bool needCollect = goal != nullptr && !goal->IsCompleted();
        if (Owner != nullptr) {
            Owner->SetFlyKiteDataDirty();
        }
        ChipActionParam::FireReceiptPrinter(GetContext(), *this, needCollect);
    }
    return Chip::Destroy(destroyParam, directions, forceDestroy);
}

} // namespace orvel::match3
