#pragma once
// Layout groups: place the active children of their object (those with a RectTransform that do not ignore
// layout) in a row, a column or a grid, and report the space that needs as their own layout sizes.
//
//   auto* row = bar->AddComponent<HorizontalLayoutGroup>();
//   row->SetSpacing(10);
//   row->SetPadding({20, 20, 0, 0});
//   row->SetChildAlignment(TextAnchor::MiddleCenter);
//   LayoutRebuilder::ForceRebuildLayoutImmediate(bar->GetComponent<RectTransform>());
//
// Children are placed from their parent's top-left corner: each child gets anchors at the parent's left
// (x) and top (y) edges and its anchored position set from its pivot, so positions read back as offsets
// from that corner. Groups are rebuilt every frame before drawing, and at once with
// LayoutRebuilder::ForceRebuildLayoutImmediate.

#include "platform/core/Component.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/UIMath.h"

#include <vector>

namespace orvel::platform::ui {

class RectTransform;

enum class TextAnchor : uint8_t {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    RectOffset GetPadding() const { return m_padding; }
    void SetPadding(RectOffset padding) { m_padding = padding; }
    TextAnchor GetChildAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor alignment) { m_childAlignment = alignment; }

    // --- ILayoutElement: the space the children need ---
    void CalculateLayoutInputHorizontal() override;
    float GetMinWidth() const override { return m_totalMin[0]; }
    float GetPreferredWidth() const override { return m_totalPreferred[0]; }
    float GetFlexibleWidth() const override { return m_totalFlexible[0]; }
    float GetMinHeight() const override { return m_totalMin[1]; }
    float GetPreferredHeight() const override { return m_totalPreferred[1]; }
    float GetFlexibleHeight() const override { return m_totalFlexible[1]; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    RectTransform& Rect() const;
    // The children this group lays out, gathered by CalculateLayoutInputHorizontal.
    const std::vector<RectTransform*>& Children() const { return m_children; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetTotalMin(int axis) const { return m_totalMin[axis]; }
    float GetTotalPreferred(int axis) const { return m_totalPreferred[axis]; }
    float GetTotalFlexible(int axis) const { return m_totalFlexible[axis]; }
    // 0, 0.5 or 1 along the axis (x: left to right; y: top to bottom).
    float GetAlignmentOnAxis(int axis) const;
    // Offset from the leading edge (left or top) of content `requiredSpace` long, padding excluded.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places a child `pos` from the leading edge (left or top); with a size, sets it too.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scale = 1.0f);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

private:
    RectOffset m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> m_children;
    float m_totalMin[2] = {0, 0};
    float m_totalPreferred[2] = {0, 0};
    float m_totalFlexible[2] = {0, 0};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float GetSpacing() const { return m_spacing; }
    void SetSpacing(float spacing) { m_spacing = spacing; }
    bool GetChildForceExpandWidth() const { return m_forceExpand[0]; }
    void SetChildForceExpandWidth(bool v) { m_forceExpand[0] = v; }
    bool GetChildForceExpandHeight() const { return m_forceExpand[1]; }
    void SetChildForceExpandHeight(bool v) { m_forceExpand[1] = v; }
    // Whether the group sets the children's sizes (otherwise it only places them).
    bool GetChildControlWidth() const { return m_controlSize[0]; }
    void SetChildControlWidth(bool v) { m_controlSize[0] = v; }
    bool GetChildControlHeight() const { return m_controlSize[1]; }
    void SetChildControlHeight(bool v) { m_controlSize[1] = v; }
    // Whether the children's local scale counts in the space they take.
    bool GetChildScaleWidth() const { return m_useScale[0]; }
    void SetChildScaleWidth(bool v) { m_useScale[0] = v; }
    bool GetChildScaleHeight() const { return m_useScale[1]; }
    void SetChildScaleHeight(bool v) { m_useScale[1] = v; }
    bool GetReverseArrangement() const { return m_reverse; }
    void SetReverseArrangement(bool v) { m_reverse = v; }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;

    float m_spacing = 0.0f;
    bool m_forceExpand[2] = {true, true};
    bool m_controlSize[2] = {true, true};
    bool m_useScale[2] = {false, false};
    bool m_reverse = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

// Cells of one size in rows and columns. The cell counts follow the constraint: a fixed number of columns,
// a fixed number of rows, or as many columns (rows) as fit the group's width (height). Children take the
// cell's size, or, with SetChildControlSize(false), keep their own and sit in their cell's centre (a column
// of entries whose labels and bars reach below their buttons).
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner : uint8_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis : uint8_t { Horizontal = 0, Vertical = 1 };
    enum class Constraint : uint8_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vector2 GetCellSize() const { return m_cellSize; }
    void SetCellSize(Vector2 size) { m_cellSize = size; }
    Vector2 GetSpacing() const { return m_spacing; }
    void SetSpacing(Vector2 spacing) { m_spacing = spacing; }
    Corner GetStartCorner() const { return m_startCorner; }
    void SetStartCorner(Corner corner) { m_startCorner = corner; }
    Axis GetStartAxis() const { return m_startAxis; }
    void SetStartAxis(Axis axis) { m_startAxis = axis; }
    Constraint GetConstraint() const { return m_constraint; }
    void SetConstraint(Constraint constraint) { m_constraint = constraint; }
    int GetConstraintCount() const { return m_constraintCount; }
    // At least 1.
    void SetConstraintCount(int count) { m_constraintCount = std::max(1, count); }
    bool GetChildControlSize() const { return m_childControlSize; }
    void SetChildControlSize(bool control) { m_childControlSize = control; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void SetCellsAlongAxis(int axis);
    // Fills m_cells with each child's cell in fill order, lines of `perLine` cells (a child that ends its line
    // skips to its last cell); returns the cells the children span.
    int PlaceInCells(int perLine);

    Vector2 m_cellSize{100.0f, 100.0f};
    Vector2 m_spacing;
    Corner m_startCorner = Corner::UpperLeft;
    Axis m_startAxis = Axis::Horizontal;
    Constraint m_constraint = Constraint::Flexible;
    int m_constraintCount = 2;
    bool m_childControlSize = true;
    std::vector<int> m_cells; // kept between rebuilds
};

// Sizes its own rectangle to its layout's min or preferred size on each axis it fits.
class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    enum class FitMode : uint8_t { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode GetHorizontalFit() const { return m_fit[0]; }
    void SetHorizontalFit(FitMode mode) { m_fit[0] = mode; }
    FitMode GetVerticalFit() const { return m_fit[1]; }
    void SetVerticalFit(FitMode mode) { m_fit[1] = mode; }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);

    FitMode m_fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

namespace LayoutRebuilder {
// Runs the full layout pass (both axes) on `rect` and the controllers below it now.
void ForceRebuildLayoutImmediate(RectTransform* rect);
// Rebuilds every enabled layout controller chain of the UI system (what the frame does before drawing).
void RebuildAll();
} // namespace LayoutRebuilder

} // namespace orvel::platform::ui
