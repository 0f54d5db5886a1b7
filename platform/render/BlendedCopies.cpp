/*
 * Blends faded or tinted one to one copies straight into the software target's pixels, and returns
 * false wherever SDL has to do the copy. Blend asks Blends first, checks and clips the rectangles,
 * then runs BlendRow over each row, either on the screen surface or on pixels read back from a
 * target texture. Where SSE2 is compiled in, BlendRow takes four pixels at a time and the rest
 * singly, and both ways must give the same bytes. ProbeBlendRow compares them with SDL's blit once
 * per process; a mismatch turns the whole path off. SetTarget must come before Blend, as nothing
 * is blended without a software target.
 */
#include "platform/render/BlendedCopies.h"

#include "platform/render/RendererShared.h"

#include <array>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvel::platform::render {

using namespace detail;

namespace {

// x / 255 for x up to 255 * 255, without a division.
inline uint32_t Div255(uint32_t x) {
    // Equals the rounded-down quotient over that range: 254 gives 255 >> 8 = 0, 255 gives 256 >> 8
    // = 1, and 65025 gives (65025 + 1 + 254) >> 8 = 255. The largest sum, 65280, still fits 16
    // bits, which the SSE2 version relies on.
    return (x + 1 + (x >> 8)) >> 8;
}

struct Modulation {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
    // Leaves alpha out: the fade is applied in every case, while the tint step is skipped when it
    // would change nothing.
    bool Tinted() const { return r != 255 || g != 255 || b != 255; }
};

// One pixel blended as SDL blits a colour- and alpha-modulated ARGB8888 copy with blending: the source's
// colour and alpha scaled by the modulation, its colour then by its alpha, over the destination kept by the
// rest of the alpha.
inline uint32_t BlendPixel(uint32_t s, uint32_t d, Modulation mod) {
    uint32_t r = s >> 16 & 0xFF;
    uint32_t g = s >> 8 & 0xFF;
    uint32_t b = s & 0xFF;
    if (mod.Tinted()) {
        r = Div255(r * mod.r);
        g = Div255(g * mod.g);
        b = Div255(b * mod.b);
    }
    const uint32_t a = Div255((s >> 24) * mod.a);
    const uint32_t keep = 255 - a;
    // Each product is rounded down by itself, as the probe compares exact bytes. Colour 200 at
    // alpha 128 over 100 gives 25600 / 255 = 100 plus 12700 / 255 = 49, so 149; dividing the joint
    // sum once would give 150. The terms are at most a and 255 - a, so no channel carries into its
    // neighbour.
    r = Div255(r * a) + Div255((d >> 16 & 0xFF) * keep);
    g = Div255(g * a) + Div255((d >> 8 & 0xFF) * keep);
    b = Div255(b * a) + Div255((d & 0xFF) * keep);
    return (a + Div255((d >> 24) * keep)) << 24 | r << 16 | g << 8 | b;
}

#if defined(__SSE2__)
// Div255 on eight 16-bit lanes (each at most 255 * 255).
inline __m128i Div255Lanes(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// BlendPixel on two pixels widened to 16-bit lanes (B, G, R, A each). The alpha lane takes the same sum
// with 255 as its source: a + (destination alpha) * (255 - a) / 255.
inline __m128i BlendLanes(__m128i s, __m128i d, __m128i tint, __m128i fade, bool tinted) {
    // The tint's alpha lane is 255, so the source alpha passes this step unchanged.
    if (tinted) {
        s = Div255Lanes(_mm_mullo_epi16(s, tint));
    }
    // Copies lane 3 over the low four lanes and lane 7 over the high four, so each pixel's
    // channels are multiplied by its own alpha.
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    a = Div255Lanes(_mm_mullo_epi16(a, fade));
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    // The alpha lane may be overwritten only now that its value has been copied into a.
    s = _mm_or_si128(_mm_andnot_si128(alphaLanes, s), alphaLanes);
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(Div255Lanes(_mm_mullo_epi16(s, a)), Div255Lanes(_mm_mullo_epi16(d, keep)));
}
#endif

// Blends over target in place; a count of zero does nothing. With SSE2 a row of 10 goes as two
// groups of four and two single pixels, so BlendLanes and BlendPixel have to round alike.
void BlendRow(const uint32_t* source, uint32_t* target, int count, Modulation mod) {
    int i = 0;
#if defined(__SSE2__)
    const bool tinted = mod.Tinted();
    // The arguments run from the highest lane down, which gives B, G, R, A from the lowest lane
    // up, the order of the unpacked pixels.
    const __m128i tint = _mm_set_epi16(255, mod.r, mod.g, mod.b, 255, mod.r, mod.g, mod.b);
    const __m128i fade = _mm_set1_epi16(mod.a);
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        // Unaligned loads, because a row starts at whatever column the clip leaves.
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + i));
        const __m128i low = BlendLanes(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), tint, fade, tinted);
        const __m128i high = BlendLanes(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), tint, fade, tinted);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i) {
        target[i] = BlendPixel(source[i], target[i], mod);
    }
}

