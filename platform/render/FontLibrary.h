#pragma once
// Fonts and text metrics (SDL2_ttf over DejaVu Sans), usable without a window or renderer: the UI's layout
// measures text headless the same way the renderer later draws it, so both share one line breaker.
//
//   SizeF size = MeasureText("Play now", 24.0f);                 // one line per '\n'
//   SizeF box = MeasureText(longText, 18.0f, /*maxWidth*/ 200);   // wrapped to 200 px
//
// Font sizes are in pixels (rounded to whole pixels, 1..512). Text is measured and drawn in the order given:
// no bidirectional reordering and no joining of Arabic letters, which arrive already in display form.
// Main thread only.

#include "platform/render/DrawList.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct _TTF_Font;

namespace orvel::platform::render {

// One laid-out line: a byte range of the text (trailing break spaces excluded) and its width.
struct TextLine {
    uint32_t begin = 0;
    uint32_t length = 0;
    float width = 0.0f;
};

struct TextLayout {
    std::vector<TextLine> lines{};
    float lineHeight = 0.0f;
    // Widest line, and lines x lineHeight. Empty text is 0 x 0.
    SizeF size{};
};

class FontLibrary {
public:
    static constexpr std::string_view kDefaultRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr std::string_view kDefaultBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // A missing font file is logged once when first needed; text then measures with rough fixed metrics
    // (0.55 x size per character, 1.2 x size per line) and draws nothing.
    explicit FontLibrary(std::string regularPath = std::string(kDefaultRegularPath),
                         std::string boldPath = std::string(kDefaultBoldPath));
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The process-wide library the free MeasureText and the renderers use.
    static FontLibrary& Default();

    // --- metrics ---
    // maxWidth <= 0: no wrapping (lines break at '\n' only).
    SizeF MeasureText(std::string_view text, float fontSize, float maxWidth = 0.0f, bool bold = false);
    // Fills `layout` (its vectors keep their capacity between calls).
    void Layout(std::string_view text, float fontSize, float maxWidth, bool bold, TextLayout& layout);
    float LineHeight(float fontSize, bool bold = false);
    // Whether the font has a glyph for this code point (false without a font).
    bool HasGlyph(char32_t codePoint, bool bold = false);

    // --- for the renderer ---
    static int PixelSize(float fontSize);
    // The opened font at that size, or null when the font file cannot be opened.
    _TTF_Font* Font(float fontSize, bool bold);

private:
    float Width(_TTF_Font* font, int pixelSize, std::string_view text);

    std::string m_paths[2];
    bool m_reported[2] = {false, false};
    bool m_ttfReady = false;
    std::map<std::pair<int, bool>, _TTF_Font*> m_fonts;
    std::string m_scratch;
};

// FontLibrary::Default().MeasureText(...).
SizeF MeasureText(std::string_view text, float fontSize, float maxWidth = 0.0f, bool bold = false);

} // namespace orvel::platform::render
