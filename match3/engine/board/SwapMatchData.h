#pragma once
// The swap matcher: whether exchanging two adjacent cells' chips is a legal move and, when the move makes a
// match, which cells it takes, which special it creates and where (always the cell the moving chip lands
// in). Also whether the board offers any move at all, and whether every group of matchable marks of a first
// fill can be reached by some move. Which patterns count is data: the swap shape lists of the configuration,
// tried rainbow, bomb, rocket, kite, normal, the first fitting shape of a list winning.

#include "match3/engine/board/Cell.h"
#include "match3/engine/board/MatchResult.h"
#include "match3/engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace orvel::match3 {

class Chessboard;
class Context;
class FallMatchData;
struct SwapMatchShape;

class SwapMatchData {
public:
    SwapMatchData(Context& context, FallMatchData& fallMatchData);

    // The swap input's test. The result handles (either may be empty) belong to the caller in every case;
    // swapType = (bonus type of fromCell, of toCell); swapFrame is written even for an illegal swap.
    bool TryMatch(Cell& fromCell, Cell& toCell, Handle<MatchResult>& matchResult1, Handle<MatchResult>& matchResult2,
                  int2& swapType, int32_t& swapFrame);
    // The same test without swap type and timing.
    bool TryMatch(Cell& fromCell, Cell& toCell, Handle<MatchResult>& matchResult1, Handle<MatchResult>& matchResult2);
    // The match made by moving fromCell's chip into toCell, or an empty handle.
    void CheckSwapMatch(Cell& fromCell, Cell& toCell, Handle<MatchResult>& matchResult);
    // Whether the board offers any legal move; stops at the first.
    bool HasFillMatchable();
    // Whether every pattern id of these marks has a mark on a cell some move would take.
    bool HasMarkFillMatchable(const std::vector<CellMark>& needMatchableMarks);
    // The bonus type of the cell's top destroyable chip (None when the cell blocks destroying).
    EBonusType GetDestroyableBonusType(const Cell& cell) const;
    // A settled cell at pos whose match colour is matchColor.
    bool IsMatchable(int2 pos, EColor matchColor) const;

    // The last neighbourhood scan (lower x, higher y, higher x, lower y; diagonals (-1,+1), (+1,+1),
    // (+1,-1), (-1,-1)).
    int4 MatchCount() const { return m_MatchCount; }
    int4 Diagonal() const { return m_Diagonal; }

private:
    void FillData(int2 matchPos, EColor matchColor, int2 fromPos);
    bool CheckShape(const SwapMatchShape& shape) const;
    bool CheckSwapMatchShapes(int2 checkPos, EBonusType bonusType, const std::vector<SwapMatchShape>& shapes,
                              Handle<MatchResult>& matchResult);
    Handle<MatchResult> GetMatchResult(int2 checkPos, EBonusType bonusType, const SwapMatchShape& shape);
    bool CheckFillSwapMatch(Cell& fromCell, EBonusType fromBonusType, Cell& toCell, EBonusType toBonusType);

    Context& m_Context;
    FallMatchData& m_FallMatchData;
    int4 m_MatchCount;
    int4 m_Diagonal;
};

} // namespace orvel::match3
