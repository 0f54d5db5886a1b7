#pragma once
// A scroll view: its content rectangle moves inside the viewport by dragging (and the mouse wheel), keeps
// moving with inertia after a flick, and springs back when pulled past its edges (Elastic), stops at them
// (Clamped) or goes anywhere (Unrestricted).
//
//   scroll->SetContent(contentRect);           // a child of the viewport
//   scroll->SetHorizontal(false);
//   scroll->OnValueChanged().AddListener([](Vector2 normalized) { ... });
//   scroll->SetVerticalNormalizedPosition(1);  // top
//
// Motion is computed in LateUpdate on unscaled time. OnValueChanged fires in LateUpdate whenever the
// content's position (or the sizes) changed since the previous frame, whoever moved it. Normalized
// positions: 0 = left / bottom, 1 = right / top.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/input/EventHandlers.h"
#include "platform/ui/input/UIEvent.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/layout/UIMath.h"

namespace orvel::platform::ui {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType : uint8_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    RectTransform* GetContent() const { return m_content.Get(); }
    void SetContent(RectTransform* content) { m_content = content; }
    // Null: the scroll view's own rectangle.
    RectTransform* GetViewport() const { return m_viewport.Get(); }
    void SetViewport(RectTransform* viewport) { m_viewport = viewport; }
    bool GetHorizontal() const { return m_horizontal; }
    void SetHorizontal(bool v) { m_horizontal = v; }
    bool GetVertical() const { return m_vertical; }
    void SetVertical(bool v) { m_vertical = v; }
    MovementType GetMovementType() const { return m_movementType; }
    void SetMovementType(MovementType type) { m_movementType = type; }
    float GetElasticity() const { return m_elasticity; }
    void SetElasticity(float v) { m_elasticity = v; }
    bool GetInertia() const { return m_inertia; }
    void SetInertia(bool v) { m_inertia = v; }
    // Fraction of the velocity kept after one second.
    float GetDecelerationRate() const { return m_decelerationRate; }
    void SetDecelerationRate(float v) { m_decelerationRate = v; }
    float GetScrollSensitivity() const { return m_scrollSensitivity; }
    void SetScrollSensitivity(float v) { m_scrollSensitivity = v; }

    Vector2 GetVelocity() const { return m_velocity; }
    void SetVelocity(Vector2 v) { m_velocity = v; }
    void StopMovement() { m_velocity = {}; }
    bool IsDragging() const { return m_dragging; }

    Vector2 GetNormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float GetHorizontalNormalizedPosition() const { return GetNormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(1, 0, v); }
    float GetVerticalNormalizedPosition() const { return GetNormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(0, 1, v); }

    UIEvent<Vector2>& OnValueChanged() { return m_onValueChanged; }

    // The viewport's rectangle and the content's bounds in the viewport's space, as of now.
    Rect GetViewBounds() const;
    Rect GetContentBounds() const;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    RectTransform* ViewRect() const;
    void RecordPrevious();
    void UpdateBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(int unusedAxis, int axis, float value);
    bool LocalCursor(const PointerEventData& data, Vector2& local) const;

    ObjectRef<RectTransform> m_content;
    ObjectRef<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    float m_scrollSensitivity = 1.0f;

    Vector2 m_velocity;
    bool m_dragging = false;
    bool m_scrolling = false;
    Vector2 m_pointerStartLocal;
    Vector2 m_contentStartPosition;
    mutable Rect m_viewBounds;
    mutable Rect m_contentBounds;
    Vector2 m_prevPosition;
    Rect m_prevViewBounds;
    Rect m_prevContentBounds;
    bool m_hasPrev = false;
    UIEvent<Vector2> m_onValueChanged;
};

} // namespace orvel::platform::ui
