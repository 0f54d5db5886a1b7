/*
 * Holds the SDL textures of named images together with their readable pixels, and lets idle ones
 * go when memory runs over a budget. Load and Upload both end in Fill, which creates or reuses the
 * texture and gives it a new version. KeepWithinBudget turns an idle image that has a reload
 * source into a small record in m_letGo, and Drawn, ReadPixels and Restore make it again from
 * there; a name is in m_images or in m_letGo, not in both. EffectTexture keeps recoloured or
 * masked copies per image and bakes them again when a version has moved.
 */
#include "platform/render/TextureCache.h"

#include "platform/core/Log.h"
#include "platform/render/RendererShared.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace orvel::platform::render {

using namespace detail;

TextureCache::TextureCache(SDL_Renderer* renderer) : m_renderer(renderer) {}

TextureCache::~TextureCache() {
    Release();
}

// Has to run while the SDL renderer still exists, since destroying that frees its textures too.
// m_imageChanges is not reset, so images loaded afterwards do not repeat an old version.
void TextureCache::Release() {
    for (auto& [name, image] : m_images) {
        SDL_DestroyTexture(image.texture);
    }
    m_images.clear();
    for (auto& [name, baked] : m_baked) {
        for (const Baked& b : baked) {
            SDL_DestroyTexture(b.texture);
        }
    }
    m_baked.clear();
    m_letGo.clear();
}

bool TextureCache::Load(std::string_view name, std::span<const std::byte> bytes, int64_t frame) {
    std::string error;
    const std::unique_ptr<Texture2D> decoded = Texture2D::Decode(bytes, std::string(name), error);
    if (decoded == nullptr) {
        log::Error("[Render] image {} is {}: drawn as a placeholder", name, error);
        // A picture that cannot be decoded also removes the earlier one under that name, so the
        // old image is not drawn in its place.
        Unload(name);
        return false;
    }
    Upload(name, decoded->Width(), decoded->Height(), decoded->GetPixels(), decoded->GetFilterMode(), frame);
    // Upload returns nothing, so whether the name is now held stands for its result.
    return Has(name);
}

void TextureCache::Upload(std::string_view name, int width, int height, std::span<const uint32_t> argb, FilterMode mode,
                          int64_t frame) {
    // A wrong pixel count leaves an earlier image of that name as it was, unlike a fill that
    // fails, which removes it.
    if (width <= 0 || height <= 0 || argb.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        log::Error("[Render] image {}: {} pixels do not make {} x {}", name, argb.size(), width, height);
        return;
    }
    Fill(
        name, width, height, mode,
        [argb](std::span<uint32_t> pixels) {
            std::copy(argb.begin(), argb.end(), pixels.begin());
            return true;
        },
        frame);
}

