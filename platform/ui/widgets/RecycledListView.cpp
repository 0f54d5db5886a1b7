#include "platform/ui/widgets/RecycledListView.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/ScrollRect.h"

#include <cmath>

namespace orvel::platform::ui {

ScrollRect* RecycledListView::GetScrollRect() const {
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

void RecycledListView::SetTotalCount(int count) {
    m_count = std::max(0, count);
    LayoutContent();
    UpdateCells(true);
}

void RecycledListView::Refresh() {
    UpdateCells(true);
}

void RecycledListView::LayoutContent() {
    RectTransform* content = Content();
    if (content == nullptr) {
        return;
    }
    const float length = m_paddingStart + m_paddingEnd + static_cast<float>(m_count) * m_cellSize +
                         static_cast<float>(std::max(0, m_count - 1)) * m_spacing;
    if (m_axis == Axis::Vertical) {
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
        scroll->StopMovement();
    }
    UpdateCells(false);
}

void RecycledListView::JumpTo(int index, float alignment) {
    if (m_count == 0) {
        return;
    }
    index = std::clamp(index, 0, m_count - 1);
    const float view = ViewportLength();
    const float cellStart = m_paddingStart + static_cast<float>(index) * (m_cellSize + m_spacing);
    float offset = cellStart - std::clamp(alignment, 0.0f, 1.0f) * (view - m_cellSize);
    const float length = m_paddingStart + m_paddingEnd + static_cast<float>(m_count) * m_cellSize +
                         static_cast<float>(m_count - 1) * m_spacing;
    offset = std::clamp(offset, 0.0f, std::max(0.0f, length - view));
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

GameObject* RecycledListView::TakeCell() {
    while (!m_pool.empty()) {
        GameObject* cell = m_pool.back().Get();
        m_pool.pop_back();
        if (cell != nullptr) {
            return cell;
        }
    }
    GameObject* cellTemplate = m_template.Get();
    RectTransform* content = Content();
    if (cellTemplate == nullptr || content == nullptr) {
        log::Error("[UI] recycled list '{}': no cell template or no content", GetGameObject()->GetPath());
        return nullptr;
    }
    GameObject* cell = Instantiate(*cellTemplate, content->GetGameObject());
    if (cell != nullptr) {
        ++m_created;
    }
    return cell;
}

void RecycledListView::Place(GameObject& cell, int index) {
    RectTransform* rt = RectTransform::Of(&cell);
    if (rt == nullptr) {
        return;
    }
    const float start = m_paddingStart + static_cast<float>(index) * (m_cellSize + m_spacing);
    if (m_axis == Axis::Vertical) {
        rt->SetAnchors({0, 1}, {1, 1});
        rt->SetPivot({0.5f, 1.0f});
        rt->SetSizeDelta({0.0f, m_cellSize});
        rt->SetAnchoredPosition({0.0f, -start});
    } else {
        rt->SetAnchors({0, 0}, {0, 1});
        rt->SetPivot({0.0f, 0.5f});
        rt->SetSizeDelta({m_cellSize, 0.0f});
        rt->SetAnchoredPosition({start, 0.0f});
    }
}

void RecycledListView::UpdateCells(bool rebindAll) {
    const float offset = GetScrollOffset();
    const float view = ViewportLength();
    m_lastOffset = offset;
    m_lastViewport = view;
    int first = 0;
    int last = -1;
    if (m_count > 0 && view > 0) {
        const float stride = m_cellSize + m_spacing;
        first = std::max(0, static_cast<int>(std::floor((offset - m_paddingStart + m_spacing) / stride)));
        // A cell that only touches the viewport's edge is not shown.
        last = std::min(m_count - 1, static_cast<int>(std::ceil((offset + view - m_paddingStart) / stride)) - 1);
    }
    // Cells leaving the range go back to the pool.
    m_scratch.clear();
    for (const Cell& cell : m_visible) {
        GameObject* object = cell.object.Get();
        if (object == nullptr) {
            continue;
        }
        if (cell.index < first || cell.index > last || cell.index >= m_count) {
            object->SetActive(false);
            m_pool.push_back(cell.object);
        } else {
            m_scratch.push_back(cell);
        }
    }
    m_visible.swap(m_scratch);
    for (Cell& cell : m_visible) {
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
        GameObject* object = TakeCell();
        if (object == nullptr) {
            return;
        }
        Place(*object, index);
        object->SetActive(true);
        m_visible.push_back({index, object});
        if (m_updater) {
            m_updater(*object, index);
        }
    }
    std::sort(m_visible.begin(), m_visible.end(), [](const Cell& a, const Cell& b) { return a.index < b.index; });
}

void RecycledListView::LateUpdate() {
    if (GetScrollOffset() != m_lastOffset || ViewportLength() != m_lastViewport) {
        UpdateCells(false);
    }
}

} // namespace orvel::platform::ui
