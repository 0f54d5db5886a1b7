/*
 * Turns Text commands into pixels, laying a text out again just when its cached entry is missing
 * or stale. Draw asks TextTexture for an entry, which builds a key in m_lookupKey and either finds
 * a match in m_texts or has RenderLines make one, from atlas quads first and as a texture if that
 * fails. A very tall text keeps its line list in one entry, and TallTextLines adds entries for the
 * runs of lines that show. EvictUnused must run every frame for old entries to go, and Release
 * must come while the SDL renderer still exists.
 */
#include "platform/render/RenderTexts.h"

#include "platform/render/RendererShared.h"
#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>

namespace orvel::platform::render {

using namespace detail;

namespace {

// Texts unused for this many frames are dropped (checked once a second at 60 fps).
constexpr int64_t kTextKeepFrames = 120;
constexpr int64_t kTextSweepFrames = 60;

} // namespace

RenderTexts::RenderTexts(SDL_Renderer* renderer, FontLibrary& fonts) : m_renderer(renderer), m_fonts(fonts) {}

// The Renderer calls Release itself before it destroys the SDL renderer; this second call then
// finds an empty map and does nothing.
RenderTexts::~RenderTexts() {
    Release();
}

// TextEntry holds a plain SDL_Texture pointer, so clearing the map alone would leak the textures.
void RenderTexts::Release() {
    for (auto& [key, entry] : m_texts) {
        if (entry.texture != nullptr) {
            SDL_DestroyTexture(entry.texture);
        }
    }
    m_texts.clear();
    m_glyphs.reset();
}

// Remembers the settings until AtlasLines makes the atlas and passes them on. An atlas that
// already exists is not told, so this belongs before the first text is drawn.
void RenderTexts::BlendInPlace(bool on, SDL_Surface* screen) {
    m_blendInPlace = on;
    m_screen = screen;
}

// The key holds what shapes the rendered glyphs. Colour, vertical alignment and the box's position
// are left out, as Draw applies them, so one entry serves the same text in several colours and
// places. m_lookupKey is a member so that its string buffer is reused between lookups.
const RenderTexts::TextEntry* RenderTexts::TextTexture(std::string_view text, const DrawCommand& command,
                                                       const TextFrame& frame) {
    m_lookupKey.text.assign(text);
    m_lookupKey.textHash = std::hash<std::string_view>{}(text);
    m_lookupKey.pixelSize = FontLibrary::PixelSize(command.fontSize);
    m_lookupKey.bold = command.bold;
    m_lookupKey.hAlign = command.hAlign;
    // At least 1, so that a wrapped text in an empty box cannot share the -1 of an unwrapped one.
    // A box 200.4 wide gives 200.
    m_lookupKey.wrapWidth = command.wrap ? std::max(1, static_cast<int>(std::lround(command.rect.w))) : -1;
    // These two values mean the whole text. TallTextLines later overwrites them, with a count of
    // at least 1, so the key of a run never equals the key of the full text.
    m_lookupKey.firstLine = 0;
    m_lookupKey.lineCount = -1;
    // No line is laid out past what fills the box, or a screen where the text may overflow its box (a word of
    // a megabyte wraps to a screenful), nor an unwrapped line past a screen's width beyond the box.
    const float boxLineHeight = m_fonts.LineHeight(command.fontSize, command.bold);
    const float boxHeight = std::max(command.rect.h, static_cast<float>(frame.height));
    m_lookupKey.boxLines = -1;
    if (boxHeight > 0.0f && boxLineHeight > 0.0f) { // false for NaN
        // With a box 100 high, a screen 960 high and lines of 24 this gives 960 / 24 = 40 lines.
        // The division is done in double and capped before the cast, and the cap leaves room for
        // the + 1 in TextKeyHash.
        m_lookupKey.boxLines = static_cast<int>(
            std::min(std::ceil(static_cast<double>(boxHeight) / boxLineHeight), static_cast<double>(INT32_MAX - 1)));
        m_lookupKey.boxLines = std::max(1, m_lookupKey.boxLines);
    }
    // The entry is handed on by reference while TallTextLines may insert another one. That works
    // because unordered_map keeps its elements in place when it grows.
    if (auto it = m_texts.find(m_lookupKey); it != m_texts.end() && !Stale(it->second)) {
        it->second.lastUsedFrame = frame.frame;
        return it->second.tall ? TallTextLines(text, command, it->second, frame) : &it->second;
    } else if (it != m_texts.end()) {
        // No texture to destroy here: a stale entry has quads, and an entry with quads has no
        // texture.
        m_texts.erase(it);
    }

    const float wrapWidth = command.wrap ? static_cast<float>(m_lookupKey.wrapWidth) : 0.0f;
    LayoutBounds bounds;
    if (m_lookupKey.boxLines > 0) {
        bounds.maxLines = static_cast<size_t>(m_lookupKey.boxLines);
    }
    bounds.cutWidth = std::max(0.0f, command.rect.w) + static_cast<float>(frame.width);
    m_fonts.Layout(text, command.fontSize, wrapWidth, command.bold, m_layout, bounds);
    const int lineHeight = static_cast<int>(std::lround(m_layout.lineHeight));
    TextEntry entry;
    // Compared in 64 bits, as the product can pass the range of int. On a screen 960 high the
    // limit is 7680 pixels, so 320 lines of 24 are rendered whole and 321 are tall.
    if (static_cast<int64_t>(lineHeight) * static_cast<int64_t>(m_layout.lines.size()) >
        static_cast<int64_t>(kTallTextScreens) * frame.height) {
        entry.tall = true;
        // Copied, because m_layout is overwritten by the next text laid out, while this entry may
        // serve many frames.
        entry.lines = m_layout.lines;
        entry.lineHeight = lineHeight;
        entry.blockHeight = lineHeight * static_cast<int>(m_layout.lines.size());
        entry.width = static_cast<int>(std::ceil(m_layout.size.w));
    } else {
        entry = RenderLines(text, command, m_layout.lines, lineHeight, 0);
    }
    entry.lastUsedFrame = frame.frame;
    auto [it, inserted] = m_texts.emplace(m_lookupKey, std::move(entry));
    return it->second.tall ? TallTextLines(text, command, it->second, frame) : &it->second;
}

// Works out where the whole block would sit, keeps the lines that cross the visible band and
// caches that run under its own key. Scrolling by less than a line often finds the same run again.
const RenderTexts::TextEntry* RenderTexts::TallTextLines(std::string_view text, const DrawCommand& command,
                                                         const TextEntry& tall, const TextFrame& frame) {
    const RectF& r = command.rect;
    float top = r.y;
    if (command.vAlign == VAlign::Middle) {
        top = r.y + (r.h - static_cast<float>(tall.blockHeight)) / 2.0f;
    } else if (command.vAlign == VAlign::Bottom) {
        top = r.y + r.h - static_cast<float>(tall.blockHeight);
    }
    // The same rounding as in Draw, so the lines picked here are the ones that land in the visible
    // band there.
    top = std::floor(top + 0.5f);
    float shownTop = 0.0f;
    float shownBottom = static_cast<float>(frame.height);
    if (frame.clip != nullptr) {
        shownTop = frame.clip->y;
        shownBottom = frame.clip->y + frame.clip->h;
    }
    const int count = static_cast<int>(tall.lines.size());
    const float lineHeight = static_cast<float>(std::max(1, tall.lineHeight));
    // With the block's top at -1000, lines of 24 and a band from 0 to 960, first is floor(41.67) =
    // 41 and last is ceil(81.67) = 82, so 41 lines are drawn. Lines cut by an edge of the band are
    // included.
    const int first = std::clamp(static_cast<int>(std::floor((shownTop - top) / lineHeight)), 0, count);
    const int last = std::clamp(static_cast<int>(std::ceil((shownBottom - top) / lineHeight)), first, count);
    // The block lies wholly outside the band, or has no lines. Draw takes the null as nothing to
    // do.
    if (first == last) {
        return nullptr;
    }
    m_lookupKey.firstLine = first;
    m_lookupKey.lineCount = last - first;
    if (auto it = m_texts.find(m_lookupKey); it != m_texts.end() && !Stale(it->second)) {
        it->second.lastUsedFrame = frame.frame;
        return &it->second;
    } else if (it != m_texts.end()) {
        m_texts.erase(it);
    }
    const std::span<const TextLine> shown(tall.lines.data() + first, static_cast<size_t>(last - first));
    TextEntry entry = RenderLines(text, command, shown, tall.lineHeight, tall.width);
    entry.width = tall.width;
    // RenderLines set the height of the run alone. Draw aligns by blockHeight, so it needs the
    // whole block's height here, and then adds top to reach the run: in the example above, 41 * 24
    // = 984 below -1000, at -16.
    entry.blockHeight = tall.blockHeight;
    entry.top = first * tall.lineHeight;
    entry.lastUsedFrame = frame.frame;
    auto [it, inserted] = m_texts.emplace(m_lookupKey, std::move(entry));
    return &it->second;
}

RenderTexts::TextEntry RenderTexts::RenderLines(std::string_view text, const DrawCommand& command,
                                                std::span<const TextLine> lines, int lineHeight, int blockWidth) {
    TextEntry entry;
    if (m_fromAtlas && AtlasLines(text, command, lines, lineHeight, blockWidth, entry)) {
        return entry;
    }
    // AtlasLines may have failed halfway and left quads behind. They have to go, or Stale would
    // later judge a textured entry by them.
    entry = {};
    TTF_Font* font = m_fonts.Font(command.fontSize, command.bold);
    int width = blockWidth;
    std::vector<SDL_Surface*> rendered;
    rendered.reserve(lines.size());
    for (const TextLine& l : lines) {
        SDL_Surface* line = nullptr;
        if (font != nullptr && l.length > 0) {
            line = m_fonts.RenderLine(text.substr(l.begin, l.length), command.fontSize, command.bold);
        }
        if (line != nullptr && blockWidth == 0) {
            width = std::max(width, line->w);
        }
        // Null is kept for an empty or failed line, because the index in this list is the line's
        // row in the block.
        rendered.push_back(line);
    }
    const int height = lineHeight * static_cast<int>(rendered.size());
    entry.blockHeight = height;
    if (width > 0 && height > 0) {
        SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPixelFormat);
        if (block != nullptr) {
            // White with zero alpha: the gaps stay invisible, and the colour modulation in Draw
            // tints the white glyphs.
            SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
            for (size_t i = 0; i < rendered.size(); ++i) {
                SDL_Surface* line = rendered[i];
                if (line == nullptr) {
                    continue;
                }
                int x = 0;
                if (command.hAlign == HAlign::Center) {
                    x = (width - line->w) / 2;
                } else if (command.hAlign == HAlign::Right) {
                    x = width - line->w;
                }
                // Lines never overlap, so copying (not blending) keeps the glyphs' own coverage.
                SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
                SDL_Rect at{x, static_cast<int>(i) * lineHeight, line->w, line->h};
                SDL_BlitSurface(line, nullptr, block, &at);
            }
            // When this fails the entry stays without texture and size. It is cached all the same,
            // and Draw skips it.
            entry.texture = SDL_CreateTextureFromSurface(m_renderer, block);
            if (entry.texture != nullptr) {
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                entry.width = width;
                entry.height = height;
            }
            // The texture has its own copy of the pixels, so the block can go at once.
            SDL_FreeSurface(block);
        }
    }
    for (SDL_Surface* line : rendered) {
        if (line != nullptr) {
            SDL_FreeSurface(line);
        }
    }
    return entry;
}

