#pragma once
// The small scrolling rank list of the level start panel: the recycled list beside it (RecycledListView,
// on the same object) holds the cells, each a UIMatch3StartRankItemWidget copied from the cell template.
//
//   list->UpdateData(rows);                          // one cell per row, rows in place order
//   list->JumpTo(7, Alignment::Middle);              // selects index 7 and centres its cell
//
// The cells share one context: the selected index (-1 at first) and the cell that shows it. Main thread
// only.

#include "ui/framework/views/RecycledCellList.h"
#include "ui/level/rank/UIMatch3StartRankItemWidget.h"

#include <cstdint>
#include <vector>

namespace orvel::platform::ui {
class RecycledListView;
}

namespace orvel::ui::level {

class Match3StartPlayerRankScrollView : public RecycledCellList {
public:
    using Context = Match3StartRankContext;
    using Item = UIMatch3StartRankItemWidget::PlayerRankData;
    enum class Alignment { Upper = 0, Middle = 1, Lower = 2 };

    static float GetAlignment(Alignment alignment);
    // The first `limit` rows, each with its 1-based place, in the rows' order.
    static std::vector<Item> Numbered(const std::vector<::pb::PackRankData>& rows, size_t limit = SIZE_MAX);

    void UpdateData(std::vector<Item> items);
    void JumpTo(int index, Alignment alignment);
    // Stores a new selected index and refreshes the visible cells; the current one changes nothing.
    void UpdateSelection(int index);

    const std::vector<Item>& Items() const { return m_Items; }
    const Context& GetContext() const { return m_Context; }
    float CellSize() const { return cellSize; }
    // The times the visible cells were filled again (a refresh of the list).
    int RefreshCount() const { return m_RefreshCount; }

    static void RegisterType();

protected:
    void FillCell(platform::GameObject& cell, int index) override;

private:

    std::vector<Item> m_Items;
    Context m_Context;
    int m_RefreshCount = 0;
};

} // namespace orvel::ui::level
