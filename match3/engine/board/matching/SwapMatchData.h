#pragma once
// The swap matcher: whether exchanging two adjacent cells' chips is a legal move and, when the move makes a
// match, which cells it takes, which special it creates and where (always the cell the moving chip lands
// in). Also whether the board offers any move at all, and whether every group of matchable marks of a first
// fill can be reached by some move. Which patterns count is data: the swap shape lists of the configuration,
// tried rainbow, bomb, rocket, kite, normal, the first fitting shape of a list winning.

#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/board/matching/MatchResult.h"
#include "match3/engine/core/util/Math.h"

#include <array>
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
    // The same test on a picture of a settled board given by cell index (x + y * width): each cell's match
    // colour, whether it is swapable, and the bonus type of its top destroyable chip. For a trial arrangement
    // that is not on the board; holes are read from the board.
    struct MovePicture {
        const std::vector<EColor>* Colors = nullptr;
        const std::vector<uint8_t>* Swapable = nullptr;
        const std::vector<EBonusType>* BonusTypes = nullptr;
    };
    bool HasFillMatchable(const MovePicture& picture);
    // Whether every pattern id of these marks has a mark on a cell some move would take.
    bool HasMarkFillMatchable(const std::vector<CellMark>& needMatchableMarks);
    // The bonus type of the cell's top destroyable chip (None when the cell blocks destroying).
    EBonusType GetDestroyableBonusType(const Cell& cell) const;
    // A settled cell at pos whose match colour is matchColor.
    bool IsMatchable(int2 pos, EColor matchColor) const;

    // A scan over many pairs of a board that does not change meanwhile (hints, the move test) reads every
    // cell's colour once: between BeginScan and EndScan the tests read the colours taken at BeginScan.
    void BeginScan();
    void EndScan() { m_IsScanning = false; }

    // The last neighbourhood scan (lower x, higher y, higher x, lower y; diagonals (-1,+1), (+1,+1),
    // (+1,-1), (-1,-1)).
    int4 MatchCount() const { return m_MatchCount; }
    int4 Diagonal() const { return m_Diagonal; }

private:
    // The move test over a view of the board (its own cells, or a picture of them): view.At(x, y) names a
    // cell (view.Has tells a hole), and view.Bonus, Swapable, Color and Pos answer for a named cell.
    template <class View> bool HasFillMatchableScan(const View& view);
    template <class View, class Ref>
    bool CheckFillSwapMatch(const View& view, Ref fromCell, EBonusType fromBonusType, Ref toCell,
                            EBonusType toBonusType);
    void FillData(int2 matchPos, EColor matchColor, int2 fromPos);
    template <class Matchable> void FillData(int2 matchPos, EColor matchColor, int2 fromPos, Matchable isMatchable);
    bool CheckShape(const SwapMatchShape& shape) const;
    struct ListNeed;
    // The prepared needs of a shape list of the configuration, or null for another list.
    const ListNeed* FindList(const std::vector<SwapMatchShape>& shapes) const;
    // Whether the last scan's counts fit the shape: CheckShape on the prepared needs.
    bool Fits(const ListNeed& list, size_t shape) const;
    // Every byte of the packed counts at least the need's: no borrow out of any byte's high bit.
    static constexpr uint64_t kPackedHigh = 0x8080808080808080ull;
    bool CheckSwapMatchShapes(int2 checkPos, EBonusType bonusType, const std::vector<SwapMatchShape>& shapes,
                              Handle<MatchResult>& matchResult);
    Handle<MatchResult> GetMatchResult(int2 checkPos, EBonusType bonusType, const SwapMatchShape& shape);

    Context& m_Context;
    FallMatchData& m_FallMatchData;
    int4 m_MatchCount;
    int4 m_Diagonal;
    // Each shape list of the configuration with its shapes' needs packed one byte per count (the eight counts
    // of a scan are packed alike, so that one subtraction compares them all), and the least sum of needs:
    // counts that sum to less fit none of its shapes.
    struct ListNeed {
        const std::vector<SwapMatchShape>* Shapes = nullptr;
        std::vector<uint64_t> Packed;
        int32_t Least = 0;
    };
    std::array<ListNeed, 6> m_ListNeeds{};
    // The last scan's counts, packed, and their sum.
    uint64_t m_PackedCounts = 0;
    int32_t m_CountSum = 0;
    // The least need of the swap input's five lists.
    int32_t m_LeastOfMatchLists = 0;
    // By cell index: the match colour of a settled cell, None for any other cell and for holes.
    std::vector<EColor> m_ScanColors;
    int32_t m_ScanWidth = 0;
    int32_t m_ScanHeight = 0;
    bool m_IsScanning = false;
};

inline bool SwapMatchData::Fits(const ListNeed& list, size_t shape) const {
    return (((m_PackedCounts | kPackedHigh) - list.Packed[shape]) & kPackedHigh) == kPackedHigh;
}

} // namespace orvel::match3
