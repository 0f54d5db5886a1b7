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

constexpr int32_t kMinInt = std::numeric_limits<int32_t>::min();

bool IsAround(int2 kitePos, int2 pos) {
    return std::abs(pos.x - kitePos.x) + std::abs(pos.y - kitePos.y) == 1;
}

int32_t Score(int32_t value, bool ignoreAround, int2 kitePos, int2 pos) {
    return 2 * value - (ignoreAround && IsAround(kitePos, pos) ? 1 : 0);
}

bool Contains(const Handle<CellSet>& cells, const Cell* cell) {
    return cells.IsVaild() && cells.Item->Contains(cell);
}

// Keeps the best score and every cell that reaches it.
void Keep(std::vector<Cell*>& best, int32_t& bestScore, Cell* cell, int32_t score) {
    if (score > bestScore) {
        bestScore = score;
        best.clear();
    }
    if (score == bestScore) {
        best.push_back(cell);
    }
}

} // namespace

KitePriorityData::KitePriorityData(Context& context) : m_Context(context) {
    const Match3Config& config = context.Config();
    m_CarpetChipId = config.GetChipId(config::EChipType_Carpet);
    m_CarpetFlyKiteData.Priority = 0;
    if (const PBChip* carpet = config.GetChip(m_CarpetChipId); carpet != nullptr && carpet->kite_priority_size() > 0) {
        m_CarpetFlyKiteData.Priority = carpet->kite_priority(0);
    }
    m_CarpetFlyKiteData.DestroyOnce = false;
    m_CarpetFlyKiteData.ChipKey = 0;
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
    if (m_BombEntries.size() < 2 * size) {
        m_BombEntries.assign(2 * size, nullptr);
        m_BombEntryStamps.assign(2 * size, 0);
        m_BombSearch = 0;
    }
}

Chessboard& KitePriorityData::GetChessboard() const {
    return m_Context.GetChessboard();
}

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
    return goal->IsCollectGoalIncrease || goal->Number > 0;
}

const FlyKiteData* KitePriorityData::GetFlyKiteData(Cell& cell, bool needSpawnCarpet, int32_t directions) {
    if (cell.HasFlags(ECellFlags::KiteTarget)) {
        return nullptr;
    }
    if (needSpawnCarpet && HasOpenCarpetGoal() && cell.IsCarpetSpreadTarget()) {
        return &m_CarpetFlyKiteData;
    }
    const FlyKiteData& data = cell.GetFlyKiteData();
    if (data.Chip.IsVaild() && data.Chip.Item->ChipType() == config::EChipType_Tin &&
        !data.Chip.Item->IsCouldDestroyable(directions)) {
        return nullptr;
    }
    return &data;
}

void KitePriorityData::AddPriority(const FlyKiteData* data, int32_t& sum) {
    if (data == nullptr || data->Priority < 1) {
        return;
    }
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
        entry.Cell = board.GetCell(isHorizontal ? int2{i, line} : int2{line, i});
        if (entry.Cell != nullptr) {
            entry.Source = entry.Cell->IsCarpetSpreadSource();
            entry.Skipped = Contains(rainbowSelectCells, entry.Cell);
        }
        m_Line.push_back(entry);
    }
}

