#include "platform/render/GlyphAtlas.h"

#include "platform/core/CompilerWarnings.h"
#include "platform/core/Log.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RendererShared.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <unordered_map>

namespace orvel::platform::render {

namespace {

// FreeType's 26.6 fixed point, rounded as SDL_ttf rounds it.
constexpr int Floor26(int64_t value) {
    return static_cast<int>((value & -64) / 64);
}

// A glyph's box (SDL_ttf's metrics of it, for the line's size), its rendered bitmap's offsets and size, and
// where those pixels sit in a page.
struct Slot {
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    int imageLeft = 0;
    int imageTop = 0;
    int imageWidth = 0;
    int imageRows = 0;
    int page = -1; // -1: no pixels (a space)
    int x = 0;
    int y = 0;
};

struct Page {
    SDL_Texture* texture = nullptr;
    std::vector<uint8_t> coverage{}; // the texture's alpha while blending in place, else empty
    uint32_t generation = 0;
    int64_t lastUsed = 0;
    // Shelf packing: glyphs left to right in rows of the tallest glyph so far.
    int shelfY = 0;
    int shelfHeight = 0;
    int cursorX = 0;
};

// One SDL_ttf font's file opened again, once for every size drawn, for shaping and rasterizing with the same
// settings: the face at the size last used, and the shaper's.
struct Face;
struct SharedFace {
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    const Face* active = nullptr;
};

// A SharedFace at one pixel size.
struct Face {
    FT_Face face = nullptr;
    FT_Size size = nullptr;
    hb_font_t* shaper = nullptr;
    SharedFace* shared = nullptr;
    int id = 0;
    int ascent = 0;
    int height = 0;
};

// One laid-out glyph: its pen position (26.6) and box.
struct Placed {
    int64_t penX = 0;
    int64_t penY = 0;
    uint32_t glyph = 0;
    Slot slot;
};

// A shaped run as SDL_ttf would render it into a surface of its own.
struct RunShape {
    int width = 0;
    int height = 0;
    int xStart = 0;
    int yStart = 0;
    size_t first = 0; // into the placed glyphs
    size_t count = 0;
    int ascent = 0;
};

constexpr uint32_t kWhite = 0x00FFFFFFu;

// A white glyph pixel of coverage `c` blended over `d` as SDL 2's x86 software blitter blends an unmodulated
// copy: each channel (255 * c >> 8) + (d * (255 - c) >> 8), the alpha's too.
inline uint32_t BlendPlain(uint32_t d, uint32_t c) {
    if (c == 255) {
        return 0xFFFFFFFFu;
    }
    const uint32_t s = 255 * c >> 8;
    const uint32_t keep = 255 - c;
    return (s + ((d >> 24) * keep >> 8)) << 24 | (s + ((d >> 16 & 0xFF) * keep >> 8)) << 16 |
           (s + ((d >> 8 & 0xFF) * keep >> 8)) << 8 | (s + ((d & 0xFF) * keep >> 8));
}

// What a colour makes of each coverage when SDL blends a modulated copy: the source's alpha (coverage times
// the colour's alpha) and its channels times that alpha, each divided by 255 exactly.
struct Tint {
    Color color;
    bool made = false;
    uint8_t alpha[256];
    uint8_t r[256];
    uint8_t g[256];
    uint8_t b[256];

    void Make(Color c) {
        color = c;
        made = true;
        for (uint32_t coverage = 0; coverage < 256; ++coverage) {
            const uint32_t a = coverage * c.a / 255;
            alpha[coverage] = static_cast<uint8_t>(a);
            r[coverage] = static_cast<uint8_t>(a < 255 ? c.r * a / 255 : c.r);
            g[coverage] = static_cast<uint8_t>(a < 255 ? c.g * a / 255 : c.g);
            b[coverage] = static_cast<uint8_t>(a < 255 ? c.b * a / 255 : c.b);
        }
    }

