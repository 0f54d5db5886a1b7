#include "match3/engine/board/matching/SwapMatchData.h"

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/board/matching/FallMatchData.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/runtime/Context.h"

#include <algorithm>
#include <limits>

namespace orvel::match3 {

namespace {

bool IsSpecial(EBonusType type) {
    return type != config::EBonusType_None;
}

// Kite, rockets and bomb: specials a tap fires.
bool IsTapSpecial(EBonusType type) {
    return IsSpecial(type) && type != config::EBonusType_Rainbow;
}

// Counts and needs above this compare as this much: a board's runs stay far below it.
constexpr int32_t kPackedMax = 127;

uint64_t Pack(const std::array<int32_t, 8>& values) {
    uint64_t packed = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        packed |= static_cast<uint64_t>(values[i]) << (8 * i);
    }
    return packed;
}

} // namespace

SwapMatchData::SwapMatchData(Context& context, FallMatchData& fallMatchData)
    : m_Context(context), m_FallMatchData(fallMatchData) {
    const Chessboard& board = context.GetChessboard();
    m_ScanColors.reserve(static_cast<size_t>(std::max(0, board.Width() * board.Height())));
    const Match3Config& config = context.Config();
    const std::vector<SwapMatchShape>* lists[] = {&config.SwapRainBowMatchShapes, &config.SwapBombMatchShapes,
                                                  &config.SwapRocketMatchShapes,  &config.SwapKiteMatchShapes,
                                                  &config.SwapNormalMatchShapes,  &config.SwapFillMatchShapes};
    for (size_t i = 0; i < m_ListNeeds.size(); ++i) {
        ListNeed& list = m_ListNeeds[i];
        list.Shapes = lists[i];
        list.Least = std::numeric_limits<int32_t>::max();
        list.Packed.reserve(lists[i]->size());
        for (const SwapMatchShape& shape : *lists[i]) {
            // A need below 0 is met by any count.
            const std::array<int32_t, 8> needs = {shape.MatchCount.x,   shape.MatchCount.y,   shape.MatchCount.z,
                                                  shape.MatchCount.w,   shape.NeedDiagonal.x, shape.NeedDiagonal.y,
                                                  shape.NeedDiagonal.z, shape.NeedDiagonal.w};
            std::array<int32_t, 8> clamped{};
            int32_t sum = 0;
            for (size_t n = 0; n < needs.size(); ++n) {
                clamped[n] = std::clamp(needs[n], 0, kPackedMax);
                sum += std::max(needs[n], 0);
            }
            list.Packed.push_back(Pack(clamped));
            list.Least = std::min(list.Least, sum);
        }
    }
    // The five lists of the swap input (the sixth, the fill test's, is not among them).
    m_LeastOfMatchLists = std::numeric_limits<int32_t>::max();
    for (size_t i = 0; i + 1 < m_ListNeeds.size(); ++i) {
        m_LeastOfMatchLists = std::min(m_LeastOfMatchLists, m_ListNeeds[i].Least);
    }
}

const SwapMatchData::ListNeed* SwapMatchData::FindList(const std::vector<SwapMatchShape>& shapes) const {
    for (const ListNeed& list : m_ListNeeds) {
        if (list.Shapes == &shapes) {
            return &list;
        }
    }
    return nullptr;
}

void SwapMatchData::BeginScan() {
    const Chessboard& board = m_Context.GetChessboard();
    m_ScanWidth = board.Width();
    m_ScanHeight = board.Height();
    m_ScanColors.assign(static_cast<size_t>(m_ScanWidth * m_ScanHeight), config::EColor_None);
    for (const Cell* cell : board.Cells()) {
        if (cell->IsState(Cell::EState::Stable)) {
            m_ScanColors[board.GetCellIndex(cell->Pos())] = cell->MatchColor();
        }
    }
    m_IsScanning = true;
}

bool SwapMatchData::IsMatchable(int2 pos, EColor matchColor) const {
    if (matchColor == config::EColor_None) {
        return false;
    }
    if (m_IsScanning) {
        return pos.x >= 0 && pos.y >= 0 && pos.x < m_ScanWidth && pos.y < m_ScanHeight &&
               m_ScanColors[pos.x + pos.y * m_ScanWidth] == matchColor;
    }
    const Cell* cell = m_Context.GetChessboard().GetCell(pos);
    return cell != nullptr && cell->IsState(Cell::EState::Stable) && cell->MatchColor() == matchColor;
}

