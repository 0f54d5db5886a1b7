/*
 * Picks the cell a kite flies to by scoring what a hit there would take: one cell, a rocket's row
 * or column, or a bomb's area. GetTarget chooses the search by bonus type; each search reads the
 * cells' FlyKiteData entries, gathers the cells with the best score and draws one of them at
 * random. The line buffer, the counted destroy-once keys, the candidate lists and the bomb entries
 * are members reused from call to call, so sums must run one after another, each started with
 * BeginSum. Init has to size these buffers for the board before the first search. Rocket and bomb
 * sums are shared between landing cells where these would read the same entries, and are taken
 * cell by cell otherwise.
 */
#include "match3/engine/board/matching/KitePriorityData.h"

#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/runtime/Context.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace orvel::match3 {

namespace {

// Start value of each best score: it lies below the scores Keep is offered, so the first cell is
// kept even when it scores 0 or -1.
constexpr int32_t kMinInt = std::numeric_limits<int32_t>::min();

// Side neighbours alone have distance 1; a diagonal cell has 2 and the kite's own cell 0, so
// neither counts as around.
bool IsAround(int2 kitePos, int2 pos) {
    return std::abs(pos.x - kitePos.x) + std::abs(pos.y - kitePos.y) == 1;
}

// Doubling makes room for a penalty of one that breaks ties without outweighing a real difference.
// A value of 5 beside the kite scores 9: it loses to a distant 5 (10) but still beats a distant 4
// (8).
int32_t Score(int32_t value, bool ignoreAround, int2 kitePos, int2 pos) {
    return 2 * value - (ignoreAround && IsAround(kitePos, pos) ? 1 : 0);
}

// A handle without a set means that no cell is excluded.
bool Contains(const Handle<CellSet>& cells, const Cell* cell) {
    return cells.IsVaild() && cells.Item->Contains(cell);
}

// Keeps the best score and every cell that reaches it.
void Keep(std::vector<Cell*>& best, int32_t& bestScore, Cell* cell, int32_t score) {
    if (score > bestScore) {
        bestScore = score;
        best.clear();
    }
    // Not an else: a new best has just raised bestScore to its own score and passes here too.
    // Scores 4, 6, 6 leave the two cells with 6.
    if (score == bestScore) {
        best.push_back(cell);
    }
}

// The flag can outlive the chip it was set for, so the handle is tested as well; TinChecked
// dereferences the chip on the strength of this answer.
bool IsTin(const FlyKiteData& data) {
    return data.IsTinChip && data.Chip.IsVaild();
}

// The entry, or null for a tin the hit from `directions` cannot reach.
const FlyKiteData* TinChecked(const FlyKiteData& data, int32_t directions) {
    // Entries that are not tins pass whatever the side of the hit.
    if (IsTin(data) && !data.Chip.Item->IsCouldDestroyable(directions)) {
        return nullptr;
    }
    return &data;
}

} // namespace

KitePriorityData::KitePriorityData(Context& context) : m_Context(context) {
    const Match3Config& config = context.Config();
    m_CarpetChipId = config.GetChipId(config::EChipType_Carpet);
    // Zero instead of the default -1, which marks an entry stale: without a configured priority,
    // spreading carpet is simply worth nothing to the sums.
    m_CarpetFlyKiteData.Priority = 0;
    if (const PBChip* carpet = config.GetChip(m_CarpetChipId); carpet != nullptr && carpet->kite_priority_size() > 0) {
        m_CarpetFlyKiteData.Priority = carpet->kite_priority(0);
    }
    // One entry stands for every cell that would be carpeted, so each of them must count on its
    // own; a destroy-once entry would count once per sum.
    m_CarpetFlyKiteData.DestroyOnce = false;
    m_CarpetFlyKiteData.ChipKey = 0;
    // GetBombTarget compares a centre's own priority with this value to put plain centres behind
    // the others.
    if (const PBChip* color = config.GetChip(config::EChipType_Color);
        color != nullptr && color->kite_priority_size() > 0) {
        m_ColorChipKitePriority = color->kite_priority(0);
    }
}

