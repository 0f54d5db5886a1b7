/*
 * Arranges child rectangles in rows, columns or grids, fits objects to their content and drives
 * the passes that do so. A rebuild runs one axis at a time: sizes are gathered from the leaves up,
 * then applied from the top down, and width is finished before height starts, so heights can
 * depend on final widths. The horizontal input step also collects the child list and must come
 * first, because the later steps of the same group reuse that list and the stored totals. Axis 0
 * is x and axis 1 is y throughout. Positions are measured from the top-left corner and converted
 * to anchored positions at the last moment.
 */
#include "platform/ui/layout/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/UISystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvel::platform::ui {

// --- LayoutGroup ---

void LayoutGroup::OnEnable() {
    // Without a current UI system the group stays unregistered, as this is the one place here that
    // registers it.
    if (UISystem* ui = UISystem::Current()) {
        ui->RegisterLayout(this);
    }
}

void LayoutGroup::OnDisable() {
    if (UISystem* ui = UISystem::Current()) {
        ui->UnregisterLayout(this);
    }
}

// Adds a RectTransform when the object has none, so callers can use the reference unchecked.
// Although const, the call can therefore change the object.
RectTransform& LayoutGroup::Rect() const {
    RectTransform* rect = RectTransform::Of(GetGameObject());
    if (rect == nullptr) {
        rect = GetGameObject()->AddComponent<RectTransform>();
    }
    return *rect;
}

// Rebuilds the child list from scratch in sibling order, which becomes the placement order. The
// raw pointers stay in the list until the next call, so a child added, removed or disabled in
// between is not noticed by the vertical and placement steps.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    m_children.clear();
    const GameObject* object = GetGameObject();
    for (size_t i = 0; i < object->GetChildCount(); ++i) {
        GameObject* child = object->GetChild(i);
        if (!child->IsActiveInHierarchy() || LayoutUtility::IsIgnored(*child)) {
            continue;
        }
        if (RectTransform* rect = RectTransform::Of(child)) {
            m_children.push_back(rect);
        }
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    m_totalMin[axis] = min;
    m_totalPreferred[axis] = preferred;
    m_totalFlexible[axis] = flexible;
}

// The enum counts across, then down, in rows of three. MiddleRight is 5: 5 % 3 = 2 gives 1.0 on x,
// and 5 / 3 = 1 gives 0.5 on y.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(m_childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Shares the leftover space by alignment. With width 300, left and right padding of 20 and content
// of 100, the surplus is 160, so centred content starts at 20 + 80 = 100. When content is too long
// the surplus is negative and centred content spills over both ends.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? m_padding.Horizontal() : m_padding.Vertical());
    const float available = Rect().GetRect().Size()[axis];
    const float surplus = available - required;
    return (axis == 0 ? m_padding.left : m_padding.top) + surplus * GetAlignmentOnAxis(axis);
}

// Changes one axis and writes the other back as it was read, so the two axes can be set in
// separate passes.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scale) {
    Vector2 anchorMin = child.GetAnchorMin();
    Vector2 anchorMax = child.GetAnchorMax();
    Vector2 sizeDelta = child.GetSizeDelta();
    Vector2 anchored = child.GetAnchoredPosition();
    const Vector2 pivot = child.GetPivot();
    // Both anchors meet at one point, so the parent's size drops out and the size delta below is
    // the child's full size. Y grows upwards, which puts the top edge at 1.
    anchorMin[axis] = anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
    sizeDelta[axis] = size;
    // The anchored position locates the pivot, not the edge. For pos 10, size 100, pivot 0.5 and
    // scale 1 this gives 60 on x and -60 on y, negative because the child hangs below the top
    // edge.
    anchored[axis] = axis == 0 ? pos + size * pivot[axis] * scale : -pos - size * (1.0f - pivot[axis]) * scale;
    child.SetAnchors(anchorMin, anchorMax);
    child.SetSizeDelta(sizeDelta);
    child.SetAnchoredPosition(anchored);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, child.GetSizeDelta()[axis], 1.0f);
}

