/*
 * Moves a content rectangle inside a view rectangle and reports its normalized position. Pointer
 * and wheel handlers turn input into an anchored position, while LateUpdate adds spring and
 * inertia motion, samples the drag velocity and raises the change event. The steps share cached
 * view and content bounds, both in the view's local space, so UpdateBounds has to run before
 * CalculateOffset reads them. RecordPrevious keeps last frame's position and bounds, which serve
 * both the velocity sample and the change test.
 */
#include "platform/ui/widgets/ScrollRect.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/layout/RectBounds.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/layout/RectTransformUtility.h"
#include "platform/ui/scene/Canvas.h"

#include <cmath>
#include <limits>

namespace orvel::platform::ui {
namespace {

// How far an elastic scroll view lets the content follow a pull past its edge.
float RubberDelta(float overStretching, float viewSize) {
    // A view without extent has nothing to stretch against, and the division below needs a
    // non-zero size.
    if (viewSize <= 0) {
        return 0.0f;
    }
    // The result grows ever more slowly towards viewSize and keeps the sign of the pull. With a
    // view of 100, a pull of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

} // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* viewport = m_viewport.Get()) {
        return viewport;
    }
    return RectTransform::Of(GetGameObject());
}

// Refreshes the mutable caches, which is why the const getters can call it. With no content the
// content bounds become empty, but the view bounds are still filled in.
void ScrollRect::UpdateBounds() const {
    const RectTransform* view = ViewRect();
    const RectTransform* content = m_content.Get();
    m_viewBounds = view != nullptr ? view->GetRect() : Rect{};
    if (view == nullptr || content == nullptr) {
        m_contentBounds = {};
        return;
    }
    // Content space goes through world space into view space, so the two rectangles can be
    // compared edge by edge.
    const Matrix2D toView = view->GetWorldToLocalMatrix() * content->GetLocalToWorldMatrix();
    const Rect r = content->GetRect();
    Rect bounds = BoundsOf(toView, r);
    // Content smaller than the view counts as view-sized around its pivot, so it rests where its pivot says.
    const Vector2 pivot = content->GetPivot();
    // Example: view height 100, content height 40 and pivot y 1 give an excess of 60. The bounds
    // then reach 60 further down and the top edge stays in place. Padding also means the content
    // bounds do not end up smaller than the view.
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = m_viewBounds.Size()[axis] - bounds.Size()[axis];
        if (excess > 0) {
            if (axis == 0) {
                bounds.x -= excess * pivot.x;
                bounds.width = m_viewBounds.width;
            } else {
                bounds.y -= excess * pivot.y;
                bounds.height = m_viewBounds.height;
            }
        }
    }
    m_contentBounds = bounds;
}

Rect ScrollRect::GetViewBounds() const {
    UpdateBounds();
    return m_viewBounds;
}

Rect ScrollRect::GetContentBounds() const {
    UpdateBounds();
    return m_contentBounds;
}