void KitePriorityData::Init(int32_t width, int32_t height) {
    m_Width = width;
    m_Height = height;
    const size_t size = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
    m_DestroyOnceChipKeys.reserve(size);
    m_LineCells.reserve(static_cast<size_t>(std::max(width, height)));
    m_Line.reserve(static_cast<size_t>(std::max({width, height, 0})));
    m_Cells.reserve(size);
    m_SecondaryCells.reserve(size);
    // The bomb grid has a margin as wide as the area reaches, so that an area sum tests no edge.
    m_BombMargin = 0;
    for (const int2 offset : m_Context.Config().BombAreaShape) {
        // The largest reach on either axis serves all four sides: offsets from -2 to 1 give a
        // margin of 2.
        m_BombMargin = std::max({m_BombMargin, std::abs(offset.x), std::abs(offset.y)});
    }
    // A width of 9 with a margin of 2 gives rows of 13.
    m_BombStride = std::max(width, 0) + 2 * m_BombMargin;
    m_BombGrid.assign(static_cast<size_t>(m_BombStride) * static_cast<size_t>(std::max(height, 0) + 2 * m_BombMargin),
                      0);
    // Cleared first, or a second Init would append the offsets again and double the sums. With a
    // stride of 13 the offset (-1, 1) becomes 12.
    m_BombGridOffsets.clear();
    for (const int2 offset : m_Context.Config().BombAreaShape) {
        m_BombGridOffsets.push_back(offset.x + offset.y * m_BombStride);
    }
    SplitBombArea(m_Context.Config().BombAreaShape);
    // One row and one column more than the grid: the first of each stay zero and stand for an
    // empty sum, so a rectangle touching the grid's edge needs no special case.
    m_BombTable.assign(
        static_cast<size_t>(m_BombStride + 1) * static_cast<size_t>(std::max(height, 0) + 2 * m_BombMargin + 1), 0);
    // Two slots per cell, without and with carpet. The arrays only grow; stamps and search number
    // are reset together, because stamp 0 means never filled and the next search becomes 1. If
    // nothing grows, old stamps may stay, since BeginBombSearch outdates them.
    if (m_BombEntries.size() < 2 * size) {
        m_BombEntries.assign(2 * size, BombEntry{});
        m_BombEntryStamps.assign(2 * size, 0);
        m_BombSearch = 0;
    }
}

Chessboard& KitePriorityData::GetChessboard() const {
    return m_Context.GetChessboard();
}

// The ranges are not symmetric: upwards and to the right, the cell next to drillPos does not
// count. From (3, 3), Up starts at (3, 5) and Down at (3, 2). Cells off the drill's own column or
// row never block.
bool KitePriorityData::IsDrillBlocking(int2 drillPos, EDirection direction, int2 cellPos) {
    switch (direction) {
    case EDirection::Up:
        return cellPos.x == drillPos.x && cellPos.y - drillPos.y >= 2;
    case EDirection::Right:
        return cellPos.y == drillPos.y && cellPos.x - drillPos.x >= 2;
    case EDirection::Down:
        return cellPos.x == drillPos.x && drillPos.y - cellPos.y >= 1;
    case EDirection::Left:
        return cellPos.y == drillPos.y && drillPos.x - cellPos.x >= 1;
    }
    return false;
}

bool KitePriorityData::HasOpenCarpetGoal() const {
    LevelGoal* goal = nullptr;
    if (!GetChessboard().TryGetLevelGoal(m_CarpetChipId, goal)) {
        return false;
    }
    // An increasing goal stays open whatever its number; any other is open while its number is
    // above zero.
    return goal->IsCollectGoalIncrease || goal->Number > 0;
}

