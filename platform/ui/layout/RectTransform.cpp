/*
 * Derives a rectangle's size and position from its parent's rectangle, its anchors, pivot, size
 * delta and anchored position. Nothing derived is stored: each query walks up through the parents
 * again, so a change above shows at once but deep chains cost more. The setters work backwards,
 * changing the size delta and anchored position until the getters return the requested value.
 */
#include "platform/ui/layout/RectTransform.h"

#include "platform/core/GameObject.h"

namespace orvel::platform::ui {

RectTransform* RectTransform::Of(const GameObject* object) {
    return object != nullptr ? object->GetComponent<RectTransform>() : nullptr;
}

// A parent without a RectTransform gives an empty rectangle, so anchors then add nothing and the
// size delta is the whole size.
Rect RectTransform::GetParentRect() const {
    if (const auto* parent = ComponentAs<const RectTransform>(GetParent())) {
        return parent->GetRect();
    }
    return {};
}

Rect RectTransform::GetRect() const {
    const Vector2 parentSize = GetParentRect().Size();
    // With a parent 400 wide, anchors from 0 to 1 and a delta of -40, the width is 360. The origin
    // is the pivot, so a pivot of 0.5 puts the left edge at -180.
    const Vector2 size = Vector2::Scale(parentSize, m_anchorMax - m_anchorMin) + m_sizeDelta;
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Vector3 RectTransform::GetLocalPosition() const {
    const Rect parent = GetParentRect();
    // The anchors' span, interpolated per axis by the pivot.
    const Vector2 reference = m_anchorMin + Vector2::Scale(m_anchorMax - m_anchorMin, m_pivot);
    const Vector2 p = parent.Min() + Vector2::Scale(parent.Size(), reference) + m_anchoredPosition;
    return {p.x, p.y, m_localPosition.z};
}

void RectTransform::SetLocalPosition(Vector3 position) {
    const Vector3 current = GetLocalPosition();
    // Moves by the difference, leaving the anchors alone. X and y are never stored in the local
    // position, only z is.
    m_anchoredPosition += position.XY() - current.XY();
    m_localPosition.z = position.z;
}

Vector2 RectTransform::GetOffsetMin() const {
    return m_anchoredPosition - Vector2::Scale(m_sizeDelta, m_pivot);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 change = v - GetOffsetMin();
    m_sizeDelta -= change;
    // Keeps the opposite corner still. Moving the min by 10 with pivot 0.5 shrinks the size by 10
    // and shifts the pivot by 5.
    m_anchoredPosition += Vector2::Scale(change, Vector2::One() - m_pivot);
}

Vector2 RectTransform::GetOffsetMax() const {
    return m_anchoredPosition + Vector2::Scale(m_sizeDelta, Vector2::One() - m_pivot);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 change = v - GetOffsetMax();
    m_sizeDelta += change;
    m_anchoredPosition += Vector2::Scale(change, m_pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const float parentSize = GetParentRect().Size()[i];
    // Takes off what the anchors already supply: for size 300, a parent of 400 and an anchor span
    // of 0.5, the delta is 100.
    m_sizeDelta[i] = size - parentSize * (m_anchorMax[i] - m_anchorMin[i]);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromMax = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromMax ? 1.0f : 0.0f;
    m_anchorMin[axis] = anchor;
    m_anchorMax[axis] = anchor;
    m_sizeDelta[axis] = size;
    // From the right or top the offset points inwards and is negative: inset 10, size 100 and
    // pivot 0.5 give -60.
    m_anchoredPosition[axis] = fromMax ? -inset - size * (1.0f - m_pivot[axis]) : inset + size * m_pivot[axis];
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = GetRect();
    return {Vector3{r.XMin(), r.YMin()}, Vector3{r.XMin(), r.YMax()}, Vector3{r.XMax(), r.YMax()},
            Vector3{r.XMax(), r.YMin()}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Matrix2D m = GetLocalToWorldMatrix();
    const float z = GetWorldZ();
    for (Vector3& c : corners) {
        const Vector2 p = m.MultiplyPoint(c.XY());
        c = {p.x, p.y, z};
    }
    return corners;
}

} // namespace orvel::platform::ui
