/*
 * Opens fonts through SDL_ttf, picks a font for each stretch of text, renders single lines to
 * surfaces, and measures and wraps text. Font yields the regular or bold handle, FallbackFont a
 * substitute for a missing glyph, and Runs splits a line between them for both Width and
 * RenderLine. Each opened handle is shared by every size of its face, so its current size is
 * mutable state, and code that measures or draws goes through SizeTo first. Layout estimates with
 * summed glyph advances and settles line breaks with Width; MeasureText caches its results. No
 * locks are taken, so use from several threads needs outside synchronisation.
 */
#include "platform/render/FontLibrary.h"

#include "platform/core/Log.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#if ORVEL_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace orvel::platform::render {

namespace {

// Length in bytes of the UTF-8 sequence starting with `lead`; 1 for a stray byte, so a malformed string
// still advances one byte at a time.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0xC0) {
        return 1;
    }
    if (lead < 0xE0) {
        return 2;
    }
    if (lead < 0xF0) {
        return 3;
    }
    return 4;
}

// Reads text[at], so `at` must be below text.size(). The clamp matters for a sequence cut off by
// the end of the string: a lone 0xC3 at index 0 of a one-byte text gives 1, not 2.
size_t NextCodePoint(std::string_view text, size_t at) {
    return std::min(text.size(), at + SequenceLength(static_cast<unsigned char>(text[at])));
}

// The code point at `at` (U+FFFD for a malformed sequence).
char32_t DecodeAt(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = NextCodePoint(text, at) - at;
    if (lead < 0x80) {
        return lead;
    }
    // Indexed by sequence length; the first two entries are placeholders, since lengths below 2
    // leave at the next check.
    static constexpr unsigned char kLeadMask[] = {0, 0, 0x1F, 0x0F, 0x07};
    // The first test catches a sequence shortened by the end of the text, the second a
    // continuation byte standing where a lead byte belongs.
    if (length != SequenceLength(lead) || length < 2) {
        return U'\uFFFD';
    }
    // The lead byte gives the top bits and each later byte adds six. For E2 82 AC: 0x2, then 0x82,
    // then 0x20AC.
    char32_t codePoint = lead & kLeadMask[length];
    for (size_t i = 1; i < length; ++i) {
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    }
    return codePoint;
}

// Left to right with the common script: the shaper neither reorders nor joins letters, so glyphs come out
// exactly in the order of the string.
void PrepareFont(TTF_Font* font) {
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, "Zyyy");
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
}

// Lets Width and Runs skip the per-character glyph lookup for plain text. The cast matters because
// char may be signed, and bytes from 0x80 up would then compare as negative.
bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

size_t CountCodePoints(std::string_view text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); at = NextCodePoint(text, at)) {
        ++count;
    }
    return count;
}

} // namespace

// A failed start leaves the object usable: with m_ttfReady false no font gets opened, Font returns
// null, and widths and line heights come from estimates based on the pixel size.
FontLibrary::FontLibrary(std::string regularPath, std::string boldPath)
    : m_paths{std::move(regularPath), std::move(boldPath)} {
    if (TTF_Init() != 0) {
        log::Error("[Render] font engine did not start: {}", TTF_GetError());
        return;
    }
    m_ttfReady = true;
}

// The order matters. Fonts read their glyphs from the mapped files while open, so they are closed
// before the munmap calls, and the engine is shut down last, after its last font is gone.
FontLibrary::~FontLibrary() {
    for (const Opened& opened : m_opened) {
        TTF_CloseFont(opened.font);
    }
    for (auto& [path, file] : m_files) {
        if (file.data != nullptr) {
            munmap(file.data, file.size);
        }
    }
    if (m_ttfReady) {
        TTF_Quit();
    }
}

// Built on the first call and destroyed at program exit.
FontLibrary& FontLibrary::Default() {
    static FontLibrary library;
    return library;
}

