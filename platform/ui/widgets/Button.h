#pragma once
// A button: OnClick runs when a press is released over it while it is interactable.
//
//   button->OnClick().AddListener([this] { OnStartClick(); });
//   button->SetInteractable(false);          // greyed (colour tint), takes no clicks

#include "platform/ui/input/UIEvent.h"
#include "platform/ui/widgets/Selectable.h"

namespace orvel::platform::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<>& OnClick() { return m_onClick; }
    // What a tap does, for code that clicks on the player's behalf (nothing when not interactable).
    void Press();

    void OnPointerClick(PointerEventData& data) override;

private:
    UIEvent<> m_onClick;
};

class ToggleGroup;

// A switch: a tap flips IsOn (a toggle of a group that allows no switch-off stays on), the checkmark
// graphic shows while on, and OnValueChanged reports each change.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool IsOn() const { return m_isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    UIEvent<bool>& OnValueChanged() { return m_onValueChanged; }

    // The checkmark (enabled while on).
    Graphic* GetGraphic() const;
    void SetGraphic(Graphic* graphic);
    ToggleGroup* GetGroup() const;
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void PlayEffect();

    bool m_isOn = false;
    ObjectRef<Graphic> m_graphic;
    ObjectRef<ToggleGroup> m_group;
    UIEvent<bool> m_onValueChanged;
};

// At most one toggle of the group is on; with allowSwitchOff false, exactly one once any was turned on.
class ToggleGroup : public Component {
public:
    bool GetAllowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { m_allowSwitchOff = allow; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    // Turns the other toggles off (called by a toggle that turns on).
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);

private:
    bool m_allowSwitchOff = false;
    std::vector<ObjectRef<Toggle>> m_toggles;
};

} // namespace orvel::platform::ui
