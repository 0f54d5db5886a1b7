#include "platform/render/BlendEffect.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orvel::platform::render {

namespace {

struct NamedEffect {
    std::string_view name;
    BlendEffectType type;
};

constexpr std::array<NamedEffect, 4> kNamedEffects{{
    {"Additive", BlendEffectType::Additive},
    {"Multiply", BlendEffectType::Multiply},
    {"Grey", BlendEffectType::Grey},
    {"HueSaturationContrast", BlendEffectType::HueSaturationContrast},
}};

// Rec. 601 luma weights.
constexpr float kLumaR = 0.299f;
constexpr float kLumaG = 0.587f;
constexpr float kLumaB = 0.114f;

uint32_t ToByte(float value) {
    return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

} // namespace

std::optional<BlendEffect> BlendEffect::Named(std::string_view name) {
    for (const NamedEffect& named : kNamedEffects) {
        if (named.name == name) {
            return BlendEffect{.type = named.type};
        }
    }
    return std::nullopt;
}

void RecolorPixels(const BlendEffect& effect, std::span<uint32_t> argb) {
    if (!effect.Recolors()) {
        return;
    }
    // Hue turns about the grey axis (a rotation in the YIQ plane), saturation scales the distance from the
    // pixel's grey, contrast scales the distance from mid grey.
    const bool grey = effect.type == BlendEffectType::Grey;
    const float radians = grey ? 0.0f : effect.hue * 3.14159265358979f / 180.0f;
    const float saturation = grey ? 0.0f : effect.saturation;
    const float contrast = grey ? 1.0f : effect.contrast;
    const float brightness = grey ? 0.0f : effect.brightness * 255.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    for (uint32_t& p : argb) {
        const float r = static_cast<float>((p >> 16) & 0xFF);
        const float g = static_cast<float>((p >> 8) & 0xFF);
        const float b = static_cast<float>(p & 0xFF);
        const float y = kLumaR * r + kLumaG * g + kLumaB * b;
        float i = 0.596f * r - 0.274f * g - 0.322f * b;
        float q = 0.211f * r - 0.523f * g + 0.312f * b;
        const float turnedI = (i * c - q * s) * saturation;
        const float turnedQ = (i * s + q * c) * saturation;
        i = turnedI;
        q = turnedQ;
        const float outR = y + 0.956f * i + 0.621f * q;
        const float outG = y - 0.272f * i - 0.647f * q;
        const float outB = y - 1.106f * i + 1.703f * q;
        auto contrasted = [contrast, brightness](float v) { return (v - 127.5f) * contrast + 127.5f + brightness; };
        p = (p & 0xFF000000u) | (ToByte(contrasted(outR)) << 16) | (ToByte(contrasted(outG)) << 8) |
            ToByte(contrasted(outB));
    }
}

} // namespace orvel::platform::render