bool RenderTexts::AtlasLines(std::string_view text, const DrawCommand& command, std::span<const TextLine> lines,
                             int lineHeight, int blockWidth, TextEntry& entry) {
    if (m_glyphs == nullptr) {
        m_glyphs = std::make_unique<GlyphAtlas>(m_renderer, m_fonts);
        m_glyphs->BlendInPlace(m_blendInPlace, m_screen);
    }
    const int height = lineHeight * static_cast<int>(lines.size());
    // Each line from the block's left edge first; aligned once the block's width is known.
    m_lineQuads.clear();
    size_t codeUnits = 0; // at least one per glyph drawn
    for (const TextLine& l : lines) {
        codeUnits += l.length;
    }
    entry.quads.reserve(codeUnits);
    int width = blockWidth;
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextLine& l = lines[i];
        int lineWidth = 0;
        if (l.length > 0 && !m_glyphs->AddLine(text.substr(l.begin, l.length), command.fontSize, command.bold, 0,
                                               static_cast<int>(i) * lineHeight, 0, height, entry.quads, lineWidth)) {
            // The quads added so far stay in the entry; RenderLines throws them away and renders a
            // texture instead.
            return false;
        }
        // Stores where the line's quads end, not how many there are; the next line begins at that
        // index.
        m_lineQuads.push_back({entry.quads.size(), lineWidth});
        if (blockWidth == 0) {
            width = std::max(width, lineWidth);
        }
    }
    if (!m_glyphs->IsCurrent(entry.quads)) { // a later line's glyphs took an earlier one's page
        return false;
    }
    size_t begin = 0;
    size_t kept = 0;
    for (const auto& [end, lineWidth] : m_lineQuads) {
        int shift = 0;
        if (command.hAlign == HAlign::Center) {
            shift = (width - lineWidth) / 2;
        } else if (command.hAlign == HAlign::Right) {
            shift = width - lineWidth;
        }
        // Within the block, as a line copied into it is cut at its edges.
        for (size_t q = begin; q < end; ++q) {
            // A copy, since entries are written back into the same list. kept never passes q, so
            // no quad is overwritten before it is read.
            GlyphQuad quad = entry.quads[q];
            const int left = std::max(quad.x + shift, 0);
            const int right = std::min(quad.x + shift + quad.width, width);
            if (right <= left) {
                continue;
            }
            // Cutting the left side moves the source by the same amount. A quad 10 wide that lands
            // at -3 gets left 0 and right 7, so its source starts 3 further in and its width
            // becomes 7.
            quad.sourceX = static_cast<int16_t>(quad.sourceX + left - (quad.x + shift));
            quad.width = static_cast<int16_t>(right - left);
            quad.x = left;
            entry.quads[kept++] = quad;
        }
        begin = end;
    }
    entry.quads.resize(kept);
    entry.blockHeight = height;
    if (width > 0 && height > 0) {
        entry.width = width;
        entry.height = height;
    }
    return true;
}