    uint32_t Blend(uint32_t d, uint32_t coverage) const {
        const uint32_t a = alpha[coverage];
        const uint32_t keep = 255 - a;
        return (a + (d >> 24) * keep / 255) << 24 | (r[coverage] + (d >> 16 & 0xFF) * keep / 255) << 16 |
               (g[coverage] + (d >> 8 & 0xFF) * keep / 255) << 8 | (b[coverage] + (d & 0xFF) * keep / 255);
    }
};

// Which of the two blends above equal SDL's own in this process: every coverage over a spread of
// destinations (channel and alpha values all through their range), untinted and under a few tints.
struct ExactBlends {
    bool plain = false;
    bool tinted = false;
};

ExactBlends ProbeBlends() {
    constexpr int kRows = 128;
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, 256, kRows, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 256, kRows, 32, SDL_PIXELFORMAT_ARGB8888);
    ExactBlends exact;
    if (source == nullptr || target == nullptr || SDL_MUSTLOCK(source) || SDL_MUSTLOCK(target)) {
        SDL_FreeSurface(source);
        SDL_FreeSurface(target);
        return exact;
    }
    std::vector<uint32_t> before(static_cast<size_t>(256) * kRows);
    for (uint32_t row = 0; row < kRows; ++row) {
        auto* sourceRow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(source->pixels) + row * source->pitch);
        for (uint32_t coverage = 0; coverage < 256; ++coverage) {
            sourceRow[coverage] = coverage << 24 | kWhite;
            const uint32_t v = row * 2 + (coverage & 1); // 0..255 down the rows
            before[row * 256 + coverage] =
                (255 - v) << 24 | v << 16 | ((v * 7 + coverage) & 0xFF) << 8 | ((v * 13 + coverage * 3) & 0xFF);
        }
    }
    const auto matches = [&](Color color, auto&& blend) {
        for (int row = 0; row < kRows; ++row) {
            std::memcpy(static_cast<uint8_t*>(target->pixels) + row * target->pitch, &before[row * 256], 256 * 4);
        }
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(source, color.r, color.g, color.b);
        SDL_SetSurfaceAlphaMod(source, color.a);
        if (SDL_BlitSurface(source, nullptr, target, nullptr) != 0) {
            return false;
        }
        for (uint32_t row = 0; row < kRows; ++row) {
            const auto* got =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(target->pixels) + row * target->pitch);
            for (uint32_t coverage = 0; coverage < 256; ++coverage) {
                const uint32_t d = before[row * 256 + coverage];
                if (got[coverage] != (coverage == 0 ? d : blend(d, coverage))) {
                    return false;
                }
            }
        }
        return true;
    };
    exact.plain = matches(Color::Rgba(255, 255, 255, 255), BlendPlain);
    exact.tinted = true;
    for (const Color color : {Color::Rgba(50, 50, 50, 255), Color::Rgba(255, 255, 255, 128),
                              Color::Rgba(214, 40, 96, 160), Color::Rgba(0, 0, 0, 1), Color::Rgba(17, 255, 3, 77)}) {
        Tint tint;
        tint.Make(color);
        exact.tinted = exact.tinted && matches(color, [&](uint32_t d, uint32_t c) { return tint.Blend(d, c); });
    }
    SDL_FreeSurface(source);
    SDL_FreeSurface(target);
    return exact;
}

} // namespace

ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
struct GlyphAtlas::Impl {
    ORVEL_WARNINGS_END
    SDL_Renderer* renderer = nullptr;
    FontLibrary& fonts;
    FT_Library library = nullptr;
    hb_buffer_t* buffer = nullptr;
    std::map<_TTF_Font*, SharedFace> shared;
    std::map<std::pair<_TTF_Font*, int>, Face> faces; // per font and pixel size
    std::unordered_map<uint64_t, Slot> slots; // face id << 32 | glyph index
    std::vector<Page> pages;
    std::vector<uint32_t> pixels; // a glyph's, for its upload
    std::vector<FontRun> runs;
    std::vector<Placed> placed;
    std::vector<RunShape> shapes;
    int filling = -1; // the page new glyphs go to
    uint32_t generations = 0; // unique across pages: a quad never matches another page's
    int64_t frame = 0;
    bool inPlace = false;
    SDL_Surface* screen = nullptr;
    ExactBlends exact;
    Tint tint;
    std::vector<uint32_t> area; // the target's pixels under a text being blended
    uint64_t rasterized = 0;
    uint64_t pagesEmptied = 0;
    uint64_t drawsBlended = 0;
    bool reportedFailure = false;

    Impl(SDL_Renderer* r, FontLibrary& f) : renderer(r), fonts(f) {
        if (FT_Init_FreeType(&library) != 0) {
            library = nullptr;
            log::Error("[Render] glyph atlas: FreeType did not start; texts draw as whole textures");
        }
        buffer = hb_buffer_create();
    }