// Null means that the hit gains nothing here: the cell is already a kite's target, or it holds a
// tin that cannot be destroyed from these directions.
const FlyKiteData* KitePriorityData::GetFlyKiteData(Cell& cell, bool needSpawnCarpet, int32_t directions) {
    const FlyKiteData* data = GetUncheckedFlyKiteData(cell, needSpawnCarpet);
    return data != nullptr ? TinChecked(*data, directions) : nullptr;
}

const FlyKiteData* KitePriorityData::GetUncheckedFlyKiteData(Cell& cell, bool needSpawnCarpet) {
    // Tested before the carpet, so a marked cell is worth nothing to another kite even where
    // carpet would spread.
    if (cell.HasFlags(ECellFlags::KiteTarget)) {
        return nullptr;
    }
    // The carpet entry replaces the cell's own entry; the two priorities are not added up.
    if (needSpawnCarpet && HasOpenCarpetGoal() && cell.IsCarpetSpreadTarget()) {
        return &m_CarpetFlyKiteData;
    }
    return &cell.GetFlyKiteData();
}

void KitePriorityData::AddPriority(const FlyKiteData* data, int32_t& sum) {
    // Comes before the key is recorded, so a worthless entry leaves no key behind.
    if (data == nullptr || data->Priority < 1) {
        return;
    }
    // A chip of priority 4 that covers three cells of the line adds 4, not 12: its cells share one
    // ChipKey, and the first of them to be visited records it.
    if (data->DestroyOnce) {
        if (std::find(m_DestroyOnceChipKeys.begin(), m_DestroyOnceChipKeys.end(), data->ChipKey) !=
            m_DestroyOnceChipKeys.end()) {
            return;
        }
        m_DestroyOnceChipKeys.push_back(data->ChipKey);
    }
    sum += data->Priority;
}

void KitePriorityData::FillLine(int32_t line, bool isHorizontal, const Handle<CellSet>& rainbowSelectCells) {
    Chessboard& board = GetChessboard();
    const int32_t length = isHorizontal ? m_Width : m_Height;
    m_Line.clear();
    for (int32_t i = 0; i < length; ++i) {
        LineCell entry;
        // Places without a cell stay in the list as empty entries, so an index in m_Line equals
        // the coordinate along the line. SumLine starts from such an index.
        entry.Cell = board.GetCell(isHorizontal ? int2{i, line} : int2{line, i});
        if (entry.Cell != nullptr) {
            entry.Source = entry.Cell->IsCarpetSpreadSource();
            entry.Skipped = Contains(rainbowSelectCells, entry.Cell);
        }
        m_Line.push_back(entry);
    }
}

// Sums a sweep landing at index start of the line FillLine last read, working outwards on both
// sides at once. From start 2 on a line of 5 the visits go 2, 1, 3, 0, 4. The order matters for
// the carpet flag, which changes on the way.
int32_t KitePriorityData::SumLine(int32_t start, bool isHorizontal, bool needSpawnCarpet) {
    // Hits on the lower side come from its higher neighbour, and the reverse. A carpet spread source
    // lets the sweep spread carpet from there outwards.
    const int32_t lowerDirections = isHorizontal ? DestroyDirection::Right : DestroyDirection::Up;
    const int32_t higherDirections = isHorizontal ? DestroyDirection::Left : DestroyDirection::Down;
    bool lowerCarpet = needSpawnCarpet;
    bool higherCarpet = needSpawnCarpet;
    int32_t sum = 0;
    BeginSum();
    // The carpet flag is passed by reference so that a source switches it on for itself and for
    // the cells farther out on its side, but not for those already passed.
    auto visit = [&](const LineCell& entry, int32_t directions, bool& carpet) {
        if (entry.Cell == nullptr) {
            return;
        }
        if (entry.Source) {
            carpet = true;
        }
        // A skipped cell adds nothing, yet if it is a source it has already switched the carpet on
        // above.
        if (!entry.Skipped) {
            AddPriority(GetFlyKiteData(*entry.Cell, carpet, directions), sum);
        }
    };
    const int32_t length = static_cast<int32_t>(m_Line.size());
    visit(m_Line[static_cast<size_t>(start)], DestroyDirection::All, lowerCarpet);
    // The landing cell belongs to both sides, so a source there starts carpet in both directions;
    // from here on each side keeps its own flag.
    higherCarpet = lowerCarpet;
    for (int32_t i = 1; start - i >= 0 || start + i < length; ++i) {
        if (start - i >= 0) {
            visit(m_Line[static_cast<size_t>(start - i)], lowerDirections, lowerCarpet);
        }
        if (start + i < length) {
            visit(m_Line[static_cast<size_t>(start + i)], higherDirections, higherCarpet);
        }
    }
    return sum;
}

