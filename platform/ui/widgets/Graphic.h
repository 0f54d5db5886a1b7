#pragma once
// Base of everything a canvas draws: a colour, whether it takes touches (raycast target), and a Draw that
// emits its commands. A graphic belongs to its nearest enabled canvas; it draws in tree order (parents
// before children, siblings in order) inside that canvas's sorting unit.
//
// Touches: a graphic is hit when it is a raycast target, active, inside every RectMask2D above it, under
// canvas groups that block raycasts, and the point lies in its rectangle. Transparent graphics still take
// touches (an invisible full-screen image blocks what lies below it), which is what panels rely on.
//
// Controls tint a graphic without touching its colour: the tint multiplies the colour when drawn
// (Selectable's colour transitions use it).
//
// A material names one of the renderer's built-in effects (render::BlendEffect) with its float parameters:
//   image->SetMaterial({.name = "HueSaturationContrast", .floats = {{"_Hue", 90}, {"_Saturation", 0.5f}}});
// A name that is not an effect draws as no material, with one warning when it is set.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/render/BlendEffect.h"
#include "platform/ui/layout/UIMath.h"

#include <string>
#include <utility>
#include <vector>

namespace orvel::platform::ui {

class Canvas;
class DrawContext;
class RectTransform;

struct Material {
    std::string name{};
    // "_Hue" (degrees), "_Saturation" and "_Contrast" (1: unchanged); other names are kept and ignored.
    std::vector<std::pair<std::string, float>> floats{};
};

class Graphic : public Component {
public:
    // --- look ---
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    float GetAlpha() const { return m_color.a; }
    void SetAlpha(float alpha) { m_color.a = alpha; }
    // Multiplies the colour when drawn.
    Color GetTint() const { return m_tint; }
    void SetTint(Color tint) { m_tint = tint; }
    // Moves the tint to `target` over `duration` seconds (unscaled when asked); 0 sets it at once.
    void CrossFadeTint(Color target, float duration, bool ignoreTimeScale = true);
    Color GetDrawColor() const { return m_color * m_tint; }

    const Material& GetMaterial() const { return m_material; }
    void SetMaterial(Material material);
    // The effect the material resolved to (Normal without one, or for an unknown name).
    const render::BlendEffect& GetEffect() const { return m_effect; }

    // --- touches ---
    bool IsRaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool value) { m_raycastTarget = value; }
    // Whether a point (the object's own space) hits the graphic; the base: inside its rectangle.
    virtual bool IsRaycastLocationValid(Vector2 localPoint) const;

    // --- tree ---
    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;

    // --- drawing ---
    // Emits the graphic's commands; the context's matrix maps the object's own space to screen pixels.
    virtual void Draw(DrawContext& context) const { (void)context; }

private:
    Color m_color = Color::White();
    Color m_tint = Color::White();
    bool m_raycastTarget = true;
    Material m_material;
    render::BlendEffect m_effect{};
};

} // namespace orvel::platform::ui
