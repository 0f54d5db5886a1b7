#pragma once
// Tool hints for the board view near the end of a level: the shuffle tool when the goals lag behind the
// moves, or a hammer, dart or bowling ball when one use would finish every goal. The search simulates the
// tool on the current board against a ledger of what each goal still needs, including collection items
// that would reach their exit; it changes nothing on the board.

#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/engine/core/runtime/Handle.h"
#include "match3/engine/core/util/Math.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace orvel::match3 {

class Chessboard;
class Chip;
class ConfigBase;

class PropTipsData {
public:
    explicit PropTipsData(Context& context);
    ~PropTipsData();
    PropTipsData(const PropTipsData&) = delete;
    PropTipsData& operator=(const PropTipsData&) = delete;

    // Writes the answer for the player's tool counts; PropId stays None without a fitting tool.
    void UpdatePropTips(PropTipsPoses& propTipsPoses, const NeedPropTipsDataParam& param);

    // The goals' remaining share exceeds the moves' remaining share: with isForceRefresh in the last three
    // moves, else once five moves were used. Never in an endless level.
    bool IsNeedTipRefresh(const NeedPropTipsDataParam& param, bool isForceRefresh) const;
    // Tool hints are allowed now: the last three moves, two moves since the last tool hint, and no chip on
    // the board whose kind blocks them.
    bool IsNeedTipOther(const NeedPropTipsDataParam& param) const;

    // The search steps, exposed for tests; each TryGet* runs after InitData and appends what it finds.
    void InitData();
    bool TryGetHammerPos(std::vector<int2>& poses);
    bool TryGetDartPos(std::vector<int2>& poses);
    bool TryGetBowlingPos(std::vector<int2>& poses);

    const std::vector<Chip*>& DestroyChips() const { return m_DestroyChips; }
    const std::vector<Chip*>& ChipCollections() const { return m_ChipCollections; }
    uint32_t LastTipsUseSteps() const { return m_LastTipsUseSteps; }

private:
    void InitNeedGoals();
    void RecycleGoals();
    // The tool deals chipSize hits to the chip; the ledger takes what that destroys or wears down.
    void MinusGoals(Chip& chip, int32_t chipSize, bool isCascade);
    bool IsNeedGoalsCompleted() const;
    int32_t* FindNeed(uint32_t goalChipId);
    static bool IsChipInX(const Chip& chip, int32_t x);
    static bool IsChipInY(const Chip& chip, int32_t y);

    Context& m_Context;
    Chessboard& m_Chessboard;
    const ConfigBase& m_Config;
    std::vector<Chip*> m_DestroyChips;
    std::vector<Chip*> m_ChipCollections;
    std::vector<ListHandle<int2>> m_ChipCollectionPaths;
    // Goal chip id -> what the simulation still needs of it; one entry per id.
    std::vector<std::pair<uint32_t, int32_t>> m_NeedGoals;
    uint32_t m_LastTipsUseSteps = 0;
};

} // namespace orvel::match3