// Sum of the whole line for the case where the landing cell makes no difference. If alike comes
// back false, the returned 0 means nothing and the caller must use SumLine for each landing cell.
int32_t KitePriorityData::SumLineAlike(bool needSpawnCarpet, bool& alike) {
    alike = true;
    int32_t sum = 0;
    BeginSum();
    for (const LineCell& entry : m_Line) {
        if (entry.Cell == nullptr || entry.Skipped) {
            continue;
        }
        const FlyKiteData* data = GetUncheckedFlyKiteData(*entry.Cell, needSpawnCarpet);
        // Whether a tin counts depends on the side it is hit from, and so on the landing cell.
        // Skipped tins never get here, as no sweep adds them.
        if (data != nullptr && IsTin(*data)) {
            alike = false;
            return 0;
        }
        AddPriority(data, sum);
    }
    return sum;
}

int32_t KitePriorityData::GetRocketPriority(int2 pos, bool isHorizontal, const Handle<CellSet>& rainbowSelectCells,
                                            bool needSpawnCarpet) {
    // Also keeps SumLine's start index inside the line.
    if (!GetChessboard().IsVaildPos(pos)) {
        return 0;
    }
    FillLine(isHorizontal ? pos.y : pos.x, isHorizontal, rainbowSelectCells);
    return SumLine(isHorizontal ? pos.x : pos.y, isHorizontal, needSpawnCarpet);
}

// Returns a score on the doubled scale of Score, not a plain sum, along with the cell to land on.
// A line without cells gives kMinInt and a null cell, so callers check the cell first.
int32_t KitePriorityData::GetRocketPriority(int2 kitePos, bool ignoreAround, int32_t pos, bool isHorizontal,
                                            const Handle<CellSet>& rainbowSelectCells, bool needSpawnCarpet,
                                            Cell*& maxPriorityCell) {
    maxPriorityCell = nullptr;
    m_LineCells.clear();
    int32_t best = kMinInt;
    // One pass over the line's cells serves every landing cell's sum.
    FillLine(pos, isHorizontal, rainbowSelectCells);
    // A sweep reads every cell of the line, each with the carpet flag the sweep carries there. Without a
    // carpet source on the line (or with carpet asked) that flag is the same everywhere, and without a tin
    // the side a hit comes from changes nothing: every landing cell then sweeps the same sum.
    bool alike = needSpawnCarpet ||
                 std::none_of(m_Line.begin(), m_Line.end(), [](const LineCell& entry) { return entry.Source; });
    // SumLineAlike can still turn alike off when it meets a tin; the loop below then falls back to
    // separate sums.
    const int32_t lineSum = alike ? SumLineAlike(needSpawnCarpet, alike) : 0;
    for (int32_t i = 0; i < static_cast<int32_t>(m_Line.size()); ++i) {
        Cell* cell = m_Line[static_cast<size_t>(i)].Cell;
        if (cell == nullptr) {
            continue;
        }
        const int2 at = isHorizontal ? int2{i, pos} : int2{pos, i};
        const int32_t sum = alike ? lineSum : SumLine(i, isHorizontal, needSpawnCarpet);
        // With a shared sum all cells tie, except that ignoreAround puts the kite's side
        // neighbours one point lower; these win only if the line has no other cell.
        Keep(m_LineCells, best, cell, Score(sum, ignoreAround, kitePos, at));
    }
    if (!m_LineCells.empty()) {
        // Drawn for each line that has a cell, even one GetRocketTarget then drops, so moving this
        // changes the sequence of random draws.
        maxPriorityCell = m_Context.GetRandom().Get(m_LineCells);
    }
    return best;
}