    ~Impl() {
        for (Page& page : pages) {
            SDL_DestroyTexture(page.texture);
        }
        for (auto& [font, face] : shared) {
            if (face.shaper != nullptr) {
                hb_font_destroy(face.shaper);
            }
            if (face.face != nullptr) {
                FT_Done_Face(face.face); // and its sizes
            }
        }
        hb_buffer_destroy(buffer);
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }

    void ReportOnce(std::string_view what, std::string_view detail) {
        if (!reportedFailure) {
            reportedFailure = true;
            log::Warning("[Render] glyph atlas: {} ({}); such texts draw as whole textures", what, detail);
        }
    }

    // The face of an SDL_ttf font at a pixel size; null when it cannot be opened as SDL_ttf opened it.
    const Face* FaceOf(_TTF_Font* font, int pixelSize) {
        if (auto it = faces.find({font, pixelSize}); it != faces.end()) {
            return it->second.face != nullptr ? &it->second : nullptr;
        }
        Face made;
        made.id = static_cast<int>(faces.size());
        const std::optional<FontLibrary::OpenedFace> opened = fonts.FaceOf(font, pixelSize);
        SharedFace* owner = opened ? SharedOf(font, opened->face) : nullptr;
        if (owner != nullptr) {
            owner->active = nullptr; // its face is at the new size from here
            FT_Size size = nullptr;
            if (FT_New_Size(owner->face, &size) != 0 || FT_Activate_Size(size) != 0 ||
                FT_Set_Char_Size(owner->face, 0, opened->pixelSize * 64, 0, 0) != 0) {
                ReportOnce("a font that cannot be sized", opened->face.path);
            } else {
                made = Face{.face = owner->face,
                            .size = size,
                            .shaper = owner->shaper,
                            .shared = owner,
                            .id = made.id,
                            .ascent = opened->ascent,
                            .height = opened->height};
            }
        }
        auto [it, inserted] = faces.emplace(std::make_pair(font, pixelSize), made);
        return it->second.face != nullptr ? &it->second : nullptr;
    }

    // The font's file opened again (once), or null when it cannot be as SDL_ttf opened it.
    SharedFace* SharedOf(_TTF_Font* font, const FontFace& file) {
        auto it = shared.find(font);
        if (it == shared.end()) {
            SharedFace made;
            if (library != nullptr && FT_New_Face(library, file.path.c_str(), file.index, &made.face) != 0) {
                made.face = nullptr;
                ReportOnce("cannot open a font", file.path);
            } else if (made.face != nullptr && !FT_IS_SCALABLE(made.face)) {
                ReportOnce("a font without outlines", file.path);
                FT_Done_Face(made.face);
                made.face = nullptr;
            }
            if (made.face != nullptr) {
                made.shaper = hb_ft_font_create_referenced(made.face);
                hb_ft_font_set_load_flags(made.shaper, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT);
            }
            it = shared.emplace(font, made).first;
        }
        return it->second.face != nullptr ? &it->second : nullptr;
    }

    // Puts the face and its shaper at this face's size.
    void Activate(const Face& face) {
        if (face.shared->active != &face) {
            FT_Activate_Size(face.size);
            hb_ft_font_changed(face.shaper);
            face.shared->active = &face;
        }
    }

    // Transparent white, between glyphs too: a scaled copy samples across a glyph's edge.
    void Clear(Page& page) {
        pixels.assign(static_cast<size_t>(kPageSize) * kPageSize, kWhite);
        SDL_UpdateTexture(page.texture, nullptr, pixels.data(), kPageSize * static_cast<int>(sizeof(uint32_t)));
        pixels.clear();
        pixels.shrink_to_fit();
        if (inPlace) {
            page.coverage.assign(static_cast<size_t>(kPageSize) * kPageSize, 0);
        } else {
            std::vector<uint8_t>().swap(page.coverage);
        }
    }

