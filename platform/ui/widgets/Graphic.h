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
// "UI/Custom" (the colour adjustment) also reads the vector "_ShaHiLimits" and the colours "_Shadows",
// "_Midtones" and "_Highlights" (rgb); "Reveal" reads "_dis_int" and, with "Masked", the texture "_Mask_tex"
// as its mask (see render::BlendEffect):
//   image->SetMaterial({.name = "Reveal", .textures = {{"_Mask_tex", {.texture = "MakeUp/LipsMask"}}}});
//   image->SetMaterialFloat("_dis_int", 0.4f);
// A name that is not an effect draws as no material, with one warning when it is set, unless a component
// that draws that look itself registered the name (RegisterComponentShader("UI/BlurImage")).
// The material is also a bag of properties (floats, vectors, colours, textures with scale and offset) that
// components read and animate; what the renderer can apply it applies (the effect's parameters, "_Color"
// as a tint of the graphic), the rest is kept:
//   image->SetMaterialFloat("_Vibrancy", 1.2f);
//   image->SetMaterialTextureScale("_Main_tex", {2, 1});

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/render/BlendEffect.h"
#include "platform/ui/layout/UIMath.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::platform::ui {

class Canvas;
class DrawContext;
class RectTransform;

struct MaterialTexture {
    std::string texture{}; // the picture's name in the renderer (empty: none)
    Vector2 scale{1, 1};
    Vector2 offset{0, 0};
    friend bool operator==(const MaterialTexture&, const MaterialTexture&) = default;
};

struct Material {
    std::string name{};
    // "_Hue" (degrees), "_Saturation", "_Contrast" (1: unchanged) and "_Brightness" (0) reach the effect.
    std::vector<std::pair<std::string, float>> floats{};
    std::vector<std::pair<std::string, Vector4>> vectors{};
    // "_Color" tints the graphic.
    std::vector<std::pair<std::string, Color>> colors{};
    std::vector<std::pair<std::string, MaterialTexture>> textures{};

    bool HasFloat(std::string_view property) const;
    float GetFloat(std::string_view property, float fallback = 0.0f) const;
    // Adds the property when it is missing.
    void SetFloat(std::string_view property, float value);
    bool HasVector(std::string_view property) const;
    Vector4 GetVector(std::string_view property, Vector4 fallback = {}) const;
    void SetVector(std::string_view property, Vector4 value);
    bool HasColor(std::string_view property) const;
    Color GetColor(std::string_view property, Color fallback = Color::White()) const;
    void SetColor(std::string_view property, Color value);
    bool HasTexture(std::string_view property) const;
    // A copy (defaults when missing).
    MaterialTexture GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, std::string texture);
    void SetTextureScale(std::string_view property, Vector2 scale);
    void SetTextureOffset(std::string_view property, Vector2 offset);
    friend bool operator==(const Material&, const Material&) = default;

private:
    MaterialTexture& TextureSlot(std::string_view property);
};

// The built-in effect a material names, with its parameters (Normal for none, an unknown name or a name a
// component draws itself); `warn` logs an unknown name once per call.
render::BlendEffect EffectOf(const Material& material, bool warn = false);
// The image the effect of a material reads as its mask ("_Mask_tex" of Reveal and Masked); empty otherwise.
std::string_view EffectMaskOf(const Material& material);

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
    // Colour x tint x the material's "_Color".
    Color GetDrawColor() const { return m_color * m_tint * m_materialTint; }

    const Material& GetMaterial() const { return m_material; }
    void SetMaterial(Material material);
    // A material name whose look a component draws itself (reading the material's properties).
    static void RegisterComponentShader(std::string_view name);
    static bool IsComponentShader(std::string_view name);
    // One property of the material (the effect follows).
    void SetMaterialFloat(std::string_view property, float value);
    void SetMaterialVector(std::string_view property, Vector4 value);
    void SetMaterialColor(std::string_view property, Color value);
    void SetMaterialTexture(std::string_view property, std::string texture);
    void SetMaterialTextureScale(std::string_view property, Vector2 scale);
    void SetMaterialTextureOffset(std::string_view property, Vector2 offset);
    // The effect the material resolved to (Normal without one, or for an unknown name).
    const render::BlendEffect& GetEffect() const { return m_effect; }
    // The image the effect reads as its mask (empty: none).
    std::string_view GetEffectMask() const { return m_effectMask; }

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
    void ResolveMaterial(bool warn);

    Color m_color = Color::White();
    Color m_materialTint = Color::White();
    Color m_tint = Color::White();
    bool m_raycastTarget = true;
    Material m_material;
    render::BlendEffect m_effect{};
    std::string m_effectMask;
};

} // namespace orvel::platform::ui
