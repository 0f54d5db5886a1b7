#pragma once
// The rectangle of a UI object, placed relative to its parent's rectangle.
//
// Anchors (0..1 of the parent's rectangle, min and max corner) say which part of the parent the rectangle
// follows; the pivot (0..1 of the own rectangle) is the point that sits at the anchored position, and the
// point scaling and rotation turn around. With both anchors at one point the size is `sizeDelta`; with
// spread anchors the size is the anchored span plus `sizeDelta` (so sizeDelta (0, 0) with anchors (0,0)-(1,1)
// fills the parent).
//
//   rt->SetAnchorMin({0, 1}); rt->SetAnchorMax({0, 1}); rt->SetPivot({0, 1});  // top-left
//   rt->SetAnchoredPosition({20, -20});
//   rt->SetSizeDelta({300, 80});
//   Rect r = rt->GetRect();          // in the object's own space: (-0, -80, 300, 80)
//
// The local position is derived: the anchor reference point of the parent's rectangle plus the anchored
// position (z is kept as it is). A parent without a RectTransform counts as a rectangle of size 0 at its
// origin. Root canvases drive their own RectTransform from the screen (Canvas).

#include "platform/ui/scene/Transform.h"

#include <array>

namespace orvel::platform::ui {

class RectTransform : public Transform {
public:
    enum class Axis : uint8_t { Horizontal = 0, Vertical = 1 };
    enum class Edge : uint8_t { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    static RectTransform* Of(const GameObject* object);

    // --- placement ---
    Vector2 GetAnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vector2 v) { m_anchorMin = v; }
    Vector2 GetAnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vector2 v) { m_anchorMax = v; }
    // Both anchors at once.
    void SetAnchors(Vector2 min, Vector2 max) {
        m_anchorMin = min;
        m_anchorMax = max;
    }
    Vector2 GetPivot() const { return m_pivot; }
    void SetPivot(Vector2 v) { m_pivot = v; }
    Vector2 GetSizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vector2 v) { m_sizeDelta = v; }
    Vector2 GetAnchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(Vector2 v) { m_anchoredPosition = v; }
    Vector3 GetAnchoredPosition3D() const { return {m_anchoredPosition.x, m_anchoredPosition.y, m_localPosition.z}; }
    void SetAnchoredPosition3D(Vector3 v) {
        m_anchoredPosition = v.XY();
        m_localPosition.z = v.z;
    }
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 GetOffsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 GetOffsetMax() const;
    void SetOffsetMax(Vector2 v);

    // --- size ---
    // The rectangle in the object's own space (the pivot at the origin).
    Rect GetRect() const;
    Vector2 GetSize() const { return GetRect().Size(); }
    // Sets the size along one axis keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors at one parent edge, the rectangle `inset` away from it, `size` long; what layouts use.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // --- derived ---
    Vector3 GetLocalPosition() const override;
    void SetLocalPosition(Vector3 position) override;
    // Corners in the object's own space / in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // The parent's rectangle in the parent's own space (size 0 without a parent RectTransform).
    Rect GetParentRect() const;

private:
    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta{100.0f, 100.0f};
    Vector2 m_anchoredPosition;
};

} // namespace orvel::platform::ui
