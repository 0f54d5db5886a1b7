#pragma once
// The texts a Renderer draws: each laid out once and kept, as glyph quads from one atlas (the default) or as
// a texture of its own (also where the atlas cannot hold a text's glyphs), until no frame drew it for a while.
// Owned by the Renderer; main thread only.

#include "platform/render/DrawList.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/GlyphAtlas.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace orvel::platform::render {

// What a text draw needs of the frame it is drawn in.
struct TextFrame {
    // The larger of the drawable size and the render size.
    int width = 0;
    int height = 0;
    // The draw's clip (absolute), null without one.
    const RectF* clip = nullptr;
    // EndFrame's count: when the text was last used.
    int64_t frame = 0;
};

class RenderTexts {
public:
    RenderTexts(SDL_Renderer* renderer, FontLibrary& fonts);
    ~RenderTexts();
    RenderTexts(const RenderTexts&) = delete;
    RenderTexts& operator=(const RenderTexts&) = delete;

    // How the atlas, once made, draws (GlyphAtlas::BlendInPlace).
    void BlendInPlace(bool on, SDL_Surface* screen);
    // Draws the text of a Text command onto the current target.
    void Draw(std::string_view text, const DrawCommand& command, const TextFrame& frame);
    // Once every kTextSweepFrames frames: drops the texts no frame drew for kTextKeepFrames.
    void EvictUnused(int64_t frame);
    // Destroys every text texture and the atlas (before the SDL renderer goes).
    void Release();

    FontLibrary& Fonts() { return m_fonts; }
    // Switching forgets the texts drawn so far.
    void SetFromAtlas(bool fromAtlas);
    // Null until a text drew from it.
    const GlyphAtlas* Glyphs() const { return m_glyphs.get(); }
    // Texts kept that hold a texture of their own.
    size_t Textures() const;

private:
    struct TextKey {
        std::string text{};
        // std::hash of text, set with it: a long text is hashed once per lookup, not again on insert.
        size_t textHash = 0;
        int pixelSize = 0;
        bool bold = false;
        HAlign hAlign = HAlign::Left;
        // Wrap width in whole pixels; -1 without wrapping.
        int wrapWidth = -1;
        // The lines the box holds (LayoutBounds::maxLines); -1: no bound.
        int boxLines = -1;
        // The lines drawn of a tall text (TextEntry::tall); -1: all of them.
        int firstLine = 0;
        int lineCount = -1;
        friend bool operator==(const TextKey&, const TextKey&) = default;
    };
    struct TextKeyHash {
        size_t operator()(const TextKey& key) const;
    };
    struct TextEntry {
        SDL_Texture* texture = nullptr; // white glyphs, tinted per draw; null for empty text or quads
        std::vector<GlyphQuad> quads{}; // or the glyphs from the atlas, from the block's top left
        int width = 0;
        int height = 0;
        // The whole block's height and where the texture's lines start in it (a tall text's lines).
        int blockHeight = 0;
        int top = 0;
        int64_t lastUsedFrame = 0;
        // A text taller than kTallTextScreens screens (a hostile word, not a page of rules) keeps its lines and
        // draws those that show.
        bool tall = false;
        std::vector<TextLine> lines{};
        int lineHeight = 0;
    };
    static constexpr int kTallTextScreens = 8;

    const TextEntry* TextTexture(std::string_view text, const DrawCommand& command, const TextFrame& frame);
    // Renders `lines` of `text` as one texture, each aligned in a block `blockWidth` wide (0: the widest).
    TextEntry RenderLines(std::string_view text, const DrawCommand& command, std::span<const TextLine> lines,
                          int lineHeight, int blockWidth);
    // The lines of a tall text that show at this draw (its clip, else the screen).
    const TextEntry* TallTextLines(std::string_view text, const DrawCommand& command, const TextEntry& tall,
                                   const TextFrame& frame);
    // Fills `entry` with the lines' quads from the atlas; false when it cannot hold them.
    bool AtlasLines(std::string_view text, const DrawCommand& command, std::span<const TextLine> lines, int lineHeight,
                    int blockWidth, TextEntry& entry);
    // An entry whose quads lost their page to newer glyphs.
    bool Stale(const TextEntry& entry) const;

    SDL_Renderer* m_renderer;
    FontLibrary& m_fonts;
    std::unique_ptr<GlyphAtlas> m_glyphs;
    bool m_blendInPlace = false;
    SDL_Surface* m_screen = nullptr;
    bool m_fromAtlas = true;
    std::unordered_map<TextKey, TextEntry, TextKeyHash> m_texts;
    TextKey m_lookupKey;
    TextLayout m_layout;
    // Per line of the text being laid out from the atlas: the end of its quads and its width.
    std::vector<std::pair<size_t, int>> m_lineQuads;
};

} // namespace orvel::platform::render