int32_t KitePriorityData::GetBombPriority(int2 pos, const Handle<CellSet>& rainbowSelectCells, bool needSpawnCarpet) {
    // Outdates the entries cached by an earlier search, which may describe a board that has
    // changed since.
    BeginBombSearch();
    if (!needSpawnCarpet) {
        const Cell* centre = GetChessboard().GetCell(pos);
        // A bomb landing on a carpet source spreads carpet over its whole area, as if carpet had
        // been asked for.
        needSpawnCarpet = centre != nullptr && centre->IsCarpetSpreadSource();
    }
    return SumBombArea(pos, rainbowSelectCells, needSpawnCarpet);
}

// Outdates the whole cache by raising one number: an entry is valid only while its stamp equals
// m_BombSearch.
void KitePriorityData::BeginBombSearch() {
    // Every stamp of the last search is stale; on wrapping, clear them all.
    if (++m_BombSearch == 0) {
        std::fill(m_BombEntryStamps.begin(), m_BombEntryStamps.end(), 0);
        // Zero is skipped because cleared stamps hold it; a search numbered 0 would take them for
        // valid.
        m_BombSearch = 1;
    }
}

const KitePriorityData::BombEntry& KitePriorityData::GetBombEntry(Cell& cell, int32_t index, bool carpet) {
    // Cell 10 uses slots 20 and 21. Overlapping areas in one search may read the same cell both
    // with and without carpet, so neither answer may overwrite the other.
    const auto slot = 2 * static_cast<size_t>(index) + (carpet ? 1 : 0);
    BombEntry& entry = m_BombEntries[slot];
    if (m_BombEntryStamps[slot] != m_BombSearch) {
        m_BombEntryStamps[slot] = m_BombSearch;
        const FlyKiteData* data = GetFlyKiteData(cell, carpet, DestroyDirection::All);
        // Null and priorities below 1 are both stored as 0, so users of the entry test for zero
        // alone. The stamp is set for them too, so worthless cells are not looked up again.
        const bool worth = data != nullptr && data->Priority >= 1;
        entry.Priority = worth ? data->Priority : 0;
        entry.Once = worth && data->DestroyOnce;
        entry.ChipKey = worth ? data->ChipKey : 0;
    }
    return entry;
}

int32_t KitePriorityData::SumBombArea(int2 pos, const Handle<CellSet>& rainbowSelectCells, bool carpet) {
    const Chessboard& board = GetChessboard();
    const CellSet* skipped = rainbowSelectCells.IsVaild() ? rainbowSelectCells.Item : nullptr;
    int32_t sum = 0;
    BeginSum();
    for (const int2 offset : m_Context.Config().BombAreaShape) {
        const int2 at = pos + offset;
        // Tested per axis, since an index alone would wrap into another row: on a width of 9, (-1,
        // 3) gives 26, which is the cell (8, 2).
        if (at.x < 0 || at.y < 0 || at.x >= m_Width || at.y >= m_Height) {
            continue;
        }
        const int32_t index = at.x + at.y * m_Width;
        Cell* cell = board.GetCell(index);
        if (cell == nullptr || (skipped != nullptr && skipped->Contains(cell))) {
            continue;
        }
        const BombEntry& entry = GetBombEntry(*cell, index, carpet);
        if (entry.Priority == 0) {
            continue;
        }
        if (entry.Once) {
            // A destroy-once chip counts once per sum.
            if (std::find(m_DestroyOnceChipKeys.begin(), m_DestroyOnceChipKeys.end(), entry.ChipKey) !=
                m_DestroyOnceChipKeys.end()) {
                continue;
            }
            m_DestroyOnceChipKeys.push_back(entry.ChipKey);
        }
        sum += entry.Priority;
    }
    return sum;
}