bool TextureCache::Fill(std::string_view name, int width, int height, FilterMode mode,
                        const TextureUploader::PixelFill& fill, int64_t frame) {
    if (width <= 0 || height <= 0) {
        log::Error("[Render] image {}: no image of {} x {} pixels", name, width, height);
        return false;
    }
    auto it = m_images.find(name);
    // An image of the same size keeps its SDL texture and just gets new pixels. For any other size
    // Unload clears the name first, including its baked copies and any record of it having been
    // let go.
    if (it == m_images.end() || it->second.width != width || it->second.height != height) {
        Unload(name);
        // Streaming on the software renderer, whose lock hands out the texture's own pixels (see below); a GPU
        // renderer's streaming texture would keep a second copy in memory.
        SDL_Texture* texture =
            SDL_CreateTexture(m_renderer, kPixelFormat,
                              m_streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width, height);
        if (texture == nullptr) {
            log::Error("[Render] image {} cannot become a texture: {}", name, SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        it = m_images.emplace(std::string(name), Image{texture, width, height}).first;
    }
    Image& image = it->second;
    // Set on every fill, because a reused texture may come with another mode. Bilinear and
    // Trilinear both become linear.
    SDL_SetTextureScaleMode(image.texture, mode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    const size_t row = static_cast<size_t>(width) * sizeof(uint32_t);
    void* locked = nullptr;
    int pitch = 0;
    if (!m_streaming || SDL_LockTexture(image.texture, nullptr, &locked, &pitch) != 0) {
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
        // Locked memory with padded rows: each row goes to its own pitch offset, and the padding
        // is left alone.
        for (int y = 0; y < height; ++y) {
            std::memcpy(static_cast<uint8_t*>(locked) + static_cast<ptrdiff_t>(y) * pitch,
                        image.own.data() + static_cast<size_t>(y) * width, row);
        }
    }
    // The lock must end before a failed fill reaches Unload, which destroys the texture.
    if (locked != nullptr) {
        SDL_UnlockTexture(image.texture);
    } else if (filled) {
        SDL_UpdateTexture(image.texture, nullptr, image.own.data(), width * 4);
    }
    // The filler may have overwritten part of the old pixels before it gave up, so the image is
    // removed rather than kept half changed.
    if (!filled) {
        Unload(name);
        return false;
    }
    // A buffer left from an earlier fill would be a second copy now that the texture's memory
    // holds the pixels.
    if (inPlace) {
        std::vector<uint32_t>().swap(image.own);
    }
    image.pixels = pixels;
    // Versions come from one counter for the whole cache, so a name that is unloaded and loaded
    // again gets a new number and not one it had before.
    image.version = ++m_imageChanges;
    // An upload counts as recent use, so a fresh image does not look idle at once. The drawn flag
    // is left alone, as nothing has drawn it yet.
    image.lastDrawn = frame;
    // New pixels: whatever made the old ones does not make these.
    image.reload = {};
    return true;
}

bool TextureCache::ReadPixels(std::string_view name, std::vector<uint32_t>& out, int64_t frame) {
    // Find does not bring images back, so one that was let go is made again first.
    if (IsLetGo(name)) {
        Restore(name, frame);
    }
    const Image* image = Find(name);
    if (image == nullptr) {
        return false;
    }
    out.assign(image->pixels.begin(), image->pixels.end());
    return true;
}

void TextureCache::SetReload(std::string_view name, TextureReload reload) {
    // A name not held is ignored, and Fill clears the source, so call this after the upload it
    // belongs to.
    if (auto it = m_images.find(name); it != m_images.end()) {
        it->second.reload = std::move(reload);
    }
}

bool TextureCache::IsLetGo(std::string_view name) const {
    return m_letGo.find(name) != m_letGo.end();
}

void TextureCache::Restore(std::span<const std::string> names, int64_t frame) {
    for (const std::string& name : names) {
        if (IsLetGo(name)) {
            Restore(name, frame);
        }
    }
}

bool TextureCache::Restore(std::string_view name, int64_t frame) {
    auto found = m_letGo.find(name);
    if (found == m_letGo.end()) {
        return false;
    }
    const std::string key(name); // `name` may be the map's own key
    // Taken out of the map before the reload runs: a source that fails is then not tried again
    // each frame, and the name draws as a placeholder until something uploads it.
    LetGo letGo = std::move(found->second);
    m_letGo.erase(found);
    std::string error;
    std::unique_ptr<Texture2D> made = letGo.reload ? letGo.reload(error) : nullptr;
    // Size has been reporting the recorded size all along, so a source that now gives another one
    // is refused.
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
    Upload(key, letGo.width, letGo.height, made->GetPixels(), letGo.mode, frame);
    // Upload reports no failure, so the lookup tells whether a texture could be made.
    auto it = m_images.find(key);
    if (it == m_images.end()) {
        return false;
    }
    // The upload cleared the reload source; without putting it back this image could not be let go
    // a second time.
    it->second.reload = std::move(letGo.reload);
    return true;
}

// Lets go of idle images, oldest first, until those left fit the budget. Images without a reload
// source do not qualify, since their pixels could not be made again.
void TextureCache::KeepWithinBudget(int64_t frame) {
    m_idle.clear();
    size_t idleBytes = 0;
    size_t allBytes = 0;
    for (const auto& [name, image] : m_images) {
        allBytes += image.pixels.size_bytes();
        // Once a full-screen picture has taken over, images drawn before it but not since are idle
        // at once, without the wait of idleFrames. Images loaded ahead and not drawn yet do not
        // count here.
        const bool undrawnSinceFullScreen =
            image.drawn && m_fullScreenSince >= 0 && image.lastDrawn < m_fullScreenSince;
        if (image.reload && (frame - image.lastDrawn >= m_budget.idleFrames || undrawnSinceFullScreen)) {
            m_idle.emplace_back(image.lastDrawn, &name);
            idleBytes += image.pixels.size_bytes();
        }
    }
    size_t allowed = m_budget.bytes;
    if (m_budget.countsScreen) {
        // Images that are not idle use up the budget first: with a budget of 100, 130 held and 50
        // of them idle, the other 80 leave 20, so at least 30 must go.
        const size_t screenBytes = allBytes - idleBytes;
        // The sizes are unsigned, so the subtraction would wrap to a huge allowance if the images
        // in use alone exceed the budget.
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
            // Copied because namePtr points at the map's own key, which Unload erases.
            const std::string name = *namePtr;
            Image& image = m_images.find(name)->second;
            // The filter is not kept in the image, so it is read back from the texture. Trilinear
            // returns as Bilinear, which this cache draws the same way.
            SDL_ScaleMode mode = SDL_ScaleModeLinear;
            SDL_GetTextureScaleMode(image.texture, &mode);
            LetGo letGo{image.width, image.height,
                        mode == SDL_ScaleModeNearest ? FilterMode::Point : FilterMode::Bilinear,
                        std::move(image.reload)};
            // Counted and read before Unload, after which the image reference is gone.
            idleBytes -= image.pixels.size_bytes();
            Unload(name);
            // Must follow Unload, which would erase the new record along with the image.
            m_letGo.emplace(name, std::move(letGo));
        }
    }
    // The entries point at keys of m_images, some of them erased just now, so none may outlast
    // this call.
    m_idle.clear();
}

// Counts the readable pixels of images held, so neither baked copies nor images let go add to it.
size_t TextureCache::Bytes() const {
    size_t bytes = 0;
    for (const auto& [name, image] : m_images) {
        bytes += image.pixels.size_bytes();
    }
    return bytes;
}

// A plain lookup: it neither brings back an image that was let go nor marks one as drawn, which is
// what Drawn adds.
const TextureCache::Image* TextureCache::Find(std::string_view name) const {
    if (name.empty()) {
        return nullptr;
    }
    auto it = m_images.find(name);
    return it == m_images.end() ? nullptr : &it->second;
}

const TextureCache::Image* TextureCache::Drawn(std::string_view name, int64_t frame) {
    if (name.empty()) {
        return nullptr;
    }
    auto it = m_images.find(name);
    if (it == m_images.end()) {
        // Null comes back for an unknown name and for one whose source failed; either way nothing
        // is marked as drawn.
        if (!IsLetGo(name) || !Restore(name, frame)) {
            return nullptr;
        }
        it = m_images.find(name);
    }
    // KeepWithinBudget reads both marks: the frame to judge idleness, the flag to tell images
    // drawn before from those merely loaded.
    it->second.lastDrawn = frame;
    it->second.drawn = true;
    return &it->second;
}

SizeF TextureCache::Size(std::string_view name) const {
    if (const Image* image = Find(name)) {
        return {static_cast<float>(image->width), static_cast<float>(image->height)};
    }
    // An image that was let go still answers with its recorded size, so asking for the size does
    // not force a reload.
    auto letGo = m_letGo.find(name);
    return letGo == m_letGo.end()
               ? SizeF{}
               : SizeF{static_cast<float>(letGo->second.width), static_cast<float>(letGo->second.height)};
}

// The name is used again after the erasures, so it must not be a view of a key in these maps;
// KeepWithinBudget passes a copy for that reason.
void TextureCache::Unload(std::string_view name) {
    if (auto letGo = m_letGo.find(name); letGo != m_letGo.end()) {
        m_letGo.erase(letGo);
    }
    auto it = m_images.find(name);
    if (it != m_images.end()) {
        SDL_DestroyTexture(it->second.texture);
        m_images.erase(it);
        // Removing an image counts as a change as well, so the counter moves although no new
        // version is given out.
        ++m_imageChanges;
    }
    if (auto baked = m_baked.find(name); baked != m_baked.end()) {
        for (const Baked& b : baked->second) {
            SDL_DestroyTexture(b.texture);
        }
        m_baked.erase(baked);
    }
}

size_t TextureCache::BakedCopies() const {
    size_t count = 0;
    for (const auto& [name, baked] : m_baked) {
        count += baked.size();
    }
    return count;
}

// Gives 1 for an effect that reads no mask or whose mask is held; the effect's own unmasked alpha
// applies when its mask is not.
float TextureCache::EffectAlpha(const BlendEffect& effect, std::string_view mask) const {
    return effect.ReadsMask() && Find(mask) == nullptr ? effect.UnmaskedAlpha() : 1.0f;
}

// Returns the image's own texture when there is nothing to bake or baking fails, else a copy that
// covers just the region clipped to the image. The caller has to allow for the two having
// different sizes.
SDL_Texture* TextureCache::EffectTexture(std::string_view name, const Image& image, const BlendEffect& effect,
                                         std::string_view maskName, const SDL_Rect* region, int64_t frame,
                                         std::vector<uint32_t>& scratch) {
    // Fetched through Drawn, so a mask in use is brought back if needed and does not go idle.
    const Image* mask = effect.ReadsMask() ? Drawn(maskName, frame) : nullptr;
    if (!effect.Recolors() && mask == nullptr) {
        return image.texture;
    }
    ScaledSprites::Part part{0, 0, image.width, image.height};
    if (region != nullptr) {
        const int x0 = std::clamp(region->x, 0, image.width);
        const int y0 = std::clamp(region->y, 0, image.height);
        // Clamping both edges cuts the width along with the position: x -10 and width 50 on an
        // image 32 wide give x 0 and width 32.
        const int x1 = std::clamp(region->x + region->w, 0, image.width);
        const int y1 = std::clamp(region->y + region->h, 0, image.height);
        part = {x0, y0, x1 - x0, y1 - y0};
    }
    if (part.w <= 0 || part.h <= 0) {
        return image.texture;
    }
    if (mask == nullptr) {
        // Without a mask the copy is filed under an empty mask name, so it cannot be mistaken for
        // one baked with the mask once that arrives.
        maskName = {};
    }
    auto it = m_baked.find(name);
    if (it == m_baked.end()) {
        it = m_baked.emplace(std::string(name), std::vector<Baked>{}).first;
    }
    std::vector<Baked>& baked = it->second;
    // The versions are not part of the match: after the image changes, the same copy is found and
    // baked again into the same texture.
    auto found = std::find_if(baked.begin(), baked.end(), [&](const Baked& b) {
        return b.effect == effect && b.region == part && b.mask == maskName;
    });
    if (found == baked.end()) {
        if (baked.size() >= kBakedPerImage) {
            // An animated parameter (a reveal running) bakes a new copy per value: the oldest makes way.
            found = std::min_element(baked.begin(), baked.end(),
                                     [](const Baked& a, const Baked& b) { return a.lastUsed < b.lastUsed; });
            // An evicted copy of the same size hands its texture on, which saves creating one for
            // each step of an animation.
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
                // An entry without a texture must not stay, or a later call would match it and
                // return null.
                baked.erase(found);
                return image.texture;
            }
            SDL_SetTextureBlendMode(found->texture, SDL_BLENDMODE_BLEND);
        }
        found->effect = effect;
        found->region = part;
        found->mask.assign(maskName);
        // Any version but the current one will do: it forces the bake below even when a reused
        // texture held another effect of this same image version.
        found->version = image.version - 1;
    }
    found->lastUsed = frame;
    const uint64_t maskVersion = mask != nullptr ? mask->version : 0;
    if (found->version != image.version || found->maskVersion != maskVersion) {
        scratch.resize(static_cast<size_t>(part.w) * static_cast<size_t>(part.h));
        for (int row = 0; row < part.h; ++row) {
            // Index of the row's first pixel in the whole image: with width 64 and a region at (8,
            // 2), row 0 starts at 2 * 64 + 8 = 136.
            const auto from = image.pixels.begin() + static_cast<ptrdiff_t>(part.y + row) * image.width + part.x;
            std::copy(from, from + part.w, scratch.begin() + static_cast<ptrdiff_t>(row) * part.w);
        }
        // Recolouring comes before masking, so the mask works on the recoloured pixels.
        RecolorPixels(effect, scratch);
        if (mask != nullptr) {
            MaskPixels(effect, scratch, part.w, part.h, mask->pixels, mask->width, mask->height);
        }
        SDL_UpdateTexture(found->texture, nullptr, scratch.data(), part.w * 4);
        SDL_ScaleMode mode = SDL_ScaleModeLinear;
        SDL_GetTextureScaleMode(image.texture, &mode);
        // Copying the mode during a bake is enough, since Fill raises the version whenever it sets
        // the mode.
        SDL_SetTextureScaleMode(found->texture, mode);
        found->version = image.version;
        found->maskVersion = maskVersion;
    }
    return found->texture;
}

uint64_t TextureCache::Version(std::string_view name) const {
    if (const Image* image = Find(name)) {
        return image->version;
    }
    // All ones stands for an image let go and 0 for an unknown one, so a caller comparing versions
    // sees a change when an image goes and again when it returns.
    return IsLetGo(name) ? ~uint64_t{0} : 0;
}

// Like Version, but it counts as a draw, so an image that is checked this way each frame does not
// go idle. An image let go is not brought back.
uint64_t TextureCache::DrawnVersion(std::string_view name, int64_t frame) {
    if (auto it = m_images.find(name); it != m_images.end()) {
        it->second.lastDrawn = frame;
        it->second.drawn = true;
        return it->second.version;
    }
    return IsLetGo(name) ? ~uint64_t{0} : 0;
}

void TextureCache::NoteFullScreen(DrawCommandType type, std::string_view image, int64_t frame) {
    // Noting the same picture again keeps the first frame: noted at 10, 11 and 12 it stays 10, and
    // another picture at 13 sets 13. A negative value means none was noted yet.
    if (m_fullScreenSince < 0 || type != m_fullScreenType || image != m_fullScreenImage) {
        m_fullScreenType = type;
        m_fullScreenImage.assign(image);
        m_fullScreenSince = frame;
    }
}

bool TextureCache::IsOpaque(const Image& image) {
    if (image.opaqueFor != image.version) {
        // all_of is true for an empty range, so an image without pixels is ruled out first. The
        // answer is kept per version, and the scan runs again after new pixels.
        image.opaque = !image.pixels.empty() &&
                       std::ranges::all_of(image.pixels, [](uint32_t argb) { return (argb >> 24) == 0xFFu; });
        image.opaqueFor = image.version;
    }
    return image.opaque;
}

bool TextureCache::IsOpaque(const Image& image, const RectF& source) {
    if (source.IsEmpty()) {
        return IsOpaque(image);
    }
    // Rounded outwards so that partly covered pixels count: x 1.5 with width 2 reaches 3.5 and
    // gives columns 1 to 3.
    const int x0 = std::clamp(static_cast<int>(std::floor(source.x)), 0, image.width);
    const int y0 = std::clamp(static_cast<int>(std::floor(source.y)), 0, image.height);
    // The lower bound x0 keeps the width from going negative when the source lies outside the
    // image.
    const int x1 = std::clamp(static_cast<int>(std::ceil(source.x + source.w)), x0, image.width);
    const int y1 = std::clamp(static_cast<int>(std::ceil(source.y + source.h)), y0, image.height);
    const FrameArea part{x0, y0, x1 - x0, y1 - y0};
    const FrameArea& last = image.opaquePart;
    // One part is remembered per image, so asking about two parts in turn scans the pixels each
    // time.
    if (image.opaquePartFor != image.version || last.x != part.x || last.y != part.y || last.width != part.width ||
        last.height != part.height) {
        image.opaquePart = part;
        image.opaquePartFor = image.version;
        image.partOpaque = PartOpaque(image.pixels, image.width, image.height, part);
    }
    return image.partOpaque;
}

} // namespace orvel::platform::render