    // Room for a w x h glyph in the page being filled, a new page, or else the page drawn from longest ago,
    // emptied (its glyphs forgotten, its quads stale).
    bool Place(int w, int h, int& pageIndex, int& x, int& y) {
        constexpr int kGap = 1;
        if (w + kGap > kPageSize || h + kGap > kPageSize) {
            return false;
        }
        const auto fits = [&](Page& page) {
            if (page.cursorX + w + kGap > kPageSize) {
                page.shelfY += page.shelfHeight;
                page.shelfHeight = 0;
                page.cursorX = 0;
            }
            if (page.shelfY + h + kGap > kPageSize) {
                return false;
            }
            x = page.cursorX;
            y = page.shelfY;
            page.cursorX += w + kGap;
            page.shelfHeight = std::max(page.shelfHeight, h + kGap);
            return true;
        };
        if (filling >= 0 && fits(pages[static_cast<size_t>(filling)])) {
            pageIndex = filling;
            return true;
        }
        if (pages.size() < kMaxPages) {
            SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                                     kPageSize, kPageSize);
            if (texture == nullptr) {
                ReportOnce("no texture for a page", SDL_GetError());
                return false;
            }
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            pages.push_back(Page{.texture = texture, .generation = ++generations, .lastUsed = frame});
            Clear(pages.back());
        } else {
            const auto oldest = std::min_element(pages.begin(), pages.end(), [](const Page& a, const Page& b) {
                return a.lastUsed < b.lastUsed;
            });
            const int emptied = static_cast<int>(oldest - pages.begin());
            std::erase_if(slots, [emptied](const auto& entry) { return entry.second.page == emptied; });
            ++pagesEmptied;
            oldest->generation = ++generations;
            oldest->shelfY = 0;
            oldest->shelfHeight = 0;
            oldest->cursorX = 0;
            oldest->lastUsed = frame;
            Clear(*oldest);
            filling = emptied;
            pageIndex = filling;
            return fits(*oldest);
        }
        filling = static_cast<int>(pages.size() - 1);
        pageIndex = filling;
        return fits(pages.back());
    }

    // The glyph's box and pixels, rasterized on first use.
    const Slot* SlotOf(const Face& face, uint32_t glyph) {
        const uint64_t key = static_cast<uint64_t>(face.id) << 32 | glyph;
        if (auto it = slots.find(key); it != slots.end()) {
            if (it->second.page >= 0) {
                pages[static_cast<size_t>(it->second.page)].lastUsed = frame;
            }
            return &it->second;
        }
        if (FT_Load_Glyph(face.face, glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT | FT_LOAD_COLOR) != 0) {
            return nullptr;
        }
        FT_GlyphSlot loaded = face.face->glyph;
        Slot slot;
        // The box as SDL_ttf takes it: the bitmap FreeType presets on loading, else the outline's metrics.
        slot.left = loaded->bitmap_left;
        slot.top = loaded->bitmap_top;
        slot.width = static_cast<int>(loaded->bitmap.width);
        slot.rows = static_cast<int>(loaded->bitmap.rows);
        if (slot.left == 0 && slot.top == 0 && slot.width == 0 && slot.rows == 0) {
            const FT_Glyph_Metrics& m = loaded->metrics;
            const int minX = Floor26(m.horiBearingX);
            const int maxX = Floor26(m.horiBearingX + m.width + 63);
            const int maxY = Floor26(m.horiBearingY);
            const int minY = maxY - Floor26(m.height + 63);
            slot = Slot{.left = minX, .top = maxY, .width = maxX - minX, .rows = maxY - minY};
        }
        if (loaded->format == FT_GLYPH_FORMAT_OUTLINE && FT_Render_Glyph(loaded, FT_RENDER_MODE_NORMAL) != 0) {
            return nullptr;
        }
        const FT_Bitmap& bitmap = loaded->bitmap;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.width > 0 && bitmap.rows > 0) {
            ReportOnce("a glyph that is not grey coverage", "colour or mono");
            return nullptr;
        }
        const int w = static_cast<int>(bitmap.width);
        const int h = static_cast<int>(bitmap.rows);
        if (w > 0 && h > 0) {
            int pageIndex = 0;
            int x = 0;
            int y = 0;
            if (!Place(w, h, pageIndex, x, y)) {
                return nullptr;
            }
            Page& page = pages[static_cast<size_t>(pageIndex)];
            pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
            for (int row = 0; row < h; ++row) {
                const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
                if (!page.coverage.empty()) {
                    std::memcpy(&page.coverage[static_cast<size_t>((y + row) * kPageSize + x)], source,
                                static_cast<size_t>(w));
                }
                for (int column = 0; column < w; ++column) {
                    pixels[static_cast<size_t>(row * w + column)] = static_cast<uint32_t>(source[column]) << 24 |
                                                                    kWhite;
                }
            }
            const SDL_Rect at{x, y, w, h};
            SDL_UpdateTexture(page.texture, &at, pixels.data(), w * static_cast<int>(sizeof(uint32_t)));
            // The pixels are the rendered bitmap's; its offsets are where SDL_ttf copies them.
            slot.page = pageIndex;
            slot.x = x;
            slot.y = y;
            slot.imageLeft = loaded->bitmap_left;
            slot.imageTop = loaded->bitmap_top;
            slot.imageWidth = w;
            slot.imageRows = h;
        }
        ++rasterized;
        return &slots.emplace(key, slot).first->second;
    }

    // Shapes a run of one font and places its glyphs as SDL_ttf renders the run into a surface of its own
    // (its size, and the shift that keeps glyphs reaching left of the pen or above the ascent inside it).
    bool ShapeRun(const Face& face, std::string_view text, RunShape& shape) {
        Activate(face);
        text = text.substr(0, text.find('\0')); // SDL_ttf takes a C string
        hb_buffer_clear_contents(buffer);
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, HB_SCRIPT_COMMON);
        hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
        const hb_feature_t kerning{HB_TAG('k', 'e', 'r', 'n'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
        hb_shape(face.shaper, buffer, &kerning, 1);
        unsigned int count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        shape.first = placed.size();
        shape.count = count;
        shape.ascent = face.ascent;
        int64_t penX = 0;
        int64_t penY = 0;
        int minX = 0;
        int maxX = 0;
        int minY = 0;
        int maxY = 0;
        for (unsigned int i = 0; i < count; ++i) {
            const Slot* slot = SlotOf(face, infos[i].codepoint);
            if (slot == nullptr) {
                return false;
            }
            const Placed glyph{.penX = penX + positions[i].x_offset,
                               .penY = penY + static_cast<int64_t>(face.ascent) * 64 - positions[i].y_offset,
                               .glyph = infos[i].codepoint,
                               .slot = *slot};
            penX += positions[i].x_advance;
            penY += positions[i].y_advance;
            const int left = Floor26(glyph.penX) + slot->left;
            const int top = Floor26(glyph.penY) - slot->top;
            minX = std::min(minX, left);
            maxX = std::max(maxX, left + slot->width);
            minY = std::min(minY, top);
            maxY = std::max(maxY, top + slot->rows);
            placed.push_back(glyph);
        }
        maxX = std::max(maxX, Floor26(penX)); // a line of spaces still has its width
        shape.xStart = -minX;
        shape.yStart = -minY;
        shape.width = maxX - minX;
        shape.height = std::max(maxY - minY, face.height);
        return true;
    }

    // Shapes a line into `shapes` and `placed` as the font library renders it: each run of one font a
    // surface of its own, side by side with their ascents lined up. False when a glyph cannot be held.
    bool Shape(std::string_view line, float fontSize, bool bold, int& width, int& height) {
        placed.clear();
        shapes.clear();
        width = 0;
        height = 0;
        if (line.empty()) {
            return true;
        }
        fonts.Runs(line, fontSize, bold, runs);
        int ascent = 0;
        for (const FontRun& run : runs) {
            if (run.font == nullptr) {
                continue;
            }
            const Face* face = FaceOf(run.font, run.pixelSize);
            if (face == nullptr) {
                return false;
            }
            RunShape shape;
            if (!ShapeRun(*face, line.substr(run.begin, run.length), shape)) {
                return false;
            }
            if (shape.width > 0 && shape.height > 0) { // else SDL_ttf makes no surface
                shapes.push_back(shape);
                width += shape.width;
                ascent = std::max(ascent, shape.ascent);
            }
        }
        for (const RunShape& shape : shapes) {
            height = std::max(height, ascent - shape.ascent + shape.height);
        }
        for (RunShape& shape : shapes) {
            shape.ascent = ascent - shape.ascent; // now the run's top in the line
        }
        return true;
    }

    bool AddLine(std::string_view line, float fontSize, bool bold, int x, int y, int clipWidth, int clipHeight,
                 std::vector<GlyphQuad>& quads, int& width) {
        int height = 0;
        if (!Shape(line, fontSize, bold, width, height)) {
            return false;
        }
        const size_t before = quads.size();
        int runX = x;
        for (const RunShape& shape : shapes) {
            const int runY = y + shape.ascent;
            // The run's surface, within the line's and the box's.
            int clipLeft = runX;
            int clipTop = runY;
            int clipRight = runX + shape.width;
            int clipBottom = std::min(runY + shape.height, y + height);
            clipLeft = std::max(clipLeft, 0);
            clipTop = std::max(clipTop, 0);
            if (clipWidth > 0) {
                clipRight = std::min(clipRight, clipWidth);
            }
            if (clipHeight > 0) {
                clipBottom = std::min(clipBottom, clipHeight);
            }
            for (size_t i = shape.first; i < shape.first + shape.count; ++i) {
                const Slot& slot = placed[i].slot;
                if (slot.page < 0) {
                    continue;
                }
                const int left = runX + Floor26(placed[i].penX) + slot.imageLeft + shape.xStart;
                const int top = runY + Floor26(placed[i].penY) - slot.imageTop + shape.yStart;
                const int x0 = std::max(left, clipLeft);
                const int y0 = std::max(top, clipTop);
                const int x1 = std::min(left + slot.imageWidth, clipRight);
                const int y1 = std::min(top + slot.imageRows, clipBottom);
                if (x1 <= x0 || y1 <= y0) {
                    continue;
                }
                const Page& page = pages[static_cast<size_t>(slot.page)];
                quads.push_back(GlyphQuad{.page = static_cast<uint16_t>(slot.page),
                                          .generation = page.generation,
                                          .sourceX = static_cast<int16_t>(slot.x + x0 - left),
                                          .sourceY = static_cast<int16_t>(slot.y + y0 - top),
                                          .width = static_cast<int16_t>(x1 - x0),
                                          .height = static_cast<int16_t>(y1 - y0),
                                          .x = x0,
                                          .y = y0});
            }
            runX += shape.width;
        }
        // A page emptied for a later glyph of this line took earlier ones with it.
        if (!IsCurrent(quads, before)) {
            quads.resize(before);
            return false;
        }
        return true;
    }

    // Blends the quads into the target's pixels under them: one read and one write of their box. False, the
    // target untouched, where that would not give exactly the pixels of SDL's copies.
    bool BlendInto(const std::vector<GlyphQuad>& quads, int x, int y, Color color) {
        const bool plain = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
        if (!inPlace || !(plain ? exact.plain : exact.tinted) ||
            std::any_of(quads.begin(), quads.end(),
                        [this](const GlyphQuad& q) { return pages[q.page].coverage.empty(); })) {
            return false; // or a page made before blending in place holds no coverage
        }
        SDL_Texture* target = SDL_GetRenderTarget(renderer);
        const std::optional<SDL_Rect> writable = detail::WritableArea(renderer, screen);
        if (!writable) {
            return false;
        }
        const SDL_Rect bounds = *writable;
        if (bounds.w <= 0 || bounds.h <= 0) {
            return true; // clipped away
        }
        int left = bounds.x + bounds.w;
        int top = bounds.y + bounds.h;
        int right = bounds.x;
        int bottom = bounds.y;
        for (const GlyphQuad& quad : quads) {
            left = std::min(left, std::max(bounds.x, x + quad.x));
            top = std::min(top, std::max(bounds.y, y + quad.y));
            right = std::max(right, std::min(bounds.x + bounds.w, x + quad.x + quad.width));
            bottom = std::max(bottom, std::min(bounds.y + bounds.h, y + quad.y + quad.height));
        }
        if (right <= left || bottom <= top) {
            return true;
        }
        const SDL_Rect box{left, top, right - left, bottom - top};
        area.resize(static_cast<size_t>(box.w) * static_cast<size_t>(box.h));
        const int pitch = box.w * static_cast<int>(sizeof(uint32_t));
        if (SDL_RenderReadPixels(renderer, &box, SDL_PIXELFORMAT_ARGB8888, area.data(), pitch) != 0) {
            return false;
        }
        if (!plain && !(tint.made && tint.color == color)) {
            tint.Make(color);
        }
        for (const GlyphQuad& quad : quads) {
            Page& page = pages[quad.page];
            page.lastUsed = frame;
            const int x0 = std::max(box.x, x + quad.x);
            const int y0 = std::max(box.y, y + quad.y);
            const int x1 = std::min(box.x + box.w, x + quad.x + quad.width);
            const int y1 = std::min(box.y + box.h, y + quad.y + quad.height);
            for (int row = y0; row < y1; ++row) {
                const uint8_t* coverage = &page.coverage[static_cast<size_t>(
                    (quad.sourceY + row - (y + quad.y)) * kPageSize + quad.sourceX + x0 - (x + quad.x))];
                uint32_t* d = &area[static_cast<size_t>((row - box.y) * box.w + x0 - box.x)];
                for (int column = 0; column < x1 - x0; ++column) {
                    const uint32_t c = coverage[column];
                    if (c != 0) {
                        d[column] = plain ? BlendPlain(d[column], c) : tint.Blend(d[column], c);
                    }
                }
            }
        }
        if (target != nullptr) {
            if (SDL_UpdateTexture(target, &box, area.data(), pitch) != 0) {
                return false;
            }
            ++drawsBlended;
            return true;
        }
        if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) {
            return false;
        }
        ++drawsBlended;
        for (int row = 0; row < box.h; ++row) {
            std::memcpy(static_cast<uint8_t*>(screen->pixels) + static_cast<ptrdiff_t>(box.y + row) * screen->pitch +
                            static_cast<ptrdiff_t>(box.x) * 4,
                        &area[static_cast<size_t>(row * box.w)], static_cast<size_t>(pitch));
        }
        if (SDL_MUSTLOCK(screen)) {
            SDL_UnlockSurface(screen);
        }
        return true;
    }

    bool IsCurrent(const std::vector<GlyphQuad>& quads, size_t from) const {
        return std::all_of(quads.begin() + static_cast<ptrdiff_t>(from), quads.end(), [this](const GlyphQuad& q) {
            return q.page < pages.size() && pages[q.page].generation == q.generation;
        });
    }
};

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer, FontLibrary& fonts) : m_impl(std::make_unique<Impl>(renderer, fonts)) {}

