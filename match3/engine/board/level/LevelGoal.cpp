/*
 * Keeps the count of one level goal and reports collected pieces through action params. Collect
 * moves the number without testing the chip, so callers ask IsGoal first; Increase raises it.
 * FillRecoverData writes what the constructor reads back on a resume.
 */
#include "match3/engine/board/level/LevelGoal.h"

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/chips/base/Chip.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/engine/core/runtime/Context.h"

namespace orvel::match3 {

LevelGoal::LevelGoal(Context& context, const config::PBCollection& data, int32_t index,
                     const PBLevelRecoverDef* recoverData)
    : ChipId(data.chip_id()), Number(data.number()), Index(index), m_Context(&context) {
    Type = context.Config().GetGoalType(ChipId);
    IsCollectGoalIncrease = context.Config().IsCollectGoalIncrease(ChipId);
    // On a resume data.number() holds only what was left at the save, so the starting number comes
    // from the recover data when it has an entry for this index.
    OriginNumber = recoverData != nullptr && index < recoverData->orign_goals_size() ? recoverData->orign_goals(index)
                                                                                     : data.number();
}

bool LevelGoal::IsGoal(const Chip& chip) const {
    return chip.GoalChipId() == ChipId;
}

void LevelGoal::Complete() {
    if (!IsCollectGoalIncrease) {
        Number = 0;
    }
}

void LevelGoal::Increase() {
    // A finished goal reopens here: Number goes from 0 to 1 and IsCompleted turns false.
    ++Number;
    MatchActionParam::IncreaseGoal(*m_Context, ChipId, Index);
}

void LevelGoal::Collect(const Chip& chip, const DestroyParam& destroyParam, int32_t prevGrade, int32_t currGrade) {
    auto report = [&] {
        GoalActionParam::Collect(*m_Context, chip, prevGrade, currGrade, Index, Type, destroyParam.IsSpawnBonus,
                                 destroyParam.MatchDestroyIndex);
    };
    if (IsCollectGoalIncrease) {
        ++Number;
        report();
        m_LastDestroyKey = destroyParam.DestroyKey;
    } else if (Number > 0) {
        --Number;
        if (Number == 0) {
            // Kites stop aiming at pieces of a finished goal.
            m_Context->GetChessboard().SetAllKiteDataDirty();
        }
        report();
        // With Number 2 and four pieces of key 7, two count down to 0 and the other two only
        // report; a later piece of key 8 does neither.
        m_LastDestroyKey = destroyParam.DestroyKey;
    } else if (m_LastDestroyKey != 0 && m_LastDestroyKey == destroyParam.DestroyKey) {
        // The rest of the wave that finished the goal still flies to it.
        report();
    }
}

void LevelGoal::FillRecoverData(config::PBCollection& data, PBLevelRecoverDef& recoverData) const {
    data.set_chip_id(ChipId);
    data.set_number(Number);
    // Appended, not set by index, so goals must be written in Index order for the constructor to
    // find theirs.
    recoverData.add_orign_goals(OriginNumber);
}

} // namespace orvel::match3
