/*
 * Shows a long list with only as many cell objects as the viewport needs. LayoutContent sizes the
 * scroll content for the full count, and UpdateCells works out the visible index range, releases
 * cells that left it into per-template pools and takes or instantiates cells for the indices that
 * entered. The setters here run both in that order, since the range depends on the start positions
 * LayoutContent builds. Scrolling is picked up in LateUpdate, which moves the range without
 * rebinding cells that stay visible.
 */
#include "platform/ui/widgets/RecycledListView.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace orvel::platform::ui {

ScrollRect* RecycledListView::GetScrollRect() const {
    // An explicitly set scroll rect wins; otherwise the one on this object is used, looked up on
    // each call.
    if (ScrollRect* scroll = m_scroll.Get()) {
        return scroll;
    }
    return GetGameObject()->GetComponent<ScrollRect>();
}

RectTransform* RecycledListView::Content() const {
    const ScrollRect* scroll = GetScrollRect();
    return scroll != nullptr ? scroll->GetContent() : nullptr;
}

float RecycledListView::ViewportLength() const {
    const ScrollRect* scroll = GetScrollRect();
    if (scroll == nullptr) {
        return 0.0f;
    }
    const Rect view = scroll->GetViewBounds();
    return m_axis == Axis::Vertical ? view.height : view.width;
}

void RecycledListView::SetCellSize(float size) {
    // At least 1, and the spacing at least 0, so the stride that UpdateCells divides by stays
    // positive.
    m_cellSize = std::max(1.0f, size);
    LayoutContent();
    UpdateCells(true);
}

void RecycledListView::SetSpacing(float spacing) {
    m_spacing = std::max(0.0f, spacing);
    LayoutContent();
    UpdateCells(true);
}

void RecycledListView::SetPaddingStart(float padding) {
    m_paddingStart = padding;
    LayoutContent();
    UpdateCells(true);
}

void RecycledListView::SetPaddingEnd(float padding) {
    m_paddingEnd = padding;
    LayoutContent();
    UpdateCells(true);
}

void RecycledListView::SetCellSizer(CellSizer sizer) {
    m_sizer = std::move(sizer);
    LayoutContent();
    UpdateCells(true);
}

void RecycledListView::SetTotalCount(int count) {
    m_count = std::max(0, count);
    LayoutContent();
    UpdateCells(true);
}

void RecycledListView::Refresh() {
    LayoutContent();
    UpdateCells(true);
}

// Distance from the content's start to the cell's near edge. With a sizer, `index` must lie within
// the m_starts table of the last LayoutContent.
float RecycledListView::CellStart(int index) const {
    if (m_sizer) {
        return m_starts[static_cast<size_t>(index)];
    }
    return m_paddingStart + static_cast<float>(index) * (m_cellSize + m_spacing);
}

float RecycledListView::CellLength(int index) const {
    if (m_sizer) {
        // The next start includes the spacing, so it is taken off again. The table's extra last
        // entry makes this work for the last cell too.
        return m_starts[static_cast<size_t>(index) + 1] - m_starts[static_cast<size_t>(index)] - m_spacing;
    }
    return m_cellSize;
}

float RecycledListView::ContentLength() const {
    if (m_count == 0) {
        return m_paddingStart + m_paddingEnd;
    }
    // Measured from the last cell's end, so no spacing follows it.
    return CellStart(m_count - 1) + CellLength(m_count - 1) + m_paddingEnd;
}

// Rebuilds the start table for sized cells, then the content's length. With padding 10, spacing 5
// and sizes 20 and 30 the table is 10, 35, 70: one entry more than there are cells. Sizes below 1
// count as 1, which keeps the starts strictly rising for the binary searches in UpdateCells.
void RecycledListView::LayoutContent() {
    m_starts.clear();
    if (m_sizer) {
        m_starts.reserve(static_cast<size_t>(m_count) + 1);
        float at = m_paddingStart;
        for (int index = 0; index < m_count; ++index) {
            m_starts.push_back(at);
            at += std::max(1.0f, m_sizer(index)) + m_spacing;
        }
        m_starts.push_back(at);
    }
    RectTransform* content = Content();
    if (content == nullptr) {
        return;
    }
    const float length = ContentLength();
    if (m_axis == Axis::Vertical) {
        // Anchored to the top edge and stretched across the width, so a size delta of 0 follows
        // the parent's width and the content grows downwards from its pivot.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1.0f});
        content->SetSizeDelta({0.0f, length});
    } else {
        content->SetAnchors({0, 0}, {0, 1});
        content->SetPivot({0.0f, 0.5f});
        content->SetSizeDelta({length, 0.0f});
    }
}