// Returns a callable that looks up one code point at a time, or an empty one when built without
// fontconfig. Runs, Width and Advance test m_fallback before using it, so the empty one simply
// turns substitution off.
FontFallback FontLibrary::SystemFallback() {
#if ORVEL_HAVE_FONTCONFIG
    // Started on first use and finished at exit (fontconfig's caches would otherwise show as leaks).
    struct Session {
        bool ready = FcInit() == FcTrue;
        // Has to be spelled out, because declaring the deleted copy constructor removes the
        // implicit default one. Copying is barred since each copy would call FcFini again.
        Session() = default;
        Session(const Session&) = delete;
        Session& operator=(const Session&) = delete;
        ~Session() {
            if (ready) {
                FcFini();
            }
        }
    };
    return [](char32_t codePoint, bool bold) -> std::optional<FontFace> {
        // Shared by every callable returned from here, and not started until the first lookup.
        static Session session;
        if (!session.ready) {
            return std::nullopt;
        }
        FcPattern* pattern = FcPatternCreate();
        FcCharSet* wanted = FcCharSetCreate();
        FcCharSetAddChar(wanted, codePoint);
        FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        // Both substitution steps have to run before FcFontMatch: they apply the user's
        // configuration and fill in the properties the pattern leaves open.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        std::optional<FontFace> face;
        FcCharSet* has = nullptr;
        FcChar8* file = nullptr;
        int index = 0;
        // The best match may still lack the character (fontconfig always names some font).
        if (match != nullptr && FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
            FcCharSetHasChar(has, codePoint) && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            // If the match carries no index, `index` keeps its 0, the first face in the file.
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            // `file` points into `match`, so the face is built before the match is destroyed.
            face = FontFace{reinterpret_cast<const char*>(file), index};
        }
        if (match != nullptr) {
            FcPatternDestroy(match);
        }
        // The pattern holds its own reference to the set, so this one is released separately.
        FcCharSetDestroy(wanted);
        FcPatternDestroy(pattern);
        return face;
    };
#else
    return {};
#endif
}

// The comparison is exact: "off" disables the fallback, while an unset variable, "OFF" or "0"
// leaves it on.
FontFallback FontLibrary::SystemFallbackUnlessDisabled() {
    const char* setting = std::getenv("ORVEL_FONT_FALLBACK");
    if (setting != nullptr && std::string_view(setting) == "off") {
        return {};
    }
    return SystemFallback();
}

// Remembered lookups and measurements depend on the old callable's answers, so they are dropped.
// m_faces and m_fallbackFonts stay: they describe faces already found and opened, which a new
// callable may name again.
void FontLibrary::SetFallback(FontFallback fallback) {
    m_fallback = std::move(fallback);
    m_faceOf.clear();
    m_reportedMissing = false;
    m_measured = {};
    for (Measured& measured : m_measuredShort) {
        // Zero marks a slot as empty; PixelSize gives at least 1, so a lookup cannot match it.
        measured.pixelSize = 0;
    }
}

// Turns a requested size into the whole pixel size used as a cache key and for the handles. Halves
// round up: 13.5 gives 14; 0.3 gives 1 and 600 gives 512.
int FontLibrary::PixelSize(float fontSize) {
    if (!(fontSize > 1.0f)) { // also NaN
        return 1;
    }
    return std::min(512, static_cast<int>(std::lround(fontSize)));
}

// Maps each path once and keeps the mapping until destruction, so several faces of one collection
// file share the same bytes. A file that could not be mapped is remembered too, with null data,
// and later calls for it go straight to SDL_ttf. Returns null on failure; a font that opens
// belongs to m_opened.
TTF_Font* FontLibrary::OpenFont(const std::string& path, int pixelSize, long index) {
    auto it = m_files.find(path);
    if (it == m_files.end()) {
        MappedFile file;
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        // An empty file cannot be mapped, and SDL_RWFromConstMem takes its size as an int, hence
        // both bounds on st_size.
        if (fd >= 0 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
            info.st_size <= std::numeric_limits<int>::max()) {
            void* data = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (data != MAP_FAILED) {
                file = {data, static_cast<size_t>(info.st_size)};
            }
        }
        // The mapping stays valid after its descriptor is closed.
        if (fd >= 0) {
            close(fd);
        }
        it = m_files.emplace(path, file).first;
    }
    TTF_Font* font = nullptr;
    if (it->second.data == nullptr) {
        // SDL_ttf opens it itself, and says why it cannot.
        font = TTF_OpenFontIndex(path.c_str(), pixelSize, index);
    } else if (SDL_RWops* bytes = SDL_RWFromConstMem(it->second.data, static_cast<int>(it->second.size))) {
        // The 1 hands the SDL_RWops to SDL_ttf, which frees it with the font. That does not
        // release the mapped bytes, which have to outlive the font.
        font = TTF_OpenFontIndexRW(bytes, 1, pixelSize, index);
    }
    if (font != nullptr) {
        // This entry is what lets SizeTo recognise the handle and the destructor close it.
        m_opened.push_back({font, pixelSize, FontFace{path, static_cast<int>(index)}});
    }
    return font;
}

