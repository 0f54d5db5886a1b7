#pragma once
// The layout protocol: elements report min / preferred / flexible sizes per axis, controllers (layout
// groups, content size fitters) place and size rectangles from them.
//
// A rebuild goes axis by axis: horizontal sizes are computed bottom-up (children before parents), then
// controllers set widths and x positions top-down; then the same for heights. Controllers on an object run
// self controllers (a fitter) before the others (a group), then recurse into children that have
// controllers. Images and texts report their natural size with priority 0; a LayoutElement component
// (priority 1) overrides what it sets (a negative value means "not set").

#include "platform/core/Component.h"
#include "platform/ui/layout/UIMath.h"

namespace orvel::platform::ui {

class RectTransform;

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float GetMinWidth() const { return 0.0f; }
    virtual float GetPreferredWidth() const { return 0.0f; }
    virtual float GetFlexibleWidth() const { return -1.0f; }
    virtual float GetMinHeight() const { return 0.0f; }
    virtual float GetPreferredHeight() const { return 0.0f; }
    virtual float GetFlexibleHeight() const { return -1.0f; }
    virtual int GetLayoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};
// Controls its children (layout groups).
class ILayoutGroup : public ILayoutController {};
// Controls its own rectangle (content size fitters); runs before the object's groups.
class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

// Overrides the sizes the other elements of its object report.
class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    bool IgnoreLayout() const override { return m_ignoreLayout; }
    void SetIgnoreLayout(bool value) { m_ignoreLayout = value; }
    // In a grid of more than one line (a column of a vertical grid, a row of a horizontal one) the element takes
    // the last cell of its line and the next child starts a new line; in a grid of one line it keeps its place.
    bool EndsLine() const { return m_endsLine; }
    void SetEndsLine(bool value) { m_endsLine = value; }
    float GetMinWidth() const override { return m_minWidth; }
    void SetMinWidth(float v) { m_minWidth = v; }
    float GetMinHeight() const override { return m_minHeight; }
    void SetMinHeight(float v) { m_minHeight = v; }
    float GetPreferredWidth() const override { return m_preferredWidth; }
    void SetPreferredWidth(float v) { m_preferredWidth = v; }
    float GetPreferredHeight() const override { return m_preferredHeight; }
    void SetPreferredHeight(float v) { m_preferredHeight = v; }
    float GetFlexibleWidth() const override { return m_flexibleWidth; }
    void SetFlexibleWidth(float v) { m_flexibleWidth = v; }
    float GetFlexibleHeight() const override { return m_flexibleHeight; }
    void SetFlexibleHeight(float v) { m_flexibleHeight = v; }
    int GetLayoutPriority() const override { return m_priority; }
    void SetLayoutPriority(int v) { m_priority = v; }

private:
    bool m_ignoreLayout = false;
    bool m_endsLine = false;
    float m_minWidth = -1.0f;
    float m_minHeight = -1.0f;
    float m_preferredWidth = -1.0f;
    float m_preferredHeight = -1.0f;
    float m_flexibleWidth = -1.0f;
    float m_flexibleHeight = -1.0f;
    int m_priority = 1;
};

// The sizes of an object as its layout elements report them: among live elements the highest priority
// with a set (non-negative) value wins, equal priorities take the largest value.
namespace LayoutUtility {
float GetMinSize(const RectTransform& rect, int axis);
// At least the min size.
float GetPreferredSize(const RectTransform& rect, int axis);
// 0 when nothing sets it.
float GetFlexibleSize(const RectTransform& rect, int axis);
// True when a live ILayoutIgnorer on the object ignores layout.
bool IsIgnored(const GameObject& object);
} // namespace LayoutUtility

} // namespace orvel::platform::ui