float RecycledListView::GetScrollOffset() const {
    const RectTransform* content = Content();
    if (content == nullptr) {
        return 0.0f;
    }
    // Vertical content moves up (positive y) as the list scrolls on; horizontal content moves left.
    return m_axis == Axis::Vertical ? content->GetAnchoredPosition().y : -content->GetAnchoredPosition().x;
}

void RecycledListView::SetScrollOffset(float offset) {
    RectTransform* content = Content();
    if (content == nullptr) {
        return;
    }
    Vector2 p = content->GetAnchoredPosition();
    if (m_axis == Axis::Vertical) {
        p.y = offset;
    } else {
        p.x = -offset;
    }
    content->SetAnchoredPosition(p);
    if (ScrollRect* scroll = GetScrollRect()) {
        // Stops movement still under way, which could otherwise carry the list off the offset just
        // set.
        scroll->StopMovement();
    }
    UpdateCells(false);
}

// Alignment 0 puts the cell at the viewport's start, 1 at its end. With cells of 100, spacing 10,
// no padding and a view of 300, index 5 at 0.5 gives 550 - 0.5 * 200 = 450.
void RecycledListView::JumpTo(int index, float alignment) {
    if (m_count == 0) {
        return;
    }
    index = std::clamp(index, 0, m_count - 1);
    const float view = ViewportLength();
    float offset = CellStart(index) - std::clamp(alignment, 0.0f, 1.0f) * (view - CellLength(index));
    // Keeps the jump within the scrollable range; content shorter than the viewport stays at 0.
    offset = std::clamp(offset, 0.0f, std::max(0.0f, ContentLength() - view));
    SetScrollOffset(offset);
}

GameObject* RecycledListView::GetCellObject(int index) const {
    for (const Cell& cell : m_visible) {
        if (cell.index == index) {
            return cell.object.Get();
        }
    }
    return nullptr;
}

GameObject* RecycledListView::TemplateOf(int index) const {
    return m_chooser ? m_chooser(index) : m_template.Get();
}

GameObject* RecycledListView::TakeCell(GameObject* cellTemplate) {
    RectTransform* content = Content();
    if (cellTemplate == nullptr || content == nullptr) {
        log::Error("[UI] recycled list '{}': no cell template or no content", GetGameObject()->GetPath());
        return nullptr;
    }
    for (Pool& pool : m_pools) {
        if (pool.cellTemplate.Get() != cellTemplate) {
            continue;
        }
        // Pooled objects may have been destroyed meanwhile; such references are dropped until a
        // live one turns up. If none does, a new cell is instantiated, and only those count in
        // m_created.
        while (!pool.cells.empty()) {
            GameObject* cell = pool.cells.back().Get();
            pool.cells.pop_back();
            if (cell != nullptr) {
                return cell;
            }
        }
    }
    GameObject* cell = Instantiate(*cellTemplate, content->GetGameObject());
    if (cell != nullptr) {
        ++m_created;
    }
    return cell;
}

void RecycledListView::Release(const Cell& cell) {
    GameObject* object = cell.object.Get();
    if (object == nullptr) {
        return;
    }
    // Hidden but kept under the content, ready for reuse. The pool is matched by template, so a
    // cell never comes back for an index that wants another one.
    object->SetActive(false);
    for (Pool& pool : m_pools) {
        if (pool.cellTemplate.Get() == cell.cellTemplate.Get()) {
            pool.cells.push_back(cell.object);
            return;
        }
    }
    m_pools.push_back({cell.cellTemplate, {cell.object}});
}

