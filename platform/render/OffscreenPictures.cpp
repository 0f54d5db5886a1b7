/*
 * Keeps one target texture per kind of draw and reuses it while the requested size stays the same.
 * Fit stamps the target with the frame it is used in, and LetIdleGo compares that stamp with the
 * current frame to drop idle ones. Release resets the whole record, so a null texture means the
 * slot is empty.
 */
#include "platform/render/OffscreenPictures.h"

#include "platform/core/Log.h"
#include "platform/render/PixelFormat.h"

#include <SDL.h>

namespace orvel::platform::render {

OffscreenPictures::OffscreenPictures(SDL_Renderer* renderer) : m_renderer(renderer) {}

OffscreenPictures::~OffscreenPictures() {
    Clear();
}

void OffscreenPictures::Clear() {
    Release(m_whole);
    Release(m_steps);
}

SDL_Texture* OffscreenPictures::Fit(Kind kind, int width, int height, int64_t frame) {
    Target& target = Of(kind);
    target.used = frame;
    if (target.texture != nullptr && target.width == width && target.height == height) {
        return target.texture;
    }
    // The old texture goes before the new one is made, so a size change loses its pixels, and a
    // failed creation leaves the slot empty.
    Release(target);
    target.texture = SDL_CreateTexture(m_renderer, kPixelFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    if (target.texture == nullptr) {
        log::Error("[Render] cannot create an offscreen target: {}", SDL_GetError());
        return nullptr;
    }
    target.width = width;
    target.height = height;
    // Release set this back to 0; without the new stamp, LetIdleGo at frame 500 would count 500
    // idle frames and drop the texture.
    target.used = frame;
    // Only drawn into and read back: its blend mode is never used.
    SDL_SetTextureBlendMode(target.texture, SDL_BLENDMODE_NONE);
    return target.texture;
}

bool OffscreenPictures::Holds(Kind kind, int width, int height) const {
    const Target& target = Of(kind);
    return target.texture != nullptr && target.width == width && target.height == height;
}

void OffscreenPictures::LetIdleGo(int64_t frame) {
    for (Target* target : {&m_whole, &m_steps}) {
        if (target->texture != nullptr && frame - target->used > kIdleFrames) {
            Release(*target);
        }
    }
}

size_t OffscreenPictures::Count() const {
    return (m_whole.texture != nullptr ? 1 : 0) + (m_steps.texture != nullptr ? 1 : 0);
}

void OffscreenPictures::Release(Target& target) {
    if (target.texture != nullptr) {
        SDL_DestroyTexture(target.texture);
    }
    target = {};
}

} // namespace orvel::platform::render
