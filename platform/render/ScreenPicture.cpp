/*
 * Keeps one render target texture and replaces it only when the asked size differs.
 */
#include "platform/render/ScreenPicture.h"

#include "platform/render/PixelFormat.h"
#include <SDL.h>

namespace orvel::platform::render {

bool ScreenPicture::Fit(SDL_Renderer* renderer, int width, int height, int blendMode) {
    // A kept texture also keeps its blend mode: blendMode is applied only on creation.
    if (texture != nullptr && this->width == width && this->height == height) {
        return true;
    }
    Release();
    texture = SDL_CreateTexture(renderer, kPixelFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    // Stored even if creation failed; the null texture alone makes the next call try again.
    this->width = width;
    this->height = height;
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, static_cast<SDL_BlendMode>(blendMode));
    }
    return texture != nullptr;
}

void ScreenPicture::Release() {
    if (texture != nullptr) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
}

} // namespace orvel::platform::render
