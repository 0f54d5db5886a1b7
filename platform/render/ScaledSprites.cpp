/*
 * Decides which stretched copies are worth keeping, makes them on the CPU and destroys them again.
 * Find looks among the kept copies, then among the remembered asks; an ask from an earlier frame
 * becomes a copy through Make, which first has Evict free room in the pixel budget. Both maps are
 * dated with m_frame, so without new numbers from BeginFrame no ask is promoted and no copy ages.
 * Returned textures stay owned here, and a later Find, BeginFrame or Clear may destroy them.
 */
#include "platform/render/ScaledSprites.h"

#include "platform/core/Log.h"
#include "platform/render/PixelFormat.h"

#include <SDL.h>

#include <algorithm>

namespace orvel::platform::render {

namespace {

// Ageing runs only on frame numbers divisible by this, so a copy can outlive kKeepFrames: last
// used at frame 70, it is 110 frames old at 180 and stays, then goes at 240.
constexpr int64_t kSweepFrames = 60;

} // namespace

size_t ScaledSprites::KeyHash::operator()(const Key& key) const {
    size_t h = std::hash<const void*>{}(key.texture);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(static_cast<size_t>(key.version));
    for (const int v : {key.x, key.y, key.w, key.h, key.width, key.height}) {
        mix(static_cast<size_t>(static_cast<unsigned>(v)));
    }
    return h;
}

ScaledSprites::ScaledSprites(SDL_Renderer* renderer) : m_renderer(renderer) {
    m_candidates.reserve(kCandidates);
}

ScaledSprites::~ScaledSprites() {
    // Has to run while the SDL renderer still exists: destroying that renderer frees its textures
    // too, and these pointers would dangle.
    Clear();
}

void ScaledSprites::Clear() {
    for (auto& [key, copy] : m_copies) {
        SDL_DestroyTexture(copy.texture);
    }
    m_copies.clear();
    m_candidates.clear();
    m_pixels = 0;
}

void ScaledSprites::BeginFrame(int64_t frame) {
    if (frame == m_frame) {
        return; // the same frame again: nothing aged
    }
    m_frame = frame;
    if (frame % kSweepFrames != 0) {
        return;
    }
    // An ask keeps the date of its first frame, so the second may come some frames later, until a
    // sweep finds it more than 60 frames old.
    std::erase_if(m_candidates, [frame](const auto& candidate) { return frame - candidate.second > kSweepFrames; });
    for (auto it = m_copies.begin(); it != m_copies.end();) {
        if (frame - it->second.lastUsedFrame > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            m_pixels -= it->second.pixels;
            it = m_copies.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* ScaledSprites::Find(const Source& source, const Part& part, int width, int height) {
    const Key key{source.texture, source.version, part.x, part.y, part.w, part.h, width, height};
    if (auto it = m_copies.find(key); it != m_copies.end()) {
        it->second.lastUsedFrame = m_frame;
        return it->second.texture;
    }
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    // A quarter of the budget is 1048576 pixels: 1024 x 1024 passes, 1025 x 1024 does not.
    if (pixels > kPixelBudget / 4) {
        return nullptr;
    }
    auto seen = m_candidates.find(key);
    if (seen == m_candidates.end()) {
        if (m_candidates.size() >= kCandidates) {
            // Sizes that changed every frame (animations) fill it: only this frame's asks stay.
            std::erase_if(m_candidates, [this](const auto& candidate) { return candidate.second < m_frame; });
        }
        // Still full when all the remembered asks are from this frame; the new one is then dropped
        // and must be asked for again.
        if (m_candidates.size() < kCandidates) {
            m_candidates.emplace(key, m_frame);
        }
        return nullptr;
    }
    if (seen->second == m_frame) {
        return nullptr; // twice in one frame is still one frame
    }
    // Gone before Make runs, so after a failed stretch the part again needs asks in two frames
    // before the next try.
    m_candidates.erase(seen);
    return Make(source, key);
}

std::span<const uint32_t> ScaledSprites::Pixels(const Source& source, const Part& part, int width,
                                                int height) const {
    // Does not touch lastUsedFrame: only Find keeps a copy from ageing out.
    const auto it = m_copies.find({source.texture, source.version, part.x, part.y, part.w, part.h, width, height});
    return it != m_copies.end() ? it->second.data : std::span<const uint32_t>{};
}

SDL_Texture* ScaledSprites::Make(const Source& source, const Key& key) {
    const size_t pixels = static_cast<size_t>(key.width) * static_cast<size_t>(key.height);
    Evict(pixels);
    // The image's own pixels as a surface (not copied), stretched the way SDL stretches a blended copy.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(source.pixels.data()), source.width,
                                                           source.height, 32, source.width * 4, kPixelFormat);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, kPixelFormat);
    // Streaming: the software renderer's lock hands out the texture's own pixels, which stay put.
    SDL_Texture* texture =
        SDL_CreateTexture(m_renderer, kPixelFormat, SDL_TEXTUREACCESS_STREAMING, key.width, key.height);
    const SDL_Rect part{key.x, key.y, key.w, key.h};
    const bool made = from != nullptr && to != nullptr && texture != nullptr &&
                      SDL_SoftStretchLinear(from, &part, to, nullptr) == 0 &&
                      SDL_UpdateTexture(texture, nullptr, to->pixels, to->pitch) == 0;
    if (from != nullptr) {
        SDL_FreeSurface(from);
    }
    if (to != nullptr) {
        SDL_FreeSurface(to);
    }
    if (!made) {
        log::Warning("[Render] no stretched copy of {} x {}: {}", key.width, key.height, SDL_GetError());
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
        return nullptr;
    }
    std::span<const uint32_t> data{};
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &locked, &pitch) == 0) {
        // The span treats rows as adjacent. With padded rows it stays empty and Pixels returns
        // none, while the texture itself is still kept and drawn.
        if (pitch == key.width * 4) {
            data = {static_cast<const uint32_t*>(locked), pixels};
        }
        SDL_UnlockTexture(texture);
    }
    m_copies.emplace(key, Copy{texture, pixels, m_frame, data});
    m_pixels += pixels;
    return texture;
}

void ScaledSprites::Evict(size_t room) {
    // m_pixels must match the sum over m_copies, or this loop would evict too much or too little.
    while (m_pixels + room > kPixelBudget && !m_copies.empty()) {
        auto oldest = std::min_element(m_copies.begin(), m_copies.end(), [](const auto& a, const auto& b) {
            return a.second.lastUsedFrame < b.second.lastUsedFrame;
        });
        SDL_DestroyTexture(oldest->second.texture);
        m_pixels -= oldest->second.pixels;
        m_copies.erase(oldest);
    }
}

} // namespace orvel::platform::render