void SwapMatchData::FillData(int2 matchPos, EColor matchColor, int2 fromPos) {
    const int32_t x = matchPos.x;
    const int32_t y = matchPos.y;
    if (m_IsScanning && x >= 0 && y >= 0 && x < m_ScanWidth && y < m_ScanHeight) {
        // The scan's colours, walked along the row and the column of a cell on the board; a colour of None
        // matches nothing.
        const int32_t width = m_ScanWidth;
        const EColor* const row = m_ScanColors.data() + static_cast<ptrdiff_t>(y) * width;
        const EColor* const colors = m_ScanColors.data();
        auto same = [&](int32_t cx, int32_t cy) {
            return cx >= 0 && cy >= 0 && cx < width && cy < m_ScanHeight && colors[cx + cy * width] == matchColor;
        };
        int4 counts;
        int4 diagonal;
        if (matchColor != config::EColor_None) {
            // The run toward the swap partner stays 0: that cell will hold the other chip.
            if (x - 1 != fromPos.x) {
                for (int32_t cx = x - 1; cx >= 0 && row[cx] == matchColor; --cx) {
                    ++counts.x;
                }
            }
            if (y + 1 != fromPos.y) {
                for (int32_t cy = y + 1; cy < m_ScanHeight && colors[x + cy * width] == matchColor; ++cy) {
                    ++counts.y;
                }
            }
            if (x + 1 != fromPos.x) {
                for (int32_t cx = x + 1; cx < width && row[cx] == matchColor; ++cx) {
                    ++counts.z;
                }
            }
            if (y - 1 != fromPos.y) {
                for (int32_t cy = y - 1; cy >= 0 && colors[x + cy * width] == matchColor; --cy) {
                    ++counts.w;
                }
            }
            diagonal.x = same(x - 1, y + 1) ? 1 : 0;
            diagonal.y = same(x + 1, y + 1) ? 1 : 0;
            diagonal.z = same(x + 1, y - 1) ? 1 : 0;
            diagonal.w = same(x - 1, y - 1) ? 1 : 0;
        }
        m_MatchCount = counts;
        m_Diagonal = diagonal;
    } else if (m_IsScanning) {
        FillData(matchPos, matchColor, fromPos, [this](int2 pos, EColor color) {
            return color != config::EColor_None && pos.x >= 0 && pos.y >= 0 && pos.x < m_ScanWidth &&
                   pos.y < m_ScanHeight && m_ScanColors[pos.x + pos.y * m_ScanWidth] == color;
        });
    } else {
        FillData(matchPos, matchColor, fromPos, [this](int2 pos, EColor color) { return IsMatchable(pos, color); });
    }
    std::array<int32_t, 8> counts = {m_MatchCount.x, m_MatchCount.y, m_MatchCount.z, m_MatchCount.w,
                                     m_Diagonal.x,   m_Diagonal.y,   m_Diagonal.z,   m_Diagonal.w};
    m_CountSum = 0;
    for (int32_t& count : counts) {
        m_CountSum += count;
        count = std::min(count, kPackedMax);
    }
    m_PackedCounts = Pack(counts);
}

template <class Matchable>
void SwapMatchData::FillData(int2 matchPos, EColor matchColor, int2 fromPos, Matchable isMatchable) {
    const int32_t x = matchPos.x;
    const int32_t y = matchPos.y;
    auto run = [&](int2 step) {
        int32_t count = 0;
        for (int2 pos = matchPos + step; isMatchable(pos, matchColor); pos = pos + step) {
            ++count;
        }
        return count;
    };
    // The run toward the swap partner stays 0: that cell will hold the other chip.
    m_MatchCount.x = x - 1 == fromPos.x ? 0 : run({-1, 0});
    m_MatchCount.y = y + 1 == fromPos.y ? 0 : run({0, 1});
    m_MatchCount.z = x + 1 == fromPos.x ? 0 : run({1, 0});
    m_MatchCount.w = y - 1 == fromPos.y ? 0 : run({0, -1});
    m_Diagonal.x = isMatchable(matchPos + int2{-1, 1}, matchColor) ? 1 : 0;
    m_Diagonal.y = isMatchable(matchPos + int2{1, 1}, matchColor) ? 1 : 0;
    m_Diagonal.z = isMatchable(matchPos + int2{1, -1}, matchColor) ? 1 : 0;
    m_Diagonal.w = isMatchable(matchPos + int2{-1, -1}, matchColor) ? 1 : 0;
}