// Makes a shared handle ready at the given size, and skips the resize if it already has it.
// Returns false for a null or unknown handle, and when SDL_ttf refuses the size; the first refusal
// is logged.
bool FontLibrary::SizeTo(TTF_Font* font, int pixelSize) {
    const auto it =
        std::find_if(m_opened.begin(), m_opened.end(), [font](const Opened& opened) { return opened.font == font; });
    if (it == m_opened.end()) {
        return false;
    }
    if (it->pixelSize == pixelSize) {
        return true;
    }
    if (TTF_SetFontSize(font, pixelSize) != 0) {
        if (!m_reportedSize) {
            m_reportedSize = true;
            log::Error("[Render] cannot size font {} to {} px: {}", it->face.path, pixelSize, TTF_GetError());
        }
        return false;
    }
    it->pixelSize = pixelSize;
    return true;
}

// Opens each weight at most once; a failure is remembered in m_tried and not retried. The result
// is the same handle for every size, so after Font(12, false) and then Font(20, false) both
// callers hold one pointer, now set to 20 px. Code that keeps a handle across other calls must use
// SizeTo again.
TTF_Font* FontLibrary::Font(float fontSize, bool bold) {
    const int size = PixelSize(fontSize);
    if (!m_tried[bold]) {
        m_tried[bold] = true;
        TTF_Font* font = m_ttfReady ? OpenFont(m_paths[bold], size, 0) : nullptr;
        if (font == nullptr) {
            if (!m_reported[bold]) {
                m_reported[bold] = true;
                log::Error("[Render] cannot open font {}: {}", m_paths[bold],
                           m_ttfReady ? TTF_GetError() : "no font engine");
            }
        } else {
            PrepareFont(font);
        }
        m_fonts[bold] = font;
    }
    TTF_Font* font = m_fonts[bold];
    return font != nullptr && SizeTo(font, size) ? font : nullptr;
}

// Measures one stretch of text as it would be drawn, fallback fonts included. The per-run widths
// are added up just as RenderLine puts its pieces side by side, so the two must split text the
// same way.
float FontLibrary::Width(TTF_Font* font, int pixelSize, bool bold, std::string_view text) {
    if (text.empty()) {
        return 0.0f;
    }
    if (font == nullptr) {
        // Estimate without a font: 0.55 of the pixel size per code point, so four characters at 20
        // px count as 44.
        return 0.55f * static_cast<float>(pixelSize) * static_cast<float>(CountCodePoints(text));
    }
    auto width = [this, pixelSize](TTF_Font* runFont, std::string_view run) {
        ++m_work.measurements;
        // SDL_ttf wants a terminated string, which a string_view does not promise. The member
        // buffer saves an allocation per measurement.
        m_scratch.assign(run);
        int w = 0;
        int h = 0;
        return runFont != nullptr && SizeTo(runFont, pixelSize) && TTF_SizeUTF8(runFont, m_scratch.c_str(), &w, &h) == 0
                   ? static_cast<float>(w)
                   : 0.0f;
    };
    if (!m_fallback || IsAscii(text)) {
        return width(font, text);
    }
    // The size is already rounded, and PixelSize leaves whole numbers from 1 to 512 unchanged, so
    // the runs get this same size.
    Runs(text, static_cast<float>(pixelSize), bold, m_runs);
    float total = 0.0f;
    for (const FontRun& run : m_runs) {
        total += width(run.font, text.substr(run.begin, run.length));
    }
    return total;
}

