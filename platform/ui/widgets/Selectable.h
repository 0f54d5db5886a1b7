#pragma once
// Base of the controls that react to touches (Button, Toggle, Slider, ScrollRect's scrollbars, InputField):
// interactable state and the visual transition between normal, highlighted, pressed, selected and
// disabled.
//
// Transitions act on the target graphic (by default the first graphic on the same object):
// - ColorTint: the graphic's tint fades to the state's colour (times the multiplier) over fadeDuration,
//   in unscaled time;
// - SpriteSwap: an Image target shows the state's sprite (its own sprite when the state has none);
// - Animation: the trigger of the state's name ("Normal", "Highlighted", "Pressed", "Selected",
//   "Disabled") is set on the Animator of the same object.
// A control is interactable when its own flag is set and every canvas group above it allows interaction.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/input/EventHandlers.h"
#include "platform/ui/layout/UIMath.h"
#include "platform/ui/widgets/Graphic.h"
#include "platform/ui/widgets/Sprite.h"

namespace orvel::platform::ui {

class Graphic;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition : uint8_t { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    enum class SelectionState : uint8_t { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    struct ColorBlock {
        Color normalColor{1, 1, 1, 1};
        Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1};
        Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
        Color selectedColor{0.9608f, 0.9608f, 0.9608f, 1};
        Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
        float colorMultiplier = 1.0f;
        float fadeDuration = 0.1f;
    };
    struct SpriteState {
        SpritePtr highlightedSprite{};
        SpritePtr pressedSprite{};
        SpritePtr selectedSprite{};
        SpritePtr disabledSprite{};
    };

    // Own flag and canvas groups.
    bool IsInteractable() const;
    bool GetInteractableFlag() const { return m_interactable; }
    void SetInteractable(bool interactable);

    Graphic* GetTargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { m_targetGraphic = graphic; }
    Transition GetTransition() const { return m_transition; }
    void SetTransition(Transition transition) { m_transition = transition; }
    const ColorBlock& GetColors() const { return m_colors; }
    void SetColors(const ColorBlock& colors) { m_colors = colors; }
    const SpriteState& GetSpriteState() const { return m_spriteState; }
    void SetSpriteState(SpriteState state) { m_spriteState = std::move(state); }

    SelectionState GetCurrentSelectionState() const;

    // --- events ---
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Follows interactability changes of canvas groups.
    void Update() override;

    bool IsPointerInside() const { return m_pointerInside; }
    bool IsPointerDown() const { return m_pointerDown; }
    void EvaluateAndTransition(bool instant);

private:
    void DoStateTransition(SelectionState state, bool instant);

    bool m_interactable = true;
    ObjectRef<Graphic> m_targetGraphic;
    Transition m_transition = Transition::ColorTint;
    ColorBlock m_colors;
    SpriteState m_spriteState;
    SpritePtr m_normalSprite;
    bool m_normalSpriteKnown = false;
    bool m_pointerInside = false;
    bool m_pointerDown = false;
    bool m_hasSelection = false;
    SelectionState m_lastState = SelectionState::Normal;
    bool m_applied = false;
};

} // namespace orvel::platform::ui
