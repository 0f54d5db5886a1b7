/*
 * Derives one visual state from the interactable flag, canvas groups, press, selection and hover,
 * and shows it as a tint, a sprite or an animator trigger. Event handlers change a flag and then
 * call EvaluateAndTransition, which passes the derived state to DoStateTransition. Update compares
 * that state with the last one applied, to catch changes that arrive without an event.
 */
#include "platform/ui/widgets/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/scene/CanvasGroup.h"
#include "platform/ui/widgets/Graphic.h"
#include "platform/ui/widgets/Image.h"

namespace orvel::platform::ui {

bool Selectable::IsInteractable() const {
    return m_interactable && CanvasGroup::InteractableOf(GetGameObject());
}

// Turning the control off drops a held press, so it does not come back pressed when turned on
// again. Hover and selection are kept.
void Selectable::SetInteractable(bool interactable) {
    if (m_interactable == interactable) {
        return;
    }
    m_interactable = interactable;
    if (!interactable) {
        m_pointerDown = false;
    }
    EvaluateAndTransition(false);
}

Graphic* Selectable::GetTargetGraphic() const {
    return m_targetGraphic.Get();
}

void Selectable::Awake() {
    // A target assigned before Awake wins over the graphic found on the object.
    if (!m_targetGraphic) {
        m_targetGraphic = GetGameObject()->GetComponent<Graphic>();
    }
}

void Selectable::OnEnable() {
    // Instant, so the control appears in its state without fading from an old tint.
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    m_pointerDown = false;
    m_pointerInside = false;
    m_hasSelection = false;
    DoStateTransition(SelectionState::Normal, true);
    // Has to follow the transition, which sets the flag to true.
    m_applied = false;
}

void Selectable::Update() {
    if (GetCurrentSelectionState() != m_lastState || !m_applied) {
        EvaluateAndTransition(false);
    }
}

// The order of the tests is the priority: a selected control under the pointer shows Selected, not
// Highlighted, and a press shows Pressed even after the pointer has left.
Selectable::SelectionState Selectable::GetCurrentSelectionState() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (m_pointerDown) {
        return SelectionState::Pressed;
    }
    if (m_hasSelection) {
        return SelectionState::Selected;
    }
    if (m_pointerInside) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool instant) {
    DoStateTransition(GetCurrentSelectionState(), instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    // Recorded before the early returns below, so a missing target does not make Update retry
    // every frame.
    m_lastState = state;
    m_applied = true;
    Graphic* target = m_targetGraphic.Get();
    switch (m_transition) {
    case Transition::ColorTint: {
        if (target == nullptr) {
            return;
        }
        // Indexed by the numeric value of SelectionState, so the order must match the enum:
        // Pressed is 2 and picks pressedColor. The trigger table further down follows the same
        // rule.
        static constexpr Color ColorBlock::*kColors[5] = {&ColorBlock::normalColor, &ColorBlock::highlightedColor,
                                                          &ColorBlock::pressedColor, &ColorBlock::selectedColor,
                                                          &ColorBlock::disabledColor};
        const Color color = m_colors.*kColors[static_cast<int>(state)] * m_colors.colorMultiplier;
        target->CrossFadeTint(color, instant ? 0.0f : m_colors.fadeDuration, true);
        return;
    }
    case Transition::SpriteSwap: {
        auto* image = dynamic_cast<Image*>(target);
        if (image == nullptr) {
            return;
        }
        // The image's own sprite is captured once, before the first swap replaces it; afterwards
        // GetSprite could return a state sprite.
        if (!m_normalSpriteKnown) {
            m_normalSprite = image->GetSprite();
            m_normalSpriteKnown = true;
        }
        SpritePtr sprite;
        switch (state) {
        case SelectionState::Highlighted:
            sprite = m_spriteState.highlightedSprite;
            break;
        case SelectionState::Pressed:
            sprite = m_spriteState.pressedSprite;
            break;
        case SelectionState::Selected:
            sprite = m_spriteState.selectedSprite;
            break;
        case SelectionState::Disabled:
            sprite = m_spriteState.disabledSprite;
            break;
        case SelectionState::Normal:
            break;
        }
        // Normal, and states without a sprite of their own, fall back to the captured one.
        image->SetSprite(sprite != nullptr ? sprite : m_normalSprite);
        return;
    }
    case Transition::Animation: {
        static constexpr const char* kTriggers[5] = {"Normal", "Highlighted", "Pressed", "Selected", "Disabled"};
        if (auto* animator = GetGameObject()->GetComponent<Animator>()) {
            // Clears triggers the animator has not consumed yet, so an earlier state cannot fire
            // after the new one.
            for (const char* trigger : kTriggers) {
                animator->ResetTrigger(trigger);
            }
            animator->SetTrigger(kTriggers[static_cast<int>(state)]);
        }
        return;
    }
    case Transition::None:
        return;
    }
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left) {
        return;
    }
    // The press is noted even on a control that is not interactable, but the derived state stays
    // Disabled.
    m_pointerDown = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left) {
        return;
    }
    m_pointerDown = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_pointerInside = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_pointerInside = false;
    EvaluateAndTransition(false);
}

void Selectable::OnSelect(BaseEventData&) {
    m_hasSelection = true;
    EvaluateAndTransition(false);
}

void Selectable::OnDeselect(BaseEventData&) {
    m_hasSelection = false;
    EvaluateAndTransition(false);
}

} // namespace orvel::platform::ui
