/*
 * Keeps a table of offscreen textures under numeric ids and switches the renderer between them and
 * the screen, for which SDL uses a null target. The current target is not stored but asked of SDL
 * each time, so a switch made by other code on the same renderer is seen too. Clearing, drawing
 * and reading act on whatever target is current, and when that is the screen a hook runs first.
 * Failed calls are logged and answered with false, or with the screen's id where a new id was
 * wanted.
 */
#include "platform/render/RenderTargets.h"

#include "platform/core/Log.h"
#include "platform/render/PixelFormat.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace orvel::platform::render {

namespace {

// Clears the renderer's current target to `argb` and puts the draw colour back.
void ClearTo(SDL_Renderer* renderer, uint32_t argb) {
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    // Each cast keeps the low byte: 0x80FF4000 gives red 0xFF, green 0x40, blue 0x00 and alpha
    // 0x80.
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                           static_cast<Uint8>(argb), static_cast<Uint8>(argb >> 24));
    // Fills the whole target, whatever clip is set.
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
}

} // namespace

RenderTargets::RenderTargets(SDL_Renderer* renderer) : m_renderer(renderer) {}

RenderTargets::~RenderTargets() {
    // Release erases the entry, so begin() is taken anew each round. The SDL renderer must still
    // exist here.
    while (!m_targets.empty()) {
        Release(m_targets.begin()->first);
    }
}

