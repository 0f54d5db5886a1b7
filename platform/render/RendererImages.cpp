// The renderer: its images (kept by the texture cache), sprites and the placeholder.
#include "platform/render/Renderer.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/render/PngEncoder.h"
#include "platform/render/RendererShared.h"
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace orvel::platform::render {

using namespace detail;

bool Renderer::LoadImage(std::string_view name, std::span<const std::byte> bytes) {
    return m_textures.Load(name, bytes, m_frames);
}

void Renderer::UploadPixels(std::string_view name, int width, int height, std::span<const uint32_t> argb,
                            FilterMode mode) {
    m_textures.Upload(name, width, height, argb, mode, m_frames);
}

bool Renderer::FillPixels(std::string_view name, int width, int height, FilterMode mode, const PixelFill& fill) {
    return m_textures.Fill(name, width, height, mode, fill, m_frames);
}

bool Renderer::HasImage(std::string_view name) const {
    return m_textures.Has(name);
}

SizeF Renderer::ImageSize(std::string_view name) const {
    return m_textures.Size(name);
}

void Renderer::UnloadImage(std::string_view name) {
    m_textures.Unload(name);
}

bool Renderer::ReadImagePixels(std::string_view name, std::vector<uint32_t>& out) {
    return m_textures.ReadPixels(name, out, m_frames);
}

void Renderer::SetImageReload(std::string_view name, TextureReload reload) {
    m_textures.SetReload(name, std::move(reload));
}

size_t Renderer::ImageBytes() const {
    return m_textures.Bytes();
}

void Renderer::SetTextureBudget(TextureBudget budget) {
    m_textures.SetBudget(budget);
}

bool Renderer::IsImageLetGo(std::string_view name) const {
    return m_textures.IsLetGo(name);
}

void Renderer::RestoreImages(std::span<const std::string> names) {
    m_textures.Restore(names, m_frames);
}

size_t Renderer::BakedCopies() const {
    return m_textures.BakedCopies();
}

// --- frames ---

void Renderer::DrawSprite(const DrawList& list, const DrawCommand& command) {
    const Image* image = m_textures.Drawn(list.Chars(command.name), m_frames);
    if (image == nullptr) {
        DrawPlaceholder(list, command);
        return;
    }
    if (command.rect.IsEmpty() || command.color.a == 0) {
        return;
    }
    SDL_Rect source{};
    const SDL_Rect* sourcePtr = nullptr;
    if (!command.source.IsEmpty()) {
        source = ToSdlRounded(command.source);
        sourcePtr = &source;
    }
    const std::string_view mask = list.Chars(command.effectMask);
    SDL_Texture* texture =
        m_textures.EffectTexture(list.Chars(command.name), *image, command.effect, mask, sourcePtr, m_frames, m_pixels);
    if (texture != image->texture) {
        sourcePtr = nullptr; // the baked copy is just the drawn part
    }
    const float alpha = m_textures.EffectAlpha(command.effect, mask);
    if (command.color.WithAlphaScaled(alpha).a == 0) {
        return;
    }
    ApplyTint(texture, command, alpha);
    SDL_FRect dest = ToSdl(command.rect);
    if (command.rotation == 0.0f) {
        // Edges on whole pixels, rounded the same way for every sprite: the pieces of a nine-slice (and any
        // two sprites that touch) meet without a seam at any scale.
        const SDL_Rect snapped = ToSdlRounded(command.rect);
        dest = {static_cast<float>(snapped.x), static_cast<float>(snapped.y), static_cast<float>(snapped.w),
                static_cast<float>(snapped.h)};
    }
    int flip = SDL_FLIP_NONE;
    if (command.flipX) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (command.flipY) {
        flip |= SDL_FLIP_VERTICAL;
    }
    SDL_ScaleMode scaleMode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(texture, &scaleMode);
    if (command.rotation == 0.0f && flip == SDL_FLIP_NONE && scaleMode != SDL_ScaleModeNearest) {
        // The plain copy blends the same pixels as the turning copy at no angle, without making and
        // filling two scratch surfaces per sprite; a kept stretched copy spares it the stretching too.
        const SDL_Rect whole{static_cast<int>(dest.x), static_cast<int>(dest.y), static_cast<int>(dest.w),
                             static_cast<int>(dest.h)};
        std::span<const uint32_t> scaledPixels;
        SDL_Texture* scaled = texture == image->texture ? ScaledCopy(*image, sourcePtr, whole, scaledPixels) : nullptr;
        int partWidth = sourcePtr != nullptr ? sourcePtr->w : 0;
        int partHeight = sourcePtr != nullptr ? sourcePtr->h : 0;
        if (sourcePtr == nullptr) {
            SDL_QueryTexture(texture, nullptr, nullptr, &partWidth, &partHeight);
        }
        // A faded or tinted sprite stretched to a size not kept (one that changes every frame, as a panel
        // scales in) is stretched here and blended in place: SDL would make a scratch surface for it.
        const SDL_Rect part = sourcePtr != nullptr ? *sourcePtr : SDL_Rect{0, 0, partWidth, partHeight};
        const bool stretchHere = scaled == nullptr && texture == image->texture && m_copies.Blends(texture) &&
                                 StretchesAlike(*image, part, whole) &&
                                 static_cast<size_t>(whole.w) * static_cast<size_t>(whole.h) <=
                                     static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
        const bool regional = m_regions.Drawing() && m_layerDepth == 0 &&
                              (scaled != nullptr || stretchHere || (partWidth == whole.w && partHeight == whole.h));
        if (regional && !ClipToRegion()) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            return;
        }
        if (stretchHere) {
            const SDL_Rect all{0, 0, whole.w, whole.h};
            if (!m_copies.Blend(
                    m_copies.StretchOnce(image->pixels, image->width, image->height, part, whole.w, whole.h), whole.w,
                    all, whole, texture)) {
                ApplyClip(); // SDL's own scaled copy samples differently once clipped to a region
                SDL_RenderCopyF(m_renderer, texture, sourcePtr, &dest);
            }
        } else if (scaled != nullptr) {
            ApplyTint(scaled, command, alpha);
            const SDL_Rect all{0, 0, whole.w, whole.h};
            if (!m_copies.Blend(scaledPixels, whole.w, all, whole, scaled)) {
                SDL_RenderCopy(m_renderer, scaled, nullptr, &whole);
            }
        } else {
            const SDL_Rect all{0, 0, image->width, image->height};
            const bool inPlace =
                texture == image->texture && partWidth == whole.w && partHeight == whole.h &&
                m_copies.Blend(image->pixels, image->width, sourcePtr != nullptr ? *sourcePtr : all, whole, texture);
            if (!inPlace) {
                SDL_RenderCopyF(m_renderer, texture, sourcePtr, &dest);
            }
        }
        if (regional) {
            ApplyClip();
        }
    } else {
        SDL_RenderCopyExF(m_renderer, texture, sourcePtr, &dest, command.rotation, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

bool Renderer::StretchesAlike(const Image& image, const SDL_Rect& part, const SDL_Rect& dest) const {
    if (!m_softwareTarget || part.w <= 0 || part.h <= 0 || part.x < 0 || part.y < 0 || part.x + part.w > image.width ||
        part.y + part.h > image.height || dest.w <= 0 || dest.h <= 0 || (dest.w == part.w && dest.h == part.h)) {
        return false;
    }
    if (!m_clips.empty()) {
        // SDL clips a scaled copy before stretching, which samples the part differently: only a sprite the
        // clip leaves whole may take the stretched copy.
        const SDL_Rect clip = ToSdlRounded(m_clips.back());
        if (dest.x < clip.x || dest.y < clip.y || dest.x + dest.w > clip.x + clip.w ||
            dest.y + dest.h > clip.y + clip.h) {
            return false;
        }
    }
    return true;
}

SDL_Texture* Renderer::ScaledCopy(const Image& image, const SDL_Rect* source, const SDL_Rect& dest,
                                  std::span<const uint32_t>& pixels) {
    // A capture is drawn once into a picture of its own: copies made for it would stay on after it, though no
    // screen draws them (the same pixels either way).
    const SDL_Rect part = source != nullptr ? *source : SDL_Rect{0, 0, image.width, image.height};
    if (DrawingOffscreen() || !StretchesAlike(image, part, dest)) {
        return nullptr;
    }
    const ScaledSprites::Source from{image.texture, image.version, image.pixels, image.width, image.height};
    const ScaledSprites::Part stretched{part.x, part.y, part.w, part.h};
    SDL_Texture* copy = m_scaled.Find(from, stretched, dest.w, dest.h);
    if (copy != nullptr) {
        pixels = m_scaled.Pixels(from, stretched, dest.w, dest.h);
    }
    return copy;
}

void Renderer::DrawPlaceholder(const DrawList& list, const DrawCommand& command) {
    const RectF& r = command.rect;
    if (r.IsEmpty() || command.color.a == 0) {
        return;
    }
    Color fill = command.color;
    if (fill.r == 255 && fill.g == 255 && fill.b == 255) {
        fill = Color::Rgba(150, 150, 160, fill.a);
    }
    const Color edge = Color::Rgba(fill.r / 2, fill.g / 2, fill.b / 2, fill.a);

    // The shape turns with the sprite; the label stays upright so it can be read.
    const float radians = command.rotation * 3.14159265358979f / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float cx = r.x + r.w / 2.0f;
    const float cy = r.y + r.h / 2.0f;
    SDL_Vertex corners[4];
    const float offsets[4][2] = {{-r.w / 2, -r.h / 2}, {r.w / 2, -r.h / 2}, {r.w / 2, r.h / 2}, {-r.w / 2, r.h / 2}};
    SDL_FPoint outline[5];
    for (int i = 0; i < 4; ++i) {
        const float x = cx + offsets[i][0] * c - offsets[i][1] * s;
        const float y = cy + offsets[i][0] * s + offsets[i][1] * c;
        corners[i] = SDL_Vertex{{x, y}, {fill.r, fill.g, fill.b, fill.a}, {0, 0}};
        outline[i] = {x, y};
    }
    outline[4] = outline[0];
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m_renderer, nullptr, corners, 4, indices, 6);
    SDL_SetRenderDrawColor(m_renderer, edge.r, edge.g, edge.b, edge.a);
    SDL_RenderDrawLinesF(m_renderer, outline, 5);

    std::string_view label = list.Chars(command.label);
    if (label.empty()) {
        label = LastSegment(list.Chars(command.name));
    }
    if (label.empty()) {
        return;
    }
    // Dark text on light fills, light text on dark ones.
    const int luminance = (fill.r * 299 + fill.g * 587 + fill.b * 114) / 1000;
    DrawCommand text;
    text.type = DrawCommandType::Text;
    text.rect = r;
    text.color = luminance > 140 ? Color::Rgba(20, 20, 20, fill.a) : Color::Rgba(245, 245, 245, fill.a);
    text.fontSize = std::clamp(r.h * 0.22f, 8.0f, 18.0f);
    text.hAlign = HAlign::Center;
    text.vAlign = VAlign::Middle;
    text.wrap = true;
    PushClip(r);
    if (!m_clips.back().IsEmpty()) {
        m_text.Draw(label, text, CurrentTextFrame());
    }
    PopClip();
}

} // namespace orvel::platform::render
