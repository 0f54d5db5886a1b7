#pragma once
// One goal of the level: a goal chip id and a number of pieces. Chips that count for it report when they
// are destroyed or lose a grade; the goal tells the view which piece flies to its slot. A goal that is
// already done still takes every piece of the destroy wave that finished it, so they all fly; later waves
// report nothing. Gold goals count upward and never complete.

#include "match3/engine/board/chessboard/DestroyParam.h"
#include "match3/engine/core/config/ConfigTypes.h"

#include <cstdint>

namespace orvel::match3 {

class Chip;
class Context;

class LevelGoal {
public:
    LevelGoal(Context& context, const config::PBCollection& data, int32_t index, const PBLevelRecoverDef* recoverData);

    // The chip's goal chip id is this goal's.
    bool IsGoal(const Chip& chip) const;
    bool IsCompleted() const { return !IsCollectGoalIncrease && Number == 0; }
    // Sets a counting-down goal to 0 (the debug cheat); nothing for a goal that counts up.
    void Complete();
    // One piece more to collect (collection makers, ice sculptures, lanterns).
    void Increase();
    void Collect(const Chip& chip, const DestroyParam& destroyParam, int32_t prevGrade, int32_t currGrade);
    void FillRecoverData(config::PBCollection& data, PBLevelRecoverDef& recoverData) const;

    uint32_t ChipId = 0;
    // Pieces still to collect; for an increasing goal, pieces collected so far.
    uint32_t Number = 0;
    // The number at level start, kept across resumes.
    uint32_t OriginNumber = 0;
    int32_t Index = 0;
    EGoalType Type = config::EGoalType_None;
    bool IsCollectGoalIncrease = false;

private:
    Context* m_Context;
    int32_t m_LastDestroyKey = 0;
};

} // namespace orvel::match3
