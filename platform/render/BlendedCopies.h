#pragma once
// Translucent and tinted one to one copies for the software renderer, blended into the target's pixels here:
// SDL's software blitter for a modulated blend costs several times as much a pixel as the same formula in a
// plain loop, and full-screen fades and dims are drawn that way every frame they run.
//
//   BlendedCopies copies(sdlRenderer);
//   copies.SetTarget(softwareTarget, screenSurface);            // once the renderer knows what it draws into
//   if (!copies.Blend(pixels, width, source, dest, texture)) {  // the texture's tint, fade and blend apply
//       SDL_RenderCopy(sdlRenderer, texture, &source, &dest);   // SDL's own copy where this cannot
//   }
//
// A copy is blended here only where it writes what SDL's own blit of it writes in this process (checked
// once, on a spread of pixels and modulations). Main thread only.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace orvel::platform::render {

class BlendedCopies {
public:
    explicit BlendedCopies(SDL_Renderer* renderer);

    // Copies are blended here only onto a software target in the screen's format (`screen`: the headless
    // surface, null for a window).
    void SetTarget(bool softwareTarget, SDL_Surface* screen);
    // Whether a copy of the texture, as its tint, fade and blend stand, is one Blend draws.
    bool Blends(SDL_Texture* texture) const;
    // Blends the part `source` of `pixels` (an image `width` pixels wide) one to one onto the renderer's
    // current target at `dest`, under the clip, with the texture's tint and fade, writing what SDL's copy of
    // it writes; false, nothing drawn, where this cannot (SDL copies then).
    bool Blend(std::span<const uint32_t> pixels, int width, const SDL_Rect& source, const SDL_Rect& dest,
               SDL_Texture* texture);
    // The part of an image (its pixels, imageWidth x imageHeight) stretched to width x height as SDL stretches
    // a scaled copy, into scratch kept for the next; empty when SDL could not.
    std::span<const uint32_t> StretchOnce(std::span<const uint32_t> pixels, int imageWidth, int imageHeight,
                                          const SDL_Rect& part, int width, int height);
    // Copies blended so far.
    size_t Count() const { return m_blended; }

private:
    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_screen = nullptr;
    bool m_softwareTarget = false;
    // Blend's pixels of a target texture, and StretchOnce's stretched part.
    std::vector<uint32_t> m_copyArea;
    std::vector<uint32_t> m_stretchArea;
    size_t m_blended = 0;
};

} // namespace orvel::platform::render
