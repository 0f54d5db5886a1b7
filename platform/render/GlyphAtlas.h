#pragma once
// Glyphs rasterized once per font and pixel size into a few textures ("pages"), and lines of text laid out as
// one quad per glyph from them. A line is shaped with HarfBuzz over FreeType with the settings the font
// library gives SDL_ttf (left to right, the common script, light hinting, kerning), and each glyph goes where
// SDL_ttf's own rendering of that line puts it: a text drawn from its quads looks as the same text rendered
// into a texture of its own, and a changed text costs its quads instead of a new texture.
//
//   std::vector<GlyphQuad> quads;
//   int width = 0;
//   if (atlas.AddLine("Play", 24.0f, /*bold*/ false, 0, 0, /*clip*/ 0, 0, quads, width)) {
//       atlas.Draw(quads, x, y, color, frame);   // the line's top left at (x, y)
//   }
//
// Memory is bounded: at most kMaxPages pages of kPageSize x kPageSize pixels. When they are full, the page
// drawn from longest ago is emptied for new glyphs and the quads into it go stale (IsCurrent false: lay the
// line out again). A glyph larger than a page, or a font FreeType cannot size, is not held (AddLine false).
// On a software renderer the atlas can blend a text's glyphs straight into the target's pixels (one read and
// one write of the text's box instead of a copy a glyph): see BlendInPlace. Main thread only.

#include "platform/render/DrawList.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace orvel::platform::render {

class FontLibrary;

// Part of a page drawn at an offset from the text's top left.
struct GlyphQuad {
    uint16_t page = 0;
    uint32_t generation = 0; // the page's when the quad was made
    int16_t sourceX = 0;
    int16_t sourceY = 0;
    int16_t width = 0;
    int16_t height = 0;
    int x = 0;
    int y = 0;
};

// The atlas's pages and glyphs, for tests and benches.
struct GlyphAtlasStats {
    size_t pages = 0;
    size_t glyphs = 0;
    uint64_t rasterized = 0;
    uint64_t pagesEmptied = 0;
    uint64_t drawsBlended = 0; // draws blended into the target's pixels rather than copied
};

class GlyphAtlas {
public:
    static constexpr int kPageSize = 512;
    static constexpr size_t kMaxPages = 8;

    GlyphAtlas(SDL_Renderer* renderer, FontLibrary& fonts);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Appends the quads of one line whose surface's top left sits at (x, y), clipped to the box of `clipWidth`
    // x `clipHeight` from the origin (<= 0: not clipped on that side), and sets `width` to that surface's
    // width (0 when nothing draws). False when the atlas cannot hold the line's glyphs; `quads` then keeps
    // what it had.
    bool AddLine(std::string_view line, float fontSize, bool bold, int x, int y, int clipWidth, int clipHeight,
                 std::vector<GlyphQuad>& quads, int& width);

    // Whether every quad's page still holds what it was made from.
    bool IsCurrent(const std::vector<GlyphQuad>& quads) const;
    // Draws white glyphs tinted by `color` with their top left offsets from (x, y), through the renderer's clip.
    void Draw(const std::vector<GlyphQuad>& quads, int x, int y, Color color, int64_t frame);

    // With `on`, Draw blends the glyphs' coverage into the pixels of the renderer's target where that gives
    // exactly the pixels of SDL's copies (a software renderer, an ARGB8888 target texture or `screen`, no
    // scale, and this process's SDL blending as checked once against SDL's own); elsewhere it copies. `screen`:
    // the surface the renderer draws to without a target texture (null: such draws copy). Off by default.
    void BlendInPlace(bool on, SDL_Surface* screen = nullptr);

    GlyphAtlasStats Stats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace orvel::platform::render
