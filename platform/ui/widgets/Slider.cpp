/*
 * Maps a value in a range to the anchors of a fill and a handle, and maps pointer positions back
 * to a value. Pointer input passes through UpdateDrag and SetNormalizedValue, while Set clamps,
 * redraws and notifies. Press and hover visuals come from Selectable.
 */
#include "platform/ui/widgets/Slider.h"

#include "platform/core/GameObject.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/layout/RectTransformUtility.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/Canvas.h"

#include <cmath>

namespace orvel::platform::ui {

void Slider::SetMinValue(float v) {
    m_min = v;
    Set(m_value, true);
    // Needed even when the value stays the same: 5 in 0..10 sits at 0.5, but at another minimum
    // its normalized position differs. The other range setters redraw for this reason too.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    m_max = v;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    m_wholeNumbers = v;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    m_fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    m_handleRect = rect;
    UpdateVisuals();
}

float Slider::ClampValue(float value) const {
    // std::clamp requires ordered bounds, so a range whose minimum exceeds its maximum is sorted
    // first.
    float v = std::clamp(value, std::min(m_min, m_max), std::max(m_min, m_max));
    if (m_wholeNumbers) {
        v = std::nearbyint(v); // halves to even, as the game's data expects of whole-number sliders
    }
    return v;
}

// Compares after clamping, so asking for 12 when the slider already stands at a maximum of 10
// raises no event. Visuals are updated before listeners run.
void Slider::Set(float value, bool notify) {
    const float v = ClampValue(value);
    if (v == m_value) {
        return;
    }
    m_value = v;
    UpdateVisuals();
    if (notify) {
        m_onValueChanged.Invoke(v);
    }
}

float Slider::GetNormalizedValue() const {
    // An empty range would divide by zero. A descending range works: 2.5 between 10 and 0 gives
    // -7.5 / -10 = 0.75.
    if (m_max == m_min) {
        return 0.0f;
    }
    return std::clamp((m_value - m_min) / (m_max - m_min), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(m_min + (m_max - m_min) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    Set(m_value, false);
    // Set returns early when the value is already valid, so the anchors are applied here
    // explicitly. Listeners are not notified on enable.
    UpdateVisuals();
}

// At 0.25 the fill spans anchors 0 to 0.25, or 0.75 to 1 when reversed. The handle gets both
// anchors at one point along the axis and spans its parent across it.
void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = GetNormalizedValue();
    if (RectTransform* fill = m_fillRect.Get()) {
        Vector2 min{0, 0};
        Vector2 max{1, 1};
        if (Reversed()) {
            min[axis] = 1.0f - n;
        } else {
            max[axis] = n;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = m_handleRect.Get()) {
        Vector2 min{0, 0};
        Vector2 max{1, 1};
        const float at = Reversed() ? 1.0f - n : n;
        min[axis] = max[axis] = at;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateDrag(const PointerEventData& data) {
    // The pointer is measured in the parent of the handle, or else of the fill, because their
    // anchors are fractions of that rectangle. The slider's own rectangle is the last resort.
    RectTransform* reference = nullptr;
    if (RectTransform* handle = m_handleRect.Get()) {
        reference = dynamic_cast<RectTransform*>(handle->GetParent());
    }
    if (reference == nullptr) {
        if (RectTransform* fill = m_fillRect.Get()) {
            reference = dynamic_cast<RectTransform*>(fill->GetParent());
        }
    }
    if (reference == nullptr) {
        reference = RectTransform::Of(GetGameObject());
    }
    if (reference == nullptr) {
        return;
    }
    const Canvas* canvas = Canvas::Of(GetGameObject());
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*reference, data.position,
                                                                  canvas ? canvas->GetEventCamera() : nullptr, local)) {
        return;
    }
    const Rect r = reference->GetRect();
    const int axis = Axis();
    const float size = r.Size()[axis];
    if (size <= 0) {
        return;
    }
    // With a rectangle starting at -100 and 200 long, a pointer at -50 gives 0.25, or 0.75 when
    // reversed. Pointers beyond the ends stick to 0 or 1.
    float n = std::clamp((local[axis] - r.Min()[axis]) / size, 0.0f, 1.0f);
    if (Reversed()) {
        n = 1.0f - n;
    }
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsActiveAndEnabled() || !IsInteractable() || data.button != PointerEventData::InputButton::Left) {
        return;
    }
    // The value jumps to the pressed point at once, without waiting for a drag.
    UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !IsInteractable() || data.button != PointerEventData::InputButton::Left) {
        return;
    }
    UpdateDrag(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    // Lets small pointer movements adjust the value too.
    data.useDragThreshold = false;
}

} // namespace orvel::platform::ui
