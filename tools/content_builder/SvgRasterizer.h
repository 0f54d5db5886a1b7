#pragma once
// Rasterizes the game's SVG art with librsvg, drawing with one user style sheet and with no external
// references at all: the document is read from memory with no base location, so nothing inside it can name
// a file or a URL that librsvg would load, and a source that tries (an <image>, an href or url() that is not
// a "#fragment" of the same document, an @import, an entity declaration) is refused before librsvg sees it.
//
//   std::string error;
//   std::optional<RasterImage> image = RasterizeSvg(svgText, styleSheet, error);
//   if (!image) Fail("Art/Icons/coin.svg: " + error);
//
// The document's width and height in pixels (both required, 1..kMaxSvgSide) times `scale` make the raster
// size, rounded up to whole pixels; the drawing is scaled to match (0.5: half as wide and half as high).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::tools {

inline constexpr int kMaxSvgSide = 4096;

// Straight-alpha ARGB (0xAARRGGBB), rows from the top.
struct RasterImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// Why `text` (an SVG document or a style sheet) may not be rasterized here; empty when it may.
std::string ExternalReferenceProblem(std::string_view text);

// Nullopt with `error` (one line) when the document is refused, unreadable, or has no pixel size.
std::optional<RasterImage> RasterizeSvg(std::string_view svg, std::string_view styleSheet, std::string& error,
                                        double scale = 1.0);

// PNG bytes of the image (8-bit RGBA).
std::string EncodePng(const RasterImage& image);

} // namespace orvel::tools