// Two caches in a row: code point and weight lead to an index into m_faces, and that index leads
// to an opened font. Characters served by the same face thus share one handle. m_fallback must be
// set, as it is called without a test. Null means no face was found, or it could not be opened or
// sized.
TTF_Font* FontLibrary::FallbackFont(char32_t codePoint, int pixelSize, bool bold) {
    const auto key = std::make_pair(codePoint, bold);
    auto faceIt = m_faceOf.find(key);
    if (faceIt == m_faceOf.end()) {
        int faceIndex = -1;
        if (const std::optional<FontFace> face = m_fallback(codePoint, bold)) {
            const auto known = std::find(m_faces.begin(), m_faces.end(), *face);
            // For a new face, `known` is the end, so the index equals the current count, which is
            // the place push_back fills next: with two faces known, the third gets 2.
            faceIndex = static_cast<int>(known - m_faces.begin());
            if (known == m_faces.end()) {
                m_faces.push_back(*face);
            }
        } else if (!m_reportedMissing) {
            m_reportedMissing = true;
            log::Warning("[Render] no font has U+{:04X}: such characters draw as boxes",
                         static_cast<uint32_t>(codePoint));
        }
        // A miss is stored as -1, so the possibly slow lookup is not repeated for that character.
        faceIt = m_faceOf.emplace(key, faceIndex).first;
    }
    if (faceIt->second < 0) {
        return nullptr;
    }
    auto it = m_fallbackFonts.find(faceIt->second);
    if (it == m_fallbackFonts.end()) {
        const FontFace& face = m_faces[static_cast<size_t>(faceIt->second)];
        TTF_Font* font = m_ttfReady ? OpenFont(face.path, pixelSize, face.index) : nullptr;
        if (font == nullptr) {
            log::Warning("[Render] cannot open fallback font {}: {}", face.path,
                         m_ttfReady ? TTF_GetError() : "no font engine");
        } else {
            PrepareFont(font);
        }
        // A null font is stored as well, so a file that fails to open is neither retried nor
        // logged again.
        it = m_fallbackFonts.emplace(faceIt->second, font).first;
    }
    return it->second != nullptr && SizeTo(it->second, pixelSize) ? it->second : nullptr;
}

// Fills `runs` with adjacent pieces that cover the text in order. Without a fallback or an own
// font, or for ASCII text, one run covers everything; its font may be null and, for empty text,
// its length 0.
void FontLibrary::Runs(std::string_view text, float fontSize, bool bold, std::vector<FontRun>& runs) {
    runs.clear();
    TTF_Font* own = Font(fontSize, bold);
    const int pixelSize = PixelSize(fontSize);
    if (!m_fallback || own == nullptr || IsAscii(text)) {
        runs.push_back({0, static_cast<uint32_t>(text.size()), own, pixelSize});
        return;
    }
    for (size_t at = 0; at < text.size();) {
        const size_t next = NextCodePoint(text, at);
        const char32_t codePoint = DecodeAt(text, at);
        TTF_Font* font = own;
        // Spaces and controls stay with the run they are in.
        if (codePoint > U' ' && TTF_GlyphIsProvided32(own, codePoint) == 0) {
            // With no substitute, the character stays with the own font and is drawn as its
            // missing-glyph box.
            if (TTF_Font* fallback = FallbackFont(codePoint, pixelSize, bold)) {
                font = fallback;
            }
        } else if (codePoint <= U' ' && !runs.empty()) {
            // Two fallback characters with a space between them therefore make one run, not three.
            // A space at the very start takes the own font.
            font = runs.back().font;
        }
        if (!runs.empty() && runs.back().font == font) {
            runs.back().length += static_cast<uint32_t>(next - at);
        } else {
            runs.push_back({static_cast<uint32_t>(at), static_cast<uint32_t>(next - at), font, pixelSize});
        }
        at = next;
    }
}