// Entries with a texture, or with nothing to draw, have no quads and so never go stale.
bool RenderTexts::Stale(const TextEntry& entry) const {
    return !entry.quads.empty() && (m_glyphs == nullptr || !m_glyphs->IsCurrent(entry.quads));
}

// The cached entries were made the other way, so they are dropped and made again when next drawn.
// The atlas itself stays.
void RenderTexts::SetFromAtlas(bool fromAtlas) {
    if (fromAtlas == m_fromAtlas) {
        return;
    }
    m_fromAtlas = fromAtlas;
    for (auto& [key, entry] : m_texts) {
        if (entry.texture != nullptr) {
            SDL_DestroyTexture(entry.texture);
        }
    }
    m_texts.clear();
}

size_t RenderTexts::Textures() const {
    return static_cast<size_t>(
        std::count_if(m_texts.begin(), m_texts.end(), [](const auto& text) { return text.second.texture != nullptr; }));
}

void RenderTexts::Draw(std::string_view text, const DrawCommand& command, const TextFrame& frame) {
    // Returns before the lookup, so a fully transparent text is not marked as used and can be
    // evicted.
    if (text.empty() || command.color.a == 0) {
        return;
    }
    const TextEntry* entry = TextTexture(text, command, frame);
    if (entry == nullptr || (entry->texture == nullptr && entry->quads.empty())) {
        return;
    }
    const RectF& r = command.rect;
    float x = r.x;
    if (command.hAlign == HAlign::Center) {
        x = r.x + (r.w - static_cast<float>(entry->width)) / 2.0f;
    } else if (command.hAlign == HAlign::Right) {
        x = r.x + r.w - static_cast<float>(entry->width);
    }
    float y = r.y;
    if (command.vAlign == VAlign::Middle) {
        y = r.y + (r.h - static_cast<float>(entry->blockHeight)) / 2.0f;
    } else if (command.vAlign == VAlign::Bottom) {
        y = r.y + r.h - static_cast<float>(entry->blockHeight);
    }
    // Whole pixels keep glyphs crisp.
    const SDL_Rect dest{static_cast<int>(std::floor(x + 0.5f)), static_cast<int>(std::floor(y + 0.5f)) + entry->top,
                        entry->width, entry->height};
    // Quads are present here, so AtlasLines has made m_glyphs, and TextTexture has just made sure
    // they are current.
    if (entry->texture == nullptr) {
        m_glyphs->Draw(entry->quads, dest.x, dest.y, command.color, frame.frame);
        return;
    }
    // Set for every draw, as commands of different colours share the texture and the last values
    // stick to it.
    SDL_SetTextureColorMod(entry->texture, command.color.r, command.color.g, command.color.b);
    SDL_SetTextureAlphaMod(entry->texture, command.color.a);
    SDL_RenderCopy(m_renderer, entry->texture, nullptr, &dest);
}