// Two draws: each line first sends its own best cell, then the lines with the best score are drawn
// from. A line with many tied cells therefore has one entry in the second draw, like any other.
Cell* KitePriorityData::GetRocketTarget(int2 kitePos, bool ignoreAround, bool isHorizontal,
                                        DestroyParam& destroyParam) {
    m_Cells.clear();
    int32_t best = kMinInt;
    const int32_t lines = isHorizontal ? m_Height : m_Width;
    for (int32_t line = 0; line < lines; ++line) {
        Cell* cell = nullptr;
        const int32_t score = GetRocketPriority(kitePos, ignoreAround, line, isHorizontal,
                                                destroyParam.RainbowDestroyCells, destroyParam.NeedSpawnCarpet, cell);
        // A line worth nothing is dropped, while a line of value 1 passes even beside the kite,
        // with a score of 1.
        if (cell == nullptr || score < 1) {
            continue;
        }
        Keep(m_Cells, best, cell, score);
    }
    return m_Cells.empty() ? nullptr : m_Context.GetRandom().Get(m_Cells);
}

// Writes each cell's own priority into the grid for SumBombGrid. On false the grid is only partly
// filled and the table still holds older sums, so the caller must use SumBombArea.
bool KitePriorityData::FillBombGrid(bool carpet, const Handle<CellSet>& rainbowSelectCells) {
    const CellSet* skipped = rainbowSelectCells.IsVaild() ? rainbowSelectCells.Item : nullptr;
    // The margin, places without a cell and skipped cells keep this zero and so add nothing to an
    // area.
    std::fill(m_BombGrid.begin(), m_BombGrid.end(), 0);
    for (Cell* cell : GetChessboard().Cells()) {
        const int2 pos = cell->Pos();
        const BombEntry& entry = GetBombEntry(*cell, pos.x + pos.y * m_Width, carpet);
        if (entry.Priority == 0 || (skipped != nullptr && skipped->Contains(cell))) {
            continue;
        }
        // Adding up grid values cannot tell that two cells share a chip, so a single such entry
        // rules the grid out.
        if (entry.Once) {
            return false;
        }
        m_BombGrid[static_cast<size_t>(BombGridIndex(pos))] = entry.Priority;
    }
    // Builds running sums: an entry holds the total of all grid cells in the rows and columns
    // before it. For the grid rows 1 2 and 3 4, the last table line reads 0, 4, 10.
    if (!m_BombRects.empty()) {
        const int32_t stride = m_BombStride;
        const int32_t rows = static_cast<int32_t>(m_BombGrid.size()) / std::max(stride, 1);
        int32_t* const table = m_BombTable.data();
        for (int32_t row = 0; row < rows; ++row) {
            const int32_t* const grid = m_BombGrid.data() + row * stride;
            const int32_t* const above = table + row * (stride + 1);
            int32_t* const line = table + (row + 1) * (stride + 1);
            int32_t rowSum = 0;
            for (int32_t column = 0; column < stride; ++column) {
                rowSum += grid[column];
                line[column + 1] = above[column + 1] + rowSum;
            }
        }
    }
    return true;
}

