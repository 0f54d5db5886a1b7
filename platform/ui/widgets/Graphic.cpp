/*
 * Stores material properties by name and turns them into what a graphic needs for drawing: a tint,
 * an effect and a mask image name. The setters of Graphic change the material and then call
 * ResolveMaterial, which refreshes those three cached values, so drawing code reads them without
 * searching the property lists. EffectOf and EffectMaskOf do the translation and also serve code
 * that holds a bare Material. Names registered as component shaders are shared by the whole
 * process and resolve without a warning. Tint fades run as tweens that write the tint only.
 */
#include "platform/ui/widgets/Graphic.h"

#include <algorithm>
#include <array>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/Canvas.h"

namespace orvel::platform::ui {

namespace {

// Linear search by exact name; the first match wins. The pointer refers into the list, so it must
// not be kept across a call that adds a property.
template <class T> const T* FindProperty(const std::vector<std::pair<std::string, T>>& list, std::string_view name) {
    for (const auto& [key, value] : list) {
        if (key == name) {
            return &value;
        }
    }
    return nullptr;
}

// Finds the value or appends a default one, so writing a property never fails for a missing name.
// Appending may move the list's elements, which ends the validity of earlier pointers and
// references into it.
template <class T> T& PropertySlot(std::vector<std::pair<std::string, T>>& list, std::string_view name) {
    for (auto& [key, value] : list) {
        if (key == name) {
            return value;
        }
    }
    return list.emplace_back(std::string(name), T{}).second;
}

} // namespace

bool Material::HasFloat(std::string_view property) const {
    return FindProperty(floats, property) != nullptr;
}

float Material::GetFloat(std::string_view property, float fallback) const {
    const float* value = FindProperty(floats, property);
    return value != nullptr ? *value : fallback;
}

void Material::SetFloat(std::string_view property, float value) {
    PropertySlot(floats, property) = value;
}

bool Material::HasVector(std::string_view property) const {
    return FindProperty(vectors, property) != nullptr;
}

Vector4 Material::GetVector(std::string_view property, Vector4 fallback) const {
    const Vector4* value = FindProperty(vectors, property);
    return value != nullptr ? *value : fallback;
}

void Material::SetVector(std::string_view property, Vector4 value) {
    PropertySlot(vectors, property) = value;
}

bool Material::HasColor(std::string_view property) const {
    return FindProperty(colors, property) != nullptr;
}

Color Material::GetColor(std::string_view property, Color fallback) const {
    const Color* value = FindProperty(colors, property);
    return value != nullptr ? *value : fallback;
}

void Material::SetColor(std::string_view property, Color value) {
    PropertySlot(colors, property) = value;
}

bool Material::HasTexture(std::string_view property) const {
    return FindProperty(textures, property) != nullptr;
}

MaterialTexture Material::GetTexture(std::string_view property) const {
    const MaterialTexture* value = FindProperty(textures, property);
    return value != nullptr ? *value : MaterialTexture{};
}

// Setting only a scale or an offset also creates the entry, with an empty texture name; HasTexture
// then returns true.
MaterialTexture& Material::TextureSlot(std::string_view property) {
    return PropertySlot(textures, property);
}

void Material::SetTexture(std::string_view property, std::string texture) {
    TextureSlot(property).texture = std::move(texture);
}

void Material::SetTextureScale(std::string_view property, Vector2 scale) {
    TextureSlot(property).scale = scale;
}

void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
    TextureSlot(property).offset = offset;
}

namespace {

std::vector<std::string>& ComponentShaders() {
    // A static inside the function is built on first use, so names can be registered even while
    // other static objects are being initialised.
    static std::vector<std::string> names;
    return names;
}

} // namespace

void Graphic::RegisterComponentShader(std::string_view name) {
    if (!IsComponentShader(name)) {
        ComponentShaders().emplace_back(name);
    }
}

bool Graphic::IsComponentShader(std::string_view name) {
    const auto& names = ComponentShaders();
    return std::find(names.begin(), names.end(), name) != names.end();
}

void Graphic::SetMaterial(Material material) {
    m_material = std::move(material);
    // Only a whole new material may warn about its name. The single-property setters pass false,
    // since an animation can call them every frame.
    ResolveMaterial(true);
}

void Graphic::SetMaterialFloat(std::string_view property, float value) {
    m_material.SetFloat(property, value);
    ResolveMaterial(false);
}

void Graphic::SetMaterialVector(std::string_view property, Vector4 value) {
    m_material.SetVector(property, value);
    ResolveMaterial(false);
}

void Graphic::SetMaterialColor(std::string_view property, Color value) {
    m_material.SetColor(property, value);
    ResolveMaterial(false);
}

