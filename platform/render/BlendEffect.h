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
//   "Reveal"                 the image over what lies below by "_dis_int" (0: hidden, 1: whole): through the
//                            mask texture "_Mask_tex" when one is loaded (dark mask pixels appear first, with a
//                            soft edge), else a cross-fade (the image's alpha times "_dis_int")
//   "Masked"                 the image's alpha times the mask texture "_Mask_tex" (white shows, black hides);
//                            without a loaded mask the image shows whole
//
//   BlendEffect effect = BlendEffect::Named("Grey").value();    // nullopt for an unknown name
//   RecolorPixels(effect, pixels);                               // the effects that recolour (Recolors())
//
// The renderer bakes a recoloured or masked copy of the part of an image a sprite draws, per effect and mask,
// keeps the last few per image and draws them; Additive and Multiply are SDL's blend modes and a cross-fade
// is the draw's alpha. Both the headless (software) and the window path do it the same way.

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
    Reveal = 6,
    Masked = 7,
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
    // Reveal: 0 hidden .. 1 whole.
    float reveal = 1.0f;

    // The effect of a built-in name with its default parameters; nullopt for a name that is not one.
    static std::optional<BlendEffect> Named(std::string_view name);
    // Whether the image's own pixels change (a baked copy), rather than how they blend.
    bool Recolors() const {
        return type == BlendEffectType::Grey || type == BlendEffectType::HueSaturationContrast ||
               type == BlendEffectType::ColorAdjust;
    }
    // Whether the effect reads a mask texture (a masked copy is baked when one is loaded).
    bool ReadsMask() const { return type == BlendEffectType::Reveal || type == BlendEffectType::Masked; }
    // The factor on the draw's alpha when no mask is loaded: the cross-fade of Reveal, else 1.
    float UnmaskedAlpha() const;
    friend bool operator==(const BlendEffect&, const BlendEffect&) = default;
};

// Recolours straight-alpha ARGB pixels in place; alpha is kept. Effects that do not recolour leave them.
void RecolorPixels(const BlendEffect& effect, std::span<uint32_t> argb);

// Multiplies the alpha of width x height ARGB pixels by the mask (maskWidth x maskHeight ARGB stretched over
// them, sampled bilinearly; a mask pixel's value is its grey level times its alpha) as the effect reads it:
// Reveal by its `reveal`, Masked as it is. Other effects, or a mask of no pixels, leave the pixels.
void MaskPixels(const BlendEffect& effect, std::span<uint32_t> argb, int width, int height,
                std::span<const uint32_t> mask, int maskWidth, int maskHeight);

} // namespace orvel::platform::render
