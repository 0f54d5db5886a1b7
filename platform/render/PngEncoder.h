#pragma once
// PNG bytes of an SDL surface, encoded in memory with SDL2_image (screenshots, Texture2D::EncodeToPNG).

#include <string>

struct SDL_Surface;

namespace orvel::platform::render {

// Appends the PNG to `out`; false when SDL2_image cannot encode the surface.
bool EncodePng(SDL_Surface* surface, std::string& out);

} // namespace orvel::platform::render
