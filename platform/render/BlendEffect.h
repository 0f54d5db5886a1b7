#pragma once
// The built-in effects a material can name, in place of shaders (SDL_Renderer has none):
//
//   "Additive"               adds the image onto what lies below (by its alpha)
//   "Multiply"               multiplies what lies below by the image (by its alpha)
//   "Grey"                   the image in greys (its luminance)
//   "HueSaturationContrast"  the image's hue turned by "_Hue" degrees, its saturation scaled by
//                            "_Saturation" (1: as drawn), its contrast about mid grey by "_Contrast" (1),
//                            then "_Brightness" (0; -1..1 of full scale) added
//   "UI/Custom"              the colour adjustment of a look: HueSaturationContrast's four, then the tones
//                            tinted: pixels darker than the shadow range take "_Shadows", brighter than the
//                            highlight range "_Highlights", the rest "_Midtones" (colours multiplied in, white
//                            keeps the pixel), blended smoothly across the ranges "_ShaHiLimits" (shadow start,
//                            shadow end, highlight start, highlight end, in luminance 0..1)
//
//   BlendEffect effect = BlendEffect::Named("Grey").value();    // nullopt for an unknown name
//   RecolorPixels(effect, pixels);                               // the effects that recolour (Recolors())
//
// The renderer bakes a recoloured copy of an image per effect and draws it, and draws Additive and Multiply
// with SDL's blend modes; both the headless (software) and the window path do it the same way.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace orvel::platform::render {

enum class BlendEffectType : uint8_t {
    Normal = 0,
    Additive = 1,
    Multiply = 2,
    Grey = 3,
    HueSaturationContrast = 4,
    ColorAdjust = 5,
};

struct BlendEffect {
    BlendEffectType type = BlendEffectType::Normal;
    float hue = 0.0f;
    float saturation = 1.0f;
    float contrast = 1.0f;
    float brightness = 0.0f;
    // ColorAdjust: shadow start, shadow end, highlight start, highlight end (luminance 0..1).
    std::array<float, 4> toneLimits{0.0f, 0.3f, 0.66f, 1.0f};
    // ColorAdjust: rgb multipliers of each tone (white: unchanged).
    std::array<float, 3> shadows{1.0f, 1.0f, 1.0f};
    std::array<float, 3> midtones{1.0f, 1.0f, 1.0f};
    std::array<float, 3> highlights{1.0f, 1.0f, 1.0f};

    // The effect of a built-in name with its default parameters; nullopt for a name that is not one.
    static std::optional<BlendEffect> Named(std::string_view name);
    // Whether the image's own pixels change (a baked copy), rather than how they blend.
    bool Recolors() const {
        return type == BlendEffectType::Grey || type == BlendEffectType::HueSaturationContrast ||
               type == BlendEffectType::ColorAdjust;
    }
    friend bool operator==(const BlendEffect&, const BlendEffect&) = default;
};

// Recolours straight-alpha ARGB pixels in place; alpha is kept. Effects that do not recolour leave them.
void RecolorPixels(const BlendEffect& effect, std::span<uint32_t> argb);

} // namespace orvel::platform::render