// Since it looks at every 60th frame and needs an age above 120, an entry goes 121 to 180 frames
// after its last use. A text last drawn in frame 10 is kept at frame 120 (age 110) and dropped at
// 180 (age 170).
void RenderTexts::EvictUnused(int64_t frame) {
    if (frame % kTextSweepFrames != 0) {
        return;
    }
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        if (frame - it->second.lastUsedFrame > kTextKeepFrames) {
            if (it->second.texture != nullptr) {
                SDL_DestroyTexture(it->second.texture);
            }
            it = m_texts.erase(it);
        } else {
            ++it;
        }
    }
}

// Starts from the stored hash of the text and mixes in the other fields. The + 1 turns the -1
// markers into 0. Equality still compares the text itself, so a collision costs time but cannot
// show the wrong text.
size_t RenderTexts::TextKeyHash::operator()(const TextKey& key) const {
    size_t h = key.textHash;
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(static_cast<size_t>(key.pixelSize));
    mix(static_cast<size_t>(key.bold));
    mix(static_cast<size_t>(key.hAlign));
    mix(static_cast<size_t>(key.wrapWidth + 1));
    mix(static_cast<size_t>(key.boxLines + 1));
    mix(static_cast<size_t>(key.firstLine));
    mix(static_cast<size_t>(key.lineCount + 1));
    return h;
}

} // namespace orvel::platform::render