// Returns white text whose shape is in the alpha channel, or null for an empty line or when
// nothing could be drawn. The caller owns the surface and frees it.
SDL_Surface* FontLibrary::RenderLine(std::string_view line, float fontSize, bool bold) {
    if (line.empty()) {
        return nullptr;
    }
    std::vector<FontRun> runs;
    Runs(line, fontSize, bold, runs);
    std::string piece;
    if (runs.size() == 1) {
        // Resolving other characters or sizes may have resized the shared handle, so the run's
        // size is set again before drawing.
        if (runs[0].font == nullptr || !SizeTo(runs[0].font, runs[0].pixelSize)) {
            return nullptr;
        }
        piece.assign(line);
        return TTF_RenderUTF8_Blended(runs[0].font, piece.c_str(), SDL_Color{255, 255, 255, 255});
    }
    // Each run on its own, then side by side with their baselines (ascents) lined up.
    std::vector<SDL_Surface*> parts;
    int width = 0;
    int ascent = 0;
    for (const FontRun& run : runs) {
        SDL_Surface* part = nullptr;
        if (run.font != nullptr && SizeTo(run.font, run.pixelSize)) {
            piece.assign(line.substr(run.begin, run.length));
            part = TTF_RenderUTF8_Blended(run.font, piece.c_str(), SDL_Color{255, 255, 255, 255});
        }
        if (part != nullptr) {
            width += part->w;
            ascent = std::max(ascent, TTF_FontAscent(run.font));
        }
        // Null parts are kept so that parts[i] and runs[i] keep matching in the loops below.
        parts.push_back(part);
    }
    int height = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        if (parts[i] != nullptr) {
            // Each part is pushed down by the difference in ascent. With ascents 15 and 18 and
            // heights 19 and 24, the offsets are 3 and 0, and the surface needs max(22, 24) = 24
            // rows.
            height = std::max(height, ascent - TTF_FontAscent(runs[i].font) + parts[i]->h);
        }
    }
    SDL_Surface* surface = nullptr;
    if (width > 0 && height > 0) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    }
    if (surface != nullptr) {
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 0));
        int x = 0;
        for (size_t i = 0; i < runs.size(); ++i) {
            if (parts[i] == nullptr) {
                continue;
            }
            // Without blending, the blit copies the alpha values as they are; blending would mix
            // them into the transparent background.
            SDL_SetSurfaceBlendMode(parts[i], SDL_BLENDMODE_NONE);
            SDL_Rect at{x, ascent - TTF_FontAscent(runs[i].font), parts[i]->w, parts[i]->h};
            SDL_BlitSurface(parts[i], nullptr, surface, &at);
            x += parts[i]->w;
        }
    }
    // Runs even if the target surface could not be created, since the parts are owned here either
    // way.
    for (SDL_Surface* part : parts) {
        if (part != nullptr) {
            SDL_FreeSurface(part);
        }
    }
    return surface;
}

// Sizing comes first, since ascent and height depend on the current size. A successful SizeTo also
// proves the handle is in m_opened, so the search below finds it.
std::optional<FontLibrary::OpenedFace> FontLibrary::FaceOf(TTF_Font* font, int pixelSize) {
    if (font == nullptr || !SizeTo(font, pixelSize)) {
        return std::nullopt;
    }
    const auto it =
        std::find_if(m_opened.begin(), m_opened.end(), [font](const Opened& opened) { return opened.font == font; });
    return OpenedFace{it->face, pixelSize, TTF_FontAscent(font), TTF_FontHeight(font)};
}

// Taken from the own font alone, so fallback characters do not change line spacing. Without a font
// it is 1.2 times the pixel size: 24 for 20 px.
float FontLibrary::LineHeight(float fontSize, bool bold) {
    TTF_Font* font = Font(fontSize, bold);
    if (font == nullptr) {
        return 1.2f * static_cast<float>(PixelSize(fontSize));
    }
    return static_cast<float>(TTF_FontLineSkip(font));
}

// Asks about the own font, not the fallback. The size of 16 has no bearing on the answer, but the
// shared handle is left at it.
bool FontLibrary::HasGlyph(char32_t codePoint, bool bold) {
    TTF_Font* font = Font(16.0f, bold);
    return font != nullptr && TTF_GlyphIsProvided32(font, codePoint) != 0;
}

// Width of a single glyph, without kerning. The font is chosen by the same rule as in Runs, so
// that sums of advances stay close to the widths Width measures.
float FontLibrary::Advance(TTF_Font* font, int pixelSize, bool bold, char32_t codePoint) {
    ++m_work.advances;
    if (font == nullptr) {
        return 0.55f * static_cast<float>(pixelSize);
    }
    if (m_fallback && codePoint > U' ' && TTF_GlyphIsProvided32(font, codePoint) == 0) {
        if (TTF_Font* fallback = FallbackFont(codePoint, pixelSize, bold)) {
            font = fallback;
        }
    }
    if (!SizeTo(font, pixelSize)) {
        return 0.0f;
    }
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    int advance = 0;
    return TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance) == 0 ? static_cast<float>(advance)
                                                                                          : 0.0f;
}