bool SwapMatchData::CheckShape(const SwapMatchShape& shape) const {
    return m_MatchCount.x >= shape.MatchCount.x && m_MatchCount.y >= shape.MatchCount.y &&
           m_MatchCount.z >= shape.MatchCount.z && m_MatchCount.w >= shape.MatchCount.w &&
           m_Diagonal.x >= shape.NeedDiagonal.x && m_Diagonal.y >= shape.NeedDiagonal.y &&
           m_Diagonal.z >= shape.NeedDiagonal.z && m_Diagonal.w >= shape.NeedDiagonal.w;
}

Handle<MatchResult> SwapMatchData::GetMatchResult(int2 checkPos, EBonusType bonusType, const SwapMatchShape& shape) {
    const Chessboard& board = m_Context.GetChessboard();
    Handle<MatchResult> result = m_Context.GetPool().Get<MatchResult>();
    MatchResultExtensions::SetBonusType(result, bonusType, board.GetCellIndex(checkPos));
    for (const int2& offset : shape.Poses) {
        MatchResultExtensions::AddCellIndex(result, board.GetCellIndex(checkPos + offset));
    }
    return result;
}

bool SwapMatchData::CheckSwapMatchShapes(int2 checkPos, EBonusType bonusType, const std::vector<SwapMatchShape>& shapes,
                                         Handle<MatchResult>& matchResult) {
    const ListNeed* list = FindList(shapes);
    if (list == nullptr) {
        for (const SwapMatchShape& shape : shapes) {
            if (CheckShape(shape)) {
                matchResult = GetMatchResult(checkPos, bonusType, shape);
                return true;
            }
        }
        matchResult = {};
        return false;
    }
    if (m_CountSum >= list->Least) {
        for (size_t i = 0; i < shapes.size(); ++i) {
            if (Fits(*list, i)) {
                matchResult = GetMatchResult(checkPos, bonusType, shapes[i]);
                return true;
            }
        }
    }
    matchResult = {};
    return false;
}

void SwapMatchData::CheckSwapMatch(Cell& fromCell, Cell& toCell, Handle<MatchResult>& matchResult) {
    const Match3Config& config = m_Context.Config();
    const int2 to = toCell.Pos();
    FillData(to, fromCell.MatchColor(), fromCell.Pos());
    if (m_CountSum < m_LeastOfMatchLists) {
        // Fewer matching neighbours than any shape of the five lists needs.
        matchResult = {};
        return;
    }
    const EBonusType rocket =
        fromCell.Pos().x == toCell.Pos().x ? config::EBonusType_V_Rocket : config::EBonusType_H_Rocket;
    if (CheckSwapMatchShapes(to, config::EBonusType_Rainbow, config.SwapRainBowMatchShapes, matchResult) ||
        CheckSwapMatchShapes(to, config::EBonusType_Bomb, config.SwapBombMatchShapes, matchResult) ||
        CheckSwapMatchShapes(to, rocket, config.SwapRocketMatchShapes, matchResult) ||
        CheckSwapMatchShapes(to, config::EBonusType_Kite, config.SwapKiteMatchShapes, matchResult) ||
        CheckSwapMatchShapes(to, config::EBonusType_None, config.SwapNormalMatchShapes, matchResult)) {
        return;
    }
    matchResult = {};
}

EBonusType SwapMatchData::GetDestroyableBonusType(const Cell& cell) const {
    ChipHandle chip;
    return cell.TryGetFristDestroyableChip(chip) ? chip->BonusType() : config::EBonusType_None;
}

bool SwapMatchData::TryMatch(Cell& fromCell, Cell& toCell, Handle<MatchResult>& matchResult1,
                             Handle<MatchResult>& matchResult2) {
    const EBonusType from = GetDestroyableBonusType(fromCell);
    const EBonusType to = GetDestroyableBonusType(toCell);
    matchResult1 = {};
    matchResult2 = {};
    if (!IsSpecial(from) && !IsSpecial(to)) {
        CheckSwapMatch(fromCell, toCell, matchResult1);
        CheckSwapMatch(toCell, fromCell, matchResult2);
    } else if (IsSpecial(to)) {
        CheckSwapMatch(fromCell, toCell, matchResult1);
    } else {
        // Only the plain chip's move is tested.
        CheckSwapMatch(toCell, fromCell, matchResult2);
    }
    return matchResult1.IsVaild() || matchResult2.IsVaild();
}

