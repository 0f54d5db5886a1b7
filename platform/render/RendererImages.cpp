// The renderer: images, their budget and effects, sprites and the placeholder.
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
    std::string error;
    const std::unique_ptr<Texture2D> decoded = Texture2D::Decode(bytes, std::string(name), error);
    if (decoded == nullptr) {
        log::Error("[Render] image {} is {}: drawn as a placeholder", name, error);
        UnloadImage(name);
        return false;
    }
    UploadPixels(name, decoded->Width(), decoded->Height(), decoded->GetPixels(), decoded->GetFilterMode());
    return HasImage(name);
}

void Renderer::UploadPixels(std::string_view name, int width, int height, std::span<const uint32_t> argb,
                            FilterMode mode) {
    if (width <= 0 || height <= 0 || argb.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        log::Error("[Render] image {}: {} pixels do not make {} x {}", name, argb.size(), width, height);
        return;
    }
    FillPixels(name, width, height, mode, [argb](std::span<uint32_t> pixels) {
        std::copy(argb.begin(), argb.end(), pixels.begin());
        return true;
    });
}

bool Renderer::FillPixels(std::string_view name, int width, int height, FilterMode mode, const PixelFill& fill) {
    if (width <= 0 || height <= 0) {
        log::Error("[Render] image {}: no image of {} x {} pixels", name, width, height);
        return false;
    }
    auto it = m_images.find(name);
    if (it == m_images.end() || it->second.width != width || it->second.height != height) {
        UnloadImage(name);
        // Streaming on the software renderer, whose lock hands out the texture's own pixels (see below); a GPU
        // renderer's streaming texture would keep a second copy in memory.
        SDL_Texture* texture =
            SDL_CreateTexture(m_renderer, kPixelFormat,
                              m_softwareTarget ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width, height);
        if (texture == nullptr) {
            log::Error("[Render] image {} cannot become a texture: {}", name, SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        it = m_images.emplace(std::string(name), Image{texture, width, height}).first;
    }
    Image& image = it->second;
    SDL_SetTextureScaleMode(image.texture, mode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    const size_t row = static_cast<size_t>(width) * sizeof(uint32_t);
    void* locked = nullptr;
    int pitch = 0;
    if (!m_softwareTarget || SDL_LockTexture(image.texture, nullptr, &locked, &pitch) != 0) {
        locked = nullptr;
    }
    // The software renderer's streaming texture is a surface whose pixels stay put: they are the one copy,
    // written in place.
    const bool inPlace = locked != nullptr && static_cast<size_t>(pitch) == row;
    if (!inPlace) {
        image.own.resize(count);
    }
    const std::span<uint32_t> pixels =
        inPlace ? std::span<uint32_t>(static_cast<uint32_t*>(locked), count) : std::span<uint32_t>(image.own);
    const bool filled = fill(pixels);
    if (filled && locked != nullptr && !inPlace) {
        for (int y = 0; y < height; ++y) {
            std::memcpy(static_cast<uint8_t*>(locked) + static_cast<ptrdiff_t>(y) * pitch,
                        image.own.data() + static_cast<size_t>(y) * width, row);
        }
    }
    if (locked != nullptr) {
        SDL_UnlockTexture(image.texture);
    } else if (filled) {
        SDL_UpdateTexture(image.texture, nullptr, image.own.data(), width * 4);
    }
    if (!filled) {
        UnloadImage(name);
        return false;
    }
    if (inPlace) {
        std::vector<uint32_t>().swap(image.own);
    }
    image.pixels = pixels;
    image.version = ++m_imageChanges;
    image.lastDrawn = m_frames;
    // New pixels: whatever made the old ones does not make these.
    image.reload = {};
    return true;
}

bool Renderer::ReadImagePixels(std::string_view name, std::vector<uint32_t>& out) {
    if (IsImageLetGo(name)) {
        Restore(name);
    }
    const Image* image = FindImage(name);
    if (image == nullptr) {
        return false;
    }
    out.assign(image->pixels.begin(), image->pixels.end());
    return true;
}

void Renderer::SetImageReload(std::string_view name, TextureReload reload) {
    if (auto it = m_images.find(name); it != m_images.end()) {
        it->second.reload = std::move(reload);
    }
}

void Renderer::SetTextureBudget(TextureBudget budget) {
    m_budget = budget;
}

bool Renderer::IsImageLetGo(std::string_view name) const {
    return m_letGo.find(name) != m_letGo.end();
}

void Renderer::RestoreImages(std::span<const std::string> names) {
    for (const std::string& name : names) {
        if (IsImageLetGo(name)) {
            Restore(name);
        }
    }
}

bool Renderer::Restore(std::string_view name) {
    auto found = m_letGo.find(name);
    if (found == m_letGo.end()) {
        return false;
    }
    const std::string key(name); // `name` may be the map's own key
    LetGo letGo = std::move(found->second);
    m_letGo.erase(found);
    std::string error;
    std::unique_ptr<Texture2D> made = letGo.reload ? letGo.reload(error) : nullptr;
    if (made != nullptr && (made->Width() != letGo.width || made->Height() != letGo.height)) {
        error = fmt::format("{} x {} pixels where it had {} x {}", made->Width(), made->Height(), letGo.width,
                            letGo.height);
        made.reset();
    }
    if (made == nullptr) {
        log::Error("[Render] image {} cannot be loaded again ({}): drawn as a placeholder", key,
                   error.empty() ? "no source" : error);
        return false;
    }
    UploadPixels(key, letGo.width, letGo.height, made->GetPixels(), letGo.mode);
    auto it = m_images.find(key);
    if (it == m_images.end()) {
        return false;
    }
    it->second.reload = std::move(letGo.reload);
    return true;
}

void Renderer::KeepWithinBudget() {
    m_idle.clear();
    size_t idleBytes = 0;
    size_t allBytes = 0;
    for (const auto& [name, image] : m_images) {
        allBytes += image.pixels.size_bytes();
        const bool undrawnSinceFullScreen =
            image.drawn && m_fullScreenSince >= 0 && image.lastDrawn < m_fullScreenSince;
        if (image.reload && (m_frames - image.lastDrawn >= m_budget.idleFrames || undrawnSinceFullScreen)) {
            m_idle.emplace_back(image.lastDrawn, &name);
            idleBytes += image.pixels.size_bytes();
        }
    }
    size_t allowed = m_budget.bytes;
    if (m_budget.countsScreen) {
        const size_t screenBytes = allBytes - idleBytes;
        allowed = m_budget.bytes > screenBytes ? m_budget.bytes - screenBytes : 0;
    }
    if (idleBytes > allowed) {
        // Drawn longest ago first; by name among those of one frame, so that every run lets the same go.
        std::sort(m_idle.begin(), m_idle.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first < b.first : *a.second < *b.second;
        });
        for (const auto& [lastDrawn, namePtr] : m_idle) {
            if (idleBytes <= allowed) {
                break;
            }
            const std::string name = *namePtr;
            Image& image = m_images.find(name)->second;
            SDL_ScaleMode mode = SDL_ScaleModeLinear;
            SDL_GetTextureScaleMode(image.texture, &mode);
            LetGo letGo{image.width, image.height,
                        mode == SDL_ScaleModeNearest ? FilterMode::Point : FilterMode::Bilinear,
                        std::move(image.reload)};
            idleBytes -= image.pixels.size_bytes();
            UnloadImage(name);
            m_letGo.emplace(name, std::move(letGo));
        }
    }
    m_idle.clear();
}

size_t Renderer::ImageBytes() const {
    size_t bytes = 0;
    for (const auto& [name, image] : m_images) {
        bytes += image.pixels.size_bytes();
    }
    return bytes;
}

const Renderer::Image* Renderer::FindImage(std::string_view name) const {
    if (name.empty()) {
        return nullptr;
    }
    auto it = m_images.find(name);
    return it == m_images.end() ? nullptr : &it->second;
}

const Renderer::Image* Renderer::DrawnImage(std::string_view name) {
    if (name.empty()) {
        return nullptr;
    }
    auto it = m_images.find(name);
    if (it == m_images.end()) {
        if (!IsImageLetGo(name) || !Restore(name)) {
            return nullptr;
        }
        it = m_images.find(name);
    }
    it->second.lastDrawn = m_frames;
    it->second.drawn = true;
    return &it->second;
}

bool Renderer::Drawable(std::string_view name) const {
    return FindImage(name) != nullptr || IsImageLetGo(name);
}

bool Renderer::HasImage(std::string_view name) const {
    return FindImage(name) != nullptr;
}

SizeF Renderer::ImageSize(std::string_view name) const {
    if (const Image* image = FindImage(name)) {
        return {static_cast<float>(image->width), static_cast<float>(image->height)};
    }
    auto letGo = m_letGo.find(name);
    return letGo == m_letGo.end()
               ? SizeF{}
               : SizeF{static_cast<float>(letGo->second.width), static_cast<float>(letGo->second.height)};
}

void Renderer::UnloadImage(std::string_view name) {
    if (auto letGo = m_letGo.find(name); letGo != m_letGo.end()) {
        m_letGo.erase(letGo);
    }
    auto it = m_images.find(name);
    if (it != m_images.end()) {
        SDL_DestroyTexture(it->second.texture);
        m_images.erase(it);
        ++m_imageChanges;
    }
    if (auto baked = m_baked.find(name); baked != m_baked.end()) {
        for (const Baked& b : baked->second) {
            SDL_DestroyTexture(b.texture);
        }
        m_baked.erase(baked);
    }
}

size_t Renderer::BakedCopies() const {
    size_t count = 0;
    for (const auto& [name, baked] : m_baked) {
        count += baked.size();
    }
    return count;
}

float Renderer::EffectAlpha(const BlendEffect& effect, std::string_view mask) const {
    return effect.ReadsMask() && FindImage(mask) == nullptr ? effect.UnmaskedAlpha() : 1.0f;
}

SDL_Texture* Renderer::EffectTexture(std::string_view name, const Image& image, const BlendEffect& effect,
                                     std::string_view maskName, const SDL_Rect* region) {
    const Image* mask = effect.ReadsMask() ? DrawnImage(maskName) : nullptr;
    if (!effect.Recolors() && mask == nullptr) {
        return image.texture;
    }
    ScaledSprites::Part part{0, 0, image.width, image.height};
    if (region != nullptr) {
        const int x0 = std::clamp(region->x, 0, image.width);
        const int y0 = std::clamp(region->y, 0, image.height);
        const int x1 = std::clamp(region->x + region->w, 0, image.width);
        const int y1 = std::clamp(region->y + region->h, 0, image.height);
        part = {x0, y0, x1 - x0, y1 - y0};
    }
    if (part.w <= 0 || part.h <= 0) {
        return image.texture;
    }
    if (mask == nullptr) {
        maskName = {};
    }
    auto it = m_baked.find(name);
    if (it == m_baked.end()) {
        it = m_baked.emplace(std::string(name), std::vector<Baked>{}).first;
    }
    std::vector<Baked>& baked = it->second;
    auto found = std::find_if(baked.begin(), baked.end(), [&](const Baked& b) {
        return b.effect == effect && b.region == part && b.mask == maskName;
    });
    if (found == baked.end()) {
        if (baked.size() >= kBakedPerImage) {
            // An animated parameter (a reveal running) bakes a new copy per value: the oldest makes way.
            found = std::min_element(baked.begin(), baked.end(),
                                     [](const Baked& a, const Baked& b) { return a.lastUsed < b.lastUsed; });
            if (found->region.w != part.w || found->region.h != part.h) {
                SDL_DestroyTexture(found->texture);
                found->texture = nullptr;
            }
        } else {
            found = baked.insert(baked.end(), Baked{});
        }
        if (found->texture == nullptr) {
            found->texture = SDL_CreateTexture(m_renderer, kPixelFormat, SDL_TEXTUREACCESS_STATIC, part.w, part.h);
            if (found->texture == nullptr) {
                log::Error("[Render] image {} cannot take an effect: {}", name, SDL_GetError());
                baked.erase(found);
                return image.texture;
            }
            SDL_SetTextureBlendMode(found->texture, SDL_BLENDMODE_BLEND);
        }
        found->effect = effect;
        found->region = part;
        found->mask.assign(maskName);
        found->version = image.version - 1;
    }
    found->lastUsed = m_frames;
    const uint64_t maskVersion = mask != nullptr ? mask->version : 0;
    if (found->version != image.version || found->maskVersion != maskVersion) {
        m_pixels.resize(static_cast<size_t>(part.w) * static_cast<size_t>(part.h));
        for (int row = 0; row < part.h; ++row) {
            const auto from = image.pixels.begin() + static_cast<ptrdiff_t>(part.y + row) * image.width + part.x;
            std::copy(from, from + part.w, m_pixels.begin() + static_cast<ptrdiff_t>(row) * part.w);
        }
        RecolorPixels(effect, m_pixels);
        if (mask != nullptr) {
            MaskPixels(effect, m_pixels, part.w, part.h, mask->pixels, mask->width, mask->height);
        }
        SDL_UpdateTexture(found->texture, nullptr, m_pixels.data(), part.w * 4);
        SDL_ScaleMode mode = SDL_ScaleModeLinear;
        SDL_GetTextureScaleMode(image.texture, &mode);
        SDL_SetTextureScaleMode(found->texture, mode);
        found->version = image.version;
        found->maskVersion = maskVersion;
    }
    return found->texture;
}

// --- frames ---

void Renderer::DrawSprite(const DrawList& list, const DrawCommand& command) {
    const Image* image = DrawnImage(list.Chars(command.name));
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
    SDL_Texture* texture = EffectTexture(list.Chars(command.name), *image, command.effect, mask, sourcePtr);
    if (texture != image->texture) {
        sourcePtr = nullptr; // the baked copy is just the drawn part
    }
    const float alpha = EffectAlpha(command.effect, mask);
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
        const bool stretchHere = scaled == nullptr && texture == image->texture && CopyBlendsInPlace(texture) &&
                                 StretchesAlike(*image, part, whole) &&
                                 static_cast<size_t>(whole.w) * static_cast<size_t>(whole.h) <=
                                     static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
        const bool regional = m_regionClipOn && m_layerDepth == 0 &&
                              (scaled != nullptr || stretchHere || (partWidth == whole.w && partHeight == whole.h));
        if (regional && !ClipToRegion()) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            return;
        }
        if (stretchHere) {
            const SDL_Rect all{0, 0, whole.w, whole.h};
            if (!BlendCopyInPlace(StretchOnce(*image, part, whole.w, whole.h), whole.w, all, whole, texture)) {
                ApplyClip(); // SDL's own scaled copy samples differently once clipped to a region
                SDL_RenderCopyF(m_renderer, texture, sourcePtr, &dest);
            }
        } else if (scaled != nullptr) {
            ApplyTint(scaled, command, alpha);
            const SDL_Rect all{0, 0, whole.w, whole.h};
            if (!BlendCopyInPlace(scaledPixels, whole.w, all, whole, scaled)) {
                SDL_RenderCopy(m_renderer, scaled, nullptr, &whole);
            }
        } else {
            const SDL_Rect all{0, 0, image->width, image->height};
            const bool inPlace = texture == image->texture && partWidth == whole.w && partHeight == whole.h &&
                                 BlendCopyInPlace(image->pixels, image->width, sourcePtr != nullptr ? *sourcePtr : all,
                                                  whole, texture);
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