int32_t KitePriorityData::SumLine(int32_t start, bool isHorizontal, bool needSpawnCarpet) {
    // Hits on the lower side come from its higher neighbour, and the reverse. A carpet spread source
    // lets the sweep spread carpet from there outwards.
    const int32_t lowerDirections = isHorizontal ? DestroyDirection::Right : DestroyDirection::Up;
    const int32_t higherDirections = isHorizontal ? DestroyDirection::Left : DestroyDirection::Down;
    bool lowerCarpet = needSpawnCarpet;
    bool higherCarpet = needSpawnCarpet;
    int32_t sum = 0;
    BeginSum();
    auto visit = [&](const LineCell& entry, int32_t directions, bool& carpet) {
        if (entry.Cell == nullptr) {
            return;
        }
        if (entry.Source) {
            carpet = true;
        }
        if (!entry.Skipped) {
            AddPriority(GetFlyKiteData(*entry.Cell, carpet, directions), sum);
        }
    };
    const int32_t length = static_cast<int32_t>(m_Line.size());
    visit(m_Line[static_cast<size_t>(start)], DestroyDirection::All, lowerCarpet);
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

int32_t KitePriorityData::GetRocketPriority(int2 pos, bool isHorizontal, const Handle<CellSet>& rainbowSelectCells,
                                            bool needSpawnCarpet) {
    if (!GetChessboard().IsVaildPos(pos)) {
        return 0;
    }
    FillLine(isHorizontal ? pos.y : pos.x, isHorizontal, rainbowSelectCells);
    return SumLine(isHorizontal ? pos.x : pos.y, isHorizontal, needSpawnCarpet);
}

int32_t KitePriorityData::GetRocketPriority(int2 kitePos, bool ignoreAround, int32_t pos, bool isHorizontal,
                                            const Handle<CellSet>& rainbowSelectCells, bool needSpawnCarpet,
                                            Cell*& maxPriorityCell) {
    maxPriorityCell = nullptr;
    m_LineCells.clear();
    int32_t best = kMinInt;
    // One pass over the line's cells serves every landing cell's sum.
    FillLine(pos, isHorizontal, rainbowSelectCells);
    for (int32_t i = 0; i < static_cast<int32_t>(m_Line.size()); ++i) {
        Cell* cell = m_Line[static_cast<size_t>(i)].Cell;
        if (cell == nullptr) {
            continue;
        }
        const int2 at = isHorizontal ? int2{i, pos} : int2{pos, i};
        Keep(m_LineCells, best, cell, Score(SumLine(i, isHorizontal, needSpawnCarpet), ignoreAround, kitePos, at));
    }
    if (!m_LineCells.empty()) {
        maxPriorityCell = m_Context.GetRandom().Get(m_LineCells);
    }
    return best;
}

int32_t KitePriorityData::GetBombPriority(int2 pos, const Handle<CellSet>& rainbowSelectCells, bool needSpawnCarpet) {
    BeginBombSearch();
    return SumBombArea(pos, rainbowSelectCells, needSpawnCarpet);
}

void KitePriorityData::BeginBombSearch() {
    // Every stamp of the last search is stale; on wrapping, clear them all.
    if (++m_BombSearch == 0) {
        std::fill(m_BombEntryStamps.begin(), m_BombEntryStamps.end(), 0);
        m_BombSearch = 1;
    }
}

const FlyKiteData* KitePriorityData::GetBombEntry(Cell& cell, bool carpet) {
    const int2 pos = cell.Pos();
    const auto slot = 2 * static_cast<size_t>(pos.x + pos.y * m_Width) + (carpet ? 1 : 0);
    if (m_BombEntryStamps[slot] != m_BombSearch) {
        m_BombEntryStamps[slot] = m_BombSearch;
        m_BombEntries[slot] = GetFlyKiteData(cell, carpet, DestroyDirection::All);
    }
    return m_BombEntries[slot];
}

int32_t KitePriorityData::SumBombArea(int2 pos, const Handle<CellSet>& rainbowSelectCells, bool needSpawnCarpet) {
    Chessboard& board = GetChessboard();
    if (!needSpawnCarpet) {
        const Cell* centre = board.GetCell(pos);
        needSpawnCarpet = centre != nullptr && centre->IsCarpetSpreadSource();
    }
    int32_t sum = 0;
    BeginSum();
    for (const int2 offset : m_Context.Config().BombAreaShape) {
        Cell* cell = board.GetCell(pos + offset);
        if (cell == nullptr || Contains(rainbowSelectCells, cell)) {
            continue;
        }
        AddPriority(GetBombEntry(*cell, needSpawnCarpet), sum);
    }
    return sum;
}

Cell* KitePriorityData::GetRocketTarget(int2 kitePos, bool ignoreAround, bool isHorizontal,
                                        DestroyParam& destroyParam) {
    m_Cells.clear();
    int32_t best = kMinInt;
    const int32_t lines = isHorizontal ? m_Height : m_Width;
    for (int32_t line = 0; line < lines; ++line) {
        Cell* cell = nullptr;
        const int32_t score = GetRocketPriority(kitePos, ignoreAround, line, isHorizontal,
                                                destroyParam.RainbowDestroyCells, destroyParam.NeedSpawnCarpet, cell);
        if (cell == nullptr || score < 1) {
            continue;
        }
        Keep(m_Cells, best, cell, score);
    }
    return m_Cells.empty() ? nullptr : m_Context.GetRandom().Get(m_Cells);
}

Cell* KitePriorityData::GetBombTarget(int2 kitePos, bool ignoreAround, DestroyParam& destroyParam) {
    m_Cells.clear();
    m_SecondaryCells.clear();
    int32_t primaryBest = kMinInt;
    int32_t secondaryBest = kMinInt;
    BeginBombSearch();
    for (Cell* cell : GetChessboard().Cells()) {
        const bool carpet = destroyParam.NeedSpawnCarpet || cell->IsCarpetSpreadSource();
        const FlyKiteData* own = GetBombEntry(*cell, carpet);
        if (own == nullptr || own->Priority <= 0) {
            continue;
        }
        // Copied: the area sum reads entries again.
        const int32_t ownPriority = own->Priority;
        const int32_t score =
            Score(SumBombArea(cell->Pos(), destroyParam.RainbowDestroyCells, destroyParam.NeedSpawnCarpet),
                  ignoreAround, kitePos, cell->Pos());
        if (score <= 0) {
            continue;
        }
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
    for (Cell* cell : GetChessboard().Cells()) {
        if (Contains(destroyParam.RainbowDestroyCells, cell)) {
            continue;
        }
        const FlyKiteData* data = GetFlyKiteData(*cell, destroyParam.NeedSpawnCarpet, DestroyDirection::All);
        if (data == nullptr || data->Priority < 1) {
            continue;
        }
        Keep(m_Cells, best, cell, Score(data->Priority, ignoreAround, kitePos, cell->Pos()));
    }
    return m_Cells.empty() ? nullptr : m_Context.GetRandom().Get(m_Cells);
}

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