bool SwapMatchData::TryMatch(Cell& fromCell, Cell& toCell, Handle<MatchResult>& matchResult1,
                             Handle<MatchResult>& matchResult2, int2& swapType, int32_t& swapFrame) {
    const bool matched = TryMatch(fromCell, toCell, matchResult1, matchResult2);
    const EBonusType from = GetDestroyableBonusType(fromCell);
    const EBonusType to = GetDestroyableBonusType(toCell);
    const Match3Config& config = m_Context.Config();
    swapType = {static_cast<int32_t>(from), static_cast<int32_t>(to)};
    constexpr EBonusType kRainbow = config::EBonusType_Rainbow;
    if (from == kRainbow && !IsSpecial(to)) {
        swapFrame = config.SwapSuccessFrame;
        return toCell.MatchColor() != config::EColor_None;
    }
    if (from == kRainbow && to == kRainbow) {
        swapFrame = config.SwapRainbowRainbowFrame;
        return true;
    }
    if (from == kRainbow) {
        swapFrame = config.SwapSuccessFrame;
        return true;
    }
    if (!IsSpecial(from) && to == kRainbow) {
        swapFrame = config.SwapSuccessFrame;
        return fromCell.MatchColor() != config::EColor_None;
    }
    if (IsSpecial(from) && to == kRainbow) {
        swapFrame = config.SwapSuccessFrame;
        return true;
    }
    if (IsSpecial(from) || IsSpecial(to)) {
        swapFrame = config.SwapSpFrame;
        return true;
    }
    swapFrame = config.SwapSuccessFrame;
    return matched;
}

namespace {

// The board's cells as the move test reads them.
struct BoardView {
    const Chessboard& Board;
    const SwapMatchData& Matcher;
    const Cell* At(int32_t x, int32_t y) const { return Board.GetCell(int2{x, y}); }
    static bool Has(const Cell* cell) { return cell != nullptr; }
    EBonusType Bonus(const Cell* cell) const { return Matcher.GetDestroyableBonusType(*cell); }
    static bool Swapable(const Cell* cell) { return cell->IsSwapable(); }
    static EColor Color(const Cell* cell) { return cell->MatchColor(); }
    static int2 Pos(const Cell* cell) { return cell->Pos(); }
};

// A picture of the board's cells, by cell index; holes are the board's.
struct PictureView {
    const std::vector<Cell*>& Map;
    int32_t Width;
    int32_t Height;
    const SwapMatchData::MovePicture& Picture;
    // x and y are never below 0 in the scan.
    int32_t At(int32_t x, int32_t y) const {
        const int32_t index = x + y * Width;
        return x < Width && y < Height && Map[static_cast<size_t>(index)] != nullptr ? index : -1;
    }
    static bool Has(int32_t index) { return index >= 0; }
    EBonusType Bonus(int32_t index) const { return (*Picture.BonusTypes)[static_cast<size_t>(index)]; }
    bool Swapable(int32_t index) const { return (*Picture.Swapable)[static_cast<size_t>(index)] != 0; }
    EColor Color(int32_t index) const { return (*Picture.Colors)[static_cast<size_t>(index)]; }
    int2 Pos(int32_t index) const { return {index % Width, index / Width}; }
};

} // namespace

template <class View, class Ref>
bool SwapMatchData::CheckFillSwapMatch(const View& view, Ref fromCell, EBonusType fromBonusType, Ref toCell,
                                       EBonusType toBonusType) {
    if (!view.Swapable(fromCell) || !view.Swapable(toCell)) {
        return false;
    }
    if (IsSpecial(fromBonusType) && (IsSpecial(toBonusType) || (fromBonusType == config::EBonusType_Rainbow &&
                                                                view.Color(toCell) != config::EColor_None))) {
        return true;
    }
    if (toBonusType == config::EBonusType_Rainbow && view.Color(fromCell) != config::EColor_None) {
        return true;
    }
    FillData(view.Pos(toCell), view.Color(fromCell), view.Pos(fromCell));
    const auto& shapes = m_Context.Config().SwapFillMatchShapes;
    if (const ListNeed* list = FindList(shapes)) {
        if (m_CountSum < list->Least) {
            return false;
        }
        for (size_t i = 0; i < shapes.size(); ++i) {
            if (Fits(*list, i)) {
                return true;
            }
        }
        return false;
    }
    return std::any_of(shapes.begin(), shapes.end(), [&](const SwapMatchShape& shape) { return CheckShape(shape); });
}

