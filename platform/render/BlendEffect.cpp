#include "platform/render/BlendEffect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace orvel::platform::render {

namespace {

struct NamedEffect {
    std::string_view name;
    BlendEffectType type;
};

constexpr std::array<NamedEffect, 7> kNamedEffects{{
    {"Additive", BlendEffectType::Additive},
    {"Multiply", BlendEffectType::Multiply},
    {"Grey", BlendEffectType::Grey},
    {"HueSaturationContrast", BlendEffectType::HueSaturationContrast},
    {"UI/Custom", BlendEffectType::ColorAdjust},
    {"Reveal", BlendEffectType::Reveal},
    {"Masked", BlendEffectType::Masked},
}};

// The width of a reveal's soft edge, in mask values.
constexpr float kRevealEdge = 0.1f;

// Rec. 601 luma weights.
constexpr float kLumaR = 0.299f;
constexpr float kLumaG = 0.587f;
constexpr float kLumaB = 0.114f;

// Clamped to 0..255; NaN (from an extreme parameter) gives 0.
float Clamp255(float value) {
    return std::min(std::max(0.0f, value), 255.0f);
}

// A colour channel as a float, through a signed conversion (which vector units have, unlike the unsigned one).
float Channel(uint32_t pixel, int shift) {
    return static_cast<float>(static_cast<int32_t>((pixel >> shift) & 0xFFu));
}

// Rounded and clamped to a byte (through a signed conversion, which vector units have).
uint32_t ToByte(float value) {
    return static_cast<uint32_t>(static_cast<int32_t>(Clamp255(value) + 0.5f));
}

// Hue, saturation, contrast and brightness together are one affine map of (r, g, b) in 0..255: out[k] =
// m[k][0] r + m[k][1] g + m[k][2] b + m[k][3].
using Affine = std::array<std::array<float, 4>, 3>;

Affine ToneMap(float hueDegrees, float saturation, float contrast, float brightness) {
    // Hue turns about the grey axis (a rotation in the YIQ plane), saturation scales the distance from the
    // pixel's grey, contrast scales the distance from mid grey.
    const float radians = hueDegrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const auto turn = [&](float r, float g, float b) {
        const float y = kLumaR * r + kLumaG * g + kLumaB * b;
        const float i = 0.596f * r - 0.274f * g - 0.322f * b;
        const float q = 0.211f * r - 0.523f * g + 0.312f * b;
        const float ti = (i * c - q * s) * saturation;
        const float tq = (i * s + q * c) * saturation;
        return std::array<float, 3>{y + 0.956f * ti + 0.621f * tq, y - 0.272f * ti - 0.647f * tq,
                                    y - 1.106f * ti + 1.703f * tq};
    };
    const std::array<std::array<float, 3>, 3> columns{turn(1, 0, 0), turn(0, 1, 0), turn(0, 0, 1)};
    const float offset = 127.5f * (1.0f - contrast) + brightness * 255.0f;
    Affine m{};
    for (int k = 0; k < 3; ++k) {
        for (int j = 0; j < 3; ++j) {
            m[k][j] = columns[j][k] * contrast;
        }
        m[k][3] = offset;
    }
    return m;
}

bool IsWhite(const std::array<float, 3>& c) {
    return c[0] == 1.0f && c[1] == 1.0f && c[2] == 1.0f;
}

// Where each destination pixel samples the stretched mask along one axis: the two texels and the weight of
// the second.
struct MaskTap {
    int first = 0;
    int second = 0;
    float weight = 0.0f;
};

void FillTaps(std::vector<MaskTap>& taps, int size, int maskSize) {
    taps.resize(static_cast<size_t>(size));
    const float scale = static_cast<float>(maskSize) / static_cast<float>(size);
    for (int i = 0; i < size; ++i) {
        const float at =
            std::clamp((static_cast<float>(i) + 0.5f) * scale - 0.5f, 0.0f, static_cast<float>(maskSize - 1));
        const int first = static_cast<int>(at);
        taps[static_cast<size_t>(i)] = {first, std::min(first + 1, maskSize - 1), at - static_cast<float>(first)};
    }
}

} // namespace

float BlendEffect::UnmaskedAlpha() const {
    return type == BlendEffectType::Reveal ? std::clamp(reveal, 0.0f, 1.0f) : 1.0f;
}