void Graphic::SetMaterialTexture(std::string_view property, std::string texture) {
    m_material.SetTexture(property, std::move(texture));
    ResolveMaterial(false);
}

void Graphic::SetMaterialTextureScale(std::string_view property, Vector2 scale) {
    // No resolve is needed here or for the offset: the tint, the effect and the mask name do not
    // depend on them.
    m_material.SetTextureScale(property, scale);
}

void Graphic::SetMaterialTextureOffset(std::string_view property, Vector2 offset) {
    m_material.SetTextureOffset(property, offset);
}

render::BlendEffect EffectOf(const Material& material, bool warn) {
    if (material.name.empty()) {
        return {};
    }
    const std::optional<render::BlendEffect> named = render::BlendEffect::Named(material.name);
    if (!named) {
        if (warn && !Graphic::IsComponentShader(material.name)) {
            log::Warning("[UI] material \"{}\" is not a built-in effect: drawn without it", material.name);
        }
        return {};
    }
    // Starts from the named effect's own values, so a parameter the material does not list keeps
    // its default. Float names not matched below are ignored here and stay in the material.
    render::BlendEffect effect = *named;
    for (const auto& [name, value] : material.floats) {
        if (name == "_Hue") {
            effect.hue = value;
        } else if (name == "_Saturation") {
            effect.saturation = value;
        } else if (name == "_Contrast") {
            effect.contrast = value;
        } else if (name == "_Brightness") {
            effect.brightness = value;
        } else if (name == "_dis_int") {
            effect.reveal = value;
        }
    }
    if (effect.type == render::BlendEffectType::ColorAdjust) {
        // The tone limits and the three tone colours are looked up only for this effect type.
        // Missing colours count as white, and alpha is dropped.
        const Vector4 limits = material.GetVector("_ShaHiLimits", {0.0f, 0.3f, 0.66f, 1.0f});
        effect.toneLimits = {limits.x, limits.y, limits.z, limits.w};
        const auto rgb = [&material](std::string_view property) {
            const Color c = material.GetColor(property, Color::White());
            return std::array<float, 3>{c.r, c.g, c.b};
        };
        effect.shadows = rgb("_Shadows");
        effect.midtones = rgb("_Midtones");
        effect.highlights = rgb("_Highlights");
    }
    return effect;
}

std::string_view EffectMaskOf(const Material& material) {
    if (!EffectOf(material).ReadsMask()) {
        return {};
    }
    // Searches the list directly because GetTexture returns a copy, and a view into that copy
    // would dangle. The returned view points into the material and holds only while its texture
    // entry is unchanged.
    const MaterialTexture* mask = FindProperty(material.textures, "_Mask_tex");
    return mask != nullptr ? std::string_view(mask->texture) : std::string_view();
}

void Graphic::ResolveMaterial(bool warn) {
    m_materialTint = m_material.GetColor("_Color", Color::White());
    m_effect = EffectOf(m_material, warn);
    // Copies the name into the graphic's own string, so the cached mask does not depend on the
    // lifetime of the view.
    m_effectMask.assign(EffectMaskOf(m_material));
}

bool Graphic::IsRaycastLocationValid(Vector2 localPoint) const {
    const RectTransform* rect = GetRectTransform();
    // Without a RectTransform there is no area to hit, so the answer is false.
    return rect != nullptr && rect->GetRect().Contains(localPoint);
}

RectTransform* Graphic::GetRectTransform() const {
    return RectTransform::Of(GetGameObject());
}

Canvas* Graphic::GetCanvas() const {
    return Canvas::Of(GetGameObject());
}

void Graphic::CrossFadeTint(Color target, float duration, bool ignoreTimeScale) {
    // Tint fades are keyed by the tint itself, so they do not kill the graphic's other tweens.
    Tweens::Kill(static_cast<const void*>(&m_tint));
    // A running fade has already been stopped above, so it cannot overwrite a tint that is set at
    // once.
    if (duration <= 0.0f) {
        m_tint = target;
        return;
    }
    // The callbacks hold an object reference instead of `this`, so a graphic that is gone reads as
    // white and is not written to.
    ObjectRef<Graphic> self(this);
    Tweens::To<Color>([self] { return self ? self->m_tint : Color::White(); },
                      [self](Color c) {
                          if (Graphic* g = self.Get()) {
                              g->m_tint = c;
                          }
                      },
                      target, duration)
        .SetTarget(static_cast<const void*>(&m_tint))
        .SetLink(this)
        .SetEase(Ease::Linear)
        .SetUpdate(ignoreTimeScale);
}

} // namespace orvel::platform::ui