// Returns the correction that closes a gap between content and view edges if the content were
// shifted by delta, or zero when there is no gap. It works on the cached bounds and moves nothing;
// a disabled axis gets no correction.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (m_movementType == MovementType::Unrestricted) {
        return offset;
    }
    Vector2 min = m_contentBounds.Min();
    Vector2 max = m_contentBounds.Max();
    if (m_horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        const float maxOffset = m_viewBounds.XMax() - max.x;
        const float minOffset = m_viewBounds.XMin() - min.x;
        // A view of 0..100 over content of 0..300 shifted by +20 leaves a gap on the left:
        // minOffset is 0 - 20, so the correction is -20. The small tolerance keeps rounding noise
        // from counting as a gap.
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (m_vertical) {
        min.y += delta.y;
        max.y += delta.y;
        const float maxOffset = m_viewBounds.YMax() - max.y;
        const float minOffset = m_viewBounds.YMin() - min.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

// Common path for drag, wheel and LateUpdate motion. A disabled axis keeps its current coordinate,
// and the bounds are refreshed after a move so that later reads in the same frame match the new
// position.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = m_content.Get();
    if (content == nullptr) {
        return;
    }
    const Vector2 current = content->GetAnchoredPosition();
    if (!m_horizontal) {
        position.x = current.x;
    }
    if (!m_vertical) {
        position.y = current.y;
    }
    if (position != current) {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

Vector2 ScrollRect::GetNormalizedPosition() const {
    UpdateBounds();
    Vector2 result;
    for (int axis = 0; axis < 2; ++axis) {
        const float content = m_contentBounds.Size()[axis];
        const float view = m_viewBounds.Size()[axis];
        const float viewMin = m_viewBounds.Min()[axis];
        const float contentMin = m_contentBounds.Min()[axis];
        // Nothing is hidden on this axis, so the division below would have a zero or negative
        // divisor; the answer snaps to one end instead.
        if (content <= view) {
            result[axis] = viewMin > contentMin ? 1.0f : 0.0f;
        } else {
            // With a view of 0..100 and content from -50 to 250, this is 50 / 200 = 0.25. An
            // elastic or unrestricted overshoot gives values outside 0..1.
            result[axis] = (viewMin - contentMin) / (content - view);
        }
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedPosition(1, 0, position.x);
    SetNormalizedPosition(0, 1, position.y);
}

// Works on one axis; the unnamed first parameter is ignored and just tells the overloads apart. It
// does not look at the horizontal and vertical switches, so code can position an axis that the
// user cannot drag.
void ScrollRect::SetNormalizedPosition(int, int axis, float value) {
    RectTransform* content = m_content.Get();
    if (content == nullptr) {
        return;
    }
    UpdateBounds();
    const float hidden = m_contentBounds.Size()[axis] - m_viewBounds.Size()[axis];
    // For a view of 0..100 and content 300 long, hidden is 200: value 0 puts the content's start
    // at 0 and value 1 puts it at -200, which lines up the far edges.
    const float contentMinPosition = m_viewBounds.Min()[axis] - value * hidden;
    const float move = contentMinPosition - m_contentBounds.Min()[axis];
    if (std::fabs(move) > 0.01f) {
        Vector2 anchored = content->GetAnchoredPosition();
        anchored[axis] += move;
        content->SetAnchoredPosition(anchored);
        // Leftover inertia would carry the content away from the position just set.
        m_velocity[axis] = 0.0f;
        UpdateBounds();
    }
}

// Gives the pointer in the view's local space, the space the bounds use. Returns false when there
// is no view or the conversion fails, and callers then leave the content alone.
bool ScrollRect::LocalCursor(const PointerEventData& data, Vector2& local) const {
    const RectTransform* view = ViewRect();
    if (view == nullptr) {
        return false;
    }
    const Canvas* canvas = Canvas::Of(GetGameObject());
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, data.position,
                                                                    canvas ? canvas->GetEventCamera() : nullptr, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left) {
        return;
    }
    // Halts a running flick even if no drag follows.
    m_velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled() || m_content.Get() == nullptr) {
        return;
    }
    UpdateBounds();
    if (!LocalCursor(data, m_pointerStartLocal)) {
        return;
    }
    // OnDrag measures from this pair of start points, so both are stored before the drag flag goes
    // up.
    m_contentStartPosition = m_content->GetAnchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!m_dragging || data.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled() ||
        m_content.Get() == nullptr) {
        return;
    }
    Vector2 local;
    if (!LocalCursor(data, local)) {
        return;
    }
    UpdateBounds();
    // The target comes from the total pointer travel since the drag began, not from per-event
    // steps, so clamping or rubber resistance in one event does not accumulate into the next.
    Vector2 position = m_contentStartPosition + (local - m_pointerStartLocal);
    const Vector2 offset = CalculateOffset(position - m_content->GetAnchoredPosition());
    position += offset;
    // Adding the offset has put the content exactly on the edge, which is where Clamped stops.
    // Elastic gives part of the pull back: an offset of -100 in a view of 100 leaves the content
    // about 35.5 past the edge.
    if (m_movementType == MovementType::Elastic) {
        if (offset.x != 0) {
            position.x -= RubberDelta(offset.x, m_viewBounds.width);
        }
        if (offset.y != 0) {
            position.y -= RubberDelta(offset.y, m_viewBounds.height);
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left) {
        return;
    }
    // The velocity is left as it is, so LateUpdate can carry the flick on.
    m_dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!IsActiveAndEnabled() || m_content.Get() == nullptr) {
        return;
    }
    UpdateBounds();
    Vector2 delta = data.scrollDelta;
    // Wheel up shows what lies above: the content moves down.
    delta.y *= -1.0f;
    // With one axis enabled, the stronger wheel component drives it, so a sideways wheel also
    // scrolls a vertical list.
    if (m_vertical && !m_horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) {
            delta.y = delta.x;
        }
        delta.x = 0;
    }
    if (m_horizontal && !m_vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) {
            delta.x = delta.y;
        }
        delta.y = 0;
    }
    Vector2 position = m_content->GetAnchoredPosition() + delta * m_scrollSensitivity;
    if (m_movementType == MovementType::Clamped) {
        position += CalculateOffset(position - m_content->GetAnchoredPosition());
    }
    // Softens the elastic spring in the next LateUpdate, which clears the flag again.
    m_scrolling = true;
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
    m_dragging = false;
    m_scrolling = false;
    m_velocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* content = m_content.Get();
    if (content == nullptr) {
        return;
    }
    UpdateBounds();
    const float dt = static_cast<float>(GetTime().UnscaledDeltaTime());
    const Vector2 offset = CalculateOffset({});
    // Runs while there is a gap to close or speed left, and stays out of the way of a drag.
    if (dt > 0 && !m_dragging && (offset != Vector2{} || m_velocity != Vector2{})) {
        Vector2 position = content->GetAnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (m_movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = m_velocity[axis];
                // A wheel step this frame triples the smoothing time, so the spring resists
                // continued scrolling less.
                const float smoothTime = m_scrolling ? m_elasticity * 3.0f : m_elasticity;
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, smoothTime, dt);
                // Speeds below one unit per second snap to zero, which lets the motion come to
                // rest.
                if (std::fabs(speed) < 1.0f) {
                    speed = 0.0f;
                }
                m_velocity[axis] = speed;
            } else if (m_inertia) {
                // Raising the rate to dt makes the decay independent of frame rate: at 0.135, half
                // a second keeps about 37% of the speed.
                m_velocity[axis] *= std::pow(m_decelerationRate, dt);
                if (std::fabs(m_velocity[axis]) < 1.0f) {
                    m_velocity[axis] = 0.0f;
                }
                position[axis] += m_velocity[axis] * dt;
            } else {
                m_velocity[axis] = 0.0f;
            }
        }
        if (m_movementType == MovementType::Clamped) {
            position += CalculateOffset(position - content->GetAnchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    if (m_dragging && m_inertia && dt > 0) {
        // Needs last frame's position, so it has to come before RecordPrevious. Blending smooths
        // out uneven pointer input: a frame of 0.02 s takes 20% of the new velocity, and the cap
        // at 1 prevents overshoot on long frames.
        const Vector2 newVelocity = (content->GetAnchoredPosition() - m_prevPosition) / dt;
        m_velocity = Vector2::Lerp(m_velocity, newVelocity, std::min(1.0f, dt * 10.0f));
    }
    if (!m_hasPrev || m_viewBounds != m_prevViewBounds || m_contentBounds != m_prevContentBounds ||
        content->GetAnchoredPosition() != m_prevPosition) {
        // Recording before the listeners run means that a listener which moves the content is
        // noticed as a new change next frame.
        RecordPrevious();
        m_onValueChanged.Invoke(GetNormalizedPosition());
    }
    m_scrolling = false;
}

void ScrollRect::RecordPrevious() {
    UpdateBounds();
    if (const RectTransform* content = m_content.Get()) {
        m_prevPosition = content->GetAnchoredPosition();
    }
    m_prevViewBounds = m_viewBounds;
    m_prevContentBounds = m_contentBounds;
    m_hasPrev = true;
}

// Takes the current state as the baseline, so enabling alone does not count as a change.
void ScrollRect::OnEnable() {
    RecordPrevious();
}

} // namespace orvel::platform::ui
