#pragma once
// Fonts and text metrics (SDL2_ttf over DejaVu Sans), usable without a window or renderer: the UI's layout
// measures text headless the same way the renderer later draws it, so both share one line breaker.
// Characters the font lacks (Chinese, Japanese, ...) measure and draw with a fallback font when a fallback
// lookup is set: the program sets the system's (fontconfig), the tests keep it off so that their pictures do
// not depend on the machine's fonts.
//
//   SizeF size = MeasureText("Play now", 24.0f);                 // one line per '\n'
//   SizeF box = MeasureText(longText, 18.0f, /*maxWidth*/ 200);   // wrapped to 200 px
//
// Font sizes are in pixels (rounded to whole pixels, 1..512). Text is measured and drawn in the order given:
// no bidirectional reordering and no joining of Arabic letters, which arrive already in display form.
// Main thread only.

#include "platform/render/DrawList.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct _TTF_Font;
struct SDL_Surface;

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
    // Some of the text was left out by the bounds it was laid out in.
    bool cutShort = false;
};

// How much of a text a drawing needs: no line past maxLines is laid out (its box is full), and a line longer
// than kAdvancesOnly bytes that is not wrapped ends at cutWidth pixels (0: never). The rest is not shown.
struct LayoutBounds {
    size_t maxLines = SIZE_MAX;
    float cutWidth = 0.0f;
};

// Work done by the line breaker, for tests and benches: real text measurements and glyph advances looked at.
struct TextWork {
    uint64_t measurements = 0;
    uint64_t advances = 0;
    uint64_t lines = 0;
};

// A font file and the face in it (collections such as ".ttc" hold several).
struct FontFace {
    std::string path;
    int index = 0;
    friend bool operator==(const FontFace&, const FontFace&) = default;
};

// A font face that has a glyph for the code point, or nothing.
using FontFallback = std::function<std::optional<FontFace>(char32_t codePoint, bool bold)>;

// A byte range of a text drawn with one font at one pixel size (null: no font could be opened).
struct FontRun {
    uint32_t begin = 0;
    uint32_t length = 0;
    _TTF_Font* font = nullptr;
    int pixelSize = 0;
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

    // --- fallback ---
    // The system's fonts through fontconfig: the best match whose character set holds the code point.
    static FontFallback SystemFallback();
    // SystemFallback, unless the environment variable ORVEL_FONT_FALLBACK is "off" (then none).
    static FontFallback SystemFallbackUnlessDisabled();
    // Empty: off (the default). Set it before the first text is drawn (the renderer caches drawn texts).
    void SetFallback(FontFallback fallback);
    bool HasFallback() const { return static_cast<bool>(m_fallback); }

    // --- metrics ---
    // maxWidth <= 0: no wrapping (lines break at '\n' only). The last few measurements are kept: the UI asks
    // for the same texts frame after frame.
    SizeF MeasureText(std::string_view text, float fontSize, float maxWidth = 0.0f, bool bold = false);
    // As MeasureText, laid out no further than `bounds` (and not kept): the size of the part laid out, and
    // whether some of the text was left out.
    SizeF MeasureText(std::string_view text, float fontSize, float maxWidth, bool bold, LayoutBounds bounds,
                      bool& cutShort);
    // Fills `layout` (its vectors keep their capacity between calls).
    void Layout(std::string_view text, float fontSize, float maxWidth, bool bold, TextLayout& layout,
                LayoutBounds bounds = {});
    float LineHeight(float fontSize, bool bold = false);
    // Whether the font has a glyph for this code point (false without a font); the fallback is not asked.
    bool HasGlyph(char32_t codePoint, bool bold = false);
    // Splits a text into runs of one font: the library's own, or a fallback font for the characters it
    // lacks. Without a fallback (or for text it has every glyph of) one run. `runs` keeps its capacity.
    void Runs(std::string_view text, float fontSize, bool bold, std::vector<FontRun>& runs);

    // Counted since the library was made.
    const TextWork& Work() const { return m_work; }

    // A word or an unwrapped line longer than this (bytes) is cut and measured by its summed glyph advances
    // alone: a hostile name costs its length, not a text measurement per line.
    static constexpr size_t kAdvancesOnly = 4096;

    // --- for the renderer ---
    // Each font file is opened once and sized when used: the font a call returns is at the size asked until
    // the next call of this library asks another size of the same file. Use it before asking again.
    static int PixelSize(float fontSize);
    // The opened font at that size, or null when the font file cannot be opened.
    _TTF_Font* Font(float fontSize, bool bold);
    // One line of text in white on a transparent surface, its runs on a common baseline; null when
    // nothing could be drawn. The caller frees it.
    SDL_Surface* RenderLine(std::string_view line, float fontSize, bool bold);
    // The file and face a font of this library (from Font or Runs) was opened from, and its metrics at the
    // pixel size; nothing for a font this library did not open.
    struct OpenedFace {
        FontFace face;
        int pixelSize = 0;
        int ascent = 0;
        int height = 0;
    };
    std::optional<OpenedFace> FaceOf(_TTF_Font* font, int pixelSize);