void RecycledListView::Place(GameObject& cell, int index) {
    RectTransform* rt = RectTransform::Of(&cell);
    if (rt == nullptr) {
        return;
    }
    const float start = CellStart(index);
    const float length = CellLength(index);
    if (m_axis == Axis::Vertical) {
        rt->SetAnchors({0, 1}, {1, 1});
        rt->SetPivot({0.5f, 1.0f});
        rt->SetSizeDelta({0.0f, length});
        // Negative because the content's y axis points up while the list runs down from its top
        // edge.
        rt->SetAnchoredPosition({0.0f, -start});
    } else {
        rt->SetAnchors({0, 0}, {0, 1});
        rt->SetPivot({0.0f, 0.5f});
        rt->SetSizeDelta({length, 0.0f});
        rt->SetAnchoredPosition({start, 0.0f});
    }
}

void RecycledListView::UpdateCells(bool rebindAll) {
    const float offset = GetScrollOffset();
    const float view = ViewportLength();
    // Remembered so that LateUpdate acts only when the offset or the viewport has changed since
    // this pass.
    m_lastOffset = offset;
    m_lastViewport = view;
    int first = 0;
    // An empty range, with last below first: with no items or no viewport the cells are released
    // and none are taken.
    int last = -1;
    if (m_count > 0 && view > 0 && m_sizer) {
        // The first cell that ends past the offset, the last that starts before the viewport's end (a cell
        // that only touches an edge is not shown).
        const auto starts = m_starts.begin();
        // The search starts at the second entry because starts[i + 1] minus the spacing is the end
        // of cell i. Scrolled past the last cell, it yields m_count and the range is empty.
        first = static_cast<int>(std::upper_bound(starts + 1, m_starts.end(), offset + m_spacing) - (starts + 1));
        last = static_cast<int>(std::lower_bound(starts, starts + m_count, offset + view) - starts) - 1;
    } else if (m_count > 0 && view > 0) {
        const float stride = m_cellSize + m_spacing;
        // With cells of 100, spacing 10, no padding, a view of 300 and an offset of 100, first is
        // floor(110 / 110) = 1, as cell 0 ends exactly at the edge, and last is ceil(400 / 110) -
        // 1 = 3.
        first = std::max(0, static_cast<int>(std::floor((offset - m_paddingStart + m_spacing) / stride)));
        // A cell that only touches the viewport's edge is not shown.
        last = std::min(m_count - 1, static_cast<int>(std::ceil((offset + view - m_paddingStart) / stride)) - 1);
    }
    // Cells leaving the range, or whose index now wants another template, go back to their pools.
    m_scratch.clear();
    for (const Cell& cell : m_visible) {
        if (cell.object.Get() == nullptr) {
            continue;
        }
        // The range tests come first, so the template chooser is not asked about an index that no
        // longer exists after the count shrank.
        if (cell.index < first || cell.index > last || cell.index >= m_count ||
            (rebindAll && cell.cellTemplate.Get() != TemplateOf(cell.index))) {
            Release(cell);
        } else {
            m_scratch.push_back(cell);
        }
    }
    // Swapping lets both vectors keep their storage, so scrolling need not allocate a new list
    // each time.
    m_visible.swap(m_scratch);
    for (Cell& cell : m_visible) {
        // Cells that stay visible are placed and filled again only on a rebind. After a change in
        // the data behind them Refresh is needed; scrolling alone leaves them as they are.
        if (rebindAll) {
            Place(*cell.object.Get(), cell.index);
            if (m_updater) {
                m_updater(*cell.object.Get(), cell.index);
            }
        }
    }
    for (int index = first; index <= last; ++index) {
        if (GetCellObject(index) != nullptr) {
            continue;
        }
        GameObject* cellTemplate = TemplateOf(index);
        GameObject* object = TakeCell(cellTemplate);
        if (object == nullptr) {
            return;
        }
        // Placed before it is activated, so a recycled cell does not come up at its old position,
        // and listed before the updater runs, so GetCellObject already finds it there.
        Place(*object, index);
        object->SetActive(true);
        m_visible.push_back({index, object, cellTemplate});
        if (m_updater) {
            m_updater(*object, index);
        }
    }
    // New cells were appended, so after scrolling back lower indices sit at the end; sorting
    // restores index order.
    std::sort(m_visible.begin(), m_visible.end(), [](const Cell& a, const Cell& b) { return a.index < b.index; });
}

void RecycledListView::LateUpdate() {
    if (GetScrollOffset() != m_lastOffset || ViewportLength() != m_lastViewport) {
        UpdateCells(false);
    }
}

} // namespace orvel::platform::ui