GlyphAtlas::~GlyphAtlas() = default;

bool GlyphAtlas::AddLine(std::string_view line, float fontSize, bool bold, int x, int y, int clipWidth,
                         int clipHeight, std::vector<GlyphQuad>& quads, int& width) {
    return m_impl->AddLine(line, fontSize, bold, x, y, clipWidth, clipHeight, quads, width);
}

bool GlyphAtlas::IsCurrent(const std::vector<GlyphQuad>& quads) const {
    return m_impl->IsCurrent(quads, 0);
}

void GlyphAtlas::Draw(const std::vector<GlyphQuad>& quads, int x, int y, Color color, int64_t frame) {
    m_impl->frame = frame;
    if (m_impl->BlendInto(quads, x, y, color)) {
        return;
    }
    int tinted = -1;
    for (const GlyphQuad& quad : quads) {
        Page& page = m_impl->pages[quad.page];
        if (quad.page != tinted) {
            tinted = quad.page;
            SDL_SetTextureColorMod(page.texture, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(page.texture, color.a);
            page.lastUsed = frame;
        }
        const SDL_Rect source{quad.sourceX, quad.sourceY, quad.width, quad.height};
        const SDL_Rect dest{x + quad.x, y + quad.y, quad.width, quad.height};
        SDL_RenderCopy(m_impl->renderer, page.texture, &source, &dest);
    }
}

void GlyphAtlas::BlendInPlace(bool on, SDL_Surface* screen) {
    static const ExactBlends exact = [] { // SDL's blitters are chosen once per process
        const ExactBlends probed = ProbeBlends();
        if (!probed.plain || !probed.tinted) {
            log::Info("[Render] glyph atlas: SDL blends texts another way here (untinted {}, tinted {}); such texts "
                      "are copied a glyph at a time",
                      probed.plain ? "same" : "other", probed.tinted ? "same" : "other");
        }
        return probed;
    }();
    m_impl->inPlace = on;
    m_impl->screen = screen;
    m_impl->exact = exact;
}

GlyphAtlasStats GlyphAtlas::Stats() const {
    return {.pages = m_impl->pages.size(),
            .glyphs = m_impl->slots.size(),
            .rasterized = m_impl->rasterized,
            .pagesEmptied = m_impl->pagesEmptied,
            .drawsBlended = m_impl->drawsBlended};
}

} // namespace orvel::platform::render
