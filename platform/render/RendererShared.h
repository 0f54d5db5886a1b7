#pragma once
// What the renderer's source files share: SDL conversions, clips, the layers' blur, the sprites' blend and
// tint, and the keys and buttons of SDL's events. Included by platform/render/Renderer*.cpp, RenderTexts.cpp,
// RenderMeshes.cpp, ChangedRegions.cpp, GlyphAtlas.cpp, BlendedCopies.cpp and WindowInput.cpp only.

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/render/BlendEffect.h"
#include "platform/render/DirtyRegions.h"
#include "platform/render/DrawList.h"
#include "platform/render/InputEvent.h"
#include "platform/render/PixelFormat.h"
#include "platform/render/PngEncoder.h"
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>

namespace orvel::platform::render::detail {

inline SDL_FRect ToSdl(const RectF& r) {
    return {r.x, r.y, r.w, r.h};
}

inline SDL_Rect ToSdl(const FrameArea& a) {
    return {a.x, a.y, a.width, a.height};
}

inline SDL_Rect ToSdlRounded(const RectF& r) {
    return ToSdl(RoundedPixels(r));
}

// Sets the renderer's clip to a draw's own clip (null: none), in whole pixels. An empty rect would switch SDL's
// clipping off: it is left in force, and the draws are skipped while the clip is empty.
inline void SetOwnClip(SDL_Renderer* renderer, const RectF* clip) {
    if (clip == nullptr) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    const SDL_Rect rect = ToSdlRounded(*clip);
    if (rect.w > 0 && rect.h > 0) {
        SDL_RenderSetClipRect(renderer, &rect);
    }
}

// Sets the clip of a draw that writes each of its pixels from its own alone (a fill, a one to one copy, a
// mesh's triangles) to its own clip (null: none) inside `area`; false when that leaves nothing.
inline bool ClipInside(SDL_Renderer* renderer, const FrameArea& area, const RectF* own) {
    SDL_Rect clip = ToSdl(area);
    if (own != nullptr) {
        const SDL_Rect rounded = ToSdlRounded(*own);
        if (rounded.w <= 0 || rounded.h <= 0) {
            return true; // SDL keeps the clip in force (see SetOwnClip)
        }
        SDL_Rect both{};
        if (SDL_IntersectRect(&clip, &rounded, &both) == SDL_FALSE) {
            return false;
        }
        clip = both;
    }
    SDL_RenderSetClipRect(renderer, &clip);
    return true;
}

// Runs `draw(area)` under each region's clip (met with the draw's own), then sets the own clip again.
template <class Draw>
inline void InEachRegion(SDL_Renderer* renderer, std::span<const FrameArea> regions, const RectF* own, Draw&& draw) {
    for (const FrameArea& area : regions) {
        if (ClipInside(renderer, area, own)) {
            draw(area);
        }
    }
    SetOwnClip(renderer, own);
}

// One pass of a box blur of radius r along rows (stride 1) or columns (stride = width), on premultiplied
// ARGB: a running sum per channel, edges clamped.
inline void BoxBlurPass(const uint32_t* src, uint32_t* dst, int length, int lines, int step, int lineStep, int r) {
    const int window = 2 * r + 1;
    for (int line = 0; line < lines; ++line) {
        const uint32_t* in = src + static_cast<ptrdiff_t>(line) * lineStep;
        uint32_t* out = dst + static_cast<ptrdiff_t>(line) * lineStep;
        auto at = [&](int i) { return in[static_cast<ptrdiff_t>(std::clamp(i, 0, length - 1)) * step]; };
        uint32_t sum[4] = {0, 0, 0, 0};
        for (int i = -r; i <= r; ++i) {
            const uint32_t p = at(i);
            for (int c = 0; c < 4; ++c) {
                sum[c] += (p >> (c * 8)) & 0xFF;
            }
        }
        for (int i = 0; i < length; ++i) {
            uint32_t value = 0;
            for (int c = 0; c < 4; ++c) {
                value |= ((sum[c] + window / 2) / window) << (c * 8);
            }
            out[static_cast<ptrdiff_t>(i) * step] = value;
            const uint32_t leaving = at(i - r);
            const uint32_t entering = at(i + r + 1);
            for (int c = 0; c < 4; ++c) {
                sum[c] += ((entering >> (c * 8)) & 0xFF);
                sum[c] -= ((leaving >> (c * 8)) & 0xFF);
            }
        }
    }
}

// Whether every pixel of the part of a width x height picture is opaque (false for an empty part).
inline bool PartOpaque(std::span<const uint32_t> pixels, int width, int height, const FrameArea& part) {
    if (part.width <= 0 || part.height <= 0 ||
        pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return false;
    }
    for (int y = part.y; y < part.y + part.height; ++y) {
        const uint32_t* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        if (!std::all_of(row + part.x, row + part.x + part.width,
                         [](uint32_t argb) { return (argb >> 24) == 0xFFu; })) {
            return false;
        }
    }
    return true;
}

// The pixels around the vertices (at least one), or those of them the indices name.
inline SDL_Rect MeshAround(std::span<const Vertex> vertices, std::span<const int> indices = {}) {
    const size_t count = indices.empty() ? vertices.size() : indices.size();
    const auto at = [&](size_t i) -> const Vertex& {
        return indices.empty() ? vertices[i] : vertices[static_cast<size_t>(indices[i])];
    };
    float left = at(0).position.x;
    float top = at(0).position.y;
    float right = left;
    float bottom = top;
    for (size_t i = 0; i < count; ++i) {
        const Vertex& v = at(i);
        left = std::min(left, v.position.x);
        top = std::min(top, v.position.y);
        right = std::max(right, v.position.x);
        bottom = std::max(bottom, v.position.y);
    }
    return {static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
            static_cast<int>(std::ceil(right) - std::floor(left)),
            static_cast<int>(std::ceil(bottom) - std::floor(top))};
}

// A layer holds premultiplied colour (blending onto a transparent target multiplies by alpha); blur it in
// that form, then turn it back into straight alpha for the ordinary blended copy.
// The pixels of a w x h layer whose centre lies inside a shape's rect: [x0, x1) x [y0, y1), or false.
inline bool ShapePixels(const RectF& rect, int width, int height, int& x0, int& x1, int& y0, int& y1) {
    const RectF area = rect.Intersect({0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)});
    if (area.IsEmpty()) {
        return false;
    }
    x0 = std::max(static_cast<int>(std::ceil(area.x - 0.5f)), 0);
    x1 = std::min(static_cast<int>(std::ceil(area.x + area.w - 0.5f)), width);
    y0 = std::max(static_cast<int>(std::ceil(area.y - 0.5f)), 0);
    y1 = std::min(static_cast<int>(std::ceil(area.y + area.h - 0.5f)), height);
    return x0 < x1 && y0 < y1;
}