// Built on first use for a size and weight. The font is not part of the key, so callers must pass
// the one Font returns for that size and weight.
const std::array<float, 128>& FontLibrary::AsciiAdvances(TTF_Font* font, int pixelSize, bool bold) {
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = m_asciiAdvances.find(key); it != m_asciiAdvances.end()) {
        return it->second;
    }
    std::array<float, 128> advances{};
    for (char32_t c = 0; c < advances.size(); ++c) {
        advances[c] = Advance(font, pixelSize, bold, c);
    }
    return m_asciiAdvances.emplace(key, advances).first->second;
}

// Adds advances from `begin` until the next one would pass `limit`, then lowers `end` to the start
// of that code point. With advances of 10, a limit of 25 and a range of 0 to 5, it returns 20 and
// sets `end` to 2. Reaching the limit exactly still fits. Both offsets must lie on code point
// boundaries.
float FontLibrary::SumAdvances(TTF_Font* font, int pixelSize, bool bold, std::string_view text, size_t begin,
                               size_t& end, float limit) {
    const std::array<float, 128>& ascii = AsciiAdvances(font, pixelSize, bold);
    float sum = 0.0f;
    for (size_t at = begin; at < end; at = NextCodePoint(text, at)) {
        const auto lead = static_cast<unsigned char>(text[at]);
        float advance = 0.0f;
        if (lead < 0x80) {
            ++m_work.advances;
            advance = ascii[lead];
        } else {
            advance = Advance(font, pixelSize, bold, DecodeAt(text, at));
        }
        if (sum + advance > limit) {
            end = at;
            break;
        }
        sum += advance;
    }
    return sum;
}

// `end` is a by-value copy that SumAdvances lowers. The result can equal `begin` when even the
// first code point is too wide, so callers that must advance take the maximum with NextCodePoint.
size_t FontLibrary::AdvanceEnd(TTF_Font* font, int pixelSize, bool bold, std::string_view text, size_t begin,
                               size_t end, float limit) {
    SumAdvances(font, pixelSize, bold, text, begin, end, limit);
    return end;
}

float FontLibrary::AdvanceWidth(TTF_Font* font, int pixelSize, bool bold, std::string_view text, size_t begin,
                                size_t end) {
    // An infinite limit stops nothing, so the whole range is summed.
    return SumAdvances(font, pixelSize, bold, text, begin, end, std::numeric_limits<float>::infinity());
}

// Finds where to break a word wider than the line. The summed advances give a first guess, which
// the measured width then corrects, as kerning can make the two differ. The range must not be
// empty; at least one code point is taken even if it does not fit, or Layout would not move on.
size_t FontLibrary::CutWord(TTF_Font* font, int pixelSize, bool bold, std::string_view text, size_t begin, size_t end,
                            float maxWidth) {
    const auto fits = [&](size_t until) {
        return Width(font, pixelSize, bold, text.substr(begin, until - begin)) <= maxWidth;
    };
    const size_t first = NextCodePoint(text, begin);
    size_t cut = std::max(first, AdvanceEnd(font, pixelSize, bold, text, begin, end, maxWidth));
    // Past this length the guess is final, which avoids measuring long text again for each step.
    if (end - begin > kAdvancesOnly) {
        return cut;
    }
    // Back while the measured width is over, then on while the next code point still fits.
    while (cut > first && !fits(cut)) {
        // UTF-8 is walked forward here, so the code point before `cut` is found by scanning from
        // `first`: with ASCII, first 1 and cut 4, it ends at 3.
        size_t previous = first;
        for (size_t at = first; at < cut; at = NextCodePoint(text, at)) {
            previous = at;
        }
        cut = previous;
    }
    while (cut < end) {
        const size_t next = NextCodePoint(text, cut);
        if (!fits(next)) {
            break;
        }
        cut = next;
    }
    return cut;
}

