#pragma once
// A pooled list of cells with a membership test that costs the same for any length: the cells one event
// has already hit. Cells keep the order they were added in, and a cell may be in it more than once, as in
// a plain list; each board cell is counted by its place in the board's list.
//
//   Handle<CellSet> hit = pool.Get<CellSet>();   // one reference, owned by the caller
//   hit.Item->Add(cell);
//   if (hit.Item->Contains(other)) { ... }
//   hit.RemoveReference();

#include "match3/engine/core/runtime/Handle.h"

#include <cstdint>
#include <vector>

namespace orvel::match3 {

class Cell;

class CellSet final : public RecycleItem {
public:
    // Inline where cells are known (any caller of it has the cell's class).
    template <class C = Cell> bool Contains(const C* cell) const {
        const int32_t index = cell != nullptr ? cell->ListIndex() : -1;
        if (index >= 0 && static_cast<size_t>(index) < m_Counts.size()) {
            return m_Counts[static_cast<size_t>(index)] > 0;
        }
        return ContainsUncounted(cell);
    }
    void Add(Cell* cell);
    // Appends every cell of the list, in its order.
    void AddRange(const RecycleList<Cell*>& cells);
    // Appends the cells of the list that this set lacks, in the list's order.
    void AddMissing(const ListHandle<Cell*>& cells);
    // Takes out the first occurrence of the cell; false when it is not in the set.
    bool Remove(Cell* cell);

    int Count() const { return static_cast<int>(m_Cells.size()); }
    Cell* operator[](int index) const { return m_Cells[static_cast<size_t>(index)]; }
    const std::vector<Cell*>& Cells() const { return m_Cells; }

    void OnRecycle() override;
    // Pool::Reserve: room for `capacity` cells, and counts for the first `capacity` cells of a board (a cell
    // past them is looked up in the list).
    void ReserveCapacity(size_t capacity);

private:
    // The cell's count slot, or -1 when it has none.
    int32_t Slot(const Cell* cell) const;
    bool ContainsUncounted(const Cell* cell) const;

    std::vector<Cell*> m_Cells;
    std::vector<uint16_t> m_Counts; // by the cell's place in the board's list
};

} // namespace orvel::match3
