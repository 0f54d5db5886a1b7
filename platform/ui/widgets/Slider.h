#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle (its anchors span 0..value along the
// direction) and a handle (anchored at the value). Dragging or pressing on the slider sets the value from
// the pointer's place along the fill's (or handle's) parent rectangle.
//
//   slider->SetMinValue(0); slider->SetMaxValue(100); slider->SetWholeNumbers(true);
//   slider->OnValueChanged().AddListener([](float v) { ... });
//   slider->SetValue(42);

#include "platform/ui/input/UIEvent.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Selectable.h"

namespace orvel::platform::ui {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction : uint8_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    float GetMinValue() const { return m_min; }
    void SetMinValue(float v);
    float GetMaxValue() const { return m_max; }
    void SetMaxValue(float v);
    bool GetWholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool v);
    Direction GetDirection() const { return m_direction; }
    void SetDirection(Direction d) {
        m_direction = d;
        UpdateVisuals();
    }

    float GetValue() const { return m_value; }
    // Clamped (and rounded for whole numbers); OnValueChanged when it changes.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float GetNormalizedValue() const;
    void SetNormalizedValue(float value);
    UIEvent<float>& OnValueChanged() { return m_onValueChanged; }

    RectTransform* GetFillRect() const { return m_fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* GetHandleRect() const { return m_handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);
    int Axis() const { return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1; }
    bool Reversed() const { return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom; }

    float m_min = 0.0f;
    float m_max = 1.0f;
    bool m_wholeNumbers = false;
    float m_value = 0.0f;
    Direction m_direction = Direction::LeftToRight;
    ObjectRef<RectTransform> m_fillRect;
    ObjectRef<RectTransform> m_handleRect;
    UIEvent<float> m_onValueChanged;
};

} // namespace orvel::platform::ui