TargetId RenderTargets::Create(int width, int height) {
    if (width < 1 || height < 1) {
        log::Error("[Render] no render target of {} x {}", width, height);
        return kScreenTarget;
    }
    if (SDL_RenderTargetSupported(m_renderer) != SDL_TRUE) {
        log::Error("[Render] this renderer has no render targets");
        return kScreenTarget;
    }
    SDL_Texture* texture = SDL_CreateTexture(m_renderer, kPixelFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    if (texture == nullptr) {
        log::Error("[Render] cannot make a {} x {} render target: {}", width, height, SDL_GetError());
        return kScreenTarget;
    }
    // Copying the target elsewhere replaces the pixels below, alpha included, unless the mode is
    // changed later.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    // A new target's pixels are undefined until cleared.
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    SDL_SetRenderTarget(m_renderer, texture);
    ClearTo(m_renderer, 0x00000000u);
    // Making a target in the middle of drawing leaves the current one in place.
    SDL_SetRenderTarget(m_renderer, previous);

    // Ids count up and are not handed back on release, so an old id is not found rather than
    // naming a newer target.
    const TargetId id = m_nextId++;
    m_targets.emplace(id, Target{texture, width, height});
    return id;
}

void RenderTargets::Release(TargetId target) {
    auto it = m_targets.find(target);
    if (it == m_targets.end()) {
        return;
    }
    // Drawing falls back to the screen, not to whichever target was set before this one.
    if (SDL_GetRenderTarget(m_renderer) == it->second.texture) {
        SDL_SetRenderTarget(m_renderer, nullptr);
    }
    SDL_DestroyTexture(it->second.texture);
    m_targets.erase(it);
}

TargetId RenderTargets::GetTarget() const {
    SDL_Texture* current = SDL_GetRenderTarget(m_renderer);
    // A texture set as target but absent from the table is reported as the screen.
    if (current != nullptr) {
        for (const auto& [id, target] : m_targets) {
            if (target.texture == current) {
                return id;
            }
        }
    }
    return kScreenTarget;
}

bool RenderTargets::SetTarget(TargetId target) {
    SDL_Texture* texture = nullptr;
    if (target != kScreenTarget) {
        auto it = m_targets.find(target);
        // An unknown id leaves the current target as it was.
        if (it == m_targets.end()) {
            log::Warning("[Render] render target {} does not exist", target);
            return false;
        }
        texture = it->second.texture;
    }
    if (SDL_SetRenderTarget(m_renderer, texture) != 0) {
        log::Error("[Render] cannot draw into render target {}: {}", target, SDL_GetError());
        return false;
    }
    return true;
}

// The flag tells the hook whether pixels are about to be written (true) or only read (false).
void RenderTargets::BeforeScreen(bool drawing) {
    if (m_screenHook && SDL_GetRenderTarget(m_renderer) == nullptr) {
        m_screenHook(drawing);
    }
}

void RenderTargets::Clear(uint32_t argb) {
    BeforeScreen(true);
    ClearTo(m_renderer, argb);
}

bool RenderTargets::DrawPixels(std::span<const uint32_t> pixels, int width, int height, ScaleFilter filter) {
    // Widened before multiplying, so large sizes do not overflow int. The count must match
    // exactly: 4 x 3 needs 12.
    if (width < 1 || height < 1 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        log::Error("[Render] a {} x {} picture needs {} pixels, not {}", width, height,
                   static_cast<int64_t>(width) * height, pixels.size());
        return false;
    }
    SDL_Texture* texture = SDL_CreateTexture(m_renderer, kPixelFormat, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr) {
        log::Error("[Render] cannot upload a {} x {} picture: {}", width, height, SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    BeforeScreen(true);
    SDL_SetTextureScaleMode(texture, filter == ScaleFilter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    // The pitch is in bytes, four a pixel. A failed upload skips the copy, and the null rects
    // stretch the whole picture over the target.
    const bool drawn = SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4) == 0 &&
                       SDL_RenderCopy(m_renderer, texture, nullptr, nullptr) == 0;
    if (!drawn) {
        log::Error("[Render] cannot draw a {} x {} picture: {}", width, height, SDL_GetError());
    }
    SDL_DestroyTexture(texture); // SDL flushes the queued copy first
    return drawn;
}

bool RenderTargets::ReadPixels(int x, int y, int width, int height, std::span<uint32_t> out) {
    // Negative sizes are refused before the casts, which would turn them into huge counts. Zero is
    // allowed and reads nothing.
    if (width < 0 || height < 0 || out.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) {
        log::Error("[Render] reading {} x {} pixels needs room for them", width, height);
        return false;
    }
    // Runs before the target and its size are asked for, so whatever the hook changes about them
    // is taken into account.
    BeforeScreen(false);
    int targetWidth = 0;
    int targetHeight = 0;
    SDL_Texture* current = SDL_GetRenderTarget(m_renderer);
    if (current != nullptr) {
        SDL_QueryTexture(current, nullptr, nullptr, &targetWidth, &targetHeight);
    } else {
        SDL_GetRendererOutputSize(m_renderer, &targetWidth, &targetHeight);
    }
    // The rectangle is cut to the target. With x = -2 and width = 5 on a target 100 wide, left is
    // 0, right is 3 and three columns are read. Pixels of the output outside the target keep their
    // old values.
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + width, targetWidth);
    const int bottom = std::min(y + height, targetHeight);
    if (right <= left || bottom <= top) {
        return true; // nothing of the rectangle lies on the target
    }
    const int readWidth = right - left;
    const int readHeight = bottom - top;
    // Read into packed rows first: a failed read leaves the output untouched.
    m_readScratch.resize(static_cast<size_t>(readWidth) * static_cast<size_t>(readHeight));
    const SDL_Rect rect{left, top, readWidth, readHeight};
    if (SDL_RenderReadPixels(m_renderer, &rect, kPixelFormat, m_readScratch.data(), readWidth * 4) != 0) {
        log::Error("[Render] cannot read back {} x {} pixels: {}", readWidth, readHeight, SDL_GetError());
        return false;
    }
    for (int row = 0; row < readHeight; ++row) {
        const uint32_t* from = m_readScratch.data() + static_cast<size_t>(row) * readWidth;
        // Output rows are the asked width apart, not the read width. For x = -2 and y = -1, the
        // first row read lands in output row 1, two pixels in.
        uint32_t* to = out.data() + static_cast<size_t>(top - y + row) * width + (left - x);
        std::memcpy(to, from, static_cast<size_t>(readWidth) * sizeof(uint32_t));
    }
    return true;
}

} // namespace orvel::platform::render
