#pragma once
// Where a kite goes. Every cell offers a kite priority (its FlyKiteData: what its most exposed chip is worth
// to a kite); this turns those priorities into one target cell. A plain kite takes the best single cell; a
// kite carrying a rocket the best landing cell for the rocket's sweep; a kite carrying a bomb the best centre
// for the bomb's area. Ties are drawn from the level's seeded generator, in a fixed scan order, so replays
// choose the same cells.
//
// Scores are doubled priorities; a kite's own neighbour loses 1 on its first choice, so it loses only to an
// equally valued cell and never to a lower one. Cells that carry the KiteTarget flag (another kite heads
// there) and the cells of the kite's rainbow run are never counted.
//
// One per board, created with it and sized by the board's set-up. The scratch lists keep their capacity, so
// a search allocates nothing.

#include "match3/engine/board/chessboard/DestroyParam.h"
#include "match3/engine/board/matching/FlyKiteData.h"
#include "match3/engine/core/config/ConfigTypes.h"
#include "match3/engine/core/runtime/Handle.h"
#include "match3/engine/core/util/Enums.h"
#include "match3/engine/core/util/Math.h"

#include <cstdint>
#include <vector>

namespace orvel::match3 {

class Cell;
class Chessboard;
class Context;

class KitePriorityData {
public:
    // Reads only the configuration: the board may still be under construction.
    explicit KitePriorityData(Context& context);
    KitePriorityData(const KitePriorityData&) = delete;
    KitePriorityData& operator=(const KitePriorityData&) = delete;

    void Init(int32_t width, int32_t height);

    // By the carried special: a rocket's landing cell, a bomb's centre, else the best single cell. The first
    // choice of a kite passes its own cell with ignoreAround; a choice in flight passes (0, 0) and false.
    // Null when nothing on the board is worth a kite.
    Cell* GetTarget(int2 kitePos, bool ignoreAround, EBonusType bonusType, DestroyParam& destroyParam);

    // The cell's entry for a kite hitting it from `directions`: null for a cell another kite heads for and
    // for a tin the hit cannot reach; the carpet entry for a carpet spread target while carpet goals are
    // open and the kite spreads carpet.
    const FlyKiteData* GetFlyKiteData(Cell& cell, bool needSpawnCarpet, int32_t directions);

    // The value of a rocket fired from pos along its row (horizontal) or column; 0 off the board.
    int32_t GetRocketPriority(int2 pos, bool isHorizontal, const Handle<CellSet>& rainbowSelectCells,
                              bool needSpawnCarpet);
    // The best landing cell on row (horizontal) or column `pos`: the highest doubled sweep value and a cell
    // drawn among those reaching it; the smallest int and null for a line without cells.
    int32_t GetRocketPriority(int2 kitePos, bool ignoreAround, int32_t pos, bool isHorizontal,
                              const Handle<CellSet>& rainbowSelectCells, bool needSpawnCarpet, Cell*& maxPriorityCell);
    // The value of a bomb's area around pos.
    int32_t GetBombPriority(int2 pos, const Handle<CellSet>& rainbowSelectCells, bool needSpawnCarpet);

    Cell* GetRocketTarget(int2 kitePos, bool ignoreAround, bool isHorizontal, DestroyParam& destroyParam);
    Cell* GetBombTarget(int2 kitePos, bool ignoreAround, DestroyParam& destroyParam);
    Cell* GetNormalTarget(int2 kitePos, bool ignoreAround, DestroyParam& destroyParam);

    // The fixed entry of a cell a carpet would spread into.
    const FlyKiteData& CarpetFlyKiteData() const { return m_CarpetFlyKiteData; }
    // What a plain colour chip is worth to a kite: a bomb kite prefers centres worth something else.
    int32_t ColorChipKitePriority() const { return m_ColorChipKitePriority; }

    // Whether a drill at drillPos pointing in `direction` keeps kites off cellPos: it points along the
    // cell's row or column past its own body (two cells up or right, one cell down or left).
    static bool IsDrillBlocking(int2 drillPos, EDirection direction, int2 cellPos);

private:
    // One cell of the line a rocket search sweeps, read once per line: whether it is a carpet spread
    // source and whether it belongs to the rainbow run.
    struct LineCell {
        match3::Cell* Cell = nullptr;
        bool Source = false;
        bool Skipped = false;
    };