// Splits text into lines given as byte ranges, first at newlines and then, for a positive
// maxWidth, between or inside words. cutShort reports that maxLines or cutWidth left text out.
// Empty text gives no lines and a zero size, but lineHeight is still set.
void FontLibrary::Layout(std::string_view text, float fontSize, float maxWidth, bool bold, TextLayout& layout,
                         LayoutBounds bounds) {
    layout.lines.clear();
    layout.size = {};
    layout.cutShort = false;
    const int pixelSize = PixelSize(fontSize);
    TTF_Font* font = Font(fontSize, bold);
    layout.lineHeight = LineHeight(fontSize, bold);
    if (text.empty()) {
        return;
    }
    const bool wrap = maxWidth > 0.0f;
    // A line of a word too long to measure (byAdvances) keeps its summed advances as its width.
    auto emit = [&](size_t begin, size_t end, bool byAdvances = false) {
        // Trailing spaces count neither in the range nor in the width; a line of nothing but
        // spaces becomes an empty line.
        while (end > begin && text[end - 1] == ' ') {
            --end;
        }
        const float width = byAdvances || end - begin > kAdvancesOnly
                                ? AdvanceWidth(font, pixelSize, bold, text, begin, end)
                                : Width(font, pixelSize, bold, text.substr(begin, end - begin));
        layout.lines.push_back({static_cast<uint32_t>(begin), static_cast<uint32_t>(end - begin), width});
        ++m_work.lines;
    };
    const auto full = [&] { return layout.lines.size() >= bounds.maxLines; };

    size_t paragraphBegin = 0;
    // The `<=` gives text ending in a newline its last empty line: for "a\n" the second paragraph
    // begins at 2, equal to the size, and is emitted empty.
    while (paragraphBegin <= text.size()) {
        if (full()) {
            layout.cutShort = true;
            break;
        }
        size_t paragraphEnd = text.find('\n', paragraphBegin);
        if (paragraphEnd == std::string_view::npos) {
            paragraphEnd = text.size();
        }
        if (!wrap) {
            size_t end = paragraphEnd;
            // Without wrapping, a long paragraph can be cut at cutWidth, so the cost follows the
            // visible part and not the full length.
            if (bounds.cutWidth > 0.0f && end - paragraphBegin > kAdvancesOnly) {
                end = std::max(NextCodePoint(text, paragraphBegin),
                               AdvanceEnd(font, pixelSize, bold, text, paragraphBegin, end, bounds.cutWidth));
                layout.cutShort = layout.cutShort || end < paragraphEnd;
            }
            emit(paragraphBegin, end);
        } else {
            // Greedy: extend the line word by word; a word wider than a whole line is cut between code
            // points, keeping at least one per line so the loop always advances. The glyph advances (one pass
            // that stops past the line) rule out what cannot fit and place a cut; the measured width of the
            // line settles it, so a long word costs about its own length.
            const float bound = maxWidth * kAdvanceSlack + static_cast<float>(pixelSize);
            // lineBegin to lineEnd is the part already accepted, and `at` is where the next word
            // is looked for. With maxWidth 50 and 10 per character, "aaa bbb" accepts "aaa", finds
            // 70 too wide, emits 0 to 3, skips the space and tries "bbb" again from 4.
            size_t lineBegin = paragraphBegin;
            size_t lineEnd = paragraphBegin; // end of the last word that fits
            size_t at = paragraphBegin;
            size_t cutWordEnd = paragraphBegin; // the end of the word a cut was made in
            while (at < paragraphEnd && !full()) {
                size_t wordEnd = at;
                // The remainder of a cut word keeps its known end, so a long word is not searched
                // again for each line it fills.
                if (cutWordEnd > at) {
                    wordEnd = cutWordEnd;
                } else {
                    // Spaces before a word belong to the candidate, so they are measured with it
                    // when it joins the line.
                    while (wordEnd < paragraphEnd && text[wordEnd] == ' ') {
                        ++wordEnd;
                    }
                    // The word's end found by memchr: a word of a megabyte is passed over at once.
                    wordEnd = std::min(text.substr(0, paragraphEnd).find(' ', wordEnd), paragraphEnd);
                }
                // Short candidates are measured at once. Longer ones must first pass the cheaper
                // sum, whose bound is looser than maxWidth so that a small difference from the
                // measured width does not reject a line that fits.
                const bool mayFit = wordEnd - lineBegin <= kMeasuredOutright ||
                                    AdvanceEnd(font, pixelSize, bold, text, lineBegin, wordEnd, bound) == wordEnd;
                if (mayFit && Width(font, pixelSize, bold, text.substr(lineBegin, wordEnd - lineBegin)) <= maxWidth) {
                    lineEnd = wordEnd;
                    at = wordEnd;
                    continue;
                }
                if (lineEnd > lineBegin) {
                    emit(lineBegin, lineEnd);
                    lineBegin = lineEnd;
                    while (lineBegin < paragraphEnd && text[lineBegin] == ' ') {
                        ++lineBegin;
                    }
                    lineEnd = lineBegin;
                    at = lineBegin;
                    continue;
                }
                // The word alone is too wide: take as many code points as fit.
                const size_t cut = CutWord(font, pixelSize, bold, text, lineBegin, wordEnd, maxWidth);
                emit(lineBegin, cut, wordEnd - lineBegin > kAdvancesOnly);
                cutWordEnd = wordEnd;
                // The rest of the word starts the next line. Seven characters of 10 in a width of
                // 50 give a line of five, and the loop goes on with the other two.
                lineBegin = cut;
                lineEnd = cut;
                at = cut;
            }
            // The rest of the paragraph; an empty paragraph is an empty line, spaces after a break are not.
            if (full()) {
                // Covers text left in this paragraph; further paragraphs are caught by the check
                // at the top of the outer loop.
                layout.cutShort = layout.cutShort || lineBegin < paragraphEnd;
            } else if (lineBegin < paragraphEnd || lineBegin == paragraphBegin) {
                emit(lineBegin, paragraphEnd);
            }
        }
        // Steps over the newline. After the last paragraph this is one past the text size, which
        // ends the loop.
        paragraphBegin = paragraphEnd + 1;
    }

    for (const TextLine& line : layout.lines) {
        layout.size.w = std::max(layout.size.w, line.width);
    }
    layout.size.h = layout.lineHeight * static_cast<float>(layout.lines.size());
}