// The pixels that the commands of a layer (those after `begin`, up to its EndLayer) can draw on, a few pixels
// wide of their rects; false when one of them may reach further than its rect (a text, a sprite drawn as a
// labelled placeholder, a layer inside). Pixels outside stay transparent in the layer.
template <class HasImage>
inline bool DrawnBounds(const DrawList& list, size_t begin, int width, int height, HasImage hasImage,
                        FrameArea& bounds) {
    float left = static_cast<float>(width);
    float top = static_cast<float>(height);
    float right = 0.0f;
    float bottom = 0.0f;
    const auto add = [&](float x0, float y0, float x1, float y1) {
        left = std::min(left, x0);
        top = std::min(top, y0);
        right = std::max(right, x1);
        bottom = std::max(bottom, y1);
    };
    const std::span<const DrawCommand> commands = list.Commands();
    for (size_t i = begin + 1; i < commands.size(); ++i) {
        const DrawCommand& command = commands[i];
        const RectF& r = command.rect;
        switch (command.type) {
        case DrawCommandType::FillRect:
            add(r.x, r.y, r.x + r.w, r.y + r.h);
            break;
        case DrawCommandType::Sprite:
            if (!hasImage(command.name)) {
                return false;
            }
            if (command.rotation != 0.0f) {
                const float reach = std::hypot(r.w, r.h);
                add(r.x + r.w / 2 - reach, r.y + r.h / 2 - reach, r.x + r.w / 2 + reach, r.y + r.h / 2 + reach);
            } else {
                add(r.x, r.y, r.x + r.w, r.y + r.h);
            }
            break;
        case DrawCommandType::Mesh:
            for (const Vertex& v : list.Vertices(command.vertices)) {
                add(v.position.x, v.position.y, v.position.x, v.position.y);
            }
            break;
        case DrawCommandType::PushClip:
        case DrawCommandType::PopClip:
            break;
        case DrawCommandType::EndLayer: {
            constexpr float kMargin = 2.0f;
            const int x0 = std::max(0, static_cast<int>(std::floor(left - kMargin)));
            const int y0 = std::max(0, static_cast<int>(std::floor(top - kMargin)));
            const int x1 = std::min(width, static_cast<int>(std::ceil(right + kMargin)));
            const int y1 = std::min(height, static_cast<int>(std::ceil(bottom + kMargin)));
            bounds = x0 < x1 && y0 < y1 ? FrameArea{x0, y0, x1 - x0, y1 - y0} : FrameArea{};
            return std::isfinite(left) && std::isfinite(top) && std::isfinite(right) && std::isfinite(bottom);
        }
        default:
            return false;
        }
    }
    return false;
}