// Covers the area with rectangles, each of which costs four table reads whatever its size. A
// three-by-three square has three equal rows that merge into one rectangle, instead of nine
// offsets to add.
void KitePriorityData::SplitBombArea(const std::vector<int2>& shape) {
    m_BombRects.clear();
    std::vector<int2> offsets = shape;
    // Sorting by row, then column, puts adjacent offsets next to each other and guarantees that
    // the row before is finished when a rectangle is looked for to extend.
    std::sort(offsets.begin(), offsets.end(), [](int2 a, int2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    for (size_t i = 0; i < offsets.size();) {
        // One row of adjacent offsets: [x0, x1] on row y.
        const int32_t y = offsets[i].y;
        const int32_t x0 = offsets[i].x;
        int32_t x1 = x0;
        size_t next = i + 1;
        for (; next < offsets.size() && offsets[next].y == y; ++next) {
            if (offsets[next].x == x1) {
                // A rectangle would count the repeated cell once where the offsets count it twice.
                // An empty list sends SumBombGrid to the offsets and lets FillBombGrid leave out
                // the table.
                m_BombRects.clear(); // listed twice: the offset sums stay
                return;
            }
            if (offsets[next].x != x1 + 1) {
                // A gap ends the run; the outer loop starts a new one on the same row from the
                // offset after it.
                break;
            }
            x1 = offsets[next].x;
        }
        i = next;
        // Stacked on the rectangle that ends on the row above with the same columns, if there is one.
        auto below = std::find_if(m_BombRects.begin(), m_BombRects.end(), [&](const BombRect& rect) {
            return rect.Y1 == y - 1 && rect.X0 == x0 && rect.X1 == x1;
        });
        if (below != m_BombRects.end()) {
            below->Y1 = y;
        } else {
            m_BombRects.push_back(BombRect{x0, x1, y, y});
        }
    }
}

// Valid only after FillBombGrid returned true in this search, and for a position on the board.
int32_t KitePriorityData::SumBombGrid(int2 pos) const {
    if (!m_BombRects.empty()) {
        const int32_t width = m_BombStride + 1;
        const int32_t x = pos.x + m_BombMargin;
        const int32_t y = pos.y + m_BombMargin;
        const int32_t* const table = m_BombTable.data();
        int32_t sum = 0;
        for (const BombRect& rect : m_BombRects) {
            const int32_t top = (y + rect.Y0) * width;
            const int32_t bottom = (y + rect.Y1 + 1) * width;
            const int32_t left = x + rect.X0;
            const int32_t right = x + rect.X1 + 1;
            // The bottom and right edges lie one past the rectangle, because table entries exclude
            // their own row and column. The corner taken off twice is added back: for the 4 in
            // grid rows 1 2 and 3 4 this is 10 - 3 - 4 + 1 = 4.
            sum += table[bottom + right] - table[top + right] - table[bottom + left] + table[top + left];
        }
        return sum;
    }
    // The margin keeps each offset from a board cell inside the grid, so no edge is tested here.
    const int32_t* const centre = m_BombGrid.data() + BombGridIndex(pos);
    int32_t sum = 0;
    for (const int32_t offset : m_BombGridOffsets) {
        sum += centre[offset];
    }
    return sum;
}

Cell* KitePriorityData::GetBombTarget(int2 kitePos, bool ignoreAround, DestroyParam& destroyParam) {
    m_Cells.clear();
    m_SecondaryCells.clear();
    int32_t primaryBest = kMinInt;
    int32_t secondaryBest = kMinInt;
    BeginBombSearch();
    Chessboard& board = GetChessboard();
    // While every centre spreads carpet alike, each area reads the same entries as the centres' own (every
    // cell's own entry is read): the area sums then come from one grid of them, unless a destroy-once chip
    // must be counted once per area.
    bool sameCarpet = destroyParam.NeedSpawnCarpet;
    if (!sameCarpet) {
        sameCarpet = std::none_of(board.Cells().begin(), board.Cells().end(),
                                  [](const Cell* cell) { return cell->IsCarpetSpreadSource(); });
    }
    // The grid is filled only when one carpet flag holds for all centres, since it stores a single
    // value per cell.
    const bool fromGrid = sameCarpet && FillBombGrid(destroyParam.NeedSpawnCarpet, destroyParam.RainbowDestroyCells);
    for (Cell* cell : board.Cells()) {
        const int2 pos = cell->Pos();
        const bool carpet = destroyParam.NeedSpawnCarpet || (!sameCarpet && cell->IsCarpetSpreadSource());
        const int32_t ownPriority = GetBombEntry(*cell, pos.x + pos.y * m_Width, carpet).Priority;
        // The centre itself must be worth hitting: a cell with nothing to take is no target,
        // however rich the area around it.
        if (ownPriority == 0) {
            continue;
        }
        const int32_t area = fromGrid ? SumBombGrid(pos) : SumBombArea(pos, destroyParam.RainbowDestroyCells, carpet);
        const int32_t score = Score(area, ignoreAround, kitePos, pos);
        if (score <= 0) {
            continue;
        }
        // Centres whose own priority equals the colour chip's go to a second list, used only if
        // the first stays empty: a first-list score of 2 beats a second-list score of 40. The test
        // compares priorities, not chip types, and a centre that spreads carpet is always in the
        // first list.
        if (carpet || ownPriority != m_ColorChipKitePriority) {
            Keep(m_Cells, primaryBest, cell, score);
        } else {
            Keep(m_SecondaryCells, secondaryBest, cell, score);
        }
    }
    if (!m_Cells.empty()) {
        return m_Context.GetRandom().Get(m_Cells);
    }
    return m_SecondaryCells.empty() ? nullptr : m_Context.GetRandom().Get(m_SecondaryCells);
}

Cell* KitePriorityData::GetNormalTarget(int2 kitePos, bool ignoreAround, DestroyParam& destroyParam) {
    m_Cells.clear();
    int32_t best = kMinInt;
    // GetFlyKiteData (cell, carpet, All) for every cell, with what stays the same during the search read once.
    Chessboard& board = GetChessboard();
    const uint32_t stamp = board.KiteDataStamp();
    const CellSet* skipped =
        destroyParam.RainbowDestroyCells.IsVaild() ? destroyParam.RainbowDestroyCells.Item : nullptr;
    // The goal is looked up once here, where GetUncheckedFlyKiteData would look it up again for
    // each cell.
    const bool carpet = destroyParam.NeedSpawnCarpet && HasOpenCarpetGoal();
    for (Cell* cell : board.Cells()) {
        if ((skipped != nullptr && skipped->Contains(cell)) || cell->HasFlags(ECellFlags::KiteTarget)) {
            continue;
        }
        int32_t priority = 0;
        if (carpet && cell->IsCarpetSpreadTarget()) {
            priority = m_CarpetFlyKiteData.Priority;
        } else {
            const FlyKiteData& data = cell->GetFlyKiteData(board, stamp);
            // The priority is tested first, so worthless entries cost no tin check.
            if (data.Priority < 1 || TinChecked(data, DestroyDirection::All) == nullptr) {
                continue;
            }
            priority = data.Priority;
        }
        // A score is at most twice the priority: below the best, the cell cannot be kept.
        if (priority < 1 || 2 * priority < best) {
            continue;
        }
        // A cell whose doubled priority equals the best gets this far because it may tie; beside
        // the kite it can score one less, and Keep then drops it.
        Keep(m_Cells, best, cell, Score(priority, ignoreAround, kitePos, cell->Pos()));
    }
    return m_Cells.empty() ? nullptr : m_Context.GetRandom().Get(m_Cells);
}

// Bonus types without a search of their own are treated as a hit on a single cell. Null means that
// no cell is worth flying to.
Cell* KitePriorityData::GetTarget(int2 kitePos, bool ignoreAround, EBonusType bonusType, DestroyParam& destroyParam) {
    switch (bonusType) {
    case config::EBonusType_H_Rocket:
        return GetRocketTarget(kitePos, ignoreAround, true, destroyParam);
    case config::EBonusType_V_Rocket:
        return GetRocketTarget(kitePos, ignoreAround, false, destroyParam);
    case config::EBonusType_Bomb:
        return GetBombTarget(kitePos, ignoreAround, destroyParam);
    default:
        return GetNormalTarget(kitePos, ignoreAround, destroyParam);
    }
}

} // namespace orvel::match3