// --- HorizontalOrVerticalLayoutGroup ---

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                                                    float& flexible) const {
    // A child whose size is not controlled counts with its current size delta as both min and
    // preferred, so its slot cannot shrink below what it occupies.
    if (!m_controlSize[axis]) {
        min = child.GetSizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Applies to uncontrolled children too: their slot grows while they keep their own size, and
    // the placement step aligns them inside it.
    if (m_forceExpand[axis]) {
        flexible = std::max(flexible, 1.0f);
    }
}

// Sums the children along the group's own direction and takes the largest across it. In a row with
// total padding 40, spacing 10 and children of 100 and 50, the width is 40 + 110 + 60 - 10 = 200.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const RectOffset padding = GetPadding();
    const float combinedPadding = axis == 0 ? padding.Horizontal() : padding.Vertical();
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    // True when the axis runs across the group's direction: y for a row, x for a column.
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = Children();
    for (const RectTransform* child : children) {
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(*child, axis, min, preferred, flexible);
        const float scale = m_useScale[axis] ? child->GetLocalScale()[axis] : 1.0f;
        if (alongOtherAxis) {
            totalMin = std::max(min * scale + combinedPadding, totalMin);
            totalPreferred = std::max(preferred * scale + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min * scale + m_spacing;
            totalPreferred += preferred * scale + m_spacing;
            totalFlexible += flexible;
        }
    }
    // Each child added one spacing, but gaps lie only between children, so the last one is taken
    // back. An empty group added none and keeps just its padding.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= m_spacing;
        totalPreferred -= m_spacing;
    }
    // A child's min may exceed its preferred size, so the total is raised to keep preferred at or
    // above min. The interpolation in SetChildrenAlongAxis relies on that order.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Needs the totals that CalcAlongAxis stored for the same axis, and reads the group's own size as
// it stands now, so whatever sizes the group must have run before.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const RectOffset padding = GetPadding();
    const float size = Rect().GetRect().Size()[axis];
    const bool controlSize = m_controlSize[axis];
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = Children();
    const size_t count = children.size();

    if (alongOtherAxis) {
        const float innerSize = size - (axis == 0 ? padding.Horizontal() : padding.Vertical());
        for (RectTransform* child : children) {
            float min = 0, preferred = 0, flexible = 0;
            GetChildSizes(*child, axis, min, preferred, flexible);
            const float scale = m_useScale[axis] ? child->GetLocalScale()[axis] : 1.0f;
            // A child with no flexible size stops at its preferred size, while a flexible one can
            // fill the inner space. With inner size 180, min 50 and preferred 100, the first gets
            // 100 and the second 180.
            const float required = std::clamp(innerSize, min, flexible > 0 ? size : std::max(min, preferred));
            const float startOffset = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, startOffset, required, scale);
            } else {
                const float offsetInCell = (required - child->GetSizeDelta()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, startOffset + offsetInCell, child->GetSizeDelta()[axis], scale);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float itemFlexibleMultiplier = 0.0f;
    // The total already includes padding and spacing, so it compares directly with the group's
    // full size.
    const float surplus = size - GetTotalPreferred(axis);
    if (surplus > 0) {
        if (GetTotalFlexible(axis) == 0) {
            // Nobody wants the extra space, so the whole block is moved by alignment. Padding is
            // taken off first because GetStartOffset adds it again.
            pos =
                GetStartOffset(axis, GetTotalPreferred(axis) - (axis == 0 ? padding.Horizontal() : padding.Vertical()));
        } else if (GetTotalFlexible(axis) > 0) {
            // Space per unit of flexible size. A surplus of 300 shared by children with flexible
            // sizes 1 and 2 gives 100 per unit, so they grow by 100 and 200.
            itemFlexibleMultiplier = surplus / GetTotalFlexible(axis);
        }
    }
    float minMaxLerp = 0.0f;
    // Below the preferred total, all children move from min towards preferred by the same
    // fraction. Size 150 between totals of 100 and 200 gives 0.5, so a child with min 40 and
    // preferred 80 gets 60. Equal totals would divide by zero and leave the fraction at 0.
    if (GetTotalMin(axis) != GetTotalPreferred(axis)) {
        minMaxLerp = std::clamp((size - GetTotalMin(axis)) / (GetTotalPreferred(axis) - GetTotalMin(axis)), 0.0f, 1.0f);
    }
    for (size_t k = 0; k < count; ++k) {
        // Reversing changes only the order of the walk; positions still advance from the left or
        // top.
        RectTransform* child = children[m_reverse ? count - 1 - k : k];
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(*child, axis, min, preferred, flexible);
        const float scale = m_useScale[axis] ? child->GetLocalScale()[axis] : 1.0f;
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, pos, childSize, scale);
        } else {
            // The slot may be larger than the child. A child of 50 in a slot of 150 moves by 50
            // when centred.
            const float offsetInCell = (childSize - child->GetSizeDelta()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell, child->GetSizeDelta()[axis], scale);
        }
        // Advances by the slot and not by the child's own size, so uncontrolled children still
        // keep their share of the space.
        pos += childSize * scale + m_spacing;
    }
}

