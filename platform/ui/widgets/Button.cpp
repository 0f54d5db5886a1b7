/*
 * Turns clicks into button events and toggle state, and keeps the toggles of a group exclusive. A
 * toggle stores its own on state, while the group holds references to its enabled members and
 * switches the others off when one turns on. State changes go through Set, except that the group
 * writes its members' state directly when another toggle takes over. Toggles join the group when
 * enabled and leave it when disabled, so a disabled toggle does not count as the one that is on.
 */
#include "platform/ui/widgets/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/widgets/Graphic.h"

namespace orvel::platform::ui {

// --- Button ---

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    m_onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left) {
        return;
    }
    Press();
}

// --- Toggle ---

Graphic* Toggle::GetGraphic() const {
    return m_graphic.Get();
}

ToggleGroup* Toggle::GetGroup() const {
    return m_group.Get();
}

void Toggle::SetGraphic(Graphic* graphic) {
    m_graphic = graphic;
    PlayEffect();
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaves the old group before the reference is overwritten. A toggle that is not active only
    // stores the new group and registers later, in OnEnable.
    if (ToggleGroup* old = m_group.Get()) {
        old->UnregisterToggle(*this);
    }
    m_group = group;
    if (group != nullptr && IsActiveAndEnabled()) {
        group->RegisterToggle(*this);
        if (m_isOn) {
            // A toggle that joins while on wins: the members already on are switched off, with
            // their events.
            group->NotifyToggleOn(*this);
        }
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* group = m_group.Get()) {
        group->RegisterToggle(*this);
        if (m_isOn) {
            // Same rule as in SetGroup, but silent: enabling an object raises no change events on
            // the other toggles.
            group->NotifyToggleOn(*this, false);
        }
    }
    PlayEffect();
}

void Toggle::OnDisable() {
    if (ToggleGroup* group = m_group.Get()) {
        group->UnregisterToggle(*this);
    }
    Selectable::OnDisable();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = m_group.Get()) {
        group->UnregisterToggle(*this);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (m_isOn == on) {
        return;
    }
    // The new state is stored before the group is asked, so AnyTogglesOn below no longer counts
    // this toggle when it is turning off.
    m_isOn = on;
    ToggleGroup* group = m_group.Get();
    if (group != nullptr && IsActiveAndEnabled()) {
        if (on) {
            // The others go off first: if A is on and B is turned on, A reports false before B
            // reports true.
            group->NotifyToggleOn(*this, notify);
        } else if (!group->GetAllowSwitchOff() && !group->AnyTogglesOn()) {
            // The last toggle of a group that must keep one on stays on.
            m_isOn = true;
            PlayEffect();
            return;
        }
    }
    PlayEffect();
    if (notify) {
        m_onValueChanged.Invoke(m_isOn);
    }
}

void Toggle::PlayEffect() {
    if (Graphic* graphic = m_graphic.Get()) {
        graphic->SetEnabled(m_isOn);
    }
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    SetIsOn(!m_isOn);
}

// --- ToggleGroup ---

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    const ObjectRef<Toggle> ref(&toggle);
    // SetGroup and OnEnable can both register the same toggle, so a duplicate is ignored.
    if (std::find(m_toggles.begin(), m_toggles.end(), ref) == m_toggles.end()) {
        m_toggles.push_back(ref);
    }
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase(m_toggles, ObjectRef<Toggle>(&toggle));
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_toggles.begin(), m_toggles.end(), [](const ObjectRef<Toggle>& t) { return t && t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> result;
    for (const auto& ref : m_toggles) {
        if (Toggle* t = ref.Get(); t != nullptr && t->IsOn()) {
            result.push_back(t);
        }
    }
    return result;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Copy: turning a toggle off may unregister nothing, but listeners may change the group.
    const std::vector<ObjectRef<Toggle>> toggles = m_toggles;
    for (const auto& ref : toggles) {
        Toggle* other = ref.Get();
        if (other == nullptr || other == &toggle || !other->IsOn()) {
            continue;
        }
        // Writes the field directly instead of calling Set, which skips the check that could keep
        // the last toggle on.
        other->m_isOn = false;
        other->PlayEffect();
        if (notify) {
            other->m_onValueChanged.Invoke(false);
        }
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool old = m_allowSwitchOff;
    // Lifted for the loop; otherwise Set would turn the last toggle back on in a group that must
    // keep one. The old value is restored afterwards.
    m_allowSwitchOff = true;
    const std::vector<ObjectRef<Toggle>> toggles = m_toggles;
    for (const auto& ref : toggles) {
        if (Toggle* t = ref.Get()) {
            if (notify) {
                t->SetIsOn(false);
            } else {
                t->SetIsOnWithoutNotify(false);
            }
        }
    }
    m_allowSwitchOff = old;
}

} // namespace orvel::platform::ui
