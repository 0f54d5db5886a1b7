#pragma once
// The one pixel layout of the renderer's textures, surfaces and read-backs.

#include <SDL.h>

namespace orvel::platform::render {

inline constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

} // namespace orvel::platform::render