// Whether BlendRow writes what SDL's own blit writes in this process: every source alpha under a spread of
// source colours and destinations, for a few modulations (faded, tinted, both, faded to nothing).
bool ProbeBlendRow() {
    constexpr int kWidth = 256;
    constexpr int kRows = 64;
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kRows, 32, kPixelFormat);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kRows, 32, kPixelFormat);
    // The rows are handled below as one run of 256 * 64 pixels, so the pitch must have no padding
    // and the pixels must be reachable without a lock.
    bool same = source != nullptr && target != nullptr && !SDL_MUSTLOCK(source) && !SDL_MUSTLOCK(target) &&
                source->pitch == kWidth * 4 && target->pitch == kWidth * 4;
    std::vector<uint32_t> before(static_cast<size_t>(kWidth) * kRows);
    std::vector<uint32_t> expected(before.size());
    if (same) {
        auto* from = static_cast<uint32_t*>(source->pixels);
        for (uint32_t row = 0; row < kRows; ++row) {
            for (uint32_t column = 0; column < kWidth; ++column) {
                const uint32_t v = row * 4 + (column & 3); // 0..255 down the rows
                // The column is the alpha, so each alpha from 0 to 255 meets 64 different values
                // of v.
                from[row * kWidth + column] =
                    column << 24 | ((v * 5 + column) & 0xFF) << 16 | ((255 - v) & 0xFF) << 8 | ((v * 11) & 0xFF);
                before[row * kWidth + column] =
                    ((v * 3 + column) & 0xFF) << 24 | v << 16 | ((v * 7 + column) & 0xFF) << 8 | ((column * 3) & 0xFF);
            }
        }
    }
    // No entry is all 255, in line with Blends, which leaves unmodulated copies to SDL.
    const std::array<Modulation, 6> mods{{{255, 255, 255, 254},
                                          {255, 255, 255, 128},
                                          {255, 255, 255, 1},
                                          {214, 40, 96, 160},
                                          {50, 50, 50, 255},
                                          {17, 255, 3, 0}}};
    for (const Modulation& mod : mods) {
        if (!same) {
            break;
        }
        // The blit overwrites the target, so each modulation starts again from the same
        // destination pixels.
        std::memcpy(target->pixels, before.data(), before.size() * 4);
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(source, mod.r, mod.g, mod.b);
        SDL_SetSurfaceAlphaMod(source, mod.a);
        expected = before;
        // A short run first: the pixels one at a time, then four at a time and the rest one at a time.
        const auto* from = static_cast<const uint32_t*>(source->pixels);
        BlendRow(from, expected.data(), 3, mod);
        BlendRow(from + 3, expected.data() + 3, static_cast<int>(expected.size()) - 3, mod);
        same = SDL_BlitSurface(source, nullptr, target, nullptr) == 0 &&
               std::memcmp(target->pixels, expected.data(), expected.size() * 4) == 0;
    }
    // SDL_FreeSurface accepts null, so a failed creation needs no way out of its own.
    SDL_FreeSurface(source);
    SDL_FreeSurface(target);
    return same;
}

} // namespace

BlendedCopies::BlendedCopies(SDL_Renderer* renderer) : m_renderer(renderer) {}

void BlendedCopies::SetTarget(bool softwareTarget, SDL_Surface* screen) {
    m_softwareTarget = softwareTarget;
    m_screen = screen;
}

bool BlendedCopies::Blends(SDL_Texture* texture) const {
    // The static runs the probe on the first call in the process and shares its answer among all
    // instances, so the message is logged at most once.
    static const bool exact = [] {
        const bool same = ProbeBlendRow();
        if (!same) {
            log::Info("[Render] SDL blends modulated copies another way here; they are blitted by SDL");
        }
        return same;
    }();
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Modulation mod;
    // An unmodulated copy takes another blitter of SDL's, with its own rounding.
    return exact && m_softwareTarget && SDL_GetTextureBlendMode(texture, &blend) == 0 && blend == SDL_BLENDMODE_BLEND &&
           SDL_GetTextureColorMod(texture, &mod.r, &mod.g, &mod.b) == 0 &&
           SDL_GetTextureAlphaMod(texture, &mod.a) == 0 && (mod.a != 255 || mod.Tinted());
}

