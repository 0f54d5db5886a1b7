#include "match3/engine/board/matching/FallMatchData.h"

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/runtime/Context.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>
#include <utility>

namespace orvel::match3 {

FallMatchData::FallMatchData(Context& context) : m_Context(context) {
    m_MatchResults.reserve(16);
    m_Found.reserve(16);
    // The shape lists are small; these only grow past it for a larger asset, once, when Init prepares them.
    m_PreparedLists.reserve(8);
    m_PreparedShapes.reserve(256);
    m_PreparedPoints.reserve(1024);
}

FallMatchData::~FallMatchData() = default;

void FallMatchData::ClearAndRelease(std::vector<Handle<MatchResult>>& list) {
    ListExtensions::ClearAndRemoveReference(list);
}

void FallMatchData::Init(int32_t width, int32_t height) {
    m_Width = width;
    m_Height = height;
    const int32_t size = width * height;
    if (size > m_Size) {
        m_MatchCounts.assign(2 * static_cast<size_t>(size), 0);
        m_LastMatchCounts.assign(2 * static_cast<size_t>(size), 0);
        m_Colors.assign(static_cast<size_t>(size), config::EColor_None);
        m_LastColors.assign(static_cast<size_t>(size), config::EColor_None);
        m_HasMatchs.assign(static_cast<size_t>(size), 0);
        m_Candidates.assign(static_cast<size_t>(size), 0);
        m_CandidateAnchors.assign((static_cast<size_t>(size) + 63) / 64, 0);
        m_OwnColors.assign(static_cast<size_t>(size), config::EColor_None);
        m_SettledColors.assign(static_cast<size_t>(size), config::EColor_None);
        m_FillColors.assign(static_cast<size_t>(size), config::EColor_None);
        m_GridIndexes.reserve(static_cast<size_t>(size));
        m_RunCells.resize(static_cast<size_t>(size));
        m_CornerRunCells.resize(static_cast<size_t>(size));
        m_LongRunCellsX.resize(static_cast<size_t>(size));
        m_LongRunCellsY.resize(static_cast<size_t>(size));
        m_LastMatchCounts[0] = -1;
        m_Size = size;
    }
    // Every match takes two cells at least that no other match of the search takes: room for the most a
    // search can find.
    const auto results = static_cast<size_t>(std::max(16, size / 2));
    m_MatchResults.reserve(results);
    m_Found.reserve(results);
    // Every list the ticks search, prepared for this board now: a tick only looks its list up.
    m_PreparedLists.clear();
    m_PreparedShapes.clear();
    m_PreparedPoints.clear();
    // A new board: its cells are read in full once.
    m_HasOwnColors = false;
    m_HasFillPicture = false;
    const Match3Config& config = m_Context.Config();
    m_SettledWindowsGate = true;
    for (const std::vector<FallMatchShape>* shapes :
         {&config.FallRainBowMatchShapes, &config.FallBombMatchShapes, &config.FallRocketMatchShapes,
          &config.FallKiteMatchShapes, &config.FallNormalMatchShapes, &config.FallFillMatchShapes}) {
        PrepareShapes(*shapes);
        if (shapes != &config.FallFillMatchShapes) {
            m_SettledWindowsGate = m_SettledWindowsGate &&
                                   std::all_of(shapes->begin(), shapes->end(), &FallMatchData::NeedsASettledWindow);
        }
    }
    // The fill list was prepared last.
    m_EveryFillShapeNeedsARun = true;
    for (size_t i = 0; i < m_ShapeCount; ++i) {
        const PreparedShape& shape = m_PreparedShapes[m_ShapeBase + i];
        m_EveryFillShapeNeedsARun = m_EveryFillShapeNeedsARun && shape.KeyCountX + shape.KeyCountY > 0;
    }
}

EColor FallMatchData::FirstFillColor(const Cell* cell) {
    if (cell == nullptr) {
        return config::EColor_None;
    }
    const auto& matchable = cell->MatchableChips();
    return matchable.empty() ? config::EColor_None : matchable.front()->Color();
}

inline EColor FallMatchData::OwnColor(const Cell& cell) {
    return cell.IsState(Cell::EState::Stable | Cell::EState::Falling) ? cell.MatchColor() : config::EColor_None;
}

void FallMatchData::FillData(bool isAutoFill) {
    FillColors(isAutoFill);
    std::fill(m_HasMatchs.begin(), m_HasMatchs.end(), 0);
    FillRuns();
}

void FallMatchData::FillColors(bool isAutoFill) {
    if (!isAutoFill) {
        FillLiveColors();
        return;
    }
    const Chessboard& board = m_Context.GetChessboard();
    const int32_t count = m_Width * m_Height;
    for (int32_t index = 0; index < count; ++index) {
        m_Colors[index] = FirstFillColor(board.GetCell(index));
    }
}

bool FallMatchData::NeedsASettledWindow(const FallMatchShape& shape) {
    auto isPose = [&](int2 at) { return std::find(shape.Poses.begin(), shape.Poses.end(), at) != shape.Poses.end(); };
    auto needs = [&](int2 at, int2 need) {
        return std::any_of(shape.Points.begin(), shape.Points.end(), [&](const FallMatchPoint& point) {
            return point.Pos == at && point.MatchCount.x >= need.x && point.MatchCount.y >= need.y;
        });
    };
    bool hasWindow = false;
    for (const FallMatchPoint& point : shape.Points) {
        // The cells the point's runs cover must be the match's own: only then are they settled with it.
        if ((point.MatchCount.x > 0 || point.MatchCount.y > 0) && !isPose(point.Pos)) {
            return false;
        }
        for (int32_t k = 1; k <= point.MatchCount.x; ++k) {
            if (!isPose(point.Pos - int2{k, 0})) {
                return false;
            }
        }
        for (int32_t k = 1; k <= point.MatchCount.y; ++k) {
            if (!isPose(point.Pos - int2{0, k})) {
                return false;
            }
        }
        // A run of two or more is a line of three; runs of one both ways, with the cell toward lower x running
        // toward lower y too (or the one toward lower y running toward lower x), close a square.
        hasWindow = hasWindow || point.MatchCount.x >= 2 || point.MatchCount.y >= 2 ||
                    (point.MatchCount.x >= 1 && point.MatchCount.y >= 1 &&
                     (needs(point.Pos - int2{1, 0}, int2{0, 1}) || needs(point.Pos - int2{0, 1}, int2{1, 0})));
    }
    return hasWindow;
}

int32_t FallMatchData::SettledWindowsThrough(int32_t x, int32_t y) const {
    const int32_t width = m_Width;
    const EColor* const at = m_SettledColors.data() + x + y * width;
    const EColor color = *at;
    if (color == config::EColor_None) {
        return 0;
    }
    const bool left = x >= 1 && at[-1] == color;
    const bool left2 = left && x >= 2 && at[-2] == color;
    const bool right = x + 1 < width && at[1] == color;
    const bool right2 = right && x + 2 < width && at[2] == color;
    const bool down = y >= 1 && at[-width] == color;
    const bool down2 = down && y >= 2 && at[-2 * width] == color;
    const bool up = y + 1 < m_Height && at[width] == color;
    const bool up2 = up && y + 2 < m_Height && at[2 * width] == color;
    int32_t windows =
        int32_t{left2} + int32_t{left && right} + int32_t{right2} + int32_t{down2} + int32_t{down && up} + int32_t{up2};
    windows += int32_t{left && down && at[-1 - width] == color} + int32_t{right && down && at[1 - width] == color} +
               int32_t{left && up && at[width - 1] == color} + int32_t{right && up && at[width + 1] == color};
    return windows;
}

void FallMatchData::ChangeSettledColor(int32_t index, EColor color) {
    const int32_t x = index % m_Width;
    const int32_t y = index / m_Width;
    m_SettledWindows -= SettledWindowsThrough(x, y);
    m_SettledColors[index] = color;
    m_SettledWindows += SettledWindowsThrough(x, y);
}

void FallMatchData::UpdateOwnColors() {
    Chessboard& board = m_Context.GetChessboard();
    Cell::StateBook& book = board.CellStates();
    const std::vector<Cell*>& cells = board.Cells();
    auto read = [&](size_t i) {
        const Cell& cell = *cells[i];
        const EColor color = OwnColor(cell);
        const int32_t index = m_GridIndexes[i];
        m_OwnColors[index] = color;
        if (const EColor settledColor = cell.IsState(Cell::EState::Stable) ? color : config::EColor_None;
            settledColor != m_SettledColors[index]) {
            ChangeSettledColor(index, settledColor);
        }
    };
    if (!m_HasOwnColors) {
        // Init reserved room for every cell of the board.
        m_GridIndexes.resize(cells.size());
        std::fill(m_SettledColors.begin(), m_SettledColors.end(), config::EColor_None);
        m_SettledWindows = 0;
        for (size_t i = 0; i < cells.size(); ++i) {
            m_GridIndexes[i] = board.GetCellIndex(cells[i]->Pos());
            read(i);
        }
        std::fill(book.Changed.begin(), book.Changed.end(), 0);
        m_HasOwnColors = true;
        return;
    }
    for (size_t word = 0; word < book.Changed.size(); ++word) {
        for (uint64_t bits = std::exchange(book.Changed[word], 0); bits != 0; bits &= bits - 1) {
            read(word * 64 + static_cast<size_t>(std::countr_zero(bits)));
        }
    }
}

void FallMatchData::FillLiveColors() {
    UpdateOwnColors();
    const Chessboard& board = m_Context.GetChessboard();
    const Cell::StateBook& book = board.CellStates();
    const std::vector<Cell*>& cells = board.Cells();
    std::copy_n(m_OwnColors.begin(), static_cast<size_t>(m_Width * m_Height), m_Colors.begin());
    // A waiting cell shows the colour on its way in: its feeder's, unless the feeder blocks falling. Feeders
    // lie above their cells, so in list order (rows from the top down) a waiting feeder has its colour
    // before the cells it feeds.
    for (size_t word = 0; word < book.Waiting.size(); ++word) {
        for (uint64_t bits = book.Waiting[word]; bits != 0; bits &= bits - 1) {
            const size_t i = word * 64 + static_cast<size_t>(std::countr_zero(bits));
            const Cell* prev = cells[i]->PrevCell;
            m_Colors[m_GridIndexes[i]] = prev == nullptr || prev->IsBlockedForFalling()
                                             ? config::EColor_None
                                             : m_Colors[m_GridIndexes[static_cast<size_t>(prev->ListIndex())]];
        }
    }
}

void FallMatchData::FillRuns() {
    // Locals throughout: the stores into the run counts would otherwise make every member be read again.
    const int32_t width = m_Width;
    const int32_t height = m_Height;
    const EColor* const colors = m_Colors.data();
    int32_t* const runX = m_MatchCounts.data();
    int32_t* const runY = m_MatchCounts.data() + m_Size;
    // Run cells are written through pointers into lists sized for every cell (Init).
    RunCell* const cornerCells = m_CornerRunCells.data();
    RunCell* const longX = m_LongRunCellsX.data();
    RunCell* const longY = m_LongRunCellsY.data();
    uint32_t cornerCount = 0;
    uint32_t longXCount = 0;
    uint32_t longYCount = 0;
    int32_t longestX = 0;
    int32_t longestY = 0;
    // One pass in index order: a cell's left and lower neighbours are counted before it, so each cell is
    // listed as a run cell once both its counts are known. Every count of the board is written (counts
    // past it keep the zero Init gave them); the left column has no horizontal run, the bottom row no
    // vertical one.
    for (int32_t y = 0; y < height; ++y) {
        const int32_t row = y * width;
        EColor left = config::EColor_None;
        int32_t countX = 0;
        for (int32_t x = 0; x < width; ++x) {
            const int32_t index = row + x;
            const EColor color = colors[index];
            const bool isColor = color != config::EColor_None;
            countX = isColor && color == left ? countX + 1 : 0;
            left = color;
            int32_t countY = 0;
            if (y > 0 && isColor && color == colors[index - width]) {
                countY = runY[index - width] + 1;
            }
            runX[index] = countX;
            runY[index] = countY;
            if (countX > 0 || countY > 0) {
                const RunCell cell{x, y, countX, countY};
                if (countX > 0 && countY > 0) {
                    cornerCells[cornerCount++] = cell;
                }
                if (countX >= 2) {
                    longX[longXCount++] = cell;
                }
                if (countY >= 2) {
                    longY[longYCount++] = cell;
                }
                longestX = std::max(longestX, countX);
                longestY = std::max(longestY, countY);
            }
        }
    }
    m_CornerRunCount = cornerCount;
    m_HasRunCells = false;
    m_LongRunCountX = longXCount;
    m_LongRunCountY = longYCount;
    m_LongestRunX = longestX;
    m_LongestRunY = longestY;
}

std::span<const FallMatchData::RunCell> FallMatchData::RunCells() {
    if (!m_HasRunCells) {
        const int32_t* const runX = m_MatchCounts.data();
        const int32_t* const runY = m_MatchCounts.data() + m_Size;
        uint32_t count = 0;
        for (int32_t y = 0; y < m_Height; ++y) {
            for (int32_t x = 0; x < m_Width; ++x) {
                const int32_t index = x + y * m_Width;
                if (runX[index] > 0 || runY[index] > 0) {
                    m_RunCells[count++] = RunCell{x, y, runX[index], runY[index]};
                }
            }
        }
        m_RunCellCount = count;
        m_HasRunCells = true;
    }
    return {m_RunCells.data(), m_RunCellCount};
}

void FallMatchData::PrepareShapes(const std::vector<FallMatchShape>& shapes) {
    for (const PreparedList& list : m_PreparedLists) {
        if (list.Shapes == &shapes && list.End - list.Begin == shapes.size()) {
            m_ShapeBase = list.Begin;
            m_ShapeCount = list.End - list.Begin;
            return;
        }
    }
    const auto begin = static_cast<uint32_t>(m_PreparedShapes.size());
    for (const FallMatchShape& shape : shapes) {
        PreparedShape prepared{0, m_Width, 0, m_Height, static_cast<uint32_t>(m_PreparedPoints.size()), 0, 0, 0, 0, 0};
        for (const FallMatchPoint& point : shape.Points) {
            const int32_t needX = std::max(point.MatchCount.x, 0);
            const int32_t needY = std::max(point.MatchCount.y, 0);
            if (needX + needY > prepared.KeyCountX + prepared.KeyCountY) {
                prepared.KeyX = point.Pos.x;
                prepared.KeyY = point.Pos.y;
                prepared.KeyCountX = needX;
                prepared.KeyCountY = needY;
            }
            prepared.MinX = std::max(prepared.MinX, -point.Pos.x);
            prepared.MaxX = std::min(prepared.MaxX, m_Width - point.Pos.x);
            prepared.MinY = std::max(prepared.MinY, -point.Pos.y);
            prepared.MaxY = std::min(prepared.MaxY, m_Height - point.Pos.y);
            m_PreparedPoints.push_back(
                PreparedPoint{point.Pos.x + point.Pos.y * m_Width, point.MatchCount.x, point.MatchCount.y});
        }
        prepared.End = static_cast<uint32_t>(m_PreparedPoints.size());
        m_PreparedShapes.push_back(prepared);
    }
    const auto end = static_cast<uint32_t>(m_PreparedShapes.size());
    m_PreparedLists.push_back(PreparedList{&shapes, begin, end});
    m_ShapeBase = begin;
    m_ShapeCount = end - begin;
}

inline bool FallMatchData::FitsPoints(const PreparedShape& shape, int32_t index) const {
    const int32_t* const runX = m_MatchCounts.data();
    const int32_t* const runY = m_MatchCounts.data() + m_Size;
    const uint8_t* const taken = m_HasMatchs.data();
    for (uint32_t p = shape.Begin; p < shape.End; ++p) {
        const PreparedPoint& point = m_PreparedPoints[p];
        const int32_t at = index + point.Offset;
        if (runX[at] < point.CountX || runY[at] < point.CountY || taken[at] != 0) {
            return false;
        }
    }
    return true;
}

bool FallMatchData::CheckPrepared(size_t i, int32_t x, int32_t y, int32_t index) const {
    const PreparedShape& shape = m_PreparedShapes[m_ShapeBase + i];
    if (x < shape.MinX || x >= shape.MaxX || y < shape.MinY || y >= shape.MaxY) {
        return false;
    }
    return FitsPoints(shape, index);
}

uint64_t FallMatchData::MarkCandidates(bool* usable) {
    const size_t shapeCount = m_ShapeCount;
    *usable = shapeCount <= 64;
    if (!*usable) {
        return 0;
    }
    uint64_t always = 0;
    for (size_t i = 0; i < shapeCount; ++i) {
        const PreparedShape& shape = m_PreparedShapes[m_ShapeBase + i];
        const uint64_t bit = uint64_t{1} << i;
        if (shape.KeyCountX + shape.KeyCountY == 0) {
            always |= bit;
            continue;
        }
        // No run on the board is long enough for the key point.
        if (shape.KeyCountX > m_LongestRunX || shape.KeyCountY > m_LongestRunY) {
            continue;
        }
        // A key point needs a run of at least one, so only a run cell can hold it; one that needs two or more
        // along an axis, only a cell with a long run along it; one that needs runs along both axes, only a
        // corner cell. (Candidates are bits: the order in which the cells are visited changes nothing.)
        const std::span<const RunCell> cells =
            shape.KeyCountX >= 2   ? std::span<const RunCell>(m_LongRunCellsX.data(), m_LongRunCountX)
            : shape.KeyCountY >= 2 ? std::span<const RunCell>(m_LongRunCellsY.data(), m_LongRunCountY)
            : shape.KeyCountX >= 1 && shape.KeyCountY >= 1
                ? std::span<const RunCell>(m_CornerRunCells.data(), m_CornerRunCount)
                : RunCells();
        for (const RunCell& cell : cells) {
            if (cell.RunX < shape.KeyCountX || cell.RunY < shape.KeyCountY) {
                continue;
            }
            const int32_t x = cell.X - shape.KeyX;
            const int32_t y = cell.Y - shape.KeyY;
            if (x >= shape.MinX && x < shape.MaxX && y >= shape.MinY && y < shape.MaxY) {
                const int32_t index = x + y * m_Width;
                m_Candidates[index] |= bit;
                m_CandidateAnchors[static_cast<size_t>(index) / 64] |= uint64_t{1} << (index % 64);
            }
        }
    }
    return always;
}

void FallMatchData::ClearCandidates() {
    for (uint64_t& word : m_CandidateAnchors) {
        const auto base = static_cast<size_t>(&word - m_CandidateAnchors.data()) * 64;
        for (uint64_t bits = word; bits != 0; bits &= bits - 1) {
            m_Candidates[base + static_cast<size_t>(std::countr_zero(bits))] = 0;
        }
        word = 0;
    }
}

template <class Visit> bool FallMatchData::VisitCandidateAnchors(Visit visit) const {
    for (size_t w = 0; w < m_CandidateAnchors.size(); ++w) {
        for (uint64_t bits = m_CandidateAnchors[w]; bits != 0; bits &= bits - 1) {
            const auto index = static_cast<int32_t>(w * 64 + static_cast<size_t>(std::countr_zero(bits)));
            if (visit(index % m_Width, index / m_Width, index)) {
                return true;
            }
        }
    }
    return false;
}

bool FallMatchData::AddMatchIfFree(EBonusType bonusType, const FallMatchShape& shape, int32_t x, int32_t y) {
    if (bonusType == config::EBonusType_H_Rocket && shape.Poses.size() >= 2) {
        // A vertical line makes a horizontal rocket, a horizontal line a vertical one.
        bonusType = shape.Poses[0].x == shape.Poses[1].x ? config::EBonusType_H_Rocket : config::EBonusType_V_Rocket;
    }
    // Poses are not tested against the board's edge; one off the board takes no cell and adds index -1.
    for (const int2& pose : shape.Poses) {
        const int32_t px = x + pose.x;
        const int32_t py = y + pose.y;
        if (px >= 0 && py >= 0 && px < m_Width && py < m_Height && IsTaken(px, py)) {
            return false;
        }
    }
    const Chessboard& board = m_Context.GetChessboard();
    for (const int2& pose : shape.Poses) {
        if (const int32_t index = board.GetCellIndex(x + pose.x, y + pose.y); index >= 0) {
            m_HasMatchs[index] = 1;
        }
    }
    m_Found.push_back(FoundMatch{&shape, bonusType, x, y});
    return true;
}

bool FallMatchData::IsSettled(const FoundMatch& found) const {
    const Chessboard& board = m_Context.GetChessboard();
    for (const int2& pose : found.Shape->Poses) {
        const Cell* cell = board.GetCell(board.GetCellIndex(found.X + pose.x, found.Y + pose.y));
        if (cell != nullptr && !cell->IsState(Cell::EState::Stable)) {
            return false;
        }
    }
    return true;
}

Handle<MatchResult> FallMatchData::MakeResult(const FoundMatch& found) const {
    const Chessboard& board = m_Context.GetChessboard();
    const FallMatchShape& shape = *found.Shape;
    const int32_t x = found.X;
    const int32_t y = found.Y;
    Handle<MatchResult> result = m_Context.GetPool().Get<MatchResult>();
    for (const int2& pose : shape.Poses) {
        MatchResultExtensions::AddCellIndex(result, board.GetCellIndex(x + pose.x, y + pose.y));
    }
    const auto count = static_cast<int32_t>(shape.BonusPoses.size());
    if (count >= 1) {
        // The same match found again always puts its special in the same cell.
        const int2 bonus = shape.BonusPoses[count == 1 ? 0 : (x + y + 1) % count];
        MatchResultExtensions::SetBonusType(result, found.BonusType, board.GetCellIndex(x + bonus.x, y + bonus.y));
    }
    return result;
}

void FallMatchData::Check(EBonusType bonusType, const std::vector<FallMatchShape>& shapes) {
    PrepareShapes(shapes);
    const size_t shapeCount = shapes.size();
    bool usable = false;
    const uint64_t always = MarkCandidates(&usable);
    if (usable && always == 0) {
        // Only anchors with a candidate can take a match; they are visited in the same order.
        VisitCandidateAnchors([&](int32_t x, int32_t y, int32_t index) {
            if (m_HasMatchs[index] != 0) {
                return false;
            }
            // MarkCandidates marks a shape only at anchors in its range.
            for (uint64_t mask = m_Candidates[index]; mask != 0; mask &= mask - 1) {
                const auto i = static_cast<size_t>(std::countr_zero(mask));
                if (FitsPoints(m_PreparedShapes[m_ShapeBase + i], index) &&
                    AddMatchIfFree(bonusType, shapes[i], x, y)) {
                    break;
                }
            }
            return false;
        });
        ClearCandidates();
        return;
    }
    for (int32_t y = 0; y < m_Height; ++y) {
        for (int32_t x = 0; x < m_Width; ++x) {
            const int32_t index = x + y * m_Width;
            if (m_HasMatchs[index] != 0) {
                continue;
            }
            if (usable) {
                // Same shapes in the same order as the full loop, less those that cannot fit here.
                for (uint64_t mask = m_Candidates[index] | always; mask != 0; mask &= mask - 1) {
                    const auto i = static_cast<size_t>(std::countr_zero(mask));
                    if (CheckPrepared(i, x, y, index) && AddMatchIfFree(bonusType, shapes[i], x, y)) {
                        break;
                    }
                }
                continue;
            }
            for (size_t i = 0; i < shapeCount; ++i) {
                if (CheckPrepared(i, x, y, index) && AddMatchIfFree(bonusType, shapes[i], x, y)) {
                    break;
                }
            }
        }
    }
    ClearCandidates();
}

void FallMatchData::OnTick() {
    if (m_SettledWindowsGate) {
        UpdateOwnColors();
        if (m_SettledWindows == 0) {
            // No match found could execute. The kept picture is dropped: the next search counts afresh.
            ClearAndRelease(m_MatchResults);
            m_Found.clear();
            m_LastMatchCounts[0] = -1;
            return;
        }
    }
    FillColors(false);
    const auto cellCount = static_cast<size_t>(m_Width * m_Height);
    const bool hasLast = !m_LastMatchCounts.empty() && m_LastMatchCounts[0] >= 0;
    // The counts follow from the colours: the colours of the kept counts again give the kept counts. (Compared
    // as bytes: an element-wise compare of enums is a loop.)
    const bool sameColors =
        hasLast && std::memcmp(m_Colors.data(), m_LastColors.data(), cellCount * sizeof(EColor)) == 0;
    bool unchanged = sameColors;
    if (!sameColors) {
        std::fill(m_HasMatchs.begin(), m_HasMatchs.end(), 0);
        FillRuns();
        const size_t countSize = 2 * static_cast<size_t>(m_Size);
        unchanged =
            hasLast && std::equal(m_MatchCounts.begin(), m_MatchCounts.begin() + countSize, m_LastMatchCounts.begin());
    }
    ClearAndRelease(m_MatchResults);
    // Unchanged: the colour picture is the one of the last tick that executed nothing, m_Found holds its
    // matches.
    if (!unchanged) {
        m_Found.clear();
        // Every count above 0 belongs to a run cell.
        const int32_t longest = std::max(m_LongestRunX, m_LongestRunY);
        const Match3Config& config = m_Context.Config();
        // Only lists whose shapes can fit the longest run are searched, bigger specials first.
        if (longest >= 4) {
            Check(config::EBonusType_Rainbow, config.FallRainBowMatchShapes);
        }
        if (longest >= 2) {
            Check(config::EBonusType_Bomb, config.FallBombMatchShapes);
        }
        if (longest >= 3) {
            Check(config::EBonusType_H_Rocket, config.FallRocketMatchShapes);
        }
        if (longest >= 1) {
            Check(config::EBonusType_Kite, config.FallKiteMatchShapes);
        }
        if (longest >= 2) {
            Check(config::EBonusType_None, config.FallNormalMatchShapes);
        }
    }
    for (const FoundMatch& found : m_Found) {
        if (IsSettled(found)) {
            m_MatchResults.push_back(MakeResult(found));
        }
    }
    if (!m_MatchResults.empty()) {
        m_LastMatchCounts[0] = -1;
    } else if (!sameColors) {
        // Kept with the colours they came from (the kept ones already are).
        m_LastMatchCounts.swap(m_MatchCounts);
        m_LastColors.swap(m_Colors);
    }
}

bool FallMatchData::IsFillMatchable(bool isAutoFill) {
    FillData(isAutoFill);
    return HasFillShape();
}

bool FallMatchData::IsFillMatchableAfterChange(int32_t index) {
    const Chessboard& board = m_Context.GetChessboard();
    const int32_t count = m_Width * m_Height;
    if (index < 0 || index >= count) {
        ForgetFillPicture();
        return IsFillMatchable(true);
    }
    if (!m_HasFillPicture) {
        for (int32_t i = 0; i < count; ++i) {
            m_FillColors[i] = FirstFillColor(board.GetCell(i));
        }
        m_HasFillPicture = true;
        m_FillPictureKnown = false;
        m_FillRestCell = -1;
    }
    const EColor color = FirstFillColor(board.GetCell(index));
    if (m_FillPictureKnown && color == m_FillColors[index]) {
        return m_FillPictureFits;
    }
    // A shape none of whose runs passes through the cell fits whatever the cell shows: it fits the picture
    // with the cell's colour taken out, which only changes with the other cells.
    bool restFits = false;
    if (m_FillRestCell == index) {
        restFits = m_FillRestFits;
    } else if (!m_FillPictureKnown || m_FillPictureFits) {
        m_FillColors[index] = config::EColor_None;
        std::copy_n(m_FillColors.begin(), static_cast<size_t>(count), m_Colors.begin());
        std::fill(m_HasMatchs.begin(), m_HasMatchs.end(), 0);
        FillRuns();
        restFits = HasFillShape();
    }
    // (Else the picture fitted no shape before the change: none fits without the cell either.)
    m_FillColors[index] = color;
    m_FillRestCell = index;
    m_FillRestFits = restFits;
    PrepareShapes(m_Context.Config().FallFillMatchShapes);
    m_FillPictureFits = restFits || HasFillShapeThrough(index % m_Width, index / m_Width);
    m_FillPictureKnown = true;
    return m_FillPictureFits;
}

bool FallMatchData::HasFillRuns(const FallMatchPoint& point, int32_t x, int32_t y) const {
    const int32_t needX = std::max(point.MatchCount.x, 0);
    const int32_t needY = std::max(point.MatchCount.y, 0);
    if (needX == 0 && needY == 0) {
        return true;
    }
    // A run of n toward lower x (or y) is n + 1 cells of one colour ending here.
    const int32_t at = x + y * m_Width;
    const EColor color = m_FillColors[at];
    if (color == config::EColor_None || x < needX || y < needY) {
        return false;
    }
    for (int32_t t = 1; t <= needX; ++t) {
        if (m_FillColors[at - t] != color) {
            return false;
        }
    }
    for (int32_t t = 1; t <= needY; ++t) {
        if (m_FillColors[at - t * m_Width] != color) {
            return false;
        }
    }
    return true;
}

bool FallMatchData::HasFillShapeThrough(int32_t x, int32_t y) const {
    // A run through the cell holds it and a side neighbour of its colour at least.
    const int32_t at = x + y * m_Width;
    const EColor color = m_FillColors[at];
    if (color == config::EColor_None ||
        !((x > 0 && m_FillColors[at - 1] == color) || (x + 1 < m_Width && m_FillColors[at + 1] == color) ||
          (y > 0 && m_FillColors[at - m_Width] == color) ||
          (y + 1 < m_Height && m_FillColors[at + m_Width] == color))) {
        return false;
    }
    const std::vector<FallMatchShape>& shapes = m_Context.Config().FallFillMatchShapes;
    for (size_t i = 0; i < m_ShapeCount; ++i) {
        const FallMatchShape& shape = shapes[i];
        const PreparedShape& prepared = m_PreparedShapes[m_ShapeBase + i];
        const auto fits = [&](int32_t anchorX, int32_t anchorY) {
            if (anchorX < prepared.MinX || anchorX >= prepared.MaxX || anchorY < prepared.MinY ||
                anchorY >= prepared.MaxY) {
                return false;
            }
            for (const FallMatchPoint& point : shape.Points) {
                if (!HasFillRuns(point, anchorX + point.Pos.x, anchorY + point.Pos.y)) {
                    return false;
                }
            }
            return true;
        };
        // Every anchor that puts one of a point's run cells on (x, y): the cell is the point's own or lies
        // up to its need before it along x, or along y.
        for (const FallMatchPoint& point : shape.Points) {
            const int32_t needX = std::max(point.MatchCount.x, 0);
            const int32_t needY = std::max(point.MatchCount.y, 0);
            if (needX == 0 && needY == 0) {
                continue;
            }
            for (int32_t t = 0; t <= needX; ++t) {
                if (fits(x + t - point.Pos.x, y - point.Pos.y)) {
                    return true;
                }
            }
            for (int32_t t = 1; t <= needY; ++t) {
                if (fits(x - point.Pos.x, y + t - point.Pos.y)) {
                    return true;
                }
            }
        }
    }
    return false;
}

bool FallMatchData::HasRun(const std::vector<EColor>& colors, int2 need) const {
    const int32_t needX = std::max(need.x, 0);
    const int32_t needY = std::max(need.y, 0);
    if ((needX > 0) == (needY > 0)) {
        return false; // needs in both directions, or none: left to the full search
    }
    // Along rows for a horizontal need, along columns for a vertical one.
    const int32_t lines = needX > 0 ? m_Height : m_Width;
    const int32_t length = needX > 0 ? m_Width : m_Height;
    const int32_t along = needX > 0 ? 1 : m_Width;
    const int32_t across = needX > 0 ? m_Width : 1;
    const int32_t target = std::max(needX, needY);
    for (int32_t line = 0; line < lines; ++line) {
        int32_t run = 0;
        for (int32_t i = 1; i < length; ++i) {
            const int32_t index = line * across + i * along;
            const EColor color = colors[index];
            run = color != config::EColor_None && color == colors[index - along] ? run + 1 : 0;
            if (run >= target) {
                return true;
            }
        }
    }
    return false;
}

bool FallMatchData::HasEqualNeighbours(const std::vector<EColor>& colors) const {
    for (int32_t y = 0; y < m_Height; ++y) {
        const int32_t row = y * m_Width;
        for (int32_t x = 0; x < m_Width; ++x) {
            const EColor color = colors[row + x];
            if (color == config::EColor_None) {
                continue;
            }
            if ((x + 1 < m_Width && colors[row + x + 1] == color) ||
                (y + 1 < m_Height && colors[row + m_Width + x] == color)) {
                return true;
            }
        }
    }
    return false;
}

bool FallMatchData::IsFillMatchable(const std::vector<EColor>& colors) {
    if (colors.size() < static_cast<size_t>(m_Width * m_Height)) {
        return false;
    }
    // Without two equal side neighbours every run count is 0, and only a shape with no need at all could
    // fit.
    if (m_EveryFillShapeNeedsARun && !HasEqualNeighbours(colors)) {
        return false;
    }
    // A shape of one point fits at every cell whose run reaches its need (its anchor range is the board):
    // a run found on the way settles the answer without the full search.
    for (const FallMatchShape& shape : m_Context.Config().FallFillMatchShapes) {
        if (shape.Points.size() == 1 && HasRun(colors, shape.Points.front().MatchCount)) {
            return true;
        }
    }
    std::fill(m_HasMatchs.begin(), m_HasMatchs.end(), 0);
    std::copy_n(colors.begin(), static_cast<size_t>(m_Width * m_Height), m_Colors.begin());
    FillRuns();
    return HasFillShape();
}

bool FallMatchData::HasFillShape() {
    PrepareShapes(m_Context.Config().FallFillMatchShapes);
    const size_t shapeCount = m_ShapeCount;
    bool usable = false;
    const uint64_t always = MarkCandidates(&usable);
    if (usable && always == 0) {
        const bool found = VisitCandidateAnchors([&](int32_t x, int32_t y, int32_t index) {
            for (uint64_t mask = m_Candidates[index]; mask != 0; mask &= mask - 1) {
                if (CheckPrepared(static_cast<size_t>(std::countr_zero(mask)), x, y, index)) {
                    return true;
                }
            }
            return false;
        });
        ClearCandidates();
        return found;
    }
    if (usable) {
        bool found = false;
        for (int32_t y = 0; y < m_Height && !found; ++y) {
            for (int32_t x = 0; x < m_Width && !found; ++x) {
                const int32_t index = x + y * m_Width;
                for (uint64_t mask = m_Candidates[index] | always; mask != 0; mask &= mask - 1) {
                    if (CheckPrepared(static_cast<size_t>(std::countr_zero(mask)), x, y, index)) {
                        found = true;
                        break;
                    }
                }
            }
        }
        ClearCandidates();
        return found;
    }
    for (int32_t y = 0; y < m_Height; ++y) {
        for (int32_t x = 0; x < m_Width; ++x) {
            const int32_t index = x + y * m_Width;
            for (size_t i = 0; i < shapeCount; ++i) {
                if (CheckPrepared(i, x, y, index)) {
                    return true;
                }
            }
        }
    }
    return false;
}

} // namespace orvel::match3