bool SwapMatchData::HasFillMatchable() {
    BeginScan();
    const bool found = HasFillMatchableScan(BoardView{m_Context.GetChessboard(), *this});
    EndScan();
    return found;
}

bool SwapMatchData::HasFillMatchable(const MovePicture& picture) {
    const Chessboard& board = m_Context.GetChessboard();
    const auto size = static_cast<size_t>(board.Width() * board.Height());
    if (picture.Colors->size() < size || picture.Swapable->size() < size || picture.BonusTypes->size() < size) {
        return false;
    }
    // As BeginScan on the settled board the picture shows.
    m_ScanWidth = board.Width();
    m_ScanHeight = board.Height();
    m_ScanColors.assign(picture.Colors->begin(), picture.Colors->begin() + static_cast<std::ptrdiff_t>(size));
    m_IsScanning = true;
    const bool found = HasFillMatchableScan(PictureView{board.CellMap(), board.Width(), board.Height(), picture});
    EndScan();
    return found;
}

template <class View> bool SwapMatchData::HasFillMatchableScan(const View& view) {
    const Chessboard& board = m_Context.GetChessboard();
    for (int32_t y = 0; y < board.Height(); ++y) {
        for (int32_t x = 0; x < board.Width(); ++x) {
            const auto cell = view.At(x, y);
            if (!view.Has(cell)) {
                continue;
            }
            const EBonusType type = view.Bonus(cell);
            if (IsTapSpecial(type)) {
                return true;
            }
            if (!view.Swapable(cell)) {
                continue; // no swap with it is legal, either way
            }
            auto pairMatches = [&](auto neighbour) {
                if (!view.Has(neighbour) || !view.Swapable(neighbour)) {
                    return false;
                }
                const EBonusType neighbourType = view.Bonus(neighbour);
                return CheckFillSwapMatch(view, cell, type, neighbour, neighbourType) ||
                       CheckFillSwapMatch(view, neighbour, neighbourType, cell, type);
            };
            if (pairMatches(view.At(x + 1, y)) || pairMatches(view.At(x, y + 1))) {
                return true;
            }
        }
    }
    return false;
}

bool SwapMatchData::HasMarkFillMatchable(const std::vector<CellMark>& needMatchableMarks) {
    std::vector<Handle<MatchResult>>& results = m_FallMatchData.MatchResults();
    FallMatchData::ClearAndRelease(results);
    const Chessboard& board = m_Context.GetChessboard();
    for (int32_t y = 0; y < board.Height(); ++y) {
        for (int32_t x = 0; x < board.Width(); ++x) {
            Cell* cell = board.GetCell(int2{x, y});
            if (cell == nullptr || !cell->IsSwapable()) {
                continue;
            }
            for (const int2 step : {int2{1, 0}, int2{0, 1}}) {
                Cell* neighbour = board.GetCell(cell->Pos() + step);
                if (neighbour == nullptr || !neighbour->IsSwapable()) {
                    continue;
                }
                Handle<MatchResult> result1;
                Handle<MatchResult> result2;
                TryMatch(*cell, *neighbour, result1, result2);
                for (const Handle<MatchResult>& result : {result1, result2}) {
                    if (result.IsVaild()) {
                        results.push_back(result);
                    }
                }
            }
        }
    }
    ListHandle<int32_t> handled = m_Context.GetPool().GetList<int32_t>();
    bool reachable = true;
    for (const CellMark& mark : needMatchableMarks) {
        const auto patternId = static_cast<int32_t>(mark.Data->pattern_id());
        if (handled.Contains(patternId)) {
            continue;
        }
        handled.Add(patternId);
        bool passes = false;
        for (const CellMark& other : needMatchableMarks) {
            if (static_cast<int32_t>(other.Data->pattern_id()) != patternId || other.Owner == nullptr) {
                continue;
            }
            const int32_t index = board.GetCellIndex(other.Owner->Pos());
            for (const Handle<MatchResult>& result : results) {
                const auto& cells = MatchResultExtensions::GetCellIndexs(result);
                if (std::find(cells.begin(), cells.end(), index) != cells.end()) {
                    passes = true;
                    break;
                }
            }
            if (passes) {
                break;
            }
        }
        if (!passes) {
            reachable = false;
            break;
        }
    }
    handled.RemoveReference();
    if (reachable) {
        FallMatchData::ClearAndRelease(results);
    }
    return reachable;
}

} // namespace orvel::match3