// Wraps both pixel buffers in surfaces without copying them; freeing the surfaces leaves the
// buffers alone. The returned span points into m_stretchArea, so it holds only until the next
// call. Blend uses a different scratch buffer, so the result can be passed to it as its pixels.
std::span<const uint32_t> BlendedCopies::StretchOnce(std::span<const uint32_t> pixels, int imageWidth, int imageHeight,
                                                     const SDL_Rect& part, int width, int height) {
    m_stretchArea.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels.data()), imageWidth,
                                                           imageHeight, 32, imageWidth * 4, kPixelFormat);
    SDL_Surface* to =
        SDL_CreateRGBSurfaceWithFormatFrom(m_stretchArea.data(), width, height, 32, width * 4, kPixelFormat);
    const bool stretched = from != nullptr && to != nullptr && SDL_SoftStretchLinear(from, &part, to, nullptr) == 0;
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    return stretched ? std::span<const uint32_t>(m_stretchArea) : std::span<const uint32_t>();
}

bool BlendedCopies::Blend(std::span<const uint32_t> pixels, int width, const SDL_Rect& source, const SDL_Rect& dest,
                          SDL_Texture* texture) {
    Modulation mod;
    if (!Blends(texture)) {
        return false;
    }
    SDL_GetTextureColorMod(texture, &mod.r, &mod.g, &mod.b);
    SDL_GetTextureAlphaMod(texture, &mod.a);
    // No scaling happens here, so the sizes must match, and the part must lie inside the image
    // because the rows are read without further bounds checks.
    if (width <= 0 || source.w != dest.w || source.h != dest.h || source.x < 0 || source.y < 0 ||
        source.x + source.w > width ||
        static_cast<size_t>(source.y + source.h) * static_cast<size_t>(width) > pixels.size()) {
        return false;
    }
    SDL_Texture* target = SDL_GetRenderTarget(m_renderer);
    const std::optional<SDL_Rect> bounds = WritableArea(m_renderer, m_screen);
    if (!bounds || (target == nullptr && SDL_MUSTLOCK(m_screen))) {
        return false;
    }
    SDL_Rect box{};
    // Counts as drawn, so the caller does not ask SDL for a copy that would show nothing;
    // m_blended stays as it is.
    if (SDL_IntersectRect(&*bounds, &dest, &box) == SDL_FALSE) {
        return true; // clipped away
    }
    // Finds the image pixel under the box's left edge in target row y. With dest.x = -10, box.x =
    // 0 and source.x = 5 the row starts at image column 15.
    const auto sourceRow = [&](int y) {
        return pixels.data() + static_cast<size_t>(source.y + y - dest.y) * static_cast<size_t>(width) +
               static_cast<size_t>(source.x + box.x - dest.x);
    };
    if (target != nullptr) {
        const int pitch = box.w * 4;
        // A target texture's pixels are read back, blended in scratch and written back. A failed
        // read leaves the target untouched, so SDL can still draw the copy.
        m_copyArea.resize(static_cast<size_t>(box.w) * static_cast<size_t>(box.h));
        if (SDL_RenderReadPixels(m_renderer, &box, kPixelFormat, m_copyArea.data(), pitch) != 0) {
            return false;
        }
        for (int y = box.y; y < box.y + box.h; ++y) {
            BlendRow(sourceRow(y), m_copyArea.data() + static_cast<size_t>(y - box.y) * static_cast<size_t>(box.w),
                     box.w, mod);
        }
        if (SDL_UpdateTexture(target, &box, m_copyArea.data(), pitch) != 0) {
            return false;
        }
    } else {
        SDL_RenderFlush(m_renderer); // what is queued lands first
        for (int y = box.y; y < box.y + box.h; ++y) {
            // The pitch counts bytes, so the row is found through a byte pointer before stepping
            // box.x pixels.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(m_screen->pixels) +
                                                    static_cast<ptrdiff_t>(y) * m_screen->pitch) +
                        box.x;
            BlendRow(sourceRow(y), row, box.w, mod);
        }
    }
    ++m_blended;
    return true;
}

} // namespace orvel::platform::render