// The base call must come first, because CalcAlongAxis measures the list it gathers.
void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, false);
}
void HorizontalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, false);
}
void HorizontalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, false);
}

// Differs from the row only in the direction flag, so here widths take the largest child and
// heights are summed.
void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, true);
}
void VerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, true);
}
void VerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, true);
}

// --- GridLayoutGroup ---

namespace {
// Rounds up to whole lines: 7 children at 3 per line give 3. The small subtraction stops float
// error just above a whole number from adding a line, and also turns a very small quotient into 0,
// so callers that need a line apply their own minimum.
int CeilCount(size_t count, int per) {
    return static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(per) - 0.001f));
}
} // namespace

int GridLayoutGroup::PlaceInCells(int perLine) {
    const auto& children = Children();
    const int count = static_cast<int>(children.size());
    // When everything fits on one line, line ends are ignored and the cells are simply 0 to count
    // - 1.
    const bool oneLine = count <= perLine;
    m_cells.resize(children.size());
    int next = 0;
    for (int i = 0; i < count; ++i) {
        int cell = next;
        if (!oneLine) {
            const auto* element = children[static_cast<size_t>(i)]->GetGameObject()->GetComponent<LayoutElement>();
            if (element != nullptr && element->IsEnabled() && element->EndsLine()) {
                // Jumps to the last cell of the current line. With 3 per line and four children,
                // the second ending its line, the cells are 0, 2, 3 and 4, and the returned span
                // is 5.
                cell = next / perLine * perLine + perLine - 1;
            }
        }
        m_cells[static_cast<size_t>(i)] = cell;
        next = cell + 1;
    }
    return next;
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const size_t count = Children().size();
    int minColumns = 0;
    int preferredColumns = 0;
    if (m_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = m_constraintCount;
    } else if (m_constraint == Constraint::FixedRowCount) {
        // Lines are columns here only when filling vertically, and only then is their length known
        // already, so skipped cells can be counted. Otherwise the plain child count is used.
        const int cells = m_startAxis == Axis::Vertical ? PlaceInCells(m_constraintCount) : static_cast<int>(count);
        minColumns = preferredColumns = CeilCount(static_cast<size_t>(cells), m_constraintCount);
    } else {
        // The final width is not known yet, so one column is the minimum and a roughly square grid
        // is preferred: 10 children ask for 4 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float padding = GetPadding().Horizontal();
    // Each column brings one spacing and the last is taken off: 3 columns of 100 with spacing 10
    // need 330 - 10 = 320, plus padding.
    SetLayoutInputForAxis(padding + (m_cellSize.x + m_spacing.x) * static_cast<float>(minColumns) - m_spacing.x,
                          padding + (m_cellSize.x + m_spacing.x) * static_cast<float>(preferredColumns) - m_spacing.x,
                          -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const size_t count = Children().size();
    int minRows = 0;
    if (m_constraint == Constraint::FixedColumnCount) {
        const int cells = m_startAxis == Axis::Horizontal ? PlaceInCells(m_constraintCount) : static_cast<int>(count);
        minRows = CeilCount(static_cast<size_t>(cells), m_constraintCount);
    } else if (m_constraint == Constraint::FixedRowCount) {
        minRows = m_constraintCount;
    } else {
        // Reads the width set by the horizontal pass, so this must run after it. Adding one
        // spacing makes up for the missing gap after the last column: width 320, cell 100 and
        // spacing 10 give 330 / 110 = 3 columns. The small tolerance keeps an exact fit from
        // rounding down to 2.
        const float width = Rect().GetRect().width;
        const int cellCountX =
            std::max(1, static_cast<int>(std::floor((width - GetPadding().Horizontal() + m_spacing.x + 0.001f) /
                                                    (m_cellSize.x + m_spacing.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellCountX)));
    }
    const float space =
        GetPadding().Vertical() + (m_cellSize.y + m_spacing.y) * static_cast<float>(minRows) - m_spacing.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}

void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = Children();
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes first; positions once both axes' cell counts are known.
        for (RectTransform* child : children) {
            // Equal anchors make the size delta the child's real size, which the vertical pass
            // reads back for children that keep their own.
            child->SetAnchors({0, 1}, {0, 1});
            if (m_childControlSize) {
                child->SetSizeDelta(m_cellSize);
            }
        }
        return;
    }
    const Vector2 size = Rect().GetRect().Size();
    int cellCountX = 1;
    int cellCountY = 1;
    if (m_constraint == Constraint::FixedColumnCount) {
        cellCountX = m_constraintCount;
        if (count > cellCountX) {
            cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
        }
    } else if (m_constraint == Constraint::FixedRowCount) {
        cellCountY = m_constraintCount;
        if (count > cellCountY) {
            cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
        }
    } else {
        const auto fit = [](float extent, float padding, float cell, float spacing) {
            // Cells that take no room would mean dividing by zero or a negative number, so the
            // count is treated as unlimited and limited to the children further down.
            if (cell + spacing <= 0) {
                return std::numeric_limits<int>::max();
            }
            return std::max(1, static_cast<int>(std::floor((extent - padding + spacing + 0.001f) / (cell + spacing))));
        };
        cellCountX = fit(size.x, GetPadding().Horizontal(), m_cellSize.x, m_spacing.x);
        cellCountY = fit(size.y, GetPadding().Vertical(), m_cellSize.y, m_spacing.y);
    }
    // The corner value packs two bits: the low one means right, the high one means bottom.
    // LowerLeft is 2, giving x 0 and y 1.
    const int cornerX = static_cast<int>(m_startCorner) % 2;
    const int cornerY = static_cast<int>(m_startCorner) / 2;
    int cellsPerMainAxis = 0;
    int actualX = 0;
    int actualY = 0;
    const int safeCount = std::max(count, 1);
    cellsPerMainAxis = m_startAxis == Axis::Horizontal ? cellCountX : cellCountY;
    // Children that end their line leave empty cells: with the lines' length fixed, their count follows the cells
    // used.
    const int used = PlaceInCells(std::max(1, cellsPerMainAxis));
    // Skipped cells can need more lines than the child count suggests. Four children in 3 columns
    // that each end their line span 12 cells, which is 4 rows instead of 2.
    if (m_constraint == Constraint::FixedColumnCount && m_startAxis == Axis::Horizontal) {
        cellCountY = std::max(cellCountY, CeilCount(static_cast<size_t>(used), cellCountX));
    } else if (m_constraint == Constraint::FixedRowCount && m_startAxis == Axis::Vertical) {
        cellCountX = std::max(cellCountX, CeilCount(static_cast<size_t>(used), cellCountY));
    }
    if (m_startAxis == Axis::Horizontal) {
        // Only occupied columns and rows count for alignment: two children in a grid with room for
        // 5 columns are centred as a block 2 wide. The minimum of 1 keeps the clamp bounds in
        // order for an empty group.
        actualX = std::clamp(cellCountX, 1, safeCount);
        actualY = std::clamp(cellCountY, 1, std::max(1, CeilCount(static_cast<size_t>(used), cellsPerMainAxis)));
    } else {
        actualY = std::clamp(cellCountY, 1, safeCount);
        actualX = std::clamp(cellCountX, 1, std::max(1, CeilCount(static_cast<size_t>(used), cellsPerMainAxis)));
    }
    const Vector2 required{static_cast<float>(actualX) * m_cellSize.x + static_cast<float>(actualX - 1) * m_spacing.x,
                           static_cast<float>(actualY) * m_cellSize.y + static_cast<float>(actualY - 1) * m_spacing.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        const int cell = m_cells[static_cast<size_t>(i)];
        int posX = 0;
        int posY = 0;
        if (m_startAxis == Axis::Horizontal) {
            // With 3 cells per line, cell 5 is column 2 of row 1 when filling horizontally, and
            // column 1 of row 2 when filling vertically.
            posX = cell % cellsPerMainAxis;
            posY = cell / cellsPerMainAxis;
        } else {
            posX = cell / cellsPerMainAxis;
            posY = cell % cellsPerMainAxis;
        }
        // Mirrors within the occupied block, not the group's full capacity. With 3 columns in use,
        // column 0 becomes 2.
        if (cornerX == 1) {
            posX = actualX - 1 - posX;
        }
        if (cornerY == 1) {
            posY = actualY - 1 - posY;
        }
        RectTransform& child = *children[static_cast<size_t>(i)];
        const Vector2 cellAt{start.x + (m_cellSize.x + m_spacing.x) * static_cast<float>(posX),
                             start.y + (m_cellSize.y + m_spacing.y) * static_cast<float>(posY)};
        for (int along = 0; along < 2; ++along) {
            if (m_childControlSize) {
                SetChildAlongAxis(child, along, cellAt[along], m_cellSize[along]);
            } else {
                // A child of 60 in a cell of 100 moves by 20. A child larger than its cell gets a
                // negative offset and sticks out equally on both sides.
                const float own = child.GetSizeDelta()[along];
                SetChildAlongAxis(child, along, cellAt[along] + (m_cellSize[along] - own) * 0.5f, own);
            }
        }
    }
}

// --- ContentSizeFitter ---

void ContentSizeFitter::OnEnable() {
    if (UISystem* ui = UISystem::Current()) {
        ui->RegisterLayout(this);
    }
}

void ContentSizeFitter::OnDisable() {
    if (UISystem* ui = UISystem::Current()) {
        ui->UnregisterLayout(this);
    }
}

// Uses sizes the layout elements have already reported, so the input step for this axis must have
// run. An unconstrained axis is left untouched.
void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = m_fit[axis];
    RectTransform* rect = RectTransform::Of(GetGameObject());
    if (mode == FitMode::Unconstrained || rect == nullptr) {
        return;
    }
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                                : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

// --- LayoutRebuilder ---

namespace LayoutRebuilder {
namespace {

template <class T> bool HasLive(const GameObject& object) {
    for (size_t i = 0; i < object.GetComponentCount(); ++i) {
        Component* c = object.GetComponentAt(i);
        if (ComponentAs<T>(c) != nullptr && c->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

// Children go first, because a group's totals are built from the sizes its children report.
void Calculate(GameObject& object, int axis) {
    if (!object.IsActiveInHierarchy() || RectTransform::Of(&object) == nullptr) {
        return;
    }
    // Without elements or groups here, nothing below can change this object's size.
    if (!HasLive<ILayoutElement>(object) && !HasLive<ILayoutGroup>(object)) {
        return;
    }
    for (size_t i = 0; i < object.GetChildCount(); ++i) {
        Calculate(*object.GetChild(i), axis);
    }
    for (size_t i = 0; i < object.GetComponentCount(); ++i) {
        Component* c = object.GetComponentAt(i);
        auto* element = ComponentAs<ILayoutElement>(c);
        if (element == nullptr || !c->IsActiveAndEnabled()) {
            continue;
        }
        if (axis == 0) {
            element->CalculateLayoutInputHorizontal();
        } else {
            element->CalculateLayoutInputVertical();
        }
    }
}

// Works from the parent down, as a child can divide its space only after its own size is set. An
// object without a live controller ends the descent, and controllers below it form a chain of
// their own.
void Control(GameObject& object, int axis) {
    if (!object.IsActiveInHierarchy() || RectTransform::Of(&object) == nullptr || !HasLive<ILayoutController>(object)) {
        return;
    }
    const auto run = [axis](ILayoutController& controller) {
        if (axis == 0) {
            controller.SetLayoutHorizontal();
        } else {
            controller.SetLayoutVertical();
        }
    };
    // Controllers that size their own object run in the first pass and the others in the second,
    // so a group on the same object divides the size its fitter has just set, whatever the
    // component order.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < object.GetComponentCount(); ++i) {
            Component* c = object.GetComponentAt(i);
            auto* controller = ComponentAs<ILayoutController>(c);
            if (controller == nullptr || !c->IsActiveAndEnabled()) {
                continue;
            }
            const bool self = ComponentAs<ILayoutSelfController>(c) != nullptr;
            if (self == (pass == 0)) {
                run(*controller);
            }
        }
    }
    for (size_t i = 0; i < object.GetChildCount(); ++i) {
        Control(*object.GetChild(i), axis);
    }
}

} // namespace

void ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (rect == nullptr) {
        return;
    }
    GameObject& object = *rect->GetGameObject();
    // The order matters: applying widths before heights are measured lets a height follow from the
    // final width, as in a grid with flexible columns.
    Calculate(object, 0);
    Control(object, 0);
    Calculate(object, 1);
    Control(object, 1);
}

void RebuildAll() {
    UISystem* ui = UISystem::Current();
    if (ui == nullptr) {
        return;
    }
    // The top of each controller chain: a controller object whose parent has no controller.
    std::vector<std::pair<int, ObjectRef<GameObject>>>& tops = ui->LayoutScratch();
    // The buffer belongs to the UI system and is reused, so entries from the previous run must go
    // first.
    tops.clear();
    for (Component* controller : ui->GetLayoutControllers()) {
        GameObject* object = controller->GetGameObject();
        const GameObject* parent = object->GetParent();
        // The parent's chain will reach this object, so starting here too would lay it out twice.
        if (parent != nullptr && HasLive<ILayoutController>(*parent)) {
            continue;
        }
        int depth = 0;
        for (const GameObject* o = parent; o != nullptr; o = o->GetParent()) {
            ++depth;
        }
        const ObjectRef<GameObject> ref(object);
        // An object with both a group and a fitter turns up once per controller but needs only one
        // rebuild.
        if (std::none_of(tops.begin(), tops.end(), [&](const auto& entry) { return entry.second == ref; })) {
            // Kept in order of depth, in the order found within one depth (a stable sort would want a buffer
            // every frame).
            const auto after = std::upper_bound(tops.begin(), tops.end(), depth,
                                                [](int d, const auto& entry) { return d < entry.first; });
            tops.emplace(after, depth, ref);
        }
    }
    for (const auto& [depth, ref] : tops) {
        // The reference is resolved only now, and an entry whose object no longer resolves is
        // skipped.
        if (GameObject* object = ref.Get()) {
            ForceRebuildLayoutImmediate(RectTransform::Of(object));
        }
    }
}

} // namespace LayoutRebuilder
} // namespace orvel::platform::ui