    Chessboard& GetChessboard() const;
    // Reads row (horizontal) or column `line` into m_Line.
    void FillLine(int32_t line, bool isHorizontal, const Handle<CellSet>& rainbowSelectCells);
    // The sweep value of a rocket fired from index `start` of m_Line.
    int32_t SumLine(int32_t start, bool isHorizontal, bool needSpawnCarpet);
    // The sweep value of m_Line from any of its cells when every cell reads its entry with the same carpet
    // flag; false in `alike` (and 0) when a tin makes the value depend on the side it is hit from.
    int32_t SumLineAlike(bool needSpawnCarpet, bool& alike);
    // Starts one sum: no destroy-once chip counted yet.
    void BeginSum() { m_DestroyOnceChipKeys.clear(); }
    // Adds the entry's priority when it is worth something; a destroy-once chip only once per sum.
    void AddPriority(const FlyKiteData* data, int32_t& sum);
    bool HasOpenCarpetGoal() const;
    // GetFlyKiteData before its tin test: the entry for any hit.
    const FlyKiteData* GetUncheckedFlyKiteData(Cell& cell, bool needSpawnCarpet);
    // What a bomb search counts of one entry: its priority when it is worth something (else 0), and the
    // chip key a destroy-once chip is counted once by (else 0 in Once).
    struct BombEntry {
        int32_t Priority = 0;
        bool Once = false;
        int32_t ChipKey = 0;
    };
    // GetFlyKiteData (cell, carpet, All), looked up once per cell and carpet flag in one bomb search: the
    // board does not change during a search, and each entry is first read where a lookup per use would read
    // it, so the cells' lazily refreshed entries see the same reads.
    const BombEntry& GetBombEntry(Cell& cell, int32_t index, bool carpet);
    // Starts a bomb search: GetBombEntry looks every entry up again.
    void BeginBombSearch();
    // The area value of GetBombPriority, through GetBombEntry; `carpet` is whether the bomb spreads carpet
    // (asked, or its centre is a carpet spread source).
    int32_t SumBombArea(int2 pos, const Handle<CellSet>& rainbowSelectCells, bool carpet);

    // The area sums of one bomb search, from a grid of the entries: fills m_BombGrid with every cell's
    // entry for `carpet` (0 for cells of the rainbow run), and m_BombTable from it; false, with the grid
    // unusable, when an entry is a destroy-once chip.
    bool FillBombGrid(bool carpet, const Handle<CellSet>& rainbowSelectCells);
    // The area value at pos from m_BombGrid (from m_BombTable when the area is split into rectangles).
    int32_t SumBombGrid(int2 pos) const;
    // Splits the bomb area into rectangles of offsets (rows of adjacent offsets, stacked while alike); none
    // when an offset is listed twice, which the sums count twice.
    void SplitBombArea(const std::vector<int2>& shape);
    int32_t BombGridIndex(int2 pos) const { return (pos.x + m_BombMargin) + (pos.y + m_BombMargin) * m_BombStride; }

    Context& m_Context;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    uint32_t m_CarpetChipId = 0;
    FlyKiteData m_CarpetFlyKiteData;
    int32_t m_ColorChipKitePriority = 0;
    std::vector<int32_t> m_DestroyOnceChipKeys;
    // Candidates of one line, of all lines, and of the bomb's two groups.
    std::vector<Cell*> m_LineCells;
    std::vector<Cell*> m_Cells;
    std::vector<Cell*> m_SecondaryCells;
    std::vector<LineCell> m_Line;
    // GetBombEntry's entries by cell index and carpet flag, valid where the stamp is m_BombSearch.
    std::vector<BombEntry> m_BombEntries;
    std::vector<uint32_t> m_BombEntryStamps;
    uint32_t m_BombSearch = 0;
    // The board's entries with a margin of m_BombMargin cells of 0 all round, by BombGridIndex; the bomb
    // area as offsets in it.
    int32_t m_BombMargin = 0;
    int32_t m_BombStride = 0;
    std::vector<int32_t> m_BombGrid;
    std::vector<int32_t> m_BombGridOffsets;
    // The bomb area as rectangles of offsets from the centre, both ends included; and the summed-area
    // table of m_BombGrid (entry (row, column) sums the grid above and left of it, a row and a column
    // wider than the grid), filled with it, from which each rectangle sums in four reads.
    struct BombRect {
        int32_t X0, X1, Y0, Y1;
    };
    std::vector<BombRect> m_BombRects;
    std::vector<int32_t> m_BombTable;
};

} // namespace orvel::match3