    // The fonts open now (one per font file and face, whatever the sizes drawn).
    size_t OpenFonts() const { return m_opened.size(); }

private:
    float Width(_TTF_Font* font, int pixelSize, bool bold, std::string_view text);
    // The code point's glyph advance, in the font that draws it.
    float Advance(_TTF_Font* font, int pixelSize, bool bold, char32_t codePoint);
    // The byte position in [begin, end) of the code point whose advance takes the sum from `begin` past
    // `limit`; `end` when the sum stays within it.
    size_t AdvanceEnd(_TTF_Font* font, int pixelSize, bool bold, std::string_view text, size_t begin, size_t end,
                      float limit);
    // The advances of the code points below 128 at that size, computed once.
    const std::array<float, 128>& AsciiAdvances(_TTF_Font* font, int pixelSize, bool bold);
    // Sums the advances from `begin` until the sum would pass `limit`: `end` becomes that code point's
    // position (or stays); the sum up to it.
    float SumAdvances(_TTF_Font* font, int pixelSize, bool bold, std::string_view text, size_t begin, size_t& end,
                      float limit);
    // Summed advances of [begin, end).
    float AdvanceWidth(_TTF_Font* font, int pixelSize, bool bold, std::string_view text, size_t begin, size_t end);
    // The end of the longest run of code points from `begin` (at least one) whose width fits `maxWidth`.
    size_t CutWord(_TTF_Font* font, int pixelSize, bool bold, std::string_view text, size_t begin, size_t end,
                   float maxWidth);
    // Kerning and shaping take far less than this share off a line's summed advances: text whose advances
    // pass maxWidth x this (plus a glyph) is too wide without measuring it.
    static constexpr float kAdvanceSlack = 1.25f;
    // A line candidate this short (bytes) is measured without looking at its advances first.
    static constexpr size_t kMeasuredOutright = 256;
    // The fallback font for a code point the library's font lacks, or null.
    _TTF_Font* FallbackFont(char32_t codePoint, int pixelSize, bool bold);

    // Opens face `index` of the font file at `path` through its mapping (below); null when it does not open.
    _TTF_Font* OpenFont(const std::string& path, int pixelSize, long index);
    // Sets an opened font to the pixel size when it is at another (false when it cannot be sized).
    bool SizeTo(_TTF_Font* font, int pixelSize);

    std::string m_paths[2];
    // Each font file mapped into memory once, so that FreeType reads its tables from memory instead of by a
    // seek and a read of the file each time; unmapped after the fonts are closed. Null data: not mappable.
    struct MappedFile {
        void* data = nullptr;
        size_t size = 0;
    };
    std::map<std::string, MappedFile> m_files;
    bool m_reported[2] = {false, false};
    bool m_ttfReady = false;
    // The library's own font per weight (null: not opened yet, or it did not open: m_reported says).
    _TTF_Font* m_fonts[2] = {nullptr, nullptr};
    bool m_tried[2] = {false, false};
    // Every font opened, with the pixel size it is set to now.
    struct Opened {
        _TTF_Font* font = nullptr;
        int pixelSize = 0;
        FontFace face;
    };
    std::vector<Opened> m_opened;
    bool m_reportedSize = false;
    std::map<std::pair<int, bool>, std::array<float, 128>> m_asciiAdvances;
    TextWork m_work;
    std::string m_scratch;
    std::vector<FontRun> m_runs;

    struct Measured {
        std::string text;
        int pixelSize = 0; // 0: an empty slot
        float maxWidth = 0.0f;
        bool bold = false;
        SizeF size{};
    };
    static constexpr size_t kMeasuredKeptBytes = 64 * 1024;
    // Texts longer than kMeasuredShortBytes measured lately, the oldest replaced first.
    std::array<Measured, 32> m_measured{};
    size_t m_nextMeasured = 0;
    // Shorter texts measured lately, each in the slot its hash picks: measuring one again costs a hash and a
    // compare, and a slot taken over keeps its text's capacity.
    static constexpr size_t kMeasuredShortBytes = 256;
    std::vector<Measured> m_measuredShort = std::vector<Measured>(1024);
    TextLayout m_measureLayout;

    FontFallback m_fallback;
    std::vector<FontFace> m_faces;
    // Per (code point, bold): index into m_faces, -1 for none.
    std::map<std::pair<char32_t, bool>, int> m_faceOf;
    // Per face (index into m_faces): null when it did not open.
    std::map<int, _TTF_Font*> m_fallbackFonts;
    bool m_reportedMissing = false;
};

// FontLibrary::Default().MeasureText(...).
SizeF MeasureText(std::string_view text, float fontSize, float maxWidth = 0.0f, bool bold = false);

} // namespace orvel::platform::render