// The box radius of a layer's blur, in pixels (0 or less: none).
inline int BlurPixels(float radius, int w, int h) {
    return std::min(static_cast<int>(std::lround(radius)), std::max(w, h));
}

inline void BlurAndUnpremultiply(std::vector<uint32_t>& pixels, std::vector<uint32_t>& scratch, int w, int h,
                                 float radius) {
    const int r = BlurPixels(radius, w, h);
    if (r > 0) {
        scratch.resize(pixels.size());
        // Three box passes each way come close to a gaussian.
        for (int pass = 0; pass < 3; ++pass) {
            BoxBlurPass(pixels.data(), scratch.data(), w, h, 1, w, r);
            BoxBlurPass(scratch.data(), pixels.data(), h, w, w, 1, r);
        }
    }
    for (uint32_t& p : pixels) {
        const uint32_t a = p >> 24;
        if (a == 0) {
            p = 0;
            continue;
        }
        if (a == 255) {
            continue;
        }
        uint32_t value = a << 24;
        for (int c = 0; c < 3; ++c) {
            const uint32_t channel = (p >> (c * 8)) & 0xFF;
            value |= std::min<uint32_t>(255, (channel * 255 + a / 2) / a) << (c * 8);
        }
        p = value;
    }
}

// How a texture blends for an effect (Additive and Multiply; the rest blend as usual).
inline SDL_BlendMode EffectBlendMode(const BlendEffect& effect) {
    switch (effect.type) {
    case BlendEffectType::Additive:
        return SDL_BLENDMODE_ADD;
    case BlendEffectType::Multiply:
        return SDL_BLENDMODE_MUL;
    default:
        return SDL_BLENDMODE_BLEND;
    }
}

// A sprite's tint, fade and blend onto the texture that draws it.
// `alpha` multiplies the tint's alpha (an effect's cross-fade).
inline void ApplyTint(SDL_Texture* texture, const DrawCommand& command, float alpha) {
    SDL_SetTextureColorMod(texture, command.color.r, command.color.g, command.color.b);
    SDL_SetTextureAlphaMod(texture, command.color.WithAlphaScaled(alpha).a);
    SDL_SetTextureBlendMode(texture, EffectBlendMode(command.effect));
}

// The renderer's viewport where it draws without scaling, pixel for pixel.
inline std::optional<SDL_Rect> UnscaledViewport(SDL_Renderer* renderer) {
    float scale[2] = {0.0f, 0.0f};
    SDL_RenderGetScale(renderer, &scale[0], &scale[1]);
    if (scale[0] != 1.0f || scale[1] != 1.0f) {
        return std::nullopt;
    }
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    return viewport;
}

// The pixels of the renderer's current target (a target texture, else `screen`) that a draw may write one for
// one: the ARGB8888 target inside the unscaled viewport and the clip (an empty rect when the clip leaves
// none). None for a target that cannot be written so (another format, a scaled view, a window's screen).
inline std::optional<SDL_Rect> WritableArea(SDL_Renderer* renderer, SDL_Surface* screen) {
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_Rect bounds{0, 0, 0, 0};
    if (target != nullptr) {
        Uint32 format = 0;
        if (SDL_QueryTexture(target, &format, nullptr, &bounds.w, &bounds.h) != 0 || format != kPixelFormat) {
            return std::nullopt;
        }
    } else if (screen != nullptr && screen->format->format == kPixelFormat) {
        bounds.w = screen->w;
        bounds.h = screen->h;
    } else {
        return std::nullopt;
    }
    const std::optional<SDL_Rect> viewport = UnscaledViewport(renderer);
    if (!viewport || viewport->x != 0 || viewport->y != 0) {
        return std::nullopt;
    }
    bounds.w = std::min(bounds.w, viewport->w);
    bounds.h = std::min(bounds.h, viewport->h);
    if (SDL_RenderIsClipEnabled(renderer) == SDL_TRUE) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer, &clip);
        if (SDL_IntersectRect(&bounds, &clip, &bounds) == SDL_FALSE) {
            return SDL_Rect{0, 0, 0, 0};
        }
    }
    return bounds;
}

inline std::string_view LastSegment(std::string_view name) {
    const size_t slash = name.find_last_of('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

inline Key MapKey(SDL_Keycode code) {
    switch (code) {
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_TAB:
        return Key::Tab;
    default:
        return Key::Unknown;
    }
}

inline int LowestButton(Uint32 state) {
    for (int button = 1; button <= 5; ++button) {
        if ((state & SDL_BUTTON(button)) != 0) {
            return button;
        }
    }
    return 0;
}

} // namespace orvel::platform::render::detail
