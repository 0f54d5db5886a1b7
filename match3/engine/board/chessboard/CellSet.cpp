/*
 * Keeps a list of cells in step with a count for each board place, so that membership is read from
 * the count while order and repeats live in the list. Adding and removing change both together. A
 * cell without a count slot is held by the list alone and found by searching it.
 */
#include "match3/engine/board/chessboard/CellSet.h"

#include "match3/engine/board/chessboard/Cell.h"

#include <algorithm>

namespace orvel::match3 {

int32_t CellSet::Slot(const Cell* cell) const {
    const int32_t index = cell != nullptr ? cell->ListIndex() : -1;
    return index >= 0 && static_cast<size_t>(index) < m_Counts.size() ? index : -1;
}

bool CellSet::ContainsUncounted(const Cell* cell) const {
    return std::find(m_Cells.begin(), m_Cells.end(), cell) != m_Cells.end();
}

void CellSet::Add(Cell* cell) {
    m_Cells.push_back(cell);
    if (const int32_t slot = Slot(cell); slot >= 0) {
        ++m_Counts[static_cast<size_t>(slot)];
    }
}

void CellSet::AddRange(const RecycleList<Cell*>& cells) {
    // The count is taken once, as a list appended to itself would.
    const int count = cells.Count();
    for (int i = 0; i < count; ++i) {
        Add(cells[i]);
    }
}

void CellSet::AddMissing(const ListHandle<Cell*>& cells) {
    for (int i = 0; i < cells.Count(); ++i) {
        if (!Contains(cells[i])) {
            Add(cells[i]);
        }
    }
}

bool CellSet::Remove(Cell* cell) {
    const auto it = std::find(m_Cells.begin(), m_Cells.end(), cell);
    // A cell that is not in the list must leave the counts alone, or its count would wrap below
    // zero.
    if (it == m_Cells.end()) {
        return false;
    }
    m_Cells.erase(it);
    if (const int32_t slot = Slot(cell); slot >= 0) {
        --m_Counts[static_cast<size_t>(slot)];
    }
    return true;
}

void CellSet::OnRecycle() {
    // Runs before the list is cleared, as the list tells which counts are in use; the others are
    // zero already.
    for (const Cell* cell : m_Cells) {
        if (const int32_t slot = Slot(cell); slot >= 0) {
            m_Counts[static_cast<size_t>(slot)] = 0;
        }
    }
    m_Cells.clear();
    RecycleItem::OnRecycle();
}

void CellSet::ReserveCapacity(size_t capacity) {
    m_Cells.reserve(capacity);
    // Counts only grow, and the ones in use keep their values.
    if (m_Counts.size() < capacity) {
        m_Counts.resize(capacity, 0);
    }
}

} // namespace orvel::match3