void MaskPixels(const BlendEffect& effect, std::span<uint32_t> argb, int width, int height,
                std::span<const uint32_t> mask, int maskWidth, int maskHeight) {
    if (!effect.ReadsMask() || width <= 0 || height <= 0 || maskWidth <= 0 || maskHeight <= 0 ||
        argb.size() != static_cast<size_t>(width) * static_cast<size_t>(height) ||
        mask.size() != static_cast<size_t>(maskWidth) * static_cast<size_t>(maskHeight)) {
        return;
    }
    std::vector<float> values(mask.size());
    for (size_t i = 0; i < mask.size(); ++i) {
        const uint32_t m = mask[i];
        const float grey = kLumaR * static_cast<float>((m >> 16) & 0xFF) +
                           kLumaG * static_cast<float>((m >> 8) & 0xFF) + kLumaB * static_cast<float>(m & 0xFF);
        values[i] = grey * static_cast<float>(m >> 24) / (255.0f * 255.0f);
    }
    std::vector<MaskTap> columns;
    std::vector<MaskTap> rows;
    FillTaps(columns, width, maskWidth);
    FillTaps(rows, height, maskHeight);
    const bool reveal = effect.type == BlendEffectType::Reveal;
    const float threshold = std::clamp(effect.reveal, 0.0f, 1.0f) * (1.0f + kRevealEdge);
    for (int y = 0; y < height; ++y) {
        const MaskTap& row = rows[static_cast<size_t>(y)];
        const float* top = &values[static_cast<size_t>(row.first) * static_cast<size_t>(maskWidth)];
        const float* bottom = &values[static_cast<size_t>(row.second) * static_cast<size_t>(maskWidth)];
        uint32_t* out = &argb[static_cast<size_t>(y) * static_cast<size_t>(width)];
        for (int x = 0; x < width; ++x) {
            const MaskTap& column = columns[static_cast<size_t>(x)];
            const float upper = top[column.first] + (top[column.second] - top[column.first]) * column.weight;
            const float lower = bottom[column.first] + (bottom[column.second] - bottom[column.first]) * column.weight;
            const float value = upper + (lower - upper) * row.weight;
            const float factor = reveal ? std::clamp((threshold - value) / kRevealEdge, 0.0f, 1.0f) : value;
            const float alpha = static_cast<float>(out[x] >> 24) * factor;
            out[x] = (out[x] & 0x00FFFFFFu) | (ToByte(alpha) << 24);
        }
    }
}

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
    const bool grey = effect.type == BlendEffectType::Grey;
    const Affine m = grey ? ToneMap(0.0f, 0.0f, 1.0f, 0.0f)
                          : ToneMap(effect.hue, effect.saturation, effect.contrast, effect.brightness);
    // The tones' weights always add up to one, so all-white tints leave the pixels as the map made them.
    const bool tones = effect.type == BlendEffectType::ColorAdjust &&
                       !(IsWhite(effect.shadows) && IsWhite(effect.midtones) && IsWhite(effect.highlights));
    if (!tones) {
        for (uint32_t& p : argb) {
            const float r = Channel(p, 16);
            const float g = Channel(p, 8);
            const float b = Channel(p, 0);
            p = (p & 0xFF000000u) | (ToByte(m[0][0] * r + m[0][1] * g + m[0][2] * b + m[0][3]) << 16) |
                (ToByte(m[1][0] * r + m[1][1] * g + m[1][2] * b + m[1][3]) << 8) |
                ToByte(m[2][0] * r + m[2][1] * g + m[2][2] * b + m[2][3]);
        }
        return;
    }
    // Each tone's weight is a smooth step of the luminance (0..255 here): t = clamp((luma - start) * scale +
    // bias), weight t * t * (3 - 2 t). A range of no width is a step at its start (a huge scale, bias 1).
    struct Ramp {
        float start, scale, bias;
    };
    const auto ramp = [](float from, float to) {
        return to > from ? Ramp{from * 255.0f, 1.0f / ((to - from) * 255.0f), 0.0f} : Ramp{from * 255.0f, 1e30f, 1.0f};
    };
    const Ramp shadowRamp = ramp(effect.toneLimits[0], effect.toneLimits[1]);
    const Ramp highlightRamp = ramp(effect.toneLimits[2], effect.toneLimits[3]);
    // tint = midtones + (shadows - midtones) * shadow + (highlights - midtones) * highlight
    float mid[3], toShadow[3], toHighlight[3];
    for (int k = 0; k < 3; ++k) {
        mid[k] = effect.midtones[k];
        toShadow[k] = effect.shadows[k] - mid[k];
        toHighlight[k] = effect.highlights[k] - mid[k];
    }
    // Two passes per run of pixels, each light enough on registers to stay in vector form: the adjusted
    // colour and its luminance, then the tones' tint.
    constexpr size_t kRun = 64;
    float red[kRun], green[kRun], blue[kRun];
    for (size_t base = 0; base < argb.size(); base += kRun) {
        uint32_t* pixels = argb.data() + base;
        const size_t count = std::min(kRun, argb.size() - base);
        for (size_t i = 0; i < count; ++i) {
            const uint32_t p = pixels[i];
            const float r = Channel(p, 16);
            const float g = Channel(p, 8);
            const float b = Channel(p, 0);
            red[i] = Clamp255(m[0][0] * r + m[0][1] * g + m[0][2] * b + m[0][3]);
            green[i] = Clamp255(m[1][0] * r + m[1][1] * g + m[1][2] * b + m[1][3]);
            blue[i] = Clamp255(m[2][0] * r + m[2][1] * g + m[2][2] * b + m[2][3]);
        }
        for (size_t i = 0; i < count; ++i) {
            const float luma = kLumaR * red[i] + kLumaG * green[i] + kLumaB * blue[i];
            const float ts =
                std::min(std::max(0.0f, (luma - shadowRamp.start) * shadowRamp.scale + shadowRamp.bias), 1.0f);
            const float th =
                std::min(std::max(0.0f, (luma - highlightRamp.start) * highlightRamp.scale + highlightRamp.bias), 1.0f);
            const float shadow = 1.0f - ts * ts * (3.0f - 2.0f * ts);
            const float highlight = th * th * (3.0f - 2.0f * th);
            pixels[i] = (pixels[i] & 0xFF000000u) |
                        (ToByte(red[i] * (mid[0] + toShadow[0] * shadow + toHighlight[0] * highlight)) << 16) |
                        (ToByte(green[i] * (mid[1] + toShadow[1] * shadow + toHighlight[1] * highlight)) << 8) |
                        ToByte(blue[i] * (mid[2] + toShadow[2] * shadow + toHighlight[2] * highlight));
        }
    }
}

} // namespace orvel::platform::render
