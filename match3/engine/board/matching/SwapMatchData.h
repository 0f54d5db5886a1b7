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
#include <utility>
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
        // Optional, for many pictures of one board: the pairs of side neighbours (cell indices, the lower
        // first) that can both be swapable in any of them, in the order the full test visits them, and
        // whether any of them holds a tap special somewhere. The test then looks at these pairs only.
        const std::vector<std::pair<int32_t, int32_t>>* Pairs = nullptr;
        bool HasTapSpecial = false;
    };
    bool HasFillMatchable(const MovePicture& picture);
    // Whether every pattern id of these marks has a mark on a cell some move would take.
    bool HasMarkFillMatchable(const std::vector<CellMark>& needMatchableMarks);
    // The bonus type of the cell's top destroyable chip (None when the cell blocks destroying).
    EBonusType GetDestroyableBonusType(const Cell& cell) const;
    // A settled cell at pos whose match colour is matchColor.
    bool IsMatchable(int2 pos, EColor matchColor) const;

    // A scan over many pairs of a board that does not change meanwhile (hints, the move test) reads every
    // cell once: between BeginScan and EndScan the tests read the colours taken at BeginScan.
    void BeginScan();
    void EndScan() { m_IsScanning = false; }

    // Reads every cell for Scanned and TryMatchScanned (after BeginScan, the board still as it was then).
    void ReadScanCells();
    // A cell as ReadScanCells read it, by cell index (holes are not Present).
    struct ScanCell {
        bool Present = false;
        bool Swapable = false;
        // Whether the cell has a top destroyable chip (TryGetFristDestroyableChip), and its type.
        bool HasDestroyable = false;
        EChipType ChipType{};
        // GetDestroyableBonusType.
        EBonusType BonusType = config::EBonusType_None;
        // The cell's match colour, settled or not (what a chip moving out of it matches with).
        EColor MatchColor = config::EColor_None;
    };
    const ScanCell& Scanned(int32_t index) const { return m_ScanCells[static_cast<size_t>(index)]; }

    // A match the swap test found, before a result is made of it: the first shape that fits (null when none
    // does), the special it creates and the cell it was tested at (the moving chip's destination).
    struct SwapHit {
        const SwapMatchShape* Shape = nullptr;
        EBonusType BonusType = config::EBonusType_None;
        int2 CheckPos;
    };
    // TryMatch between BeginScan and EndScan on what the scan read of two cells of the board (fromPos and
    // toPos side neighbours), without making results: hit1 is the move of fromPos's chip into toPos, hit2
    // the other way.
    bool TryMatchScanned(int2 fromPos, int2 toPos, SwapHit& hit1, SwapHit& hit2);
    // The match result of a hit, as CheckSwapMatch makes it.
    Handle<MatchResult> MakeResult(const SwapHit& hit);
    // Kite, rockets and bomb: specials a tap fires, so that a board holding one always has a move.
    static bool IsTapSpecial(EBonusType type) {
        return type != config::EBonusType_None && type != config::EBonusType_Rainbow;
    }

    // The last neighbourhood scan (lower x, higher y, higher x, lower y; diagonals (-1,+1), (+1,+1),
    // (+1,-1), (-1,-1)).
    int4 MatchCount() const { return m_MatchCount; }
    int4 Diagonal() const { return m_Diagonal; }

private:
    // A cell of the move test: its index and position.
    struct ViewCell {
        int32_t Index = -1;
        int2 Pos;
    };
    // The move test over a view of the board (what BeginScan read, or a picture): view.Has(x, y) tells a
    // cell from a hole, and view.Bonus, Swapable and Color answer for a cell index.
    template <class View> bool HasFillMatchableScan(const View& view);
    // Whether moving either cell's chip into the other is a move.
    template <class View> bool CheckFillSwapPair(const View& view, ViewCell cell, ViewCell neighbour);
    template <class View>
    bool CheckFillSwapMatch(const View& view, ViewCell fromCell, EBonusType fromBonusType, ViewCell toCell,
                            EBonusType toBonusType);
    // The swap input's test of moving a chip of matchColor from fromPos into toPos.
    SwapHit FindSwapMatch(int2 fromPos, EColor matchColor, int2 toPos);
    void FillData(int2 matchPos, EColor matchColor, int2 fromPos);
    template <class Matchable> void FillData(int2 matchPos, EColor matchColor, int2 fromPos, Matchable isMatchable);
    // The shapes the last neighbourhood scan fits into m_Fits.
    void FillFits();
    // The colour the scan took at pos (None off the board).
    EColor ScanColor(int2 pos) const;
    // The index of the first shape of list `list` that the last neighbourhood scan fits, or -1.
    int32_t FirstFit(size_t list) const;

    Context& m_Context;
    FallMatchData& m_FallMatchData;
    int4 m_MatchCount;
    int4 m_Diagonal;
    // The six shape lists of the configuration: the swap input's five (rainbow, bomb, rocket, kite, normal)
    // and the move test's. Every shape of them is one bit, in list order: list i holds the bits from
    // m_ListBegin[i] up to m_ListBegin[i + 1]. For each of the eight counts of a scan (four runs, four
    // diagonals) and each value of it up to the largest need of any shape, m_Masks holds the shapes whose
    // need that value meets (m_Words words each, the first at word (m_MaskAt[count] + value) * m_Words), so
    // that the shapes a scan fits are the AND of eight masks.
    static constexpr size_t kListCount = 6;
    std::array<const std::vector<SwapMatchShape>*, kListCount> m_Lists{};
    std::array<int32_t, kListCount + 1> m_ListBegin{};
    // The least sum of needs of each list: counts that sum to less fit none of its shapes.
    std::array<int32_t, kListCount> m_ListLeast{};
    std::array<int32_t, 8> m_MaxNeed{};
    std::array<int32_t, 8> m_MaskAt{};
    size_t m_Words = 1;
    std::vector<uint64_t> m_Masks;
    // The shapes the last scan fits (FillFits), and the sum of its counts (FillData).
    std::vector<uint64_t> m_Fits;
    int32_t m_CountSum = 0;
    // The least need of the swap input's five lists.
    int32_t m_LeastOfMatchLists = 0;
    // The match colour of each settled cell, None for any other cell and for holes, with a border of None
    // around the board: (x + 1) + (y + 1) * (width + 2).
    std::vector<EColor> m_PaddedColors;
    std::vector<ScanCell> m_ScanCells;
    int32_t m_ScanWidth = 0;
    int32_t m_ScanHeight = 0;
    bool m_IsScanning = false;
};

} // namespace orvel::match3
