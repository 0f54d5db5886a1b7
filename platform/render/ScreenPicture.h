#pragma once
// A target texture that a renderer draws a picture into and copies from, made again when its size changes:
//
//   ScreenPicture picture;
//   if (picture.Fit(sdlRenderer, width, height, SDL_BLENDMODE_BLEND)) { /* draw into picture.texture */ }
//   picture.Release();                                          // before the SDL renderer goes
//
// Main thread only.

struct SDL_Renderer;
struct SDL_Texture;

namespace orvel::platform::render {

struct ScreenPicture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;

    // The texture made (again) at width x height, blending so when copied, unless it has that size; false when
    // it cannot be made.
    bool Fit(SDL_Renderer* renderer, int width, int height, int blendMode);
    // Destroys the texture.
    void Release();
};

} // namespace orvel::platform::render
