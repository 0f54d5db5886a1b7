#include "platform/render/FontLibrary.h"

#include "platform/core/Log.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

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

size_t NextCodePoint(std::string_view text, size_t at) {
    return std::min(text.size(), at + SequenceLength(static_cast<unsigned char>(text[at])));
}

size_t CountCodePoints(std::string_view text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); at = NextCodePoint(text, at)) {
        ++count;
    }
    return count;
}

} // namespace

FontLibrary::FontLibrary(std::string regularPath, std::string boldPath)
    : m_paths{std::move(regularPath), std::move(boldPath)} {
    if (TTF_Init() != 0) {
        log::Error("[Render] font engine did not start: {}", TTF_GetError());
        return;
    }
    m_ttfReady = true;
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : m_fonts) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
    if (m_ttfReady) {
        TTF_Quit();
    }
}

FontLibrary& FontLibrary::Default() {
    static FontLibrary library;
    return library;
}

int FontLibrary::PixelSize(float fontSize) {
    if (!(fontSize > 1.0f)) { // also NaN
        return 1;
    }
    return std::min(512, static_cast<int>(std::lround(fontSize)));
}

TTF_Font* FontLibrary::Font(float fontSize, bool bold) {
    const int size = PixelSize(fontSize);
    const auto key = std::make_pair(size, bold);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) {
        return it->second;
    }
    TTF_Font* font = nullptr;
    if (m_ttfReady) {
        font = TTF_OpenFont(m_paths[bold].c_str(), size);
    }
    if (font == nullptr) {
        if (!m_reported[bold]) {
            m_reported[bold] = true;
            log::Error("[Render] cannot open font {}: {}", m_paths[bold],
                       m_ttfReady ? TTF_GetError() : "no font engine");
        }
    } else {
        // Left to right with the common script: the shaper neither reorders nor joins letters, so glyphs
        // come out exactly in the order of the string.
        TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(font, "Zyyy");
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    m_fonts.emplace(key, font);
    return font;
}

float FontLibrary::Width(TTF_Font* font, int pixelSize, std::string_view text) {
    if (text.empty()) {
        return 0.0f;
    }
    if (font == nullptr) {
        return 0.55f * static_cast<float>(pixelSize) * static_cast<float>(CountCodePoints(text));
    }
    m_scratch.assign(text);
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font, m_scratch.c_str(), &w, &h) != 0) {
        return 0.0f;
    }
    return static_cast<float>(w);
}

float FontLibrary::LineHeight(float fontSize, bool bold) {
    TTF_Font* font = Font(fontSize, bold);
    if (font == nullptr) {
        return 1.2f * static_cast<float>(PixelSize(fontSize));
    }
    return static_cast<float>(TTF_FontLineSkip(font));
}

bool FontLibrary::HasGlyph(char32_t codePoint, bool bold) {
    TTF_Font* font = Font(16.0f, bold);
    return font != nullptr && TTF_GlyphIsProvided32(font, codePoint) != 0;
}

void FontLibrary::Layout(std::string_view text, float fontSize, float maxWidth, bool bold, TextLayout& layout) {
    layout.lines.clear();
    layout.size = {};
    const int pixelSize = PixelSize(fontSize);
    TTF_Font* font = Font(fontSize, bold);
    layout.lineHeight = LineHeight(fontSize, bold);
    if (text.empty()) {
        return;
    }
    const bool wrap = maxWidth > 0.0f;
    auto emit = [&](size_t begin, size_t end) {
        while (end > begin && text[end - 1] == ' ') {
            --end;
        }
        const float width = Width(font, pixelSize, text.substr(begin, end - begin));
        layout.lines.push_back({static_cast<uint32_t>(begin), static_cast<uint32_t>(end - begin), width});
    };

    size_t paragraphBegin = 0;
    while (paragraphBegin <= text.size()) {
        size_t paragraphEnd = text.find('\n', paragraphBegin);
        if (paragraphEnd == std::string_view::npos) {
            paragraphEnd = text.size();
        }
        if (!wrap) {
            emit(paragraphBegin, paragraphEnd);
        } else {
            // Greedy: extend the line word by word; a word wider than a whole line is cut between code
            // points, keeping at least one per line so the loop always advances.
            size_t lineBegin = paragraphBegin;
            size_t lineEnd = paragraphBegin; // end of the last word that fits
            size_t at = paragraphBegin;
            while (at < paragraphEnd) {
                size_t wordEnd = at;
                while (wordEnd < paragraphEnd && text[wordEnd] == ' ') {
                    ++wordEnd;
                }
                while (wordEnd < paragraphEnd && text[wordEnd] != ' ') {
                    ++wordEnd;
                }
                if (Width(font, pixelSize, text.substr(lineBegin, wordEnd - lineBegin)) <= maxWidth) {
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
                size_t cut = NextCodePoint(text, lineBegin);
                while (cut < wordEnd) {
                    const size_t next = NextCodePoint(text, cut);
                    if (Width(font, pixelSize, text.substr(lineBegin, next - lineBegin)) > maxWidth) {
                        break;
                    }
                    cut = next;
                }
                emit(lineBegin, cut);
                lineBegin = cut;
                lineEnd = cut;
                at = cut;
            }
            // The rest of the paragraph; an empty paragraph is an empty line, spaces after a break are not.
            if (lineBegin < paragraphEnd || lineBegin == paragraphBegin) {
                emit(lineBegin, paragraphEnd);
            }
        }
        paragraphBegin = paragraphEnd + 1;
    }

    for (const TextLine& line : layout.lines) {
        layout.size.w = std::max(layout.size.w, line.width);
    }
    layout.size.h = layout.lineHeight * static_cast<float>(layout.lines.size());
}

SizeF FontLibrary::MeasureText(std::string_view text, float fontSize, float maxWidth, bool bold) {
    TextLayout layout;
    Layout(text, fontSize, maxWidth, bold, layout);
    return layout.size;
}

SizeF MeasureText(std::string_view text, float fontSize, float maxWidth, bool bold) {
    return FontLibrary::Default().MeasureText(text, fontSize, maxWidth, bold);
}

} // namespace orvel::platform::render