// Short texts go to a hashed table with one slot per hash, longer ones to a small list searched in
// order. The key holds the rounded size, so 13.6 and 14.2 share an entry; Layout uses the font
// size in rounded form too.
SizeF FontLibrary::MeasureText(std::string_view text, float fontSize, float maxWidth, bool bold) {
    const int pixelSize = PixelSize(fontSize);
    const auto same = [&](const Measured& measured) {
        return measured.pixelSize == pixelSize && measured.bold == bold && measured.maxWidth == maxWidth &&
               measured.text == text;
    };
    Measured* slot = nullptr;
    if (text.size() <= kMeasuredShortBytes) {
        size_t hash = std::hash<std::string_view>{}(text);
        hash ^= (static_cast<size_t>(pixelSize) << 1 | static_cast<size_t>(bold)) * 0x9e3779b97f4a7c15ULL +
                std::hash<float>{}(maxWidth);
        slot = &m_measuredShort[(hash ^ hash >> 29) % m_measuredShort.size()];
        // The full comparison makes hash collisions harmless: a different text in the slot is
        // measured afresh and overwrites it.
        if (same(*slot)) {
            return slot->size;
        }
    } else if (const auto it = std::find_if(m_measured.begin(), m_measured.end(), same); it != m_measured.end()) {
        return it->size;
    }
    Layout(text, fontSize, maxWidth, bold, m_measureLayout);
    if (slot == nullptr) {
        // Long texts replace entries in turn, so the one stored longest ago goes first.
        slot = &m_measured[m_nextMeasured];
        m_nextMeasured = (m_nextMeasured + 1) % m_measured.size();
    }
    if (slot->text.capacity() > kMeasuredKeptBytes && text.size() <= kMeasuredKeptBytes) {
        std::string().swap(slot->text); // a huge text once measured does not hold its memory for good
    }
    slot->text.assign(text);
    slot->pixelSize = pixelSize;
    slot->maxWidth = maxWidth;
    slot->bold = bold;
    slot->size = m_measureLayout.size;
    return slot->size;
}

// Goes past the caches, whose entries record neither the bounds nor whether the text was cut
// short.
SizeF FontLibrary::MeasureText(std::string_view text, float fontSize, float maxWidth, bool bold, LayoutBounds bounds,
                               bool& cutShort) {
    Layout(text, fontSize, maxWidth, bold, m_measureLayout, bounds);
    cutShort = m_measureLayout.cutShort;
    return m_measureLayout.size;
}

// Shares the default library's fonts and cached measurements.
SizeF MeasureText(std::string_view text, float fontSize, float maxWidth, bool bold) {
    return FontLibrary::Default().MeasureText(text, fontSize, maxWidth, bold);
}

} // namespace orvel::platform::render
