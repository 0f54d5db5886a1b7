#pragma once
// A long list in a scroll view that keeps only the cells that overlap the viewport alive and reuses them:
// the cell template is copied only while the pool of spare cells is empty, and a cell that scrolls out is
// deactivated and given to the next index that scrolls in (the updater fills it again).
//
//   auto* list = scrollObject->AddComponent<RecycledListView>();   // beside its ScrollRect
//   list->SetCellTemplate(rankItem);                                // inactive child of the content
//   list->SetCellSize(100);
//   list->SetCellUpdater([this](GameObject& cell, int index) { Fill(cell, m_rows[index]); });
//   list->SetTotalCount(static_cast<int>(m_rows.size()));
//   list->JumpTo(7, 0.5f);                                          // cell 7 in the middle of the viewport
//
// Cells are laid out along the axis from the content's leading edge (top, or left): padding, then one cell
// size plus spacing per index; the content is sized to hold them all. The visible cells follow the
// content every frame (LateUpdate, after the scroll view moved it).
//
// Rows of several kinds and heights (a chat): a sizer gives each index its own size and a chooser its own
// template; each template keeps its own pool, and a cell is only reused for an index of its template.
//   list->SetCellTemplateChooser([this](int index) { return TemplateOf(m_rows[index]); });
//   list->SetCellSizer([this](int index) { return m_rows[index].height; });

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include <functional>
#include <vector>

namespace orvel::platform::ui {

class RectTransform;
class ScrollRect;

class RecycledListView : public Component {
public:
    enum class Axis : uint8_t { Vertical = 0, Horizontal = 1 };
    struct Cell {
        int index = -1;
        ObjectRef<GameObject> object;
        ObjectRef<GameObject> cellTemplate; // what it was copied from
    };
    using CellUpdater = std::function<void(GameObject& cell, int index)>;
    using CellSizer = std::function<float(int index)>;
    using TemplateChooser = std::function<GameObject*(int index)>;

    // --- set-up ---
    void SetScrollRect(ScrollRect* scroll) { m_scroll = scroll; }
    ScrollRect* GetScrollRect() const;
    GameObject* GetCellTemplate() const { return m_template.Get(); }
    void SetCellTemplate(GameObject* cellTemplate) { m_template = cellTemplate; }
    float GetCellSize() const { return m_cellSize; }
    void SetCellSize(float size);
    float GetSpacing() const { return m_spacing; }
    void SetSpacing(float spacing);
    float GetPaddingStart() const { return m_paddingStart; }
    void SetPaddingStart(float padding);
    float GetPaddingEnd() const { return m_paddingEnd; }
    void SetPaddingEnd(float padding);
    Axis GetAxis() const { return m_axis; }
    void SetAxis(Axis axis) { m_axis = axis; }
    void SetCellUpdater(CellUpdater updater) { m_updater = std::move(updater); }
    // Each index's own size (at least 1); without one every cell has the cell size. Asked for every index
    // when the count is set or the list refreshed.
    void SetCellSizer(CellSizer sizer);
    // Each index's own template; without one every cell copies the cell template.
    void SetCellTemplateChooser(TemplateChooser chooser) { m_chooser = std::move(chooser); }

    // --- data ---
    int GetTotalCount() const { return m_count; }
    // Sizes the content and rebinds every visible cell.
    void SetTotalCount(int count);
    // Sizes the content again and fills the visible cells again (the data changed).
    void Refresh();
    // Scrolls so that the cell sits at `alignment` of the viewport (0 leading edge, 0.5 middle, 1 trailing
    // edge), clamped to the content.
    void JumpTo(int index, float alignment);
    // Content offset along the axis (0 at the start; grows as the list scrolls on).
    float GetScrollOffset() const;
    void SetScrollOffset(float offset);

    // --- state ---
    const std::vector<Cell>& GetVisibleCells() const { return m_visible; }
    GameObject* GetCellObject(int index) const;
    // Cells copied from the template so far.
    int GetCreatedCellCount() const { return m_created; }

protected:
    void LateUpdate() override;

private:
    struct Pool {
        ObjectRef<GameObject> cellTemplate;
        std::vector<ObjectRef<GameObject>> cells;
    };

    RectTransform* Content() const;
    float ViewportLength() const;
    void LayoutContent();
    void UpdateCells(bool rebindAll);
    GameObject* TemplateOf(int index) const;
    GameObject* TakeCell(GameObject* cellTemplate);
    void Release(const Cell& cell);
    void Place(GameObject& cell, int index);
    float CellStart(int index) const;
    float CellLength(int index) const;
    float ContentLength() const;

    ObjectRef<ScrollRect> m_scroll;
    ObjectRef<GameObject> m_template;
    float m_cellSize = 100.0f;
    float m_spacing = 0.0f;
    float m_paddingStart = 0.0f;
    float m_paddingEnd = 0.0f;
    Axis m_axis = Axis::Vertical;
    CellUpdater m_updater;
    CellSizer m_sizer;
    TemplateChooser m_chooser;
    int m_count = 0;
    // With a sizer: each index's start along the axis, and one past the last cell's end plus spacing.
    std::vector<float> m_starts;
    std::vector<Cell> m_visible;
    std::vector<Pool> m_pools;
    std::vector<Cell> m_scratch;
    int m_created = 0;
    float m_lastOffset = -1.0f;
    float m_lastViewport = -1.0f;
};

} // namespace orvel::platform::ui
